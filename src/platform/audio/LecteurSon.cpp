#include "platform/audio/LecteurSon.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "sound/Son.h"

namespace movanu::plateforme {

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

bool LecteurSon::joue(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, QString* erreur)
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
    const int octetsParImage = format.bytesPerFrame();
    const int premier = son.seizeBits() ? 2 : 1;
    donnees_ = QByteArray(reinterpret_cast<const char*>(son.donnees()) + premier + static_cast<qsizetype>(debut) * octetsParImage,
        static_cast<qsizetype>(fin - debut + 1) * octetsParImage);
    tampon_.close();
    tampon_.setBuffer(&donnees_);
    tampon_.open(QIODevice::ReadOnly);
    sortie_.reset(new QAudioSink(peripherique, format));
    const quint64 numero = ++lecture_;
    connect(sortie_.get(), &QAudioSink::stateChanged, this, [this, numero](QAudio::State etat) {
        if (etat == QAudio::IdleState || (etat == QAudio::StoppedState && sortie_ && sortie_->error() != QAudio::NoError)) {
            // The listener may start the next loop at once: let it run after this signal returns.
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
    sortie_->start(&tampon_);
    if (sortie_->error() != QAudio::NoError || sortie_->state() == QAudio::StoppedState) {
        if (erreur) {
            *erreur = "La sortie son refuse ce format (" + QString::number(fech) + " Hz).";
        }
        arrete();
        return false;
    }
    return true;
}

void LecteurSon::arrete()
{
    ++lecture_;
    if (sortie_) {
        sortie_->disconnect(this);
        sortie_->stop();
        sortie_.reset();
    }
}

bool LecteurSon::sortieDisponible()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool LecteurSon::enLecture() const
{
    return sortie_ && sortie_->state() == QAudio::ActiveState;
}

double LecteurSon::position() const
{
    return sortie_ ? static_cast<double>(sortie_->processedUSecs()) / 1e6 : 0.0;
}

} // namespace movanu::plateforme
