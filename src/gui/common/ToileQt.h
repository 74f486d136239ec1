// The plots' canvas on a QPainter.
#pragma once

#include <QPainter>

#include "common/Graphes.h"

namespace movanu::gui {

// Holds the painter by reference, so the painter must outlive this canvas.
class ToileQt : public Toile {
public:
    explicit ToileQt(QPainter& p)
        : p_(p)
    { }

    void remplit(const Rectangle& r, CouleurRvb brosse) override;
    void crayon(CouleurRvb couleur, int largeur) override;
    void deplace(int x, int y) override { position_ = QPoint(x, y); }
    void ligneVers(int x, int y) override;
    void pixel(int x, int y, CouleurRvb couleur) override;

private:
    QPainter& p_;
    // Start of the next ligneVers, which moves it to the line's end; (0, 0) until deplace is
    // called.
    QPoint position_;
};

} // namespace movanu::gui
