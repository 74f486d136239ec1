// "Mesure d'intensité lumineuse en fonction du temps par une Webcam": the intensity at one or two
// points of the webcam picture, frame after frame, drawn live against time and sent to Plotvexa.
#pragma once

#include <QImage>
#include <chrono>
#include <functional>
#include <memory>

#include "common/TTradForm.h"
#include "michelson/ControleurMichelson.h"
#include "michelson/ModeleMichelson.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace movanu::plateforme {
class Camera;
struct ImageCamera;
}

namespace movanu::gui {

class BarreEtat;
class ZoneDessin;
class VueLissajous;

class TMichelsonForm : public TTradForm {
    Q_OBJECT
public:
    static constexpr int kCadences[4] = {20, 25, 30, 60}; // the frame rates offered, images/s
    void MontreIndication(const QString& texte) override;
    // The window's rules: which control acts in which state, and the run the frames on hand come from.
    ControleurMichelson Controleur;
    explicit TMichelsonForm(QWidget* proprietaire = nullptr);
    ~TMichelsonForm() override;

    ModeleMichelson Modele;
    QImage Instantane; // the still picture on which the points are placed
    QImage Apercu; // the live picture
    std::chrono::steady_clock::time_point DebutCompteur;
    // Replaced by tests: the settings dialog of the camera (shown modally).
    std::function<bool()> DialogueSource; // true: another source was chosen
    std::function<void(const QString&)> AfficheMessage;

    QPushButton* ConnectBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* ConfigWebBtn = nullptr;
    QPushButton* StartBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* ToolButton1 = nullptr;
    QCheckBox* DeuxPointsCB = nullptr;
    QCheckBox* CompteCB = nullptr; // "Compter les franges"
    QRadioButton* fpsRG[4] = {};
    QLabel* LabelNiveauNa = nullptr;
    QLabel* LabelNiveauLaser = nullptr;
    VueLissajous* Figure = nullptr; // the two signals against each other, with two points
    ZoneDessin* tsCap321 = nullptr; // the live picture
    ZoneDessin* PaintBox1 = nullptr;
    ZoneDessin* PaintBox2 = nullptr;
    BarreEtat* StatusBar = nullptr;
    plateforme::Camera* Camera() const { return camera_.get(); }

public slots:
    void ConnectBtnClick();
    void StartBtnClick();
    void StopBtnClick();
    void Button5Click();
    void Button6Click();
    // What "Plotvexa" sends: the columns measured in the last run only.
    TableMichelson TableEnvoyee() const;
    void ExitBtnClick();
    void HelpBtnClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    QString PageAide() const override { return "michelson"; }

private:
    void tsCap321Connected(bool connecte, int largeur, int hauteur);
    void tsCap321Frame(const plateforme::ImageCamera& image);
    void PaintBox1Paint(QPainter& p) const;
    void PaintBox2Paint(QPainter& p);
    void TraceSegment(QPainter& p, int k) const;
    void RedessineCourbes();
    void MetAJourBoutons();
    double Cadence() const;
    // Display scale of the pictures (a large webcam picture is shown reduced).
    double echelleVue() const;
    QPoint versImage(QPointF vue) const;

    std::unique_ptr<plateforme::Camera> camera_;
    QImage courbes_; // the time plot, drawn segment by segment
    double echelleX_ = 1;
    std::chrono::steady_clock::time_point derniereImage_;
    int imagesEnRetard_ = 0;
    std::chrono::steady_clock::time_point dernierCompte_;
    // The device's clock at Start, from the run's first frame; negative until then.
    double origineCapture_ = -1;
    // Shows the fringe count of the frames measured so far.
    void afficheFranges();
    // A run is going on ("Stop" acts).
    bool enCours() const;
    // Enables the controls as the controller says, and the connection button's caption.
    void appliqueCommandes();
    // Ends the connection (a run first, its frames kept): the button, the window closing, the device lost.
    void finConnexion();
    // The levels of the last preview frames, for the figure while the points are placed.
};

} // namespace movanu::gui
