/*
 * Draws the plots' rectangles, lines and pixels with a QPainter, keeping the current pen position
 * itself because QPainter has none.
 */
#include "common/ToileQt.h"

namespace movanu::gui {

namespace {
QColor qt(CouleurRvb c)
{
    return QColor(c.r, c.g, c.b);
}
} // namespace

void ToileQt::remplit(const Rectangle& r, CouleurRvb brosse)
{
    // Right and Bottom are excluded while QRect's corners are included: Left 0 and Right 10 fill
    // columns 0 to 9.
    p_.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), qt(brosse));
}

void ToileQt::crayon(CouleurRvb couleur, int largeur)
{
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.setPen(QPen(qt(couleur), largeur));
}

void ToileQt::ligneVers(int x, int y)
{
    const QPoint fin(x, y);
    if (fin == position_) {
        p_.drawPoint(fin); // a vertical stroke of one pixel still shows
    } else {
        p_.drawLine(position_, fin);
    }
    position_ = fin;
}

void ToileQt::pixel(int x, int y, CouleurRvb couleur)
{
    const QPen ancien = p_.pen();
    p_.setPen(qt(couleur));
    p_.drawPoint(x, y);
    p_.setPen(ancien);
}

} // namespace movanu::gui
