#include "platform/audio/EntreeSon.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace movanu::plateforme {

namespace {

QAudioDevice peripherique()
{
    QAudioDevice d = QMediaDevices::defaultAudioInput();
    if (d.isNull()) {
        const auto tous = QMediaDevices::audioInputs();
        if (!tous.isEmpty()) {
            d = tous.first();
        }
    }
    return d;
}

QAudioFormat formatMono(int fech, int bits)
{
    QAudioFormat f;
    f.setSampleRate(fech);
    f.setChannelCount(1);
    f.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return f;
}

} // namespace

EntreeSon::EntreeSon(QObject* parent)
    : QObject(parent)
{ }

EntreeSon::~EntreeSon()
{
    if (source_) {
        source_->disconnect(this);
        source_->stop();
        delete source_.release();
    }
}

bool EntreeSon::disponible(QString* nom)
{
    const QAudioDevice d = peripherique();
    if (nom) {
        *nom = d.description();
    }
    return !d.isNull();
}

bool EntreeSon::supporte(int fech, int bits)
{
    const QAudioDevice d = peripherique();
    return !d.isNull() && d.isFormatSupported(formatMono(fech, bits));
}

bool EntreeSon::demarre(int fech, int bits, int tailleBloc, QString* erreur)
{
    arrete();
    const QAudioDevice d = peripherique();
    if (d.isNull()) {
        if (erreur) {
            *erreur = "Pas d'entrée son : aucun micro ni entrée ligne n'est disponible (carte son ou serveur de son absent).";
        }
        return false;
    }
    source_.reset(new QAudioSource(d, formatMono(fech, bits)));
    tailleBloc_ = tailleBloc;
    reste_.clear();
    // Small device buffers, so that the first data and a stop come quickly (see the level meter).
    // A twentieth of a second: the counter moves in such steps, and Stop ends that close to it.
    source_->setBufferSize(std::max(512, tailleBloc > 0 ? tailleBloc : fech * bits / 8 / 20));
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State etat) {
        if (etat == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (source_) {
                        // The device is gone with what it had not delivered: nothing more to read.
                        arrete();
                        emit interrompu("L'entrée son s'est arrêtée (périphérique débranché ou serveur de son arrêté).");
                    }
                },
                Qt::QueuedConnection);
        }
    });
    flux_ = source_->start();
    if (!flux_ || source_->error() != QAudio::NoError) {
        if (erreur) {
            *erreur = QString("L'entrée son refuse ce mode (%1 Hz, %2 bits).").arg(fech).arg(bits);
        }
        arrete();
        return false;
    }
    connect(flux_, &QIODevice::readyRead, this, &EntreeSon::lit);
    return true;
}

void EntreeSon::lit()
{
    if (!flux_) {
        return;
    }
    const QByteArray arrive = flux_->readAll();
    if (tailleBloc_ <= 0) {
        if (!arrive.isEmpty()) {
            emit bloc(arrive);
        }
        return;
    }
    reste_ += arrive;
    while (source_ && reste_.size() >= tailleBloc_) {
        const QByteArray b = reste_.left(tailleBloc_);
        reste_.remove(0, tailleBloc_);
        emit bloc(b);
    }
}

void EntreeSon::vide()
{
    lit();
    if (!reste_.isEmpty()) {
        emit bloc(reste_);
        reste_.clear();
    }
}

void EntreeSon::arrete()
{
    if (flux_) {
        flux_->disconnect(this);
        flux_ = nullptr;
    }
    if (source_) {
        source_->disconnect(this);
        source_->stop();
        source_.reset();
    }
    reste_.clear();
}

} // namespace movanu::plateforme
