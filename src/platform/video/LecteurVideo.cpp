/*
 * Plays and steps through the film of a SourceImages by keeping one current frame index. During
 * playback a single-shot timer is armed again after each frame with the gap to the next one. Once
 * a film is open, the index moves through montre, which clamps it and emits imageChangee only on a
 * real change. Seeking and stepping stop the timer first and finish in termine, which uses up
 * Notify and queues one notification; Play instead sets its request aside until Stop.
 */
#include "platform/video/LecteurVideo.h"
#include "video/TempsImages.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace movanu::plateforme {

LecteurVideo::LecteurVideo(std::unique_ptr<SourceImages> source, QObject* parent)
    : QObject(parent)
    , source_(std::move(source))
    , lecture_(new QTimer(this))
{
    lecture_->setSingleShot(true);
    lecture_->setTimerType(Qt::PreciseTimer);
    connect(lecture_, &QTimer::timeout, this, &LecteurVideo::suivanteEnLecture);
}

LecteurVideo::~LecteurVideo() = default;

bool LecteurVideo::Open(const QString& chemin, QString* erreur)
{
    // The former film is closed first, so it is gone even when the new one cannot be opened.
    Close();
    std::string raison;
    if (!source_->ouvre(chemin.toStdString(), raison)) {
        if (erreur) {
            *erreur = QString::fromStdString(raison);
        }
        return false;
    }
    image_ = 0;
    TimeFormat = FormatTemps::Millisecondes;
    return true;
}

void LecteurVideo::Close()
{
    lecture_->stop();
    // Drops the request Play had set aside: closing a film during playback does not announce its
    // end.
    notifierFinLecture_ = false;
    source_->ferme();
    image_ = 0;
}

bool LecteurVideo::ouvert() const
{
    return source_->ouverte();
}

void LecteurVideo::termine()
{
    if (Notify) {
        Notify = false;
        // Never re-entrant: the caller finishes its handler first.
        QMetaObject::invokeMethod(this, &LecteurVideo::notification, Qt::QueuedConnection);
    }
}

void LecteurVideo::montre(int n)
{
    if (!ouvert()) {
        return;
    }
    // The inner max keeps the upper bound at 0 for a film without frames, since std::clamp needs
    // its bounds in order.
    n = std::clamp(n, 0, std::max(infos().images - 1, 0));
    if (n != image_) {
        image_ = n;
        emit imageChangee();
    }
}

void LecteurVideo::Play()
{
    if (!ouvert()) {
        return;
    }
    // Moves the request out of Notify, so that it is answered when playback ends and the next
    // command does not consume it.
    notifierFinLecture_ = Notify;
    Notify = false;
    if (image_ >= infos().images - 1) {
        montre(0);
    }
    lecture_->start(static_cast<int>(std::max(1.0, source_->tempsImage(image_ + 1) - source_->tempsImage(image_))));
}

void LecteurVideo::suivanteEnLecture()
{
    const int suivante = image_ + 1;
    if (suivante >= infos().images) {
        Stop();
        return;
    }
    montre(suivante);
    // Stops as soon as the last frame is shown, because no following frame gives a delay to wait
    // for.
    if (image_ >= infos().images - 1) {
        Stop();
        return;
    }
    lecture_->start(static_cast<int>(std::max(1.0, source_->tempsImage(image_ + 1) - source_->tempsImage(image_))));
}

void LecteurVideo::Stop()
{
    lecture_->stop();
    if (notifierFinLecture_) {
        notifierFinLecture_ = false;
        QMetaObject::invokeMethod(this, &LecteurVideo::notification, Qt::QueuedConnection);
    }
    termine();
}

void LecteurVideo::Step()
{
    lecture_->stop();
    montre(image_ + 1);
    termine();
}

void LecteurVideo::Back()
{
    lecture_->stop();
    montre(image_ - 1);
    termine();
}

void LecteurVideo::Previous()
{
    lecture_->stop();
    montre(0);
    termine();
}

void LecteurVideo::Next()
{
    lecture_->stop();
    montre(infos().images - 1);
    termine();
}

void LecteurVideo::setPosition(std::int64_t position)
{
    lecture_->stop();
    if (TimeFormat == FormatTemps::Images) {
        montre(static_cast<int>(std::clamp<std::int64_t>(position, 0, infos().images)));
    } else {
        // The last frame that starts at or before the position (shown in whole ms).
        montre(std::max(DerniereImageAvant(
                            infos().images, [this](int i) { return source_->tempsImage(i); }, static_cast<double>(position) + 0.5),
            0));
    }
    termine();
}

std::int64_t LecteurVideo::Position() const
{
    if (!ouvert()) {
        return 0;
    }
    if (TimeFormat == FormatTemps::Images) {
        return image_;
    }
    return static_cast<std::int64_t>(std::llround(source_->tempsImage(image_)));
}

std::int64_t LecteurVideo::Length() const
{
    if (!ouvert()) {
        return 0;
    }
    return TimeFormat == FormatTemps::Images ? infos().images : infos().dureeMs;
}

QRect LecteurVideo::DisplayRect() const
{
    return ouvert() ? QRect(0, 0, infos().largeur, infos().hauteur) : QRect();
}

std::shared_ptr<const ImageRvb> LecteurVideo::Image()
{
    return ouvert() ? source_->image(image_) : nullptr;
}

} // namespace movanu::plateforme
