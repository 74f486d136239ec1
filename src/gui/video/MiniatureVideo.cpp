/*
 * Paints the measurement overlay on a plain background, reading the window's model at each paint
 * and scaling it to the widget's size.
 */
#include "video/MiniatureVideo.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/BoiteCouleurs.h"
#include "common/Hint.h"
#include "video/BlocVivant.h"
#include "video/FenetrePointage.h"

namespace movanu::gui {

MiniatureVideo::MiniatureVideo(FenetrePointage* f)
    : QWidget(f)
    , f_(f)
{ }

void MiniatureVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!f_->modele->VideoOuverte || f_->LargeurVideo <= 0) {
        return;
    }
    // Width and height scale separately, so proportions may change: a 640-pixel-wide film on a
    // 320-pixel page gives ex = 0.5.
    const double ex = static_cast<double>(width()) / f_->LargeurVideo;
    const double ey = static_cast<double>(height()) / f_->HauteurVideo;
    DessineSuperposition(p, *f_->modele, f_->optionsSuperposition(), ex, ey, width(), height());
}

} // namespace movanu::gui
