/*
 * Passes each paint, mouse and resize event to the matching handler when the window has set one.
 */
#include "common/ZoneDessin.h"

#include <QMouseEvent>
#include <QPainter>

namespace movanu::gui {

ZoneDessin::ZoneDessin(QWidget* parent)
    : QWidget(parent)
{ }

void ZoneDessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Dessine) {
        Dessine(p);
    }
}

void ZoneDessin::mousePressEvent(QMouseEvent* e)
{
    if (SourisEnfoncee) {
        SourisEnfoncee(e);
    }
}

void ZoneDessin::mouseMoveEvent(QMouseEvent* e)
{
    if (SourisDeplacee) {
        SourisDeplacee(e);
    }
}

void ZoneDessin::mouseReleaseEvent(QMouseEvent* e)
{
    if (SourisRelachee) {
        SourisRelachee(e);
    }
}

void ZoneDessin::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Redimensionnee) {
        Redimensionnee();
    }
}

void ZoneDessin::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (DoubleClic) {
        DoubleClic(e);
    } else {
        // Qt's default treats a double click as another press, so without a DoubleClic handler the
        // second click still reaches SourisEnfoncee.
        QWidget::mouseDoubleClickEvent(e);
    }
}

} // namespace movanu::gui
