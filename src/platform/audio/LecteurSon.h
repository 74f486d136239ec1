// Plays a stretch of the sound buffer on the default audio output (PulseAudio through Qt
// Multimedia), reports its position and tells when it ends. Every selected frame is heard: the
// stretch is followed by silence as long as the output's buffer, and the end comes after it;
// a loop goes round inside the stream, without a gap.
#pragma once

#include <QIODevice>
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
    bool joue(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, bool boucle, QString* erreur);
    // Looping on or off while playing: off ends with the pass being played.
    void boucle(bool oui);
    // The stretch the next pass of a loop plays.
    void changeSelection(const TTamponSon& son, qint32 debut, qint32 fin);
    void arrete();
    bool enLecture() const;
    // Is there an audio output to play on?
    static bool sortieDisponible();
    // Passes begun so far (1 during the first).
    int passes() const;
    // Seconds played since the start of the pass being heard.
    double position() const;

signals:
    void finLecture();

private:
    // A sink is never deleted inside its own signal: it goes with deleteLater.
    struct ApresSignal {
        void operator()(QObject* o) const { o->deleteLater(); }
    };
    std::unique_ptr<QAudioSink, ApresSignal> sortie_;
    QIODevice* flux_ = nullptr; // owned by the sink, which reads it
    quint64 lecture_ = 0; // numbers each playback, so that a late end notice of an old one is dropped
};

} // namespace movanu::plateforme
