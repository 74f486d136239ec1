/*
 * Plays a video file as if it were a camera. A timer ticks at the capture or preview rate, and
 * each tick works out from a clock started at connection which frame is due, decodes it, computes
 * its luminance and emits it. Changing the rate or pausing restarts or stops the timer but not the
 * clock, so the film moves on meanwhile.
 */
#include "platform/camera/CameraFichier.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/video/DecodeurFfms.h"

namespace movanu::plateforme {

CameraFichier::CameraFichier(QString chemin, QObject* parent)
    : Camera(parent)
    , chemin_(std::move(chemin))
{
    minuterie_.setTimerType(Qt::PreciseTimer);
    connect(&minuterie_, &QTimer::timeout, this, &CameraFichier::tic);
}

CameraFichier::~CameraFichier() = default;

QString CameraFichier::Nom() const
{
    return "Vidéo " + QFileInfo(chemin_).fileName();
}

bool CameraFichier::Connecte(QString* erreur)
{
    Deconnecte();
    auto source = std::make_unique<DecodeurFfms>();
    std::string raison;
    if (!source->ouvre(chemin_.toStdString(), raison)) {
        if (erreur) {
            *erreur = QString::fromStdString(raison);
        }
        return false;
    }
    // Kept in milliseconds; the search in tic relies on these times being in ascending order.
    temps_.clear();
    for (int n = 0; n < source->infos().images; ++n) {
        temps_.push_back(source->tempsImage(n));
    }
    source_ = std::move(source);
    derniere_.reset();
    // No frame has this number, so the very first one is delivered.
    derniereLivree_ = -1;
    horloge_.start();
    reprogramme();
    emit Connexion(true, source_->infos().largeur, source_->infos().hauteur);
    return true;
}

// Silent when nothing is connected. derniere_ is kept, so CopieImage still gives the last picture
// afterwards.
void CameraFichier::Deconnecte()
{
    if (!source_) {
        return;
    }
    minuterie_.stop();
    source_.reset();
    emit Connexion(false, 0, 0);
}

QSize CameraFichier::Taille() const
{
    return source_ ? QSize(source_->infos().largeur, source_->infos().hauteur) : QSize();
}

void CameraFichier::RegleCadences(double capture, double apercu)
{
    capture_ = capture > 0 ? capture : 25;
    apercu_ = apercu > 0 ? apercu : 2;
    reprogramme();
}

void CameraFichier::Apercu(bool marche)
{
    apercuMarche_ = marche;
    reprogramme();
}

void CameraFichier::Capture(bool marche)
{
    captureMarche_ = marche;
    reprogramme();
}

ImageRvb CameraFichier::CopieImage() const
{
    return derniere_ ? *derniere_ : ImageRvb();
}

void CameraFichier::reprogramme()
{
    const double cadence = captureMarche_ ? capture_ : apercuMarche_ ? apercu_ : 0;
    if (!source_ || cadence <= 0) {
        minuterie_.stop();
        return;
    }
    // 25 frames per second gives 40 ms. The floor of 1 matters because an interval of 0 would fire
    // without pause.
    minuterie_.start(std::max(1, static_cast<int>(std::lround(1000 / cadence))));
}

void CameraFichier::tic()
{
    if (!source_ || temps_.empty()) {
        return;
    }
    // The frame whose time has come, the file looping over its whole length.
    const double duree = std::max<double>(1, static_cast<double>(source_->infos().dureeMs));
    const double ecoule = static_cast<double>(horloge_.nsecsElapsed()) / 1e6;
    const auto passe = static_cast<long long>(std::floor(ecoule / duree));
    const double t = ecoule - static_cast<double>(passe) * duree;
    // The last frame starting at or before t: with times 0, 40, 80 and t = 50, upper_bound gives
    // index 2, hence frame 1. A t before the first time gives frame 0.
    const int n = std::max(0, static_cast<int>(std::upper_bound(temps_.begin(), temps_.end(), t) - temps_.begin()) - 1);
    // Each frame of the film once, as a camera gives each of its frames once: asked faster than
    // the film goes, the source simply delivers fewer frames.
    const long long numero = passe * static_cast<long long>(temps_.size()) + n;
    // Numbers go on across loops: in the second pass of a three-frame film, frame 1 is 1 * 3 + 1 =
    // 4, so it differs from frame 1 of the first pass.
    if (numero == derniereLivree_) {
        return;
    }
    auto image = source_->image(n);
    // The number is not yet recorded, so the next tick may try this frame again.
    if (!image) {
        return;
    }
    derniereLivree_ = numero;
    derniere_ = image;
    const auto pixels = static_cast<std::size_t>(image->largeur) * static_cast<std::size_t>(image->hauteur);
    luminance_.resize(pixels);
    LuminanceVideo(image->rvb.data(), pixels, luminance_.data());
    // The pointers are good only while the signal runs, so a receiver copies what it keeps. The
    // time includes the passes already done and thus does not restart at each loop.
    emit NouvelleImage(
        {image->largeur, image->hauteur, image->rvb.data(), luminance_.data(), (static_cast<double>(passe) * duree + temps_[static_cast<std::size_t>(n)]) / 1000});
}

} // namespace movanu::plateforme
