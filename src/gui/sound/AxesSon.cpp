/*
 * Draws the time scale and amplitude marks over a sound trace. DessineAxesSon gets its tick
 * spacing from PasRond, derives the number of decimals from it and restores the painter at the
 * end.
 */
#include "sound/AxesSon.h"

#include <QPainter>
#include <QRect>
#include <cmath>

#include "platform/desktop/Bureau.h"

namespace movanu::gui {

namespace {

QString texte(double v, int decimales)
{
    return QString::number(v, 'f', std::max(decimales, 0)).replace('.', QChar(plateforme::SeparateurDecimal()));
}

// The figures stay readable over the trace.
void etiquette(QPainter& p, int x, int y, const QString& t)
{
    const QRect r = p.fontMetrics().boundingRect(t).translated(x, y).adjusted(-2, 0, 2, 0);
    p.fillRect(r, QColor(255, 255, 255, 200));
    p.drawText(x, y, t);
}

} // namespace

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is not below etendue / nombre. For
// 3.2 over 7 the raw step is about 0.457, the power 0.1, and the result 0.5.
double PasRond(double etendue, int nombre)
{
    // Written as a negation so that NaN is caught too.
    if (!(etendue > 0) || nombre < 1) {
        return 1;
    }
    const double brut = etendue / nombre;
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * puissance >= brut) {
            return m * puissance;
        }
    }
    return 10 * puissance;
}

void DessineAxesSon(QPainter& p, const QRect& cadre, double debut, double fin, double demiEchelle, double zoom)
{
    if (!(fin > debut) || cadre.width() < 2) {
        return;
    }
    p.save();
    QFont f = p.font();
    // pointSizeF() is -1 for a font sized in pixels; the floor of 6 covers that case.
    f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.85));
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    const double pas = PasRond(fin - debut, std::max(2, cadre.width() / 110));
    // A step of 0.5 gives one decimal, a step of 2 gives none.
    const int decimales = static_cast<int>(std::max(0.0, -std::floor(std::log10(pas))));
    const int bas = cadre.bottom();
    // Starts at the first multiple of the step: from 0.3 with step 0.5, at 0.5. The small margin
    // keeps a last tick that rounding has pushed just past fin.
    for (double t = std::ceil(debut / pas) * pas; t <= fin + pas * 1e-9; t += pas) {
        const int x = cadre.left() + static_cast<int>(std::lround((t - debut) / (fin - debut) * (cadre.width() - 1)));
        p.drawLine(x, bas, x, bas - 5);
        etiquette(p, x + 2, bas - 3, texte(t, decimales) + (t + pas > fin + pas * 1e-9 ? " s" : ""));
    }
    const QString haut = "+" + texte(demiEchelle, demiEchelle < 10 ? 1 : 0) + (zoom > 1 ? QString(" (×%1)").arg(zoom) : QString());
    etiquette(p, cadre.left() + 2, cadre.top() + p.fontMetrics().ascent() + 1, haut);
    const int milieu = (cadre.top() + cadre.bottom()) / 2;
    p.drawLine(cadre.left(), milieu, cadre.left() + 5, milieu);
    etiquette(p, cadre.left() + 7, milieu + p.fontMetrics().ascent() / 2, "0");
    p.restore();
}

} // namespace movanu::gui
