// Records the sound input into a mono PCM WAV file. The input is read on a thread of its own, so
// a busy window loses nothing; the file is complete after each block, so a recording cut short
// (device unplugged, server gone, disk full) keeps what was captured.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <memory>

#include "sound/SuiviPertes.h"

namespace movanu::plateforme {

class EntreeSon;

class EnregistreurSon : public QObject {
    Q_OBJECT
public:
    explicit EnregistreurSon(QObject* parent = nullptr);
    ~EnregistreurSon() override;

    // Starts recording into `fichier` (replaced). The device is tried first: when it cannot
    // start, the file is not touched. False, with a French reason, when it cannot.
    bool demarre(const QString& fichier, quint32 fech, int bits, QString* erreur);
    // Ends the recording with what the device has captured up to now. `termine` follows.
    void arrete();
    bool enCours() const { return fichier_.isOpen(); }
    // Seconds recorded so far.
    double duree() const;

signals:
    // The file is complete. `ok` false: nothing usable was written; `message` says why, why the
    // recording stopped early, or where input was lost.
    void termine(bool ok, const QString& message);

private:
    void ajoute(const QByteArray& octets);
    void finit(const QString& message);
    bool ecritEnTete();
    QString textePertes() const;

    QThread fil_;
    EntreeSon* entree_ = nullptr; // lives on fil_
    QFile fichier_;
    QElapsedTimer depuis_;
    std::unique_ptr<SuiviPertes> pertes_;
    quint32 fech_ = 11025;
    int bits_ = 8;
    qint64 octets_ = 0;
    bool arretDemande_ = false;
};

} // namespace movanu::plateforme
