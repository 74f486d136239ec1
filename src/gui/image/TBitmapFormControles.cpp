// The TBitmapForm window's controls, laid out once and wired to its handlers; the rules they forward to
// live in the window's controller.
#include "image/TBitmapForm.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QThread>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include "common/Exportation.h"
#include "common/ApercuTouches.h"
#include "common/BarreEtat.h"
#include "common/ChargeImage.h"
#include "common/BoiteCouleurs.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/Traducteur.h"
#include "common/ZoneDessin.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "image/Contraste.h"
#include "image/ExtractionCourbe.h"
#include "image/TEchelleBmpDlg.h"
#include "image/TSourceScanDlg.h"
#include "platform/desktop/Bureau.h"
#include "platform/image/Images.h"
#include "shell/Dictionnaire.h"
#include "shell/Repertoires.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

// Builds the image digitizer's whole window once: tool bar on top, picture on the left, zoom,
// contrast, overview and table on the right, status bar below. Questions to the user go through
// callable members such as ChoixFichier, DemandeSource and DemandeEchelle, which can be replaced
// without touching the code that calls them. The drawing areas hold no logic: their callbacks
// forward paint, mouse and resize events to this window's methods. Starting values are set before
// the signals are connected, so the connected handlers do not run while the window is half built;
// tab order, key preview and translation come last.
TBitmapForm::TBitmapForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TBitmapForm");
    setWindowTitle(TexteTraduit("Lecture d'image pour Plotvexa"));
    ChoixFichier = [this] {
        return QFileDialog::getOpenFileName(
            this, TexteTraduit("Ouvrir une image"), RepertoireBmp, TexteTraduit("Images (%1);;Tous les fichiers (*)").arg(plateforme::MotifsImages()));
    };
    ChoixEnregistrement = [this]() -> std::pair<QString, int> {
        const QStringList filtres{"bitmap (*.bmp)", "Jpeg (*.jpg)"};
        // FilterSave counts from 1, as does the returned number: 1 is bitmap, and any other value
        // preselects Jpeg. The dialog writes the chosen filter back into filtre, so picking Jpeg
        // gives index 1 and returns 2. On cancel the name is empty, whatever the number.
        QString filtre = filtres[FilterSave == 1 ? 0 : 1];
        const QString nom = QFileDialog::getSaveFileName(this, TexteTraduit("Enregistrer l'image"), RepertoireBmp, filtres.join(";;"), &filtre);
        return {nom, static_cast<int>(filtres.indexOf(filtre)) + 1};
    };
    AfficheMessage = BoiteMessage(this, true);
    Confirme = BoiteQuestion(this, true);
    DemandeSource = [this] {
        TSourceScanDlg d(OptionsScan, Scanner, this);
        TraduitDialogue(&d);
        // Leaving here keeps the previous Scanner and OptionsScan. They are replaced together
        // below, so the options kept always belong to the device kept.
        if (d.exec() != QDialog::Accepted || d.AucunAppareil()) {
            return false;
        }
        Scanner = d.Appareil();
        OptionsScan = d.Options();
        return true;
    };
    litReglages();
    // The dialog holds a reference to Couleurs[0], the colour of the axes, and writes to it itself
    // on OK, so that element must stay at the same address while the dialog is in use. This one
    // dialog serves every showing, unlike the scanner's, which is built anew on each call.
    EchelleDlg = new TEchelleBmpDlg(Couleurs[0], this);
    // This only translates and runs the dialog. Its boxes keep their last text, so FormActivate
    // has to run first to show the calibration in force.
    DemandeEchelle = [this] {
        TraduitDialogue(EchelleDlg);
        return EchelleDlg->exec() == QDialog::Accepted;
    };

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* barre = new QHBoxLayout;
    FileBtn = new QToolButton(centre);
    FileBtn->setText(TexteTraduit("Image"));
    FileBtn->setPopupMode(QToolButton::InstantPopup);
    FileMenu = new QMenu(FileBtn);
    FileMenu->setToolTipsVisible(true);
    // Ties an entry to a method without arguments; the connection drops the boolean that triggered
    // carries. The same hint serves as tool tip and as status bar text.
    const auto item = [this](const char* texte, const char* hint, void (TBitmapForm::*action)()) {
        QAction* a = FileMenu->addAction(texte);
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    ChargerItem = item("Charger", "Charger une image (bmp, jpeg, png, tiff, gif...)", &TBitmapForm::OpenFileBtnClick);
    SourceItem = item("Source", "Choix du scanner et de ses réglages", &TBitmapForm::SourceBtnClick);
    AcquerirItem = item("Acquérir", "Acquisition à partir du scanner", &TBitmapForm::AcquireBtnClick);
    EnregistrerItem = item("Enregistrer", "Enregistrer l'image courante", &TBitmapForm::SaveFileBtnClick);
    EnregistrerItem->setEnabled(false);
    FileBtn->setMenu(FileMenu);
    barre->addWidget(FileBtn);
    EchelleBtn = NouveauBouton(centre, barre, "EchelleBtn", "Echelle", "Echelle/options|Définition de l'échelle, options");
    MesureBtn = NouveauBouton(centre, barre, "MesureBtn", "Mesurer", "RàZ et début des mesures");
    StopBtn = NouveauBouton(centre, barre, "StopBtn", "Stop", "Fin des mesures");
    RazBtn = NouveauBouton(centre, barre, "RazBtn", "RàZ", "RàZ|Remise à zéro");
    UndoBtn = NouveauBouton(centre, barre, "UndoBtn", "Défaire", "Annuler dernier point");
    SupprBtn = NouveauBouton(centre, barre, "SupprBtn", "Effacer", "");
    ExtraireBtn = NouveauBouton(centre, barre, "ExtraireBtn", "E&xtraire",
        "Extraire la courbe|Cliquer ensuite sur la courbe : ses points, trouvés par leur couleur, s'ajoutent à la série courante "
        "(Défaire les retire)");
    ToleranceSE = new QSpinBox(centre);
    ToleranceSE->setObjectName("ToleranceSE");
    ToleranceSE->setRange(0, 255);
    ToleranceSE->setValue(60);
    PoseHint(ToleranceSE, "Tolérance|Ecart de couleur admis sur chaque composante pour l'extraction de la courbe");
    PasSE = new QSpinBox(centre);
    PasSE->setObjectName("PasSE");
    // The lower bound of 1 keeps a step of zero columns from being chosen.
    PasSE->setRange(1, 100);
    PasSE->setValue(1);
    PoseHint(PasSE, "Pas|Un point extrait toutes les N colonnes de l'image");
    barre->addWidget(ToleranceSE);
    barre->addWidget(PasSE);
    MarquesCB = new QCheckBox("Points isolés", centre);
    MarquesCB->setObjectName("MarquesCB");
    PoseHint(MarquesCB, "Points isolés|Le clic d'Extraire prend les marques pareilles à celle cliquée (croix, ronds, carrés, avec ou sans barres d'erreur), chacune par son centre");
    barre->addWidget(MarquesCB);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. All four controls serve the extraction and start disabled together.
    for (QWidget* w : {static_cast<QWidget*>(ExtraireBtn), static_cast<QWidget*>(ToleranceSE), static_cast<QWidget*>(PasSE),
             static_cast<QWidget*>(MarquesCB)}) {
        w->setEnabled(false);
    }
    PlotvexaBtn = NouveauBouton(centre, barre, "PlotvexaBtn", "Plotvexa", "Plotvexa|Envoi de données vers Plotvexa");
    barre->addWidget(new QLabel("Couleur de tracé", centre));
    CouleurPointsCB = new QComboBox(centre);
    RemplitCouleurs(CouleurPointsCB);
    PoseHint(CouleurPointsCB, "|Les points de cette série sont tracés dans cette couleur");
    barre->addWidget(CouleurPointsCB);
    SerieLabel = new QLabel("Série courante", centre);
    SerieSE = new QSpinBox(centre);
    // A range of 1 to 1 pins the box to the first series until the range is widened.
    SerieSE->setRange(1, 1);
    barre->addWidget(SerieLabel);
    barre->addWidget(SerieSE);
    barre->addStretch(1);
    ExiBtn = NouveauBouton(centre, barre, "ExiBtn", "Quitter", "");
    l->addLayout(barre);

    Splitter1 = new QSplitter(Qt::Horizontal, centre);
    Splitter1->setChildrenCollapsible(false);
    auto* gauche = new QWidget(Splitter1);
    auto* lg = new QVBoxLayout(gauche);
    lg->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(gauche);
    Panel1->setMinimumSize(300, 200);
    // Created under the window, the area becomes a child of Panel1 when lp takes it in, since a
    // layout reparents its widgets to the one it manages.
    ImagePaintBox = new ZoneDessin(this);
    ImagePaintBox->setMouseTracking(true);
    // Qt no longer clears the background, so ImagePaintBoxPaint has to cover the whole area; a
    // part left out could show stale pixels.
    ImagePaintBox->setAttribute(Qt::WA_OpaquePaintEvent);
    ImagePaintBox->setFocusPolicy(Qt::StrongFocus);
    ImagePaintBox->Dessine = [this](QPainter& p) { ImagePaintBoxPaint(p); };
    ImagePaintBox->SourisEnfoncee = [this](QMouseEvent* e) {
        // The menu needs screen coordinates, the picture's handler those of the area. Every button
        // but the right one, the middle one included, takes the second path, with the state of
        // Ctrl passed along.
        if (e->button() == Qt::RightButton) {
            ZoomMenuPopup(e->globalPosition().toPoint());
        } else {
            ImageMouseDown(e->position().toPoint(), e->modifiers() & Qt::ControlModifier);
        }
    };
    // During a move Qt names no single button, so the set of held buttons is tested. On release
    // that set no longer contains the released button, which is why the next callback asks
    // button() instead.
    ImagePaintBox->SourisDeplacee = [this](QMouseEvent* e) { ImageMouseMove(e->position().toPoint(), e->buttons() & Qt::LeftButton); };
    ImagePaintBox->SourisRelachee
        = [this](QMouseEvent* e) { ImageMouseUp(e->position().toPoint(), e->button() == Qt::LeftButton); };
    // A new panel size recomputes the shown part at the same magnification.
    ImagePaintBox->Redimensionnee = [this] { AppliqueZoom(Modele.Zoom); };
    auto* lp = new QVBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(ImagePaintBox);
    lg->addWidget(Panel1, 1);
    auto* basGauche = new QHBoxLayout;
    ProgressBar = new QProgressBar(gauche);
    ProgressBar->setRange(0, 100);
    AnnuleScanBtn = new QPushButton("Annuler", gauche);
    PoseHint(AnnuleScanBtn, "|Arrêter la numérisation");
    basGauche->addWidget(ProgressBar, 1);
    basGauche->addWidget(AnnuleScanBtn);
    lg->addLayout(basGauche);
    ProgressBar->hide();
    AnnuleScanBtn->hide();

    ZoomMenu = new QMenu(this);
    for (int tag : {4, 3, 2}) {
        // tag is captured by value, as the loop variable is gone by the time an entry is chosen.
        // The menu runs from /4 to /2, then full size, then x2 to x9, so from the strongest
        // reduction to the strongest enlargement.
        connect(ZoomMenu->addAction("Zoom /" + QString::number(tag)), &QAction::triggered, this, [this, tag] { ZoomArriere(tag); });
    }
    connect(ZoomMenu->addAction("Taille réelle"), &QAction::triggered, this, [this] { ZoomAvant(1); });
    for (int tag = 2; tag <= 9; ++tag) {
        // The ampersand makes the digit a key of the open menu: pressing 3 picks x3.
        connect(ZoomMenu->addAction("Zoom x&" + QString::number(tag)), &QAction::triggered, this, [this, tag] { ZoomAvant(tag); });
    }

    auto* droite = new QWidget(Splitter1);
    droite->setMinimumWidth(300);
    auto* ld = new QVBoxLayout(droite);
    ld->setContentsMargins(0, 0, 0, 0);
    Panel3 = new QWidget(droite);
    auto* l3 = new QVBoxLayout(Panel3);
    l3->setContentsMargins(0, 0, 0, 0);
    auto* zoom = new QHBoxLayout;
    ZoomArriereBtn = NouveauBouton(Panel3, zoom, "ZoomArriereBtn", "Zoom -", "Zoom arrière|Divise par 2 le zoom actuel");
    ZoomEdit = new QLineEdit("Taille réelle", Panel3);
    ZoomEdit->setReadOnly(true);
    ZoomEdit->setFocusPolicy(Qt::NoFocus);
    ZoomEdit->setAlignment(Qt::AlignCenter);
    zoom->addWidget(ZoomEdit, 1);
    ZoomAvantBtn = NouveauBouton(Panel3, zoom, "ZoomAvantBtn", "Zoom +", "Zoom avant|Multiplie par 2 le zoom actuel");
    l3->addLayout(zoom);
    ContrasteCB = new QCheckBox("Réglage du contraste", Panel3);
    l3->addWidget(ContrasteCB);
    ScrollBarGamma = new QScrollBar(Qt::Horizontal, Panel3);
    ScrollBarGamma->setRange(0, kPositionGammaMax);
    ScrollBarGamma->setPageStep(1);
    ScrollBarGamma->setFocusPolicy(Qt::StrongFocus); // the arrow keys step it
    // The value has to follow setRange, as it is clamped to the range in force. The signal is
    // connected further down, so this does not run ScrollBarGammaChanging.
    ScrollBarGamma->setValue(PositionGamma);
    PoseHint(ScrollBarGamma, "Contraste|Faire glisser pour augmenter ou diminuer le contraste");
    l3->addWidget(ScrollBarGamma);
    GammaPaintBox = new ZoneDessin(Panel3);
    GammaPaintBox->setFixedHeight(18);
    GammaPaintBox->Dessine = [this](QPainter& p) { GammaPaintBoxPaint(p); };
    GammaPaintBox->SourisEnfoncee = [this](QMouseEvent* e) { GammaPaintBoxMouseDown(e); };
    GammaPaintBox->SourisDeplacee = [this](QMouseEvent* e) { GammaPaintBoxMouseMove(e); };
    GammaPaintBox->SourisRelachee = [this](QMouseEvent* e) { GammaPaintBoxMouseUp(e); };
    PoseHint(GammaPaintBox, "Référence du contraste|La ligne rouge représente l'état qui sera inchangé");
    l3->addWidget(GammaPaintBox);
    ScrollBarGamma->hide();
    GammaPaintBox->hide();
    ld->addWidget(Panel3);
    Splitter2 = new QSplitter(Qt::Vertical, droite);
    Splitter2->setChildrenCollapsible(false);
    auto* panneauVignette = new ZoneDessin(Splitter2);
    panneauVignette->Redimensionnee = [this] { MetAJourVignette(); };
    Panel4 = panneauVignette;
    Panel4->setMinimumHeight(100);
    // PaintBox gets no layout inside Panel4, so Qt does not resize it with the panel; a new panel
    // size goes through MetAJourVignette instead.
    PaintBox = new ZoneDessin(Panel4);
    PaintBox->setMouseTracking(true);
    PaintBox->Dessine = [this](QPainter& p) { PaintBoxPaint(p); };
    PaintBox->SourisEnfoncee = [this](QMouseEvent* e) { PaintBoxMouseDown(e); };
    PaintBox->SourisDeplacee = [this](QMouseEvent* e) { PaintBoxMouseMove(e); };
    PaintBox->SourisRelachee = [this](QMouseEvent* e) { PaintBoxMouseUp(e); };
    Grid = new QTableWidget(5, 3, Splitter2);
    Grid->setMinimumHeight(100);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    // Children made with a splitter as parent are already in it. Adding them again moves each to
    // the end, which settles the order: overview above, table below.
    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(Grid);
    Splitter2->setSizes({250, 250});
    ld->addWidget(Splitter2, 1);
    Splitter1->addWidget(gauche);
    Splitter1->addWidget(droite);
    // The factors favour the picture when the width changes later; setSizes only gives the first
    // split.
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({900, 320}); // in proportion: the picture takes about three quarters
    // Handle 0 lies before the first widget and is never shown, so 1 is the bar between the two.
    // It exists only once both widgets are in the splitter.
    Splitter1->handle(1)->setToolTip(PartieLongue("|Déplacer pour changer les dimensions relatives des deux images"));
    Splitter2->handle(1)->setToolTip(PartieLongue("|Déplacer pour changer la taille du tableau"));
    l->addWidget(Splitter1, 1);
    // The overview redraws at its panel's size.
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { MetAJourVignette(); });
    setCentralWidget(centre);
    StatusBar = new BarreEtat({330, 160, 160, 160}, this);
    setStatusBar(StatusBar);
    StatusBar->setPanneau(0, TexteTraduit("Cliquer sur le bouton image pour charger un fichier"));

    // Couleurs[0] belongs to the axes, so the first series takes Couleurs[1]. This comes before
    // the connections, because a colour chosen after them could run CouleurPointsCBChange during
    // construction.
    ChoisitCouleur(CouleurPointsCB, Couleurs[1]);
    MetAJourBoutons();
    RemplitTable();

    connect(EchelleBtn, &QPushButton::clicked, this, &TBitmapForm::EchelleBtnClick);
    connect(MesureBtn, &QPushButton::clicked, this, &TBitmapForm::MesureBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TBitmapForm::StopBtnClick);
    connect(RazBtn, &QPushButton::clicked, this, &TBitmapForm::RazBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TBitmapForm::UndoBtnClick);
    connect(SupprBtn, &QPushButton::clicked, this, &TBitmapForm::SupprBtnClick);
    connect(ExtraireBtn, &QPushButton::clicked, this, &TBitmapForm::ExtraireBtnClick);
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TBitmapForm::PlotvexaBtnClick);
    connect(ExiBtn, &QPushButton::clicked, this, &QWidget::close);
    // valueChanged and currentIndexChanged also fire on changes made by code, so from here on
    // giving these two boxes a new value runs their handlers.
    connect(SerieSE, &QSpinBox::valueChanged, this, &TBitmapForm::SerieSEChange);
    connect(CouleurPointsCB, &QComboBox::currentIndexChanged, this, &TBitmapForm::CouleurPointsCBChange);
    connect(ZoomAvantBtn, &QPushButton::clicked, this, &TBitmapForm::ZoomAvantBtnClick);
    connect(ZoomArriereBtn, &QPushButton::clicked, this, &TBitmapForm::ZoomArriereBtnClick);
    connect(ContrasteCB, &QCheckBox::toggled, this, &TBitmapForm::ContrasteCBClick);
    connect(ScrollBarGamma, &QScrollBar::valueChanged, this, &TBitmapForm::ScrollBarGammaChanging);
    // The click stops nothing by itself: it raises a flag for the code that runs the scan to read.
    connect(AnnuleScanBtn, &QPushButton::clicked, this, [this] { AnnuleScan = true; });
    // Tab from the picture reaches "Image", "Echelle", "Mesurer"; back from it "Quitter", the colour
    // box, "Plotvexa": the view controls come between the measuring buttons and the transfer.
    QWidget* ordre[] = {FileBtn, EchelleBtn, MesureBtn, StopBtn, RazBtn, UndoBtn, SupprBtn, ExtraireBtn, ToleranceSE, PasSE, MarquesCB,
        ZoomArriereBtn, ZoomAvantBtn,
        ContrasteCB, ScrollBarGamma, AnnuleScanBtn, PlotvexaBtn, CouleurPointsCB, SerieSE, ExiBtn, ImagePaintBox};
    // Each call places one widget right after the one before, so the chain has to be made from
    // front to back. The 21 widgets take 20 calls; the picture, last in the list, leads round to
    // FileBtn.
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) {
        setTabOrder(ordre[i], ordre[i + 1]);
    }
    // The second function picks out the widgets that need the keys themselves: text boxes, spin
    // boxes with their inner edit, and sliders, which include ScrollBarGamma. A widget without a
    // parent does no harm, as qobject_cast gives null for null.
    new ApercuTouches(this, [this](QKeyEvent* k) { return EditBidonKeyDown(k); },
        [](QWidget* w) {
            // A spin box takes the focus itself (its edit's proxy): its arrows step it.
            return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSpinBox*>(w->parent())
                || qobject_cast<QAbstractSlider*>(w);
        });
    OccupeEcran();
    // Comes last, once the widgets exist: many texts above are plain French literals that were not
    // translated when set.
    Traduit();
}

} // namespace movanu::gui
