// A paint box: a widget that the window draws and that hands its mouse events to the window's
// handlers, so that a window needs no widget class of its own for its picture or its plot.
#pragma once

#include <QWidget>
#include <functional>

class QMouseEvent;
class QPainter;

namespace movanu::gui {

class ZoneDessin : public QWidget {
    Q_OBJECT
public:
    explicit ZoneDessin(QWidget* parent);

    std::function<void(QPainter&)> Dessine;
    std::function<void(QMouseEvent*)> SourisEnfoncee;
    std::function<void(QMouseEvent*)> SourisDeplacee;
    std::function<void(QMouseEvent*)> SourisRelachee;
    std::function<void()> Redimensionnee;
    std::function<void(QMouseEvent*)> DoubleClic;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace movanu::gui
