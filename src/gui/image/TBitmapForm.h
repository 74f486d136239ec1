// "Lecture d'image pour Plotvexa": reads the points of a curve printed on a picture through a
// calibration frame, and sends their values to Plotvexa.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "common/TTradForm.h"
#include "common/ZoneDessin.h"
#include "common/ImageRvb.h"
#include "image/ControleurBitmap.h"
#include "platform/image/Scanner.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QThread;
class QToolButton;

namespace movanu::gui {

class BarreEtat;
class TEchelleBmpDlg;

class TBitmapForm : public TTradForm {
    Q_OBJECT
public:
    void MontreIndication(const QString& texte) override;
    explicit TBitmapForm(QWidget* proprietaire = nullptr);
    ~TBitmapForm() override;

    // Loads a BMP, JPEG or GIF picture; false (the picture and its name kept) when it could not.
    bool ChargeFichier(const QString& chemin);

    QString RepertoireBmp; // initial folder of the open dialog
    // Replaced by tests: the open dialog (empty: cancelled), the axes dialog (true: OK), the save
    // dialog (a name and the filter index 1 or 2; empty: cancelled), the scanner dialog (true: OK).
    std::function<QString()> ChoixFichier;
    // Yes/no question (replaced by tests).
    std::function<bool(const QString&)> Confirme;
    std::function<bool()> DemandeEchelle;
    std::function<std::pair<QString, int>()> ChoixEnregistrement;
    std::function<bool()> DemandeSource;
    std::function<void(const QString&)> AfficheMessage;

    // The window's rules; the window changes points and calibration only through it.
    ControleurBitmap Controleur;
    const ModeleBitmap& Modele = Controleur.Modele();
    ImageRvb ImageOriginale; // as loaded or scanned
    QImage ImageAffichee; // as shown, measured and saved: after the contrast curve
    QImage Vignette; // ImageAffichee at the overview's size
    int NiveauReference = 128;
    int PositionGamma = 8;
    QPoint PositionMenuZoom; // screen position where the zoom menu last opened
    // The scanner chosen with "Source" and its settings.
    std::string Scanner;
    plateforme::PiloteScan PiloteScanner;
    plateforme::OptionsScan OptionsScan;
    bool ScanEnCours() const { return Numerisation != nullptr; }
    std::array<int, 4> Couleurs{255, 255, 255, 255}; // [0] frame, [1..3] series
    int FilterSave = 2;
    QString StatutSauve; // the status text "Effacer" gives back
    QPoint FinLigne; // the distance line's end, in view pixels

    QToolButton* FileBtn = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* ChargerItem = nullptr;
    QAction* SourceItem = nullptr;
    QAction* AcquerirItem = nullptr;
    QAction* EnregistrerItem = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* AnnuleScanBtn = nullptr;
    QMenu* ZoomMenu = nullptr;
    QPushButton* ZoomArriereBtn = nullptr;
    QPushButton* ZoomAvantBtn = nullptr;
    QLineEdit* ZoomEdit = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    ZoneDessin* PaintBox = nullptr; // the overview
    QCheckBox* ContrasteCB = nullptr;
    QScrollBar* ScrollBarGamma = nullptr;
    ZoneDessin* GammaPaintBox = nullptr;
    QPushButton* EchelleBtn = nullptr;
    QPushButton* MesureBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* RazBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* SupprBtn = nullptr;
    // "Extraire la courbe": the next click on a curve adds its points, found by their colour.
    QPushButton* ExtraireBtn = nullptr;
    QSpinBox* ToleranceSE = nullptr;
    QCheckBox* MarquesCB = nullptr; // "Points isolés": the click takes the marks like the one clicked
    QSpinBox* PasSE = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* ExiBtn = nullptr;
    QComboBox* CouleurPointsCB = nullptr;
    QSpinBox* SerieSE = nullptr;
    QLabel* SerieLabel = nullptr;
    QWidget* Panel1 = nullptr;
    ZoneDessin* ImagePaintBox = nullptr; // the picture, its points and the calibration frame
    QTableWidget* Grid = nullptr;
    BarreEtat* StatusBar = nullptr;
    TEchelleBmpDlg* EchelleDlg = nullptr;

public slots:
    void OpenFileBtnClick();
    void SourceBtnClick();
    void AcquireBtnClick();
    void SaveFileBtnClick();
    void AppliqueZoom(double z);
    void ZoomAvant(int tag);
    void ZoomArriere(int tag);
    void ZoomAvantBtnClick();
    void ZoomArriereBtnClick();
    void ContrasteCBClick();
    void ScrollBarGammaChanging(int position);
    void AppliqueContraste();
    void EchelleBtnClick();
    // True when no point is measured, or the user accepts to lose them.
    bool PointsEffacesAcceptes(const QString& question);
    void MesureBtnClick();
    void StopBtnClick();
    void RazBtnClick();
    void UndoBtnClick();
    void SupprBtnClick();
    void PlotvexaBtnClick();
    void SerieSEChange(int valeur);
    void CouleurPointsCBChange(int index);

protected:
    void closeEvent(QCloseEvent* e) override;
    void litReglages(); // the section written by closeEvent
    QString PageAide() const override { return "image"; }

private:
    // A picture loaded (its absolute path) or scanned ("Twain").
    void NouvelleImage(ImageRvb image, const std::string& nom);
    void FinScan();
    void ZoomMenuPopup(QPoint ecran);
    void MetAJourVignette();
    void PaintBoxPaint(QPainter& p) const;
    void PaintBoxMouseDown(QMouseEvent* e);
    void PaintBoxMouseMove(QMouseEvent* e);
    void PaintBoxMouseUp(QMouseEvent* e);
    void GammaPaintBoxPaint(QPainter& p) const;
    void GammaPaintBoxMouseDown(QMouseEvent* e);
    void GammaPaintBoxMouseMove(QMouseEvent* e);
    void GammaPaintBoxMouseUp(QMouseEvent* e);
    // Shows the controller's commands on the buttons, the series box and the menu.
    void MetAJourBoutons();
    // The grid, the picture and the overview repainted; `Redessine` also gives the picture the keys.
    void Repeint();
    void Redessine();
    void RemplitTable();
    void ImageMouseDown(QPoint p, bool deplacer = false); // `deplacer`: Ctrl held, to move a point
    void ImageMouseMove(QPoint p, bool gauche);
    void ImageMouseUp(QPoint p, bool gauche);
    bool EditBidonKeyDown(QKeyEvent* k);
    // What a release or Enter did to the points, shown.
    void Pointe(const ControleurBitmap::Reponse& r);
    void ExtraireBtnClick();
    // Extracts the curve through picture pixel `depart` into the current series.
    void ExtraitCourbeDepuis(PointImage depart);
    void DessineSurImage(QPainter& p) const;
    void ImagePaintBoxPaint(QPainter& p) const;

    // Overview drag and reference-line drag.
    bool GlisseVignette = false;
    QPoint DebutGlisse;
    QPoint DecalageGlisse;
    bool GlisseReference = false;
    int LigneReference = 0;
    // The scan running on its worker thread, and what it brings back.
    QThread* Numerisation = nullptr;
    std::atomic<bool> AnnuleScan{false};
    std::shared_ptr<ImageRvb> ImageScan;
    std::shared_ptr<std::string> ErreurScan;
};

} // namespace movanu::gui
