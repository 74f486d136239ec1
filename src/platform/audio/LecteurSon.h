// Plays a stretch of the sound buffer on the default audio output (PulseAudio through Qt
// Multimedia), reports its position and tells when it ends.
#pragma once

#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

namespace movanu {
class TTamponSon;
}

namespace movanu::plateforme {

class LecteurSon : public QObject {
    Q_OBJECT
public:
    explicit LecteurSon(QObject* parent = nullptr);
    ~LecteurSon() override;

    // Frames `debut` to `fin` included. False, with a French reason, when nothing can play.
    bool joue(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, QString* erreur);
    void arrete();
    bool enLecture() const;
    // Is there an audio output to play on?
    static bool sortieDisponible();
    // Seconds played since the start of the stretch.
    double position() const;

signals:
    void finLecture();

private:
    // A sink is never deleted inside its own signal: it goes with deleteLater.
    struct ApresSignal {
        void operator()(QObject* o) const { o->deleteLater(); }
    };
    std::unique_ptr<QAudioSink, ApresSignal> sortie_;
    quint64 lecture_ = 0; // numbers each playback, so that a late end notice of an old one is dropped
    QByteArray donnees_;
    QBuffer tampon_;
};

} // namespace movanu::plateforme
