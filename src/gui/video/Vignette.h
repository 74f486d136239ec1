// The 41 x 41 comparison of the block under the pointer with the current mobile's first block.
#pragma once

#include <QWidget>

namespace movanu::gui {

class FenetrePointage;

class Vignette : public QWidget {
    Q_OBJECT
public:
    explicit Vignette(FenetrePointage* f);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    FenetrePointage* f_;
};

} // namespace movanu::gui
