// The TMichelsonForm window's controls, laid out once and wired to its handlers; the rules they forward to
// live in the window's controller.
#include "michelson/TMichelsonForm.h"
#include "michelson/VueLissajous.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "common/BarreEtat.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/OuvreWebcam.h"
#include "common/TReglagesWebcamDlg.h"
#include "common/ZoneDessin.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "michelson/TMichelsonHlp.h"
#include "platform/camera/Camera.h"
#include "platform/image/Images.h"
#include "platform/desktop/Bureau.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

// Builds the controls, then wires them. The order matters: appliqueCommandes() uses the buttons
// and DeuxPointsCB without a null check, so it runs after they are created. No camera is opened
// here; camera_ stays empty until the first ConnectBtnClick(), which is why the handlers test it.
TMichelsonForm::TMichelsonForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TMichelsonForm");
    setWindowTitle(TexteTraduit("Mesure d'intensité lumineuse en fonction du temps par une Webcam"));
    AfficheMessage = BoiteMessage(this);
    // The default settings dialog, shown modally; tests may replace it. It works on a reference to
    // the camera, so camera_ must live until exec() returns. Button5Click() keeps to this: it
    // resets camera_ only after getting true, then connects again. False leaves the connection as
    // it is, and Button5Click() goes on to take the still picture.
    DialogueSource = [this] {
        if (!camera_) {
            return false;
        }
        TReglagesWebcamDlg d(*camera_, this);
        TraduitDialogue(&d);
        d.exec();
        return d.SourceChangee;
    };

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* barre = new QHBoxLayout;
    ConnectBtn = NouveauBouton(centre, barre, "ConnectBtn", " Connexion ", "Connexion à la webcam");
    HelpBtn = NouveauBouton(centre, barre, "HelpBtn", "Aide", "");
    ConfigWebBtn = NouveauBouton(centre, barre, "ConfigWebBtn", "Réglages", "Réglages de la webcam et image fixe pour placer les points");
    StartBtn = NouveauBouton(centre, barre, "StartBtn", "Début", "Début d'acquisition");
    StopBtn = NouveauBouton(centre, barre, "StopBtn", "Stop", "Fin d'acquisition");
    PlotvexaBtn = NouveauBouton(centre, barre, "PlotvexaBtn", "Plotvexa", "Plotvexa|Envoi de données vers Plotvexa");
    barre->addStretch(1);
    ToolButton1 = NouveauBouton(centre, barre, "ToolButton1", "Quitter", "");
    l->addLayout(barre);

    auto* haut = new QHBoxLayout;
    tsCap321 = new ZoneDessin(centre);
    tsCap321->setFixedSize(320, 240);
    // The frame is stretched to the widget. tsCap321Connected() gives the widget the picture's
    // proportions, so nothing is distorted. The area stays black until a first frame has filled
    // Apercu.
    tsCap321->Dessine = [this](QPainter& p) {
        p.fillRect(tsCap321->rect(), Qt::black);
        if (!Apercu.isNull()) {
            p.drawImage(tsCap321->rect(), Apercu);
        }
    };
    haut->addWidget(tsCap321);
    auto* memo = new QPlainTextEdit("------------------->\nVisualisation\nen continu\nen phase \nd'attente", centre);
    memo->setEnabled(false);
    memo->setFixedWidth(140);
    memo->setMaximumHeight(110);
    auto* milieu = new QVBoxLayout;
    milieu->addWidget(memo);
    milieu->addWidget(new QLabel("Points de mesure ->", centre));
    milieu->addStretch(1);
    haut->addLayout(milieu);
    PaintBox1 = new ZoneDessin(centre);
    PaintBox1->setFixedSize(320, 240);
    // Without tracking, moves are reported only while a button is held, which is all a drag needs.
    PaintBox1->setMouseTracking(false);
    PaintBox1->Dessine = [this](QPainter& p) { PaintBox1Paint(p); };
    // Grabs a measuring point, if the controller allows moving one in the present state. The click
    // is turned into image pixels first, since the model works in those: with an 800 x 600 picture
    // the view scale is 0.5, so a click at (100, 50) becomes (200, 100). The model's answer
    // selects the tooltip: 1 for the rings' centre, 2 for the laser trace, otherwise the general
    // hint.
    PaintBox1->SourisEnfoncee = [this](QMouseEvent* e) {
        if (e->button() != Qt::LeftButton || !Controleur.deplacePoint()) {
            return;
        }
        const QPoint q = versImage(e->position());
        const int mode = Modele.Saisit(q.x(), q.y(), DeuxPointsCB->isChecked());
        PaintBox1->setToolTip(mode == 1 ? TexteTraduit("Centre des anneaux")
                : mode == 2            ? TexteTraduit("Trace du faisceau Laser")
                                       : TexteTraduit("On peut déplacer les points de mesure par glisser déplacer"));
    };
    // A move event carries no button of its own, so the held buttons are tested here, not button()
    // as in the press. The image size goes to the model with the position, because the mouse can
    // leave the widget during a drag.
    PaintBox1->SourisDeplacee = [this](QMouseEvent* e) {
        if ((e->buttons() & Qt::LeftButton) && Controleur.deplacePoint()) {
            const QPoint q = versImage(e->position());
            Modele.Deplace(q.x(), q.y(), Modele.LargeurImage, Modele.HauteurImage);
            PaintBox1->update();
        }
    };
    PaintBox1->SourisRelachee = [this](QMouseEvent* e) {
        if (!Controleur.deplacePoint()) {
            return;
        }
        const QPoint q = versImage(e->position());
        Modele.Relache(q.x(), q.y(), Modele.LargeurImage, Modele.HauteurImage);
        PaintBox1->update();
    };
    PoseHint(PaintBox1, "On peut déplacer les points de mesure par glisser déplacer");
    haut->addWidget(PaintBox1);
    auto* reglages = new QVBoxLayout;
    DeuxPointsCB = new QCheckBox("Deux points de mesure", centre);
    reglages->addWidget(DeuxPointsCB);
    auto* fps = new QGroupBox("Fréquence (images/s)", centre);
    auto* lf = new QHBoxLayout(fps);
    for (int i = 0; i < 4; ++i) {
        fpsRG[i] = new QRadioButton(QString::number(kCadences[i]), fps);
        lf->addWidget(fpsRG[i]);
    }
    // 25 images/s is checked at the start, the same rate Cadence() falls back on. The buttons
    // exclude one another because they share the group box as parent.
    fpsRG[1]->setChecked(true);
    reglages->addWidget(fps);
    CompteCB = new QCheckBox("Compter les franges", centre);
    PoseHint(CompteCB, "|Avec deux points distants d'un quart de frange : nombre de franges passées, avec leur sens");
    reglages->addWidget(CompteCB);
    LabelNiveauNa = new QLabel("Na", centre);
    LabelNiveauLaser = new QLabel("Laser", centre);
    reglages->addWidget(LabelNiveauNa);
    reglages->addWidget(LabelNiveauLaser);
    Figure = new VueLissajous(centre);
    // Hidden until frames arrive with two points in use; tsCap321Frame() then shows it.
    Figure->setVisible(false);
    PoseHint(Figure, "|Les deux signaux l'un contre l'autre : un cercle quand les points sont à un quart de frange et le contraste bon");
    reglages->addWidget(Figure);
    reglages->addStretch(1);
    haut->addLayout(reglages);
    haut->addStretch(1);
    l->addLayout(haut);

    PaintBox2 = new ZoneDessin(centre);
    // Qt does not erase the background before painting, which avoids flicker while the curve
    // grows. In return, PaintBox2Paint() has to cover the whole area, and it does so by drawing
    // courbes_ at the widget's own size.
    PaintBox2->setAttribute(Qt::WA_OpaquePaintEvent);
    PaintBox2->setMinimumHeight(150);
    PaintBox2->Dessine = [this](QPainter& p) { PaintBox2Paint(p); };
    // The time scale depends on the width, so a resize redraws every segment from the measures
    // rather than stretching the old picture.
    PaintBox2->Redimensionnee = [this] { RedessineCourbes(); };
    l->addWidget(PaintBox2, 1);
    setCentralWidget(centre);
    // Panel 0 takes the state and error messages, panel 1 the fringe count and its warnings, panel
    // 2 the hints from MontreIndication().
    StatusBar = new BarreEtat({500, 300}, this);
    setStatusBar(StatusBar);
    // The count's warnings are long: they wrap onto a second line rather than run off the window.
    for (QLabel* panneau : StatusBar->findChildren<QLabel*>()) {
        panneau->setWordWrap(true);
    }

    // Puts the controls in the controller's initial state before the window is shown.
    appliqueCommandes();
    connect(ConnectBtn, &QPushButton::clicked, this, &TMichelsonForm::ConnectBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMichelsonForm::HelpBtnClick);
    connect(ConfigWebBtn, &QPushButton::clicked, this, &TMichelsonForm::Button5Click);
    connect(StartBtn, &QPushButton::clicked, this, &TMichelsonForm::StartBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TMichelsonForm::StopBtnClick);
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TMichelsonForm::Button6Click);
    connect(ToolButton1, &QPushButton::clicked, this, &TMichelsonForm::ExitBtnClick);
    // The red cross follows the box at once. The laser curve does not: TraceSegment() goes by the
    // setting the run was started with, so ticking the box afterwards adds no curve to an earlier
    // run.
    connect(DeuxPointsCB, &QCheckBox::toggled, this, [this] {
        PaintBox1->update();
        RedessineCourbes();
    });
    resize(1200, 680);
    // Comes last, when the widgets whose captions were given as plain literals above exist.
    Traduit();
}

} // namespace movanu::gui
