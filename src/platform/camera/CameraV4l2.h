// A V4L2 webcam through libv4l2, which converts whatever the device sends to planar YUV 4:2:0:
// memory-mapped streaming, the frame rate asked of the device, and its controls.
#pragma once

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"

namespace movanu::plateforme {

class AppelsV4l2; // the device calls, behind which the tests put a scripted webcam

class CameraV4l2 : public Camera {
    Q_OBJECT
public:
    // `appels`: the device's calls (libv4l2 when null; a scripted device in tests).
    explicit CameraV4l2(QString peripherique, QObject* parent = nullptr, std::shared_ptr<AppelsV4l2> appels = nullptr);
    ~CameraV4l2() override;

    QString Nom() const override { return peripherique_; }
    bool Connecte(QString* erreur) override;
    void Deconnecte() override;
    bool Connectee() const override { return fd_ >= 0; }
    QSize Taille() const override { return Connectee() ? QSize(largeur_, hauteur_) : QSize(); }
    void RegleCadences(double capture, double apercu) override;
    // The rate the device gives (which may differ from the one asked), or the one asked when it
    // does not say.
    double CadenceCapture() const override { return cadenceObtenue_ > 0 ? cadenceObtenue_ : capture_; }
    QString Perte() const override { return perte_; }
    QString Incidents() const override;
    void Apercu(bool marche) override { apercuMarche_ = marche; }
    void Capture(bool marche) override { captureMarche_ = marche; }
    ImageRvb CopieImage() const override { return derniere_; }
    std::vector<QSize> Tailles() override;
    void DemandeTaille(QSize taille) override { tailleDemandee_ = taille; }
    std::vector<ControleCamera> Controles() override;
    bool RegleControle(std::uint32_t id, int valeur) override;

private:
    void lit();
    void demandeCadence();
    int ioctl(unsigned long requete, void* argument);
    bool echec(QString* erreur, const QString& raison);
    void perdue(const QString& raison); // the connection ends by itself, saying why
    bool redemarre(); // the stream stopped and started again, every buffer queued

    struct Tampon {
        void* debut = nullptr;
        std::size_t taille = 0;
    };
    QString peripherique_;
    std::shared_ptr<AppelsV4l2> appels_;
    QString perte_;
    double cadenceObtenue_ = 0;
    int fd_ = -1;
    int largeur_ = 0;
    int hauteur_ = 0;
    int pasLigne_ = 0;
    QSize tailleDemandee_{640, 480};
    bool pleineEchelle_ = false;
    std::vector<Tampon> tampons_;
    std::unique_ptr<QSocketNotifier> notificateur_;
    double capture_ = 25;
    double apercu_ = 2;
    bool apercuMarche_ = true;
    bool captureMarche_ = false;
    QElapsedTimer depuisDerniere_;
    // What the frames' numbers and clocks said since connecting.
    long long sequence_ = -1; // the last frame's number
    double dernierTemps_ = -1; // the device's own, as it said it
    double decalageTemps_ = 0; // taken off its stops and leaps
    int perdues_ = 0; // dropped by the driver
    int abimees_ = 0; // flagged, short, or unreadable, and set aside
    int tempsDouteux_ = 0; // time stamps that stopped or jumped
    int erreursSuivies_ = 0; // read errors in a row
    ImageRvb derniere_;
    std::vector<std::uint8_t> luminance_;
};

// The /dev/video* devices that can capture: path and the device's own name.
struct WebcamTrouvee {
    QString chemin;
    QString nom;
};
std::vector<WebcamTrouvee> Webcams();

// The first of them, or empty.
QString PremiereWebcam();

} // namespace movanu::plateforme
