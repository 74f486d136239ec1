// The strip under the second video window's picture: play, pause, stop, the position slider and
// the time, all acting on the film player.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace movanu::plateforme {
class TActiveMovie;
}

namespace movanu::gui {

class BandeFilm : public QWidget {
    Q_OBJECT
public:
    BandeFilm(plateforme::TActiveMovie* film, QWidget* parent);

    QPushButton* LectureBtn = nullptr;
    QPushButton* PauseBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QSlider* Curseur = nullptr;
    QLabel* Temps = nullptr;

    // After opening: the slider's range is the film's length.
    void Initialise();

private:
    void montrePosition();
    void montreEtat();

    plateforme::TActiveMovie* film_;
};

} // namespace movanu::gui
