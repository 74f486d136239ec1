// "Lecture de fichier AVI pour Plotvexa": the second video window. The same pointing as the
// first one, on a film player that plays at half speed and steps by frame number, or by a fixed
// duration when the film cannot number its frames.
#pragma once

#include "video/FenetrePointage.h"
#include "video/NavigationFilm.h"

class QCheckBox;

namespace movanu::plateforme {
class TActiveMovie;
}

namespace movanu::gui {

class BandeFilm;

class TMovieForm : public FenetrePointage {
    Q_OBJECT
public:
    explicit TMovieForm(QWidget* proprietaire = nullptr);

    bool OuvreVideo(const QString& chemin) override;
    std::shared_ptr<const ImageRvb> imageAffichee() override { return Affichee; }

    bool ModeImage() const { return Navigation.ModeImage; }
    double DureeImage() const { return Navigation.DureeImage; }
    bool Termine() const;

    NavigationFilm Navigation;
    std::shared_ptr<const ImageRvb> ImageCourante; // copied at each seek while measuring
    std::shared_ptr<const ImageRvb> Affichee; // the last frame delivered: the picture of Image
    QCheckBox* MpegCB = nullptr;
    BandeFilm* Bande = nullptr;
    plateforme::TActiveMovie* MediaPlayer = nullptr;

public slots:
    void OpenFileBtnClick() override;
    void PlotvexaBtnClick() override;
    void SuivantBtnClick() override;
    void PrecedentBtnClick() override;
    void MpegCBClick();
    void MediaPlayerFGrabberCaptureCompleted(std::shared_ptr<const movanu::ImageRvb> image);
    void MediaPlayerPlayStateChange();
    void MediaPlayerPositionChange();
    void MediaPlayerError(int code, const QString& message);

protected:
    QString PageAide() const override { return "video"; }
    bool derniereImage() const override { return Termine(); }
    double tempsAffiche() const override;
    void boutonsPropres(const BoutonsVideo& b) override;
    void mesuresChangees(bool enfonce) override;
    void avantEnregistrement() override;
    void fermeVideo() override;
    std::shared_ptr<const ImageRvb> imageChrono() override;
    int zoomChrono() const override { return 1; }
    double origineTempsChrono() const override;
    std::pair<int, int> positionImages() const override;
    std::shared_ptr<const ImageRvb> imageNumero(int n) override;
    void arreteLecture() override;

private:
    void InitialiseVideo();
    void AfficheTemps();
    bool ImageSuivante();
    bool ImagePrecedente();
};

} // namespace movanu::gui
