// What both video windows share: the pointing tool bars, the picture with its overlay, the table,
// the mouse and keyboard pointing through the core controller, the transfer and the settings. Each
// window adds its own player and decides how a frame is reached.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>

#include "common/ImageRvb.h"
#include "common/TTradForm.h"
#include "video/ControleurPointage.h"
#include "video/Grossissement.h"
#include "video/CourseChrono.h"
#include "video/ModeleVideo.h"
#include "video/PanneauVideo.h"
#include "video/ReglagesVideo.h"
#include "video/Superposition.h"

class QAction;
class QIcon;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace movanu::gui {

class BarreEtat;
class BoiteGrossissement;
class Vignette;
class TAideCodecDlg;

class FenetrePointage : public TTradForm {
    Q_OBJECT
public:
    ~FenetrePointage() override;

    virtual bool OuvreVideo(const QString& chemin) = 0;
    // The frame on display, null when there is none.
    virtual std::shared_ptr<const ImageRvb> imageAffichee() = 0;

    void MetAJourBoutons();
    void Redessine();
    void ChoisitZoom(int z);
    void ChoisitGrossissement(const Grossissement& g);
    void AjusteALaFenetre(); // the largest of 1, 1/2, 1/3, 1/4 at which the film fits
    void ChoisitGrossissementInitial(); // for a film just opened
    void PosteRafraichir();
    OptionsSuperposition optionsSuperposition() const;

    QString RepertoireAvi;
    QString TitreEnregistrement; // empty: the table's title
    std::function<QString(bool enregistrer, const QString& filtre)> ChoixFichier;
    std::function<std::optional<QString>(const QString& initial)> DemandeLongueur;
    std::function<void(const QString&)> AfficheMessage;
    std::function<bool(const QString&)> Confirme;

    std::unique_ptr<ModeleVideo> modele;
    std::unique_ptr<ControleurPointage> pointage;
    Grossissement Vue; // how the frame is shown: every click and drawing goes through it
    int SourisX = 0;
    int SourisY = 0;
    bool College = false;
    bool FondInverse = false;
    QString NomVideo;
    int LargeurVideo = 0;
    int HauteurVideo = 0;
    ReglagesVideo reglages;
    std::array<ImageRvb, 7> Vignettes; // the block at each mobile's first point; [6] the live one

    QPushButton* OpenBtn = nullptr;
    QPushButton* VidcapBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QToolButton* PlotvexaBtn = nullptr;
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
    BoiteGrossissement* ZoomSE = nullptr; // every magnification, 1/4 to 5
    QToolButton* ZoomBtn = nullptr;
    QList<QAction*> ZoomItems; // Grossissement::Gamme's, in its order
    QAction* AjusteItem = nullptr;
    QComboBox* CouleurPointsCB = nullptr;
    QComboBox* CouleurAxeCB = nullptr;
    QCheckBox* TraceEchCB = nullptr;
    QCheckBox* TracePointsCB = nullptr;
    QCheckBox* MesureAutoCB = nullptr;
    QCheckBox* SousPixelCB = nullptr;
    Vignette* PaintBox = nullptr;
    QPushButton* PrecedentBtn = nullptr;
    QPushButton* SuivantBtn = nullptr;
    PanneauVideo* Image = nullptr;
    QTableWidget* Grid = nullptr;
    BarreEtat* Status = nullptr;
    QLineEdit* EditBidon = nullptr;
    QActionGroup* CurseurGroupe = nullptr;
    QPushButton* ChronoPhotoBtn = nullptr;

    PointPixel ClicCible; // the target of automatic tracking, in window pixels

public slots:
    virtual void OpenFileBtnClick() = 0;
    virtual void PlotvexaBtnClick() = 0;
    virtual void SuivantBtnClick() = 0;
    virtual void PrecedentBtnClick() = 0;
    void VidcapBtnClick();
    void HelpBtnClick();
    void OrigineBtnClick();
    void EchelleBtnClick();
    void MesureBtnClick();
    void UndoBtnClick();
    void OrigineTempsBtnClick();
    void EchelleEditExit();
    void ChronoPhotoBtnClick();
    void DebutChrono();
    void PasChrono();
    Q_INVOKABLE void FormActivate();

public:
    // Mouse on the picture, in panel pixels.
    void PaintBoxMouseDown(int x, int y);
    void PaintBoxMouseMove(int x, int y, bool bouton);
    void PaintBoxMouseUp(int x, int y);
    // EditBidonKeyDown: true when the key was used.
    bool EditBidonKeyDown(int touche, Qt::KeyboardModifiers modifs);

protected:
    explicit FenetrePointage(QWidget* proprietaire);

    // Called by the window's constructor once its own controls are in place: the key preview,
    // the settings shown, the status bar with these panel widths, the translation.
    void finitConstruction(const QVector<int>& panneauxEtat);

    // What each window does its own way.
    virtual bool derniereImage() const = 0; // no frame can follow the one shown
    virtual double tempsAffiche() const = 0; // s, time of the frame shown
    virtual void boutonsPropres(const BoutonsVideo&) { }
    virtual void mesuresChangees(bool /*enfonce*/) { }
    virtual void avantEnregistrement() { }
    virtual void coordonnees(int /*x*/, int /*y*/) { }
    virtual void redessineAutres() { }
    virtual void fermeVideo() { }
    // The chronophotography: the frame composed (as shown: at the window's zoom, or at its own
    // size), the time origin of a tracking run, and "image n / N".
    virtual std::shared_ptr<const ImageRvb> imageChrono() { return imageAffichee(); }
    virtual int zoomChrono() const { return Vue.zoom; }
    virtual double origineTempsChrono() const { return 0; }
    virtual std::pair<int, int> positionImages() const = 0;
    // Frame n of the film, for the run's background.
    virtual std::shared_ptr<const ImageRvb> imageNumero(int n) = 0;
    // The film stops playing (before a run starts on the frame shown).
    virtual void arreteLecture() { }
    bool autreVideoAcceptee(); // opening another film clears the rows: asked first

    bool Transfere(bool versPlotvexa); // true when sent
    void remplitTable();
    void indication(const QString& hint);
    void curseurPanneau(int numero);
    void applique(const ConsignePointage& c); // the prompt and cursor the controller asks for
    void realise(const ConsignePointage& c); // everything the controller asks for, then the buttons
    void choisitAxe(DirectionAxe a);

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

    // The rows of the tool bars: a window inserts its own controls there.
    QWidget* Centre = nullptr;
    QHBoxLayout* RangeeBoutons = nullptr; // Ouvrir ... Quitter
    QHBoxLayout* RangeeReperes = nullptr; // origin, scale, measuring
    QHBoxLayout* RangeeOptions = nullptr; // zoom, colours, drawing
    QScrollArea* Defilement = nullptr; // holds Image
    QLabel* NbreLabel = nullptr;
    QLabel* PixelsLabel = nullptr;
    QString HintOrigineTempsLignes = "Origine des temps|Cliquer sur le point enregistré qui sera l'origine des temps";
    QList<QWidget*> ChampsTexte; // keys typed there are not pointing keys, and they keep the focus
    bool EcritEnvoi = true; // the section "Save" belongs to the first window only

private:
    void creeControles(); // in FenetrePointageControles.cpp, with the icons they use
    static QIcon iconeAxe(DirectionAxe a); // the arrow picture of an axis direction
    void enregistreClic(PointPixel p);
    void ecritCellule(int ligne, int colonne, const std::string& texte);
    void demandeLongueur();
    void litCaptures();
    bool dansImage(int x, int y) const;
    bool saisieEnCours(QWidget* w) const;
    bool viseeSousLePointeur(const QPoint& vue) const;
    QSize placeImage() const; // the room for the picture in the window
    QSize tailleEcran() const; // the screen's room for windows // the pointer still shows the pixel aimed at with the keys
    std::optional<PointPixel> visee_; // the frame pixel last aimed at with the keys

    void ecritChronophotographie(const ImageRvb& image); // and shows it
    QElapsedTimer tableAJour_; // since the table was last written during a run
    TAideCodecDlg* AideCodecDlg = nullptr;
    QString captureRecente;
};

} // namespace movanu::gui
