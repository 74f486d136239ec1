// "JpegEchelleDlg": a scale end of a reduced photo placed to the pixel on the picture at full
// resolution. The point is taken however the window is closed.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "common/ImageRvb.h"

class QMouseEvent;
class QPainter;
class QScrollArea;

namespace movanu::gui {

class ZoneDessin;

class TJpegEchelleDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJpegEchelleDlg(QWidget* parent);

    // The full-resolution picture held in memory and the scale end on it.
    void Prepare(const ImageRvb& image, QPoint point);
    // Scrolls so that the point lies near the middle.
    void FormActivate();

    QPoint Point;
    bool Glisse = false;
    QScrollArea* Defilement = nullptr;
    ZoneDessin* Image1 = nullptr;

private:
    void Image1Paint(QPainter& p) const;
    void Image1MouseDown(QMouseEvent* e);
    void Image1MouseMove(QMouseEvent* e);
    void Image1MouseUp(QMouseEvent* e);

    QImage image_;
};

} // namespace movanu::gui
