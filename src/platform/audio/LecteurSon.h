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
    // Seconds played since the start of the stretch.
    double position() const;

signals:
    void finLecture();

private:
    std::unique_ptr<QAudioSink> sortie_;
    QByteArray donnees_;
    QBuffer tampon_;
};

} // namespace movanu::plateforme
