/*
 * Paints a small square comparing two blocks held by the owning window, and on a click flips that
 * window's background flag and repaints.
 */
#include "video/Vignette.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/BoiteCouleurs.h"
#include "common/Hint.h"
#include "video/BlocVivant.h"
#include "video/FenetrePointage.h"

namespace movanu::gui {

Vignette::Vignette(FenetrePointage* f)
    : QWidget(f)
    , f_(f)
{
    setFixedSize(41, 41);
    PoseHint(this, " |Comparaison de la première image et de l'image courante (clic=fond noir ou blanc)");
}

void Vignette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ImageRvb& reference = f_->Vignettes[static_cast<std::size_t>(std::clamp(f_->modele->PointCourant, 0, 5))];
    const ImageRvb d = DifferenceBlocs(f_->Vignettes[6], reference, f_->FondInverse);
    // QImage wraps the pixels without copying, so the local result must outlive the draw; the
    // explicit stride is needed because rows carry no padding.
    p.drawImage(0, 0, QImage(d.rvb.data(), d.largeur, d.hauteur, d.largeur * 3, QImage::Format_RGB888));
}

void Vignette::mousePressEvent(QMouseEvent*)
{
    f_->FondInverse = !f_->FondInverse;
    update();
}

} // namespace movanu::gui
