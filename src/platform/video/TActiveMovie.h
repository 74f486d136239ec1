// The player of the second video window: opens a film, plays it at a chosen rate, presents any
// frame by number or by time, and hands every frame presented to the window once capture is
// armed. Events always arrive later through the event loop, never inside the call that caused them.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "video/ComposantFilm.h"
#include "video/SourceImages.h"

class QTimer;

namespace movanu::plateforme {

class TActiveMovie : public QObject {
    Q_OBJECT
public:
    enum EtatLecture { Arret, EnPause, EnLecture };
    enum TypeCapture { fcTBitmap, fcBmpFile, fcJpegFile };

    explicit TActiveMovie(std::unique_ptr<SourceImages> source, QObject* parent = nullptr);
    ~TActiveMovie() override;

    QString FileName;
    bool AutoStart = true;
    bool AutoRewind = true;
    bool Loop = false;
    double Rate = 1; // 0.5: half speed
    bool FGrabber_Enabled = false;
    int FGrabber_BurstCount = 0;
    bool FGrabber_BurstMode = false;
    int FGrabber_BurstInterval = 0;
    double SelectionStart = -1;
    double SelectionEnd = -1;

    // Opens FileName; false with a French reason (FileName is kept: the caller decides).
    bool Ouvre(QString* erreur = nullptr);
    void Arrete(); // stops and goes back to the start
    void Ferme();
    void Joue();
    void Pause();
    bool ouvert() const;
    EtatLecture etat() const { return etat_; }

    double Position() const { return film_.Position; }
    double Longueur() const { return film_.Longueur(); }
    unsigned NombreImages() const { return film_.NombreImages(); }
    unsigned NumeroImage() const { return film_.NumeroImage; }
    int LargeurSource() const;
    int HauteurSource() const;
    QString NomDecodeur() const;

    bool AllerImage(long n) { return film_.AllerImage(n); }
    bool AllerTemps(double t) { return film_.AllerTemps(t); }
    ComposantFilm& film() { return film_; }
    const ComposantFilm& film() const { return film_; }

    // Arms the frame grabber: with BurstMode and a count of 0, every frame presented from now on.
    void DemandeCapture(TypeCapture type);
    // The frame presented, at its size; null when no file is open.
    std::shared_ptr<const ImageRvb> CopieImage() const;
    // Frame n of the film, whatever is presented; null when it cannot be decoded.
    std::shared_ptr<const ImageRvb> ImageNumero(int n) { return ouvert() ? source_->image(n) : nullptr; }

signals:
    void OnFGrabberCaptureCompleted(std::shared_ptr<const movanu::ImageRvb> image, int destType, QString fileName, bool success);
    void OnPlayStateChange(int ancien, int nouveau);
    void OnPositionChange(double ancienTemps, double nouveauTemps, unsigned ancienneImage, unsigned nouvelleImage);
    void OnError(int code, QString message);

private:
    void presentee(double ancienTemps, unsigned ancienneImage);
    void changeEtat(EtatLecture e);
    void suivanteEnLecture();
    void programmeSuivante();

    std::unique_ptr<SourceImages> source_;
    ComposantFilm film_;
    QTimer* lecture_ = nullptr;
    EtatLecture etat_ = Arret;
    bool captureArmee_ = false;
    int capturesFaites_ = 0;
};

} // namespace movanu::plateforme
