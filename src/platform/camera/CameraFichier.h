// A recorded experiment played as a webcam: the video file loops at its own pace (the frame shown
// at each tick is the one whose time has come), so a user without a camera, and the tests, work
// on the same code as with one.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "video/SourceImages.h"

namespace movanu::plateforme {

class CameraFichier : public Camera {
    Q_OBJECT
public:
    explicit CameraFichier(QString chemin, QObject* parent = nullptr);
    ~CameraFichier() override;

    QString Nom() const override;
    bool Connecte(QString* erreur) override;
    void Deconnecte() override;
    bool Connectee() const override { return source_ != nullptr; }
    QSize Taille() const override;
    void RegleCadences(double capture, double apercu) override;
    double CadenceCapture() const override { return capture_; }
    void Apercu(bool marche) override;
    void Capture(bool marche) override;
    ImageRvb CopieImage() const override;

private:
    void reprogramme();
    void tic();

    QString chemin_;
    std::unique_ptr<SourceImages> source_;
    std::vector<double> temps_; // of each frame, ms
    QTimer minuterie_;
    QElapsedTimer horloge_;
    double capture_ = 25;
    double apercu_ = 2;
    bool apercuMarche_ = true;
    bool captureMarche_ = false;
    std::shared_ptr<const ImageRvb> derniere_;
    long long derniereLivree_ = -1; // pass over the film and frame number of the last one sent
    std::vector<std::uint8_t> luminance_;
};

} // namespace movanu::plateforme
