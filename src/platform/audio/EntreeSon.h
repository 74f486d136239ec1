// Capture from the default sound input through PulseAudio, mono PCM, delivered in blocks. Each
// capture opens its own connection to the server, so that a server restarted since the last one
// is simply found again; the stream stays on the input it started on, so that an input removed
// while capturing (a USB microphone unplugged, a module unloaded) ends the capture with its reason
// instead of carrying on from another one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace movanu::plateforme {

class EntreeSon : public QObject {
    Q_OBJECT
public:
    explicit EntreeSon(QObject* parent = nullptr);
    ~EntreeSon() override;

    // The input used: the server's default one. False when there is none (or no server).
    static bool disponible(QString* nom = nullptr);
    // Does that input take mono PCM at this rate and size (8 or 16 bits)? The server converts
    // any rate and size, so: is there an input.
    static bool supporte(int fech, int bits);

    // Starts capturing; `tailleBloc` 0 delivers whatever arrives, else blocks of exactly that many
    // bytes. False, with a French reason, when it cannot start.
    bool demarre(int fech, int bits, int tailleBloc, QString* erreur);
    // Hands over at once what the device holds (a last, shorter block when blocks have a size).
    void vide();
    // Stops at once; what the device had not yet delivered is dropped.
    void arrete();
    bool actif() const;

signals:
    // Emitted from the sound server's thread: connect with a queued (or automatic) connection.
    void bloc(const QByteArray& octets);
    // The device stopped on its own (unplugged, server gone).
    void interrompu(const QString& raison);

private:
    struct Connexion;
    std::unique_ptr<Connexion> c_;
};

} // namespace movanu::plateforme
