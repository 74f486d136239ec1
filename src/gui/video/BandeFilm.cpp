/*
 * Ties a row of player controls to a film player it does not own. The buttons call the player
 * directly; the player's signals come back to montrePosition and montreEtat, which refresh the
 * slider, the time and the buttons. The slider works in whole milliseconds and the player in
 * seconds, and the slider's signals are blocked during refreshes so that showing a position is not
 * taken for a request to move.
 */
#include "video/BandeFilm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "common/Hint.h"
#include "common/Nombres.h"
#include "video/GlissiereVideo.h"
#include "platform/desktop/Bureau.h"
#include "platform/video/TActiveMovie.h"

namespace movanu::gui {

BandeFilm::BandeFilm(plateforme::TActiveMovie* film, QWidget* parent)
    : QWidget(parent)
    , film_(film)
{
    setFixedHeight(50);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    LectureBtn = new QPushButton("Lecture", this);
    PauseBtn = new QPushButton("Pause", this);
    StopBtn = new QPushButton("Stop", this);
    PoseHint(LectureBtn, "|Lecture à demi-vitesse");
    PoseHint(PauseBtn, "|Arrêt sur l'image");
    PoseHint(StopBtn, "|Arrêt et retour au début");
    Curseur = new QSlider(Qt::Horizontal, this);
    Curseur->setSingleStep(40);
    Curseur->setPageStep(1000);
    PoseHint(Curseur, "|Position dans la vidéo");
    Temps = new QLabel(this);
    Temps->setMinimumWidth(110);
    for (QWidget* w : std::initializer_list<QWidget*>{LectureBtn, PauseBtn, StopBtn}) {
        l->addWidget(w);
    }
    l->addWidget(Curseur, 1);
    l->addWidget(Temps);

    connect(LectureBtn, &QPushButton::clicked, film_, &plateforme::TActiveMovie::Joue);
    connect(PauseBtn, &QPushButton::clicked, film_, &plateforme::TActiveMovie::Pause);
    connect(StopBtn, &QPushButton::clicked, film_, &plateforme::TActiveMovie::Arrete);
    new GlissiereVideo(Curseur, [this](int ms) {
        // Skips the seek when the slider already stands at the player's position, to the nearest
        // millisecond.
        if (std::llround(film_->Position() * 1000) != ms) {
            // The slider's end is rounded: a film of 3.3336 s gives 3334 ms, just past its end,
            // hence the limit to the length.
            film_->AllerTemps(std::min(ms / 1000.0, film_->Longueur()));
        }
    }, this);
    connect(film_, &plateforme::TActiveMovie::OnPositionChange, this, &BandeFilm::montrePosition);
    connect(film_, &plateforme::TActiveMovie::OnPlayStateChange, this, &BandeFilm::montreEtat);
    montreEtat();
}

// Has to be called again for each film opened, since the range comes from the length at that
// moment.
void BandeFilm::Initialise()
{
    const QSignalBlocker bloque(Curseur);
    Curseur->setRange(0, static_cast<int>(std::llround(film_->Longueur() * 1000)));
    montrePosition();
    montreEtat();
}

void BandeFilm::montrePosition()
{
    const QSignalBlocker bloque(Curseur);
    Curseur->setValue(static_cast<int>(std::llround(film_->Position() * 1000)));
    const char sep = plateforme::SeparateurDecimal();
    Temps->setText(QString::fromStdString(
        FormatFixe(film_->Position(), sep, 5, 2) + " s / " + FormatFixe(film_->Longueur(), sep, 5, 2) + " s"));
}

void BandeFilm::montreEtat()
{
    const auto e = film_->etat();
    // With no film open, play and stop are both greyed.
    LectureBtn->setEnabled(film_->ouvert() && e != plateforme::TActiveMovie::EnLecture);
    PauseBtn->setEnabled(e == plateforme::TActiveMovie::EnLecture);
    StopBtn->setEnabled(film_->ouvert() && e != plateforme::TActiveMovie::Arret);
}

} // namespace movanu::gui
