// The picture of a video window: the frame on display magnified, with the overlay of the
// measurement and the scale being drawn.
#pragma once

#include <QWidget>

namespace movanu::gui {

class FenetrePointage;

class PanneauVideo : public QWidget {
    Q_OBJECT
public:
    explicit PanneauVideo(FenetrePointage* f);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    FenetrePointage* f_;
};

} // namespace movanu::gui
