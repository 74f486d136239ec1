/*
 * Keeps a list of pitch points and draws the voiced ones as a green curve against time. montre
 * stores the points with their time span and asks for a repaint; paintEvent then works out the
 * frequency range afresh from the voiced points, so no scale is kept between two drawings. With no
 * voiced point only the axis line appears.
 */
#include "sound/TraceHauteur.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/desktop/Bureau.h"

namespace movanu::gui {

namespace {

constexpr int kMarge = 60; // room for the frequency figures

QString hertz(double f)
{
    return QString::number(f, 'f', f < 100 ? 2 : 1).replace('.', QChar(plateforme::SeparateurDecimal())) + " Hz";
}

} // namespace

TraceHauteur::TraceHauteur(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(80);
}

void TraceHauteur::montre(std::vector<PointHauteur> points, double debut, double fin)
{
    points_ = std::move(points);
    debut_ = debut;
    // An empty or reversed span becomes one second, so the time scale in paintEvent does not
    // divide by zero.
    fin_ = fin > debut ? fin : debut + 1;
    update();
}

void TraceHauteur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    double bas = 0;
    double haut = 0;
    bool premier = true;
    for (const PointHauteur& x : points_) {
        if (x.voise) {
            bas = premier ? x.frequence : std::min(bas, x.frequence);
            haut = premier ? x.frequence : std::max(haut, x.frequence);
            premier = false;
        }
    }
    p.setPen(Qt::black);
    const int h = height() - 6;
    p.drawLine(kMarge, 3, kMarge, h + 3);
    if (premier) {
        return;
    }
    // A steady note still gets a readable band: at least 2 % around it.
    const double milieu = (bas + haut) / 2;
    // For a steady 440 Hz the band is 2 % of 440, 8.8 Hz, widened by 1.1 to 9.68: the axis runs
    // from 435.16 to 444.84 Hz.
    const double etendue = std::max(haut - bas, 0.02 * milieu) * 1.1;
    bas = milieu - etendue / 2;
    haut = milieu + etendue / 2;
    p.drawText(2, 14, hertz(haut));
    p.drawText(2, h, hertz(bas));
    const double l = std::max(1, width() - kMarge - 4);
    auto x = [&](double t) { return kMarge + (t - debut_) / (fin_ - debut_) * l; };
    auto y = [&](double f) { return 3 + (haut - f) / (haut - bas) * h; };
    QPainterPath trace;
    bool continu = false;
    for (const PointHauteur& pt : points_) {
        if (!pt.voise) {
            // The next voiced point starts a new stroke.
            continu = false;
            continue;
        }
        if (continu) {
            trace.lineTo(x(pt.t), y(pt.frequence));
        } else {
            trace.moveTo(x(pt.t), y(pt.frequence));
            trace.lineTo(x(pt.t) + 0.5, y(pt.frequence)); // a lone frame shows as a dot
        }
        continu = true;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 120, 0), 1.5));
    p.drawPath(trace);
}

} // namespace movanu::gui
