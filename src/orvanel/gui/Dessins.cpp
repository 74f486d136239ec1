/*
 * Draws the small pictures that represent line and point styles, and fills combo boxes with them.
 * The Remplit functions call the Dessin functions once per style in ascending order, so an item's
 * index is the style number itself, which lets callers store currentIndex directly.
 */
#include "orvanel/gui/Dessins.h"

#include <QPainter>
#include <QPolygon>

namespace orvanel {

namespace {
constexpr int kLargeur = 48;
constexpr int kHauteur = 14;
// Same order as the pen styles in DessinLigne; the two arrays must change together.
const char* const kNomsLigne[kStylesLigne] = {"Plein", "Tirets", "Pointillés", "Tiret point", "Mixte"};
} // namespace

QPixmap DessinLigne(int style)
{
    static const Qt::PenStyle styles[kStylesLigne]
        = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    QPixmap p(kLargeur, kHauteur);
    p.fill(Qt::white);
    QPainter g(&p);
    // An out-of-range style takes the nearest valid one, so 9 is drawn as 4, and the array is
    // never read past its end.
    g.setPen(QPen(Qt::black, 1, styles[std::clamp(style, 0, kStylesLigne - 1)]));
    g.drawLine(2, kHauteur / 2, kLargeur - 3, kHauteur / 2);
    return p;
}

QPixmap DessinPoint(int style)
{
    QPixmap p(kHauteur, kHauteur);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.2));
    const QPointF c(kHauteur / 2.0, kHauteur / 2.0);
    // The centre is 7, so shapes run from 2.5 to 11.5 and keep a margin inside the 14-pixel
    // square.
    const double r = 4.5;
    switch (std::clamp(style, 0, kStylesPoint - 1)) {
    case 0:
        g.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        g.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        break;
    case 1:
        g.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        g.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    case 2: g.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
    case 3: g.drawEllipse(c, r, r); break;
    // The y axis points down, so the vertex at -r is the top and the triangle stands on its base.
    case 4: g.drawPolygon(QPolygonF({c + QPointF(0, -r), c + QPointF(r, r), c + QPointF(-r, r)})); break;
    case 5: g.drawPolygon(QPolygonF({c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)})); break;
    // After the clamp only style 6 gets here. It is the one shape with a brush, hence a solid dot;
    // the others are outlines.
    default:
        g.setBrush(Qt::black);
        g.drawEllipse(c, 2.0, 2.0);
        break;
    }
    return p;
}

void RemplitStylesLigne(QComboBox* combo, bool avecNoms)
{
    // Without this the combo would scale the wide picture down to its default icon size.
    combo->setIconSize(QSize(kLargeur, kHauteur));
    for (int i = 0; i < kStylesLigne; ++i) {
        combo->addItem(QIcon(DessinLigne(i)), avecNoms ? kNomsLigne[i] : "");
    }
}

void RemplitStylesPoint(QComboBox* combo)
{
    combo->setIconSize(QSize(kHauteur, kHauteur));
    for (int i = 0; i < kStylesPoint; ++i) {
        combo->addItem(QIcon(DessinPoint(i)), "");
    }
}

} // namespace orvanel
