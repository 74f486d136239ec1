// "Lecture de fichier video pour Plotvexa": pointing moving objects frame by frame on a video.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "common/TTradForm.h"
#include "common/ImageRvb.h"
#include "video/ControleurPointage.h"
#include "video/ModeleVideo.h"
#include "video/ReglagesVideo.h"
#include "video/Superposition.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace movanu::plateforme {
class LecteurVideo;
}

namespace movanu::gui {

class BarreEtat;
class PanneauVideo;
class MiniatureVideo;
class Vignette;
class TAideCodecDlg;


class TAviForm : public TTradForm {
    Q_OBJECT
public:
    static constexpr int MSG_RAFRAICHIR = 0x410; // WM_USER + 16, as a posted event type offset

    explicit TAviForm(QWidget* proprietaire = nullptr);
    ~TAviForm() override;

    bool OuvreVideo(const QString& chemin);
    void MetAJourBoutons();
    void Redessine();
    void ChoisitZoom(int z);
    void PosteRafraichir();

    QString RepertoireAvi;
    std::function<QString(bool enregistrer, const QString& filtre)> ChoixFichier;
    std::function<std::optional<QString>(const QString& initial)> DemandeLongueur;
    std::function<void(const QString&)> AfficheMessage;
    std::function<bool(const QString&)> Confirme;

    std::unique_ptr<ModeleVideo> modele;
    std::unique_ptr<ControleurPointage> pointage; // the click states, shared with the other video window
    int Zoom = 1;
    int SourisX = 0;
    int SourisY = 0;
    bool College = false;
    bool FondInverse = false;
    QString NomVideo;
    int LargeurVideo = 0;
    int HauteurVideo = 0;
    bool JusteOuvert = false;
    bool CodecMSVC = false;
    bool CodecDivX = false;
    ReglagesVideo reglages;
    std::array<ImageRvb, 7> Vignettes; // the block at each mobile's first point; [6] the live one

    // Controls.
    QPushButton* OpenBtn = nullptr;
    QPushButton* VidcapBtn = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QToolButton* PlotvexaBtn = nullptr;
    QAction* PlotvexaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;
    QPushButton* RazBtn = nullptr;
    QToolButton* OrigineBtn = nullptr;
    QAction* OrigineItem = nullptr;
    QAction* OrigineMobileItem = nullptr;
    QToolButton* EchelleBtn = nullptr;
    std::array<QAction*, 4> AxeItems{};
    QLineEdit* EchelleEdit = nullptr;
    QPushButton* MesureBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* OrigineTempsBtn = nullptr;
    QSpinBox* NbreSE = nullptr;
    QSpinBox* IncertitudeSE = nullptr;
    QSpinBox* ZoomSE = nullptr;
    QSpinBox* NbreImagesSE = nullptr;
    QLineEdit* DureeEdit = nullptr;
    QLabel* NbreImagesLabel = nullptr;
    QLabel* DureeLabel = nullptr;
    QComboBox* CouleurPointsCB = nullptr;
    QComboBox* CouleurAxeCB = nullptr;
    QCheckBox* TraceEchCB = nullptr;
    QCheckBox* TracePointsCB = nullptr;
    QCheckBox* MesureAutoCB = nullptr;
    Vignette* PaintBox = nullptr;
    QPushButton* DebutBtn = nullptr;
    QPushButton* PrecedentBtn = nullptr;
    QPushButton* PlayBtn = nullptr;
    QPushButton* PauseBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* SuivantBtn = nullptr;
    QPushButton* FinBtn = nullptr;
    QLabel* TempsLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* CodecLabel = nullptr;
    PanneauVideo* Image = nullptr;
    QSlider* TrackBar = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableWidget* Grid = nullptr;
    MiniatureVideo* DessinPB = nullptr;
    BarreEtat* Status = nullptr;
    QLineEdit* EditBidon = nullptr;
    QActionGroup* CurseurGroupe = nullptr;
    plateforme::LecteurVideo* MediaPlayer = nullptr;

    OptionsSuperposition optionsSuperposition() const;

public slots:
    void OpenFileBtnClick();
    void VidcapBtnClick();
    void HelpBtnClick();
    void OrigineBtnClick();
    void EchelleBtnClick();
    void MesureBtnClick();
    void UndoBtnClick();
    void OrigineTempsBtnClick();
    void PlotvexaBtnClick();
    void RazBtnClick();
    void EchelleEditExit();
    void DureeEditExit();
    void NbreImagesSEChange(int v);
    void MediaPlayerNotify();
    void DebutBtnClick();
    void FinBtnClick();
    void SuivantBtnClick();
    void PrecedentBtnClick();
    void TrackBarChange(int position);
    Q_INVOKABLE void FormActivate();

public:
    // Mouse on the picture, in panel pixels.
    void PaintBoxMouseDown(int x, int y);
    void PaintBoxMouseMove(int x, int y, bool bouton);
    void PaintBoxMouseUp(int x, int y);
    // EditBidonKeyDown: true when the key was used.
    bool EditBidonKeyDown(int touche, Qt::KeyboardModifiers modifs);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    QString PageAide() const override { return "video"; }

private:
    void creeControles();
    void Transfere(bool versPlotvexa);
    void SauveFichier();
    void choisitEnvoi(Envoi e);
    void enregistreClic(PointPixel p);
    void remplitTable();
    void ecritCellule(int ligne, int colonne, const std::string& texte);
    void indication(const QString& hint);
    void curseurPanneau(int numero);
    void applique(const ConsignePointage& c); // the prompt and cursor the controller asks for
    bool derniereImage() const;
    void majTemps();
    void litCaptures();
    void choisitAxe(DirectionAxe a);

    TAideCodecDlg* AideCodecDlg = nullptr;
    QString captureRecente;
};

// The panel showing the frame and its overlay.
class PanneauVideo : public QWidget {
    Q_OBJECT
public:
    explicit PanneauVideo(TAviForm* f);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TAviForm* f_;
};

// The miniature page for files other than AVI.
class MiniatureVideo : public QWidget {
    Q_OBJECT
public:
    explicit MiniatureVideo(TAviForm* f);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TAviForm* f_;
};

// The 41 x 41 comparison thumbnail.
class Vignette : public QWidget {
    Q_OBJECT
public:
    explicit Vignette(TAviForm* f);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    TAviForm* f_;
};

} // namespace movanu::gui
