// The overlay alone, stretched to its page: the measurement seen without the picture.
#pragma once

#include <QWidget>

namespace movanu::gui {

class FenetrePointage;

class MiniatureVideo : public QWidget {
    Q_OBJECT
public:
    explicit MiniatureVideo(FenetrePointage* f);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FenetrePointage* f_;
};

} // namespace movanu::gui
