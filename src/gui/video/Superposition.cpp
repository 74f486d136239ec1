/*
 * Draws the measurement over a picture: the axes or moving origins with the scale, then the
 * labelled points. Positions come from the model in film pixels; place multiplies them by ex and
 * ey and rounds them, so one routine serves both a magnified and a stretched view. The strokes go
 * through ligne, which croix also uses. The painter's state is saved before drawing and restored
 * at the end, so the caller's pen and font survive.
 */
#include "video/Superposition.h"

#include <QFont>
#include <QPainter>
#include <cmath>

#include "video/ModeleVideo.h"
#include "video/ReglagesVideo.h"

namespace movanu::gui {



namespace {

// Lines leave out their end pixel, as the original drawing did.
void ligne(QPainter& p, QPoint a, QPoint b)
{
    // The end is pulled back by one step of the longer side: (0,0) to (10,0) is drawn to (9,0).
    // Equal ends return early, as n would be 0 and divide by zero.
    const QPoint d = b - a;
    if (d.isNull()) {
        return;
    }
    const int n = std::max(std::abs(d.x()), std::abs(d.y()));
    const QPoint fin(a.x() + static_cast<int>(std::lround(d.x() * (n - 1.0) / n)),
        a.y() + static_cast<int>(std::lround(d.y() * (n - 1.0) / n)));
    p.drawLine(a, fin);
}

void croix(QPainter& p, QPoint c)
{
    ligne(p, c + QPoint(-5, 0), c + QPoint(5, 0));
    ligne(p, c + QPoint(0, -5), c + QPoint(0, 5));
}

} // namespace

void DessineSuperposition(QPainter& p, const ModeleVideo& m, const OptionsSuperposition& o, double ex, double ey, int W, int H)
{
    if (!m.VideoOuverte) {
        return;
    }
    auto place
        = [&](PointPixel q) { return QPoint(static_cast<int>(std::lround(q.x * ex)), static_cast<int>(std::lround(q.y * ey))); };
    const bool droite = m.Axe == DirectionAxe::HautDroite || m.Axe == DirectionAxe::BasDroite;
    const bool haut = m.Axe == DirectionAxe::HautDroite || m.Axe == DirectionAxe::HautGauche;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    const int r = m.NbreLignes;
    const int k = m.PointCourant;
    if (o.traceAxes) {
        p.setPen(QPen(o.couleurAxes, 1));
        if (m.OrigineMobile) {
            const int b = droite ? 1 : -1;
            const int a = haut ? -1 : 1;
            // The line in progress has its origin once k is above 0, so it is included: with r =
            // 3, k = 0 draws origins 0 to 2 and k = 1 draws 0 to 3. A full table stops at r - 1,
            // inside the array.
            const int dernier = (k > 0 && r < kLignesMax) ? r : r - 1;
            for (int i = 0; i <= dernier; ++i) {
                const QPoint c = place(m.Points[0][static_cast<std::size_t>(i)]);
                ligne(p, c + QPoint(-20, 0), c + QPoint(20, 0));
                ligne(p, c + QPoint(0, -20), c + QPoint(0, 20));
                ligne(p, c + QPoint(17 * b, -1), c + QPoint(10 * b, 0));
                ligne(p, c + QPoint(17 * b, 1), c + QPoint(10 * b, 0));
                ligne(p, c + QPoint(-1, 17 * a), c + QPoint(0, 10 * a));
                ligne(p, c + QPoint(1, 17 * a), c + QPoint(0, 10 * a));
            }
        } else {
            const QPoint c = place({m.OrigineX, m.OrigineY});
            ligne(p, QPoint(c.x(), 0), QPoint(c.x(), H - 2));
            ligne(p, QPoint(0, c.y()), QPoint(W - 2, c.y()));
            if (droite) {
                ligne(p, QPoint(W - 15, c.y() + 3), QPoint(W - 2, c.y()));
                ligne(p, QPoint(W - 2, c.y()), QPoint(W - 15, c.y() - 3));
            } else {
                ligne(p, QPoint(15, c.y() + 3), QPoint(0, c.y()));
                ligne(p, QPoint(0, c.y()), QPoint(15, c.y() - 3));
            }
            if (haut) {
                ligne(p, QPoint(c.x() - 3, 15), QPoint(c.x(), 0));
                ligne(p, QPoint(c.x(), 0), QPoint(c.x() + 3, 15));
            } else {
                ligne(p, QPoint(c.x() - 3, H - 15), QPoint(c.x(), H - 2));
                ligne(p, QPoint(c.x() + 3, H - 15), QPoint(c.x(), H - 2));
            }
        }
        // DessineEchelle
        const QPoint d = place(m.Clic[3]);
        const QPoint f = place(m.Clic[4]);
        ligne(p, d, f);
        croix(p, d);
        croix(p, f);
    }
    if (o.tracePoints) {
        QFont police = p.font();
        police.setPixelSize(10);
        p.setFont(police);
        auto point = [&](int j, int i, const std::string& etiquette) {
            const QPoint c = place(m.Points[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
            p.setPen(QPen(o.couleurs[static_cast<std::size_t>(j)], 1));
            croix(p, c);
            // drawText places the baseline, so adding the ascent puts the top of the label just
            // below the point.
            p.drawText(c + QPoint(2, 2 + p.fontMetrics().ascent()), QString::fromStdString(etiquette));
        };
        for (int i = 0; i < r; ++i) {
            for (int j = 1; j <= m.NbrePoints; ++j) {
                point(j, i, EtiquettePoint(i + 1, 0, 1));
            }
        }
        // Points already placed on the unfinished line: k is the next one, so k = 3 draws 1 and 2.
        // A full table has no such line.
        if (r < kLignesMax) {
            for (int j = 1; j < k; ++j) {
                point(j, r, EtiquettePoint(r + 1, j, m.NbrePoints));
            }
        }
    }
    p.restore();
}

} // namespace movanu::gui
