#include "platform/audio/LecteurSon.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

#include "sound/Son.h"

namespace movanu::plateforme {

namespace {

constexpr qint64 kSilenceAvantUs = 60000;

QByteArray octetsDe(const TTamponSon& son, qint32 debut, qint32 fin, int octetsParImage)
{
    const int premier = son.seizeBits() ? 2 : 1;
    return QByteArray(reinterpret_cast<const char*>(son.donnees()) + premier + static_cast<qsizetype>(debut) * octetsParImage,
        static_cast<qsizetype>(fin - debut + 1) * octetsParImage);
}

// A little silence (the very start of a new stream may be dropped by the server), the stretch,
// again and again while looping, then silence until `silence` bytes have gone (set once the
// output's buffer is known), then the end.
class FluxLecture : public QIODevice {
public:
    FluxLecture(QByteArray donnees, char zero, bool boucle)
        : boucle_(boucle)
        , donnees_(std::move(donnees))
        , zero_(zero)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

    bool boucle_;
    qint64 silence_ = 0;
    qint64 avant_ = 0; // silence still to give before the stretch
    qint64 donnesAvant_ = 0; // silence given before it
    QByteArray prochaine_; // the stretch of the next pass, when the selection changed
    qint64 tours_ = 0; // passes begun after the first
    qint64 lus_ = 0; // bytes of sound given in all
    qint64 debutPasse_ = 0; // value of lus_ when the pass being given began
    qint64 taillePasse() const { return donnees_.size(); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        qint64 n = 0;
        while (n < max) {
            if (avant_ > 0) {
                const qint64 k = std::min(max - n, avant_);
                std::memset(data + n, zero_, static_cast<std::size_t>(k));
                avant_ -= k;
                donnesAvant_ += k;
                n += k;
            } else if (place_ < donnees_.size()) {
                const qint64 k = std::min<qint64>(max - n, donnees_.size() - place_);
                std::memcpy(data + n, donnees_.constData() + place_, static_cast<std::size_t>(k));
                place_ += k;
                lus_ += k;
                n += k;
            } else if (boucle_) {
                if (!prochaine_.isEmpty()) {
                    donnees_ = std::move(prochaine_);
                    prochaine_.clear();
                }
                place_ = 0;
                debutPasse_ = lus_;
                ++tours_;
            } else if (silence_ > 0) {
                const qint64 k = std::min(max - n, silence_);
                std::memset(data + n, zero_, static_cast<std::size_t>(k));
                silence_ -= k;
                n += k;
            } else {
                break;
            }
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray donnees_;
    qint64 place_ = 0;
    char zero_;
};

} // namespace

LecteurSon::LecteurSon(QObject* parent)
    : QObject(parent)
{ }

LecteurSon::~LecteurSon()
{
    if (sortie_) {
        sortie_->disconnect(this);
        sortie_->stop();
        delete sortie_.release(); // not inside its signal here: the owner is going away
    }
}

bool LecteurSon::joue(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, bool boucle, QString* erreur)
{
    arrete();
    const QAudioDevice peripherique = QMediaDevices::defaultAudioOutput();
    if (peripherique.isNull()) {
        if (erreur) {
            *erreur = "Aucune sortie son disponible : impossible d'écouter le son.";
        }
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(fech));
    format.setChannelCount(son.stereo() ? 2 : 1);
    format.setSampleFormat(son.seizeBits() ? QAudioFormat::Int16 : QAudioFormat::UInt8);
    sortie_.reset(new QAudioSink(peripherique, format));
    auto* flux = new FluxLecture(octetsDe(son, debut, fin, format.bytesPerFrame()), son.seizeBits() ? '\0' : '\x80', boucle);
    flux->avant_ = format.bytesForDuration(kSilenceAvantUs);
    flux->setParent(sortie_.get());
    flux_ = flux;
    const quint64 numero = ++lecture_;
    connect(sortie_.get(), &QAudioSink::stateChanged, this, [this, numero](QAudio::State etat) {
        if (etat == QAudio::IdleState || (etat == QAudio::StoppedState && sortie_ && sortie_->error() != QAudio::NoError)) {
            // The listener may start another playback at once: let it run after this signal returns.
            QMetaObject::invokeMethod(
                this,
                [this, numero] {
                    if (numero == lecture_) {
                        arrete();
                        emit finLecture();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    sortie_->start(flux);
    if (sortie_->error() != QAudio::NoError || sortie_->state() == QAudio::StoppedState) {
        if (erreur) {
            *erreur = "La sortie son refuse ce format (" + QString::number(fech) + " Hz).";
        }
        arrete();
        return false;
    }
    // The output's buffer is known once started: what it holds when the stream ends is heard
    // before the silence after it is.
    flux->silence_ = std::max<qint64>(sortie_->bufferSize(), format.bytesForDuration(100000)) + format.bytesForDuration(50000);
    flux->silence_ -= flux->silence_ % format.bytesPerFrame();
    return true;
}

void LecteurSon::boucle(bool oui)
{
    if (auto* f = static_cast<FluxLecture*>(flux_)) {
        f->boucle_ = oui;
    }
}

void LecteurSon::changeSelection(const TTamponSon& son, qint32 debut, qint32 fin)
{
    if (auto* f = static_cast<FluxLecture*>(flux_); f && sortie_) {
        f->prochaine_ = octetsDe(son, debut, fin, sortie_->format().bytesPerFrame());
    }
}

void LecteurSon::arrete()
{
    ++lecture_;
    if (sortie_) {
        sortie_->disconnect(this);
        sortie_->stop();
        sortie_.reset();
    }
    flux_ = nullptr; // goes with the sink
}

bool LecteurSon::sortieDisponible()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool LecteurSon::enLecture() const
{
    return sortie_ && (sortie_->state() == QAudio::ActiveState || sortie_->state() == QAudio::IdleState);
}

int LecteurSon::passes() const
{
    const auto* f = static_cast<const FluxLecture*>(flux_);
    return f ? static_cast<int>(f->tours_) + 1 : 0;
}

double LecteurSon::position() const
{
    const auto* f = static_cast<const FluxLecture*>(flux_);
    if (!sortie_ || !f || f->taillePasse() == 0) {
        return 0.0;
    }
    // What was handed to the output, less what its buffer still holds, within the pass heard.
    const QAudioFormat format = sortie_->format();
    const qint64 tenus = std::max<qint64>(0, sortie_->bufferSize() - sortie_->bytesFree());
    qint64 entendus = std::max<qint64>(0, f->lus_ + f->donnesAvant_ - tenus - format.bytesForDuration(kSilenceAvantUs));
    entendus = entendus >= f->debutPasse_ ? entendus - f->debutPasse_ : entendus % f->taillePasse();
    entendus = std::min(entendus, f->taillePasse());
    return static_cast<double>(format.durationForBytes(static_cast<qint32>(std::min<qint64>(entendus, 1 << 30)))) / 1e6;
}

} // namespace movanu::plateforme
