// "Lecture d'intensité lumineuse pour Plotvexa": a line on a picture and the relative intensity
// along it, averaged over parallel lines, sent to Plotvexa or saved.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/Graphes.h"
#include "common/TTradForm.h"
#include "common/ZoneDessin.h"
#include "optics/ControleurOptique.h"

class QCheckBox;
class QDoubleSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace movanu::plateforme {
class Camera;
}

namespace movanu::gui {

class BarreEtat;
class TJpegEchelleDlg;

class TOptiqueForm : public TTradForm {
    Q_OBJECT
public:
    void MontreIndication(const QString& texte) override;
    explicit TOptiqueForm(QWidget* proprietaire = nullptr);
    ~TOptiqueForm() override;

    // Loads a BMP, JPEG or GIF picture; false (the old picture kept) when it could not.
    bool ChargeImage(const QString& chemin);

    QString RepertoireOptique; // initial folder of the open dialog
    // Replaced by tests: the file dialogs (empty: cancelled) and the message box.
    std::function<QString(const QString& titre, const QString& filtres, int* indexFiltre, bool enregistrer)> ChoixFichier;
    std::function<void(const QString&)> AfficheMessage;

    ControleurOptique Controleur; // the window's rules and state
    ModeleProfil& Modele = Controleur.Profil;
    Tgraphe Graphe;
    QImage ImageAffichee; // the picture at display size

    QPushButton* OpenFileBtn = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QPushButton* ConfigWebCamBtn = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* TextFileBtn = nullptr;
    QPushButton* SaveFileBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QSpinBox* MoyenneSE = nullptr;
    QLabel* EchelleLabel = nullptr;
    QLineEdit* EchelleEdit = nullptr;
    QComboBox* UniteCB = nullptr;
    QRadioButton* EchelleRB = nullptr;
    QRadioButton* PixelRB = nullptr;
    QCheckBox* LineaireCB = nullptr;
    QDoubleSpinBox* GammaSE = nullptr;
    QLabel* dimLabel = nullptr;
    QWidget* PanelBoutons = nullptr;
    QWidget* Panel1 = nullptr;
    ZoneDessin* Image1 = nullptr; // the picture and its handles
    ZoneDessin* IntensitePB = nullptr; // the plot, saturated stretches in red
    BarreEtat* StatusBar = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // The picture as saved: at the resolution held, with the marks drawn on it.
    QImage ImageAvecReperes() const;

    // The webcam: frames taken twice a second while the window is active and connected.
    QTimer* Timer1 = nullptr;
    plateforme::Camera* Camera() const { return camera_.get(); }
    TJpegEchelleDlg* JpegEchelleDlg = nullptr; // created on first use
    // Replaced by tests: shows the full-resolution scale view modally.
    std::function<void(TJpegEchelleDlg&)> MontreEchelle;

public slots:
    void OpenFileBtnClick();
    void PlotvexaBtnClick();
    void TextFileBtnClick();
    void SaveFileBtnClick();
    void MoyenneSEChange();
    void CourbeChange();
    void EchelleRGClick();
    void CalculeProfil();
    void sbAcquireClick();
    void configWebCamBtnClick();
    void Timer1Timer();
    void Image1DblClick(QPointF p);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    QString PageAide() const override { return "optique"; }

private:
    void tsCap321Connected(bool connecte, int largeur, int hauteur);
    // Timer and preview run exactly while the window is active and the webcam connected.
    void RepriseWebcam();
    void PauseWebcam();
    void applique(); // the controller's screen state
    void AfficheEchelle();
    void lisEchelle(); // the scale box and the ticked type to the controller
    void prepareAffichage();
    QSize placeLibre() const; // the picture's room: two thirds of the width, under the buttons
    void ImageMouseDown(QPointF p);
    void ImageMouseMove(QPointF p, bool bouton, bool aligne);
    void ImageMouseUp(QPointF p, bool aligne);
    bool EditBidonKeyDown(QKeyEvent* k);
    void DessineReperes(QPainter& p, double echelle) const;
    void Image1Paint(QPainter& p) const;
    void IntensitePBPaint(QPainter& p);

    std::unique_ptr<plateforme::Camera> camera_;
};

} // namespace movanu::gui
