// The TOptiqueForm window's controls, laid out once and wired to its handlers; the rules they forward to
// live in the window's controller.
#include "optics/TOptiqueForm.h"
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include "common/Exportation.h"
#include "common/ApercuTouches.h"
#include "common/BarreEtat.h"
#include "common/ChargeImage.h"
#include "common/OuvreWebcam.h"
#include "common/TReglagesWebcamDlg.h"
#include "optics/TJpegEchelleDlg.h"
#include "platform/camera/Camera.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/ToileQt.h"
#include "common/ZoneDessin.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "shell/Dictionnaire.h"
#include "platform/desktop/Bureau.h"
#include "platform/image/Images.h"
#include "shell/Repertoires.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

// Order matters here: the controls are created, the settings loaded into the controller, the
// signals connected, and only then applique fills the controls. Traduit comes last, when every
// text it has to translate exists.
TOptiqueForm::TOptiqueForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TOptiqueForm");
    setWindowTitle(TexteTraduit("Lecture d'intensité lumineuse pour Plotvexa"));
    // Default file dialog. The index, when given, selects the starting filter and receives the one
    // chosen; it points into the controller, so the choice serves again next time.
    ChoixFichier = [this](const QString& titre, const QString& filtres, int* index, bool enregistrer) {
        const QStringList liste = filtres.split(";;");
        // value() gives an empty string for an index outside the list, where at() would not allow
        // it.
        QString filtre = liste.value(index ? *index : 0);
        const QString nom = enregistrer ? QFileDialog::getSaveFileName(this, titre, RepertoireOptique, filtres, &filtre)
                                        : QFileDialog::getOpenFileName(this, titre, RepertoireOptique, filtres, &filtre);
        // A filter text not found in the list leaves the index as it was, so it never becomes -1.
        if (index && liste.contains(filtre)) {
            *index = static_cast<int>(liste.indexOf(filtre));
        }
        return nom;
    };
    AfficheMessage = BoiteMessage(this);

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    PanelBoutons = new QWidget(centre);
    auto* lignes = new QVBoxLayout(PanelBoutons);
    lignes->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QHBoxLayout;
    auto* bas = new QHBoxLayout;
    lignes->addLayout(haut);
    lignes->addLayout(bas);
    OpenFileBtn = NouveauBouton(PanelBoutons, haut, "OpenFileBtn", "Charger", "Ouverture d'un fichier image");
    ConnectBtn = NouveauBouton(PanelBoutons, haut, "ConnectBtn", "Connexion", "Connexion à la webcam (une image deux fois par seconde)");
    ConfigWebCamBtn = NouveauBouton(PanelBoutons, haut, "ConfigWebCamBtn", "Réglages", "Réglages de la webcam");
    PlotvexaBtn = NouveauBouton(PanelBoutons, haut, "PlotvexaBtn", "Plotvexa", "|Envoi de données vers Plotvexa");
    TextFileBtn = NouveauBouton(PanelBoutons, haut, "TextFileBtn", "Sauver", "Sauvegarde de la courbe dans un fichier texte");
    SaveFileBtn = NouveauBouton(PanelBoutons, haut, "SaveFileBtn", "Enregistrer", "Enregistrement de l'image avec la ligne et l'échelle");
    // No webcam is connected at the start, and configWebCamBtnClick acts only on a connected one.
    ConfigWebCamBtn->setEnabled(false);
    haut->addStretch(1);
    dimLabel = new QLabel(PanelBoutons);
    dimLabel->setMinimumWidth(90);
    dimLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    haut->addWidget(dimLabel);
    ExitBtn = NouveauBouton(PanelBoutons, haut, "ExitBtn", "Quitter", "");

    bas->addWidget(new QLabel("Lissage", PanelBoutons));
    MoyenneSE = new QSpinBox(PanelBoutons);
    // 0 stands for the line alone. The value counts lines on each side, so 3 covers 3 + 1 + 3 = 7
    // lines.
    MoyenneSE->setRange(0, 128);
    PoseHint(MoyenneSE, "|Lissage entre prenant la moyenne sur x lignes au-dessus et en-dessous");
    bas->addWidget(MoyenneSE);
    bas->addSpacing(16);
    EchelleLabel = new QLabel(PanelBoutons);
    bas->addWidget(EchelleLabel);
    EchelleEdit = new QLineEdit(PanelBoutons);
    EchelleEdit->setMaximumWidth(90);
    // Digits and a decimal separator only: "%" and letters do nothing.
    EchelleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), EchelleEdit));
    bas->addWidget(EchelleEdit);
    UniteCB = new QComboBox(PanelBoutons);
    // The position in this list is the unit code exchanged with the controller, in both
    // directions: the items cannot be reordered alone.
    UniteCB->addItems({"m", "mm", "µm"});
    PoseHint(UniteCB, "Unité de l'échelle");
    bas->addWidget(UniteCB);
    // The two radio buttons share this parent, which makes them exclude each other without a
    // button group.
    auto* groupe = new QGroupBox(PanelBoutons);
    auto* lg = new QHBoxLayout(groupe);
    lg->setContentsMargins(4, 0, 4, 0);
    EchelleRB = new QRadioButton("Echelle", groupe);
    PixelRB = new QRadioButton("Pixel", groupe);
    lg->addWidget(EchelleRB);
    lg->addWidget(PixelRB);
    bas->addWidget(groupe);
    LineaireCB = new QCheckBox("Intensité linéaire", PanelBoutons);
    PoseHint(LineaireCB, "|Corrige la courbe de gamma de l'image : l'intensité devient proportionnelle à la lumière reçue");
    bas->addWidget(LineaireCB);
    // The curve undone: sRGB (shown at the box's lowest step), or a camera's plain power.
    GammaSE = new QDoubleSpinBox(PanelBoutons);
    GammaSE->setObjectName("GammaSE");
    // The range starts one step below the lowest real gamma. That extra step is the box's minimum,
    // the one value for which Qt shows the special text instead of the number.
    GammaSE->setRange(ControleurOptique::kGammaMin - 0.1, ControleurOptique::kGammaMax);
    GammaSE->setSingleStep(0.1);
    GammaSE->setDecimals(2);
    GammaSE->setSpecialValueText("sRGB");
    GammaSE->setPrefix("γ ");
    PoseHint(GammaSE, "|Courbe de l'image : sRGB, ou une puissance (gamma de la caméra, souvent 2,2)");
    bas->addWidget(GammaSE);
    bas->addStretch(1);
    l->addWidget(PanelBoutons);

    auto* milieu = new QHBoxLayout;
    Panel1 = new QWidget(centre);
    auto* lp = new QVBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    Image1 = new ZoneDessin(this);
    // Moves must arrive with no button down too, as the cursor shape depends on what is hovered.
    Image1->setMouseTracking(true);
    // Nearly nothing until a picture is there; prepareAffichage then gives the widget the exact
    // display size, so mouse positions are positions on the shown picture.
    Image1->setFixedSize(1, 1);
    Image1->Dessine = [this](QPainter& p) { Image1Paint(p); };
    Image1->SourisEnfoncee = [this](QMouseEvent* e) { ImageMouseDown(e->position()); };
    Image1->SourisDeplacee = [this](QMouseEvent* e) {
        // Left and right buttons both drag. Shift is read at each move, so alignment can be
        // switched on or off during a drag.
        ImageMouseMove(e->position(), e->buttons() & (Qt::LeftButton | Qt::RightButton), e->modifiers() & Qt::ShiftModifier);
    };
    Image1->SourisRelachee = [this](QMouseEvent* e) { ImageMouseUp(e->position(), e->modifiers() & Qt::ShiftModifier); };
    Image1->DoubleClic = [this](QMouseEvent* e) { Image1DblClick(e->position()); };
    // Held in the top left corner, so that the layout does not stretch or centre the picture.
    lp->addWidget(Image1, 0, Qt::AlignLeft | Qt::AlignTop);
    lp->addStretch(1);
    // Stretch factors 2 and 1: the picture side gets about two thirds of the width, the plot the
    // rest.
    milieu->addWidget(Panel1, 2);
    IntensitePB = new ZoneDessin(this);
    IntensitePB->setMinimumWidth(200);
    // Avoids erasing before each paint; in return IntensitePBPaint has to fill the whole surface
    // itself.
    IntensitePB->setAttribute(Qt::WA_OpaquePaintEvent);
    IntensitePB->Dessine = [this](QPainter& p) { IntensitePBPaint(p); };
    milieu->addWidget(IntensitePB, 1);
    l->addLayout(milieu, 1);
    setCentralWidget(centre);
    StatusBar = new BarreEtat({}, this);
    setStatusBar(StatusBar);
    ProgressBar = new QProgressBar(StatusBar);
    ProgressBar->setRange(0, 100);
    // Hidden while idle; ChargeImage hands this bar to the loader.
    ProgressBar->hide();
    StatusBar->addPermanentWidget(ProgressBar);

    // A margin of 0.05 below 0 and above 1 keeps a curve touching either limit clear of the frame.
    Graphe.MondeY.Mini = -0.05;
    Graphe.MondeY.Maxi = 1.05;
    Graphe.TraceLigne = true;
    // The abscissa of a sample is its own index, negative ones included, whatever the picture. It
    // is filled here once for the full index range, and painting rewrites only the ordinates.
    for (int i = -ModeleProfil::kIndiceMax; i <= ModeleProfil::kIndiceMax; ++i) {
        Graphe.ValeurX(i) = i;
    }

    // Assigned into the existing object, so Modele, a reference to its Profil member, stays valid.
    Controleur = ControleurOptique(LitReglagesOptique(FichierIni(NomFichierIni)));
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TOptiqueForm::Timer1Timer);
    MontreEchelle = [](TJpegEchelleDlg& d) {
        // Shown before FormActivate, which needs the real viewport size and scroll ranges to
        // centre the point; exec then keeps the caller waiting until the window closes.
        d.show();
        d.FormActivate();
        d.exec();
    };
    connect(ConnectBtn, &QPushButton::clicked, this, &TOptiqueForm::sbAcquireClick);
    connect(ConfigWebCamBtn, &QPushButton::clicked, this, &TOptiqueForm::configWebCamBtnClick);
    connect(OpenFileBtn, &QPushButton::clicked, this, &TOptiqueForm::OpenFileBtnClick);
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TOptiqueForm::PlotvexaBtnClick);
    connect(TextFileBtn, &QPushButton::clicked, this, &TOptiqueForm::TextFileBtnClick);
    connect(SaveFileBtn, &QPushButton::clicked, this, &TOptiqueForm::SaveFileBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(MoyenneSE, &QSpinBox::valueChanged, this, &TOptiqueForm::MoyenneSEChange);
    connect(EchelleEdit, &QLineEdit::returnPressed, this, &TOptiqueForm::CalculeProfil);
    // Also emitted when the box loses the focus, so a scale typed without Enter is taken as well.
    connect(EchelleEdit, &QLineEdit::editingFinished, this, &TOptiqueForm::CalculeProfil);
    connect(UniteCB, &QComboBox::currentIndexChanged, this, &TOptiqueForm::CalculeProfil);
    // clicked comes from the user only, whereas toggled would also fire when applique ticks the
    // button.
    connect(EchelleRB, &QRadioButton::clicked, this, &TOptiqueForm::EchelleRGClick);
    connect(PixelRB, &QRadioButton::clicked, this, &TOptiqueForm::EchelleRGClick);
    // These two signals also follow changes made by code, which is why applique blocks them while
    // it sets the boxes.
    connect(LineaireCB, &QCheckBox::toggled, this, &TOptiqueForm::CourbeChange);
    connect(GammaSE, &QDoubleSpinBox::valueChanged, this, &TOptiqueForm::CourbeChange);
    applique();
    // The keys are offered to EditBidonKeyDown, whose answer tells whether it used them.
    new ApercuTouches(this, [this](QKeyEvent* k) { return EditBidonKeyDown(k); });

    OccupeEcran();
    Traduit();
}

} // namespace movanu::gui
