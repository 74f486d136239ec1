/*
 * Couples a film model, film_, with a timer that advances it at the chosen rate. Each presentation
 * reported by film_ reaches presentee, which queues the position signal and, while capture is
 * armed, the captured frame. State changes pass through changeEtat, which queues its signal too.
 * The timer is single-shot: suivanteEnLecture advances once, then programmeSuivante arms it again,
 * until the film ends or playback is stopped.
 */
#include "platform/video/TActiveMovie.h"

#include <QTimer>
#include <algorithm>

namespace movanu::plateforme {

TActiveMovie::TActiveMovie(std::unique_ptr<SourceImages> source, QObject* parent)
    : QObject(parent)
    , source_(std::move(source))
    , film_(*source_)
    , lecture_(new QTimer(this))
{
    lecture_->setSingleShot(true);
    lecture_->setTimerType(Qt::PreciseTimer);
    connect(lecture_, &QTimer::timeout, this, &TActiveMovie::suivanteEnLecture);
    film_.Presente = [this](double t0, unsigned n0) { presentee(t0, n0); };
}

TActiveMovie::~TActiveMovie()
{
    // Detaches the callback, which captures this, before the members are destroyed.
    film_.Presente = nullptr;
}

bool TActiveMovie::ouvert() const
{
    return source_->ouverte();
}

bool TActiveMovie::Ouvre(QString* erreur)
{
    Ferme();
    std::string raison;
    if (FileName.isEmpty() || !source_->ouvre(FileName.toStdString(), raison)) {
        if (erreur) {
            *erreur = raison.empty() ? QStringLiteral("Aucun fichier à ouvrir") : QString::fromStdString(raison);
        }
        return false;
    }
    film_.Initialise();
    // Sends the first frame through the same path as later ones, so an armed capture receives it
    // too.
    presentee(film_.Position, 0);
    if (AutoStart) {
        Joue();
    }
    return true;
}

void TActiveMovie::Ferme()
{
    lecture_->stop();
    captureArmee_ = false;
    source_->ferme();
    film_.Initialise();
    changeEtat(Arret);
}

void TActiveMovie::Arrete()
{
    lecture_->stop();
    if (ouvert()) {
        film_.AllerDebut();
    }
    changeEtat(Arret);
}

void TActiveMovie::Joue()
{
    if (!ouvert() || etat_ == EnLecture) {
        return;
    }
    changeEtat(EnLecture);
    programmeSuivante();
}

void TActiveMovie::Pause()
{
    lecture_->stop();
    if (ouvert() && etat_ == EnLecture) {
        changeEtat(EnPause);
    }
}

int TActiveMovie::LargeurSource() const
{
    return ouvert() ? source_->infos().largeur : 0;
}

int TActiveMovie::HauteurSource() const
{
    return ouvert() ? source_->infos().hauteur : 0;
}

QString TActiveMovie::NomDecodeur() const
{
    return ouvert() ? QString::fromStdString(source_->infos().codec) : QString();
}

void TActiveMovie::DemandeCapture(TypeCapture type)
{
    captureArmee_ = FGrabber_Enabled && type == fcTBitmap;
    capturesFaites_ = 0;
}

std::shared_ptr<const ImageRvb> TActiveMovie::CopieImage() const
{
    return ouvert() ? film_.Image() : nullptr;
}

void TActiveMovie::presentee(double ancienTemps, unsigned ancienneImage)
{
    // The old position is captured now, while the new position, the capture switch and the picture
    // are read on delivery. A film closed in between emits nothing.
    QMetaObject::invokeMethod(
        this,
        [this, ancienTemps, ancienneImage] {
            if (!ouvert()) {
                return;
            }
            emit OnPositionChange(ancienTemps, film_.Position, ancienneImage, film_.NumeroImage);
            if (!captureArmee_) {
                return;
            }
            const std::shared_ptr<const ImageRvb> image = film_.Image();
            if (!image) {
                emit OnError(1, QStringLiteral("Image illisible à %1 ms").arg(std::llround(film_.Position * 1000)));
            }
            ++capturesFaites_;
            // Without burst mode one capture disarms the grabber. In burst mode a count of 3
            // disarms it at the third frame, and a count of 0 leaves it armed.
            if (!FGrabber_BurstMode || (FGrabber_BurstCount > 0 && capturesFaites_ >= FGrabber_BurstCount)) {
                captureArmee_ = false;
            }
            emit OnFGrabberCaptureCompleted(image, fcTBitmap, QString(), image != nullptr);
        },
        Qt::QueuedConnection);
}

void TActiveMovie::changeEtat(EtatLecture e)
{
    if (e == etat_) {
        return;
    }
    const EtatLecture ancien = std::exchange(etat_, e);
    QMetaObject::invokeMethod(
        this, [this, ancien, e] { emit OnPlayStateChange(ancien, e); }, Qt::QueuedConnection);
}

void TActiveMovie::programmeSuivante()
{
    // Delay in milliseconds when no next frame gives one: the frame count is unknown or the last
    // frame is showing.
    double ms = 40;
    if (NombreImages() > 0 && film_.NumeroImage + 1 < NombreImages()) {
        const int n = static_cast<int>(film_.NumeroImage);
        ms = source_->tempsImage(n + 1) - source_->tempsImage(n);
    }
    // A 40 ms gap at rate 0.5 waits 80 ms. The floor on Rate prevents a division by zero, and the
    // clamp keeps the wait between 1 ms and 10 s.
    lecture_->start(static_cast<int>(std::clamp(ms / std::max(Rate, 0.01), 1.0, 10000.0)));
}

void TActiveMovie::suivanteEnLecture()
{
    if (etat_ != EnLecture || !ouvert()) {
        return;
    }
    // Without a frame count the film advances by time, 0.04 s per step, matching the 40 ms default
    // delay.
    const bool avance = NombreImages() > 0 ? film_.AllerImage(static_cast<long>(film_.NumeroImage) + 1)
                                           : film_.AllerTemps(film_.Position + 0.04);
    if (avance) {
        programmeSuivante();
        return;
    }
    // The end of the film.
    if (Loop) {
        film_.AllerDebut();
        programmeSuivante();
        return;
    }
    // The state leaves EnLecture before the rewind, and the timer is not armed again, so the film
    // rests at its start.
    changeEtat(Arret);
    if (AutoRewind) {
        film_.AllerDebut();
    }
}

} // namespace movanu::plateforme
