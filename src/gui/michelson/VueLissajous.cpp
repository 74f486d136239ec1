/*
 * Plots the two signals against each other as points, with the fitted ellipse on top when there is
 * one. montre() computes the figure and requests a repaint. paintEvent() only draws the stored
 * result, so uncovering the window repeats no analysis.
 */
#include "michelson/VueLissajous.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "common/TexteTraduit.h"

namespace movanu::gui {

VueLissajous::VueLissajous(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(150, 170);
}

void VueLissajous::montre(const std::vector<double>& na, const std::vector<double>& laser)
{
    figure_ = Lissajous(na, laser);
    update();
}

void VueLissajous::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Leaves 20 pixels for the legend and 10 for margins: at 150 x 170, cote is 140.
    const int cote = std::min(width(), height() - 20) - 10;
    const QPointF centre(width() / 2.0, 5 + cote / 2.0);
    // Dividing by 1.1 leaves room beyond the ±1 frame: 70 / 1.1 gives about 63.6 pixels per unit.
    const double echelle = cote / 2.0 / 1.1;
    auto ecran = [&](double x, double y) { return QPointF(centre.x() + x * echelle, centre.y() - y * echelle); };
    p.setPen(QColor(200, 200, 200));
    p.drawRect(QRectF(ecran(-1, 1), ecran(1, -1)));
    p.setPen(QColor(0, 0, 160));
    for (std::size_t i = 0; i < figure_.x.size(); ++i) {
        p.drawPoint(ecran(figure_.x[i], figure_.y[i]));
    }
    QString legende = TexteTraduit("Na en x, laser en y");
    if (figure_.ellipse) {
        QPainterPath trace;
        // Steps of 5°; k = 72 comes back to the starting point and closes the curve.
        for (int k = 0; k <= 72; ++k) {
            const double phi = 2 * std::numbers::pi * k / 72;
            const QPointF q = ecran(figure_.x0 + figure_.A * std::cos(phi), figure_.y0 + figure_.B * std::sin(phi + figure_.delta));
            k == 0 ? trace.moveTo(q) : trace.lineTo(q);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(220, 0, 0), 1.5));
        p.drawPath(trace);
        legende = TexteTraduit("Déphasage %1°").arg(std::lround(figure_.dephasage));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(0, height() - 18, width(), 18), Qt::AlignCenter, legende);
}

} // namespace movanu::gui
