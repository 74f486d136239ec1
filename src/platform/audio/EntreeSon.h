// Capture from the default sound input (PulseAudio through Qt Multimedia), mono PCM, delivered in
// blocks on the user-interface thread.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QAudioSource;

namespace movanu::plateforme {

class EntreeSon : public QObject {
    Q_OBJECT
public:
    explicit EntreeSon(QObject* parent = nullptr);
    ~EntreeSon() override;

    // The input used: the default one, else the first listed. False when there is none.
    static bool disponible(QString* nom = nullptr);
    // Does that input take mono PCM at this rate and size (8 or 16 bits)?
    static bool supporte(int fech, int bits);

    // Starts capturing; `tailleBloc` 0 delivers whatever arrives, else blocks of exactly that many
    // bytes. False, with a French reason, when it cannot start.
    bool demarre(int fech, int bits, int tailleBloc, QString* erreur);
    // Hands over at once what the device holds (a last, shorter block when blocks have a size).
    void vide();
    // Stops at once; what the device had not yet delivered is dropped.
    void arrete();
    bool actif() const { return static_cast<bool>(source_); }

signals:
    void bloc(const QByteArray& octets);
    // The device stopped on its own (unplugged, server gone).
    void interrompu(const QString& raison);

private:
    void lit();

    struct ApresSignal {
        void operator()(QObject* o) const { o->deleteLater(); }
    };
    std::unique_ptr<QAudioSource, ApresSignal> source_;
    QPointer<QIODevice> flux_; // owned by the source, which may drop it when the server goes
    QByteArray reste_;
    int tailleBloc_ = 0;
};

} // namespace movanu::plateforme
