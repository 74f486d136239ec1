// "Lecture d'image pour Plotvexa": reads the points of a curve printed on a picture through a
// calibration frame, and sends their values to Plotvexa.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "common/TTradForm.h"
#include "common/ZoneDessin.h"
#include "image/ModeleBitmap.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace movanu::gui {

class BarreEtat;
class TEchelleBmpDlg;

class TBitmapForm : public TTradForm {
    Q_OBJECT
public:
    explicit TBitmapForm(QWidget* proprietaire = nullptr);
    ~TBitmapForm() override;

    // Loads a BMP or JPEG picture; false (the picture and its name kept) when it could not.
    bool ChargeFichier(const QString& chemin);

    QString RepertoireBmp; // initial folder of the open dialog
    // Replaced by tests: the open dialog (empty: cancelled), the axes dialog (true: OK).
    std::function<QString()> ChoixFichier;
    std::function<bool()> DemandeEchelle;

    ModeleBitmap Modele;
    QImage Image;
    std::array<int, 4> Couleurs{255, 255, 255, 255}; // [0] frame, [1..3] series
    int FilterSave = 2;
    int EtatSauve = 0;
    QString StatutSauve;
    bool LigneActive = false;
    QPoint FinLigne;

    QToolButton* FileBtn = nullptr;
    QMenu* FileMenu = nullptr;
    QPushButton* EchelleBtn = nullptr;
    QPushButton* MesureBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* RazBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* SupprBtn = nullptr;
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

    // The visible part of the picture in the view (magnification 1 here).
    RectangleVue RectDest() const;

public slots:
    void ChargerClick();
    void EchelleBtnClick();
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
    QString PageAide() const override { return "image"; }

private:
    void InitImage();
    void MetAJourBoutons();
    void Redessine();
    void RemplitTable();
    void EnTetes();
    void ImageMouseDown(QPoint p);
    void ImageMouseMove(QPoint p, bool gauche);
    void ImageMouseUp(QPoint p, bool gauche);
    bool EditBidonKeyDown(QKeyEvent* k);
    void Enregistre(QPoint p);
    void Efface(QPoint p);
    void DessineSurImage(QPainter& p) const;
    void ImagePaintBoxPaint(QPainter& p) const;
};

} // namespace movanu::gui
