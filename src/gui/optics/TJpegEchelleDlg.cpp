/*
 * Shows the whole picture unscaled in a scroll area and lets one point on it be dragged with the
 * left button. Prepare sets the picture and the starting point, FormActivate scrolls to it once
 * the window has its size, and the mouse handlers then move Point, which the caller reads after
 * the window closes. There is no separate validation step: Point holds the current position at
 * every moment.
 */
#include "optics/TJpegEchelleDlg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/ZoneDessin.h"
#include "platform/image/Images.h"

namespace movanu::gui {

TJpegEchelleDlg::TJpegEchelleDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TJpegEchelleDlg");
    setWindowTitle("JpegEchelleDlg");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Defilement = new QScrollArea(this);
    Image1 = new ZoneDessin(Defilement);
    Image1->setMouseTracking(true);
    Image1->Dessine = [this](QPainter& p) { Image1Paint(p); };
    Image1->SourisEnfoncee = [this](QMouseEvent* e) { Image1MouseDown(e); };
    Image1->SourisDeplacee = [this](QMouseEvent* e) { Image1MouseMove(e); };
    Image1->SourisRelachee = [this](QMouseEvent* e) { Image1MouseUp(e); };
    Defilement->setWidget(Image1);
    l->addWidget(Defilement);
    resize(800, 600);
}

void TJpegEchelleDlg::Prepare(const ImageRvb& image, QPoint point)
{
    image_ = plateforme::VersQImage(image);
    Image1->setFixedSize(image_.size());
    Point = point;
    Glisse = false;
}

void TJpegEchelleDlg::FormActivate()
{
    const QSize vue = Defilement->viewport()->size();
    // Half a window before the point, kept within the scroll range: point 1000, window 800, image
    // 3000 gives min(600, 2200) = 600; point 100 gives -300, raised to 0. A picture smaller than
    // the window gives 0.
    const auto place = [](int point, int fenetre, int image) { return std::max(0, std::min(point - fenetre / 2, image - fenetre)); };
    Defilement->horizontalScrollBar()->setValue(place(Point.x(), vue.width(), image_.width()));
    Defilement->verticalScrollBar()->setValue(place(Point.y(), vue.height(), image_.height()));
    Image1->update();
}

void TJpegEchelleDlg::Image1Paint(QPainter& p) const
{
    p.drawImage(0, 0, image_);
    // An inverting cross: seen on any picture.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(Point.x() - 9, Point.y(), Point.x() + 9, Point.y());
    p.drawLine(Point.x(), Point.y() - 9, Point.x(), Point.y() + 9);
}

void TJpegEchelleDlg::Image1MouseDown(QMouseEvent* e)
{
    const QPoint m = e->position().toPoint();
    // The grab zone is a diamond, as the two distances are added: 4 + 4 grabs, 5 + 4 does not.
    Glisse = e->button() == Qt::LeftButton && std::abs(m.x() - Point.x()) + std::abs(m.y() - Point.y()) < 9;
}

void TJpegEchelleDlg::Image1MouseMove(QMouseEvent* e)
{
    const QPoint m = e->position().toPoint();
    if (Glisse && (e->buttons() & Qt::LeftButton)) {
        // Outside the picture the point keeps its last inside position while the drag goes on.
        if (image_.rect().contains(m)) {
            Point = m;
            Image1->setCursor(Curseur(crCibleMove));
            Image1->update();
        }
        return;
    }
    const bool pres = std::abs(m.x() - Point.x()) + std::abs(m.y() - Point.y()) < 9;
    if (pres) {
        Image1->setCursor(Curseur(crCibleMove));
    } else {
        Image1->unsetCursor();
    }
}

void TJpegEchelleDlg::Image1MouseUp(QMouseEvent* e)
{
    const QPoint m = e->position().toPoint();
    if (Glisse && image_.rect().contains(m)) {
        Point = m;
        Image1->update();
    }
    Glisse = false;
}

} // namespace movanu::gui
