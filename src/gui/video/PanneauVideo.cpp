/*
 * Paints the window's current frame at its magnification, lays the measurement overlay on top,
 * then the scale while its end is being chosen. The widget keeps nothing but the window pointer: a
 * paint reads the model, Vue and the pointing state through it. Mouse positions go back to the
 * window in widget pixels, with presses and releases limited to the left button.
 */
#include "video/PanneauVideo.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

#include "common/BoiteCouleurs.h"
#include "common/Hint.h"
#include "video/BlocVivant.h"
#include "video/FenetrePointage.h"

namespace movanu::gui {

PanneauVideo::PanneauVideo(FenetrePointage* f)
    : QWidget(f)
    , f_(f)
{
    setMouseTracking(true);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(320, 240);
}

void PanneauVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!f_->modele->VideoOuverte) {
        return;
    }
    if (auto image = f_->imageAffichee()) {
        // q borrows the pixels without copying them, so image must live until drawImage is done.
        // Rows are packed at three bytes a pixel: 640 pixels take 1920 bytes.
        const QImage q(image->rvb.data(), image->largeur, image->hauteur, image->largeur * 3, QImage::Format_RGB888);
        const Grossissement& g = f_->Vue;
        // Reduced pictures are smoothed; magnified ones keep their pixels square.
        p.setRenderHint(QPainter::SmoothPixmapTransform, g.reduction > 1);
        p.drawImage(QRect(0, 0, g.tailleVue(image->largeur), g.tailleVue(image->hauteur)), q);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    DessineSuperposition(p, *f_->modele, f_->optionsSuperposition(), f_->Vue.facteur(), f_->Vue.facteur(), width(), height());
    if (f_->pointage->Etat == EtatPointage::FinEchelle) {
        // The scale's start as soon as it is placed, then the rubber line, in an inverting pen.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(CouleurWindows(f_->CouleurAxeCB->currentData().toInt()), 1));
        const QPoint debut(f_->Vue.versVue(f_->modele->Clic[3].x), f_->Vue.versVue(f_->modele->Clic[3].y));
        p.drawLine(debut - QPoint(5, 0), debut + QPoint(5, 0));
        p.drawLine(debut - QPoint(0, 5), debut + QPoint(0, 5));
        if (f_->pointage->Elastique) {
            p.drawLine(debut, QPoint(f_->SourisX, f_->SourisY));
        }
    }
}

void PanneauVideo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        f_->PaintBoxMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
}

void PanneauVideo::mouseMoveEvent(QMouseEvent* e)
{
    f_->PaintBoxMouseMove(e->position().toPoint().x(), e->position().toPoint().y(), e->buttons() & Qt::LeftButton);
}

void PanneauVideo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        f_->PaintBoxMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    }
}

} // namespace movanu::gui
