#include "video/GlissiereVideo.h"

#include <QSlider>
#include <QTimer>

namespace movanu::gui {

namespace {
// Between two pictures shown during a drag: about one seek of a 1080p film.
constexpr int kIntervalleMs = 120;
} // namespace

GlissiereVideo::GlissiereVideo(QSlider* glissiere, std::function<void(int)> montre, QObject* parent)
    : QObject(parent)
    , glissiere_(glissiere)
    , montre_(std::move(montre))
    , minuterie_(new QTimer(this))
{
    // valueChanged then comes on release, on clicks in the groove and on keys: each is shown exactly.
    glissiere_->setTracking(false);
    minuterie_->setSingleShot(true);
    minuterie_->setInterval(kIntervalleMs);
    connect(minuterie_, &QTimer::timeout, this, &GlissiereVideo::echeance);
    connect(glissiere_, &QSlider::sliderMoved, this, [this](int v) {
        enAttente_ = v;
        if (!minuterie_->isActive()) {
            minuterie_->start();
        }
    });
    connect(glissiere_, &QSlider::valueChanged, this, [this](int v) {
        minuterie_->stop();
        enAttente_.reset();
        montre_(v);
    });
}

void GlissiereVideo::echeance()
{
    if (enAttente_ && glissiere_->isSliderDown()) {
        const int v = *enAttente_;
        enAttente_.reset();
        montre_(v);
    }
}

} // namespace movanu::gui
