// Records the sound input into a mono PCM WAV file. The file is complete after each block, so a
// recording cut short (device unplugged, server gone) keeps what was captured.
#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/audio/EntreeSon.h"

namespace movanu::plateforme {

class EnregistreurSon : public QObject {
    Q_OBJECT
public:
    explicit EnregistreurSon(QObject* parent = nullptr);
    ~EnregistreurSon() override;

    // Starts recording into `fichier` (replaced). False, with a French reason, when it cannot.
    bool demarre(const QString& fichier, quint32 fech, int bits, QString* erreur);
    // Ends the recording with the next block the device delivers (the end of the current buffer),
    // or after a short wait when none comes. `termine` follows.
    void arrete();
    bool enCours() const { return fichier_.isOpen(); }
    // Seconds recorded so far.
    double duree() const;

signals:
    // The file is complete. `ok` false: nothing usable was written; `message` says why, or why the
    // recording stopped early.
    void termine(bool ok, const QString& message);

private:
    void ajoute(const QByteArray& octets);
    void finit(const QString& message);

    EntreeSon entree_;
    QFile fichier_;
    QTimer delaiArret_;
    quint32 fech_ = 11025;
    int bits_ = 8;
    qint64 octets_ = 0;
    bool arretDemande_ = false;
};

} // namespace movanu::plateforme
