// "Lecture de fichier video pour Plotvexa": pointing moving objects frame by frame on a video,
// with a media player that steps, plays and seeks.
#pragma once

#include "video/FenetrePointage.h"

class QLabel;
class QAction;
class QProgressBar;
class QSlider;
class QStackedWidget;

namespace movanu::plateforme {
class LecteurVideo;
}

namespace movanu::gui {

class MiniatureVideo;

// Adds a player, its controls and the export choices to the pointing window. The member pointers
// stay null until the constructor has run creeControlesLecteur. Qt's parent widgets own what they
// point to, so nothing here is deleted by hand. The protected overrides are how the base class
// reaches the player without knowing its type.
class TAviForm : public FenetrePointage {
    Q_OBJECT
public:
    void MontreIndication(const QString& texte) override;
    static constexpr int MSG_RAFRAICHIR = 0x410; // WM_USER + 16, as a posted event type offset

    explicit TAviForm(QWidget* proprietaire = nullptr);

    bool OuvreVideo(const QString& chemin) override;
    std::shared_ptr<const ImageRvb> imageAffichee() override;

    // True from the end of a successful OuvreVideo until the first notification that is not part
    // of a chronophotography.
    bool JusteOuvert = false;
    // Makes MediaPlayerNotify step forward when the film stands at position 0.
    bool CodecMSVC = false;
    bool CodecDivX = false;

    QPushButton* RefreshBtn = nullptr;
    QAction* PlotvexaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;
    QPushButton* RazBtn = nullptr;
    // Shown when the film has a usable rate; otherwise DureeEdit takes its place.
    QSpinBox* NbreImagesSE = nullptr;
    QLineEdit* DureeEdit = nullptr;
    QLabel* NbreImagesLabel = nullptr;
    QLabel* CadenceLabel = nullptr; // the film's rate when the box cannot show it
    QLabel* DureeLabel = nullptr;
    QPushButton* DebutBtn = nullptr;
    QPushButton* PlayBtn = nullptr;
    QPushButton* PauseBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* FinBtn = nullptr;
    QLabel* TempsLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* CodecLabel = nullptr;
    QSlider* TrackBar = nullptr;
    QStackedWidget* Pages = nullptr;
    MiniatureVideo* DessinPB = nullptr;
    // Must exist before creeControlesLecteur runs, since that method connects to its signals.
    plateforme::LecteurVideo* MediaPlayer = nullptr;

public slots:
    void OpenFileBtnClick() override;
    void PlotvexaBtnClick() override;
    void SuivantBtnClick() override;
    void PrecedentBtnClick() override;
    void RazBtnClick();
    void DureeEditExit();
    void NbreImagesSEChange(int v);
    void MediaPlayerNotify();
    void DebutBtnClick();
    void FinBtnClick();
    // Ignores a position equal to the player's own, so the slider may follow playback.
    void TrackBarChange(int position);

protected:
    QString PageAide() const override { return "video"; }
    bool derniereImage() const override;
    double tempsAffiche() const override;
    void boutonsPropres(const BoutonsVideo& b) override;
    void coordonnees(int x, int y) override;
    void redessineAutres() override;
    void fermeVideo() override;
    std::pair<int, int> positionImages() const override;
    std::shared_ptr<const ImageRvb> imageNumero(int n) override;
    void arreteLecture() override;

private:
    void creeControlesLecteur();
    void SauveFichier();
    // Needs the three menu actions to exist, because it ticks one of them.
    void choisitEnvoi(Envoi e);
    void majTemps();
};

} // namespace movanu::gui
