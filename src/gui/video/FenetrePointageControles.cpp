// The FenetrePointage window's controls, laid out once and wired to its handlers; the rules they forward to
// live in the window's controller.
#include "video/FenetrePointage.h"
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include "common/ApercuTouches.h"
#include "common/BarreEtat.h"
#include "common/BoiteCouleurs.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/Exportation.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "platform/desktop/Bureau.h"
#include "shell/Repertoires.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"
#include "video/BlocVivant.h"
#include "video/BoiteGrossissement.h"
#include "video/PanneauVideo.h"
#include "video/TAideCodecDlg.h"
#include "video/TChronoForm.h"
#include "video/Chronophotographie.h"
#include "video/TableauPointage.h"
#include "video/Vignette.h"

namespace movanu::gui {

// The arrow picture of an axis direction, for the scale button.
QIcon FenetrePointage::iconeAxe(DirectionAxe a)
{
    // The image is drawn on a transparent square; a new QPixmap has undefined pixels until it is
    // filled.
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 2));
    const bool droite = a == DirectionAxe::HautDroite || a == DirectionAxe::BasDroite;
    const bool haut = a == DirectionAxe::HautDroite || a == DirectionAxe::HautGauche;
    // The origin sits in the corner opposite to the axis directions. Screen y grows downwards, so
    // an upward axis starts near the bottom: HautDroite gives o = (4,20), x = (22,20) and y =
    // (4,2), while BasGauche gives o = (20,4), x = (2,4) and y = (20,22).
    const QPoint o(droite ? 4 : 20, haut ? 20 : 4);
    const QPoint x(droite ? 22 : 2, o.y());
    const QPoint y(o.x(), haut ? 2 : 22);
    g.drawLine(o, x);
    g.drawLine(o, y);
    // Two short strokes from each tip back towards the origin make the arrowheads: with HautDroite
    // the x tip (22,20) is joined to (17,17) and (17,23), the y tip (4,2) to (1,7) and (7,7).
    g.drawLine(x, x + QPoint(droite ? -5 : 5, -3));
    g.drawLine(x, x + QPoint(droite ? -5 : 5, 3));
    g.drawLine(y, y + QPoint(-3, haut ? 5 : -5));
    g.drawLine(y, y + QPoint(3, haut ? 5 : -5));
    return QIcon(p);
}

// Meant to run once per window: the members are overwritten without freeing what they held, and
// ZoomItems is appended to. The spin boxes get their ranges before their signals are connected, so
// these first values do not reach the handlers. The row layouts are filled but get no parent here;
// their widgets take their place once a widget's layout adopts the rows.
void FenetrePointage::creeControles()
{
    Centre = new QWidget(this);
    auto* centre = Centre;
    // b refers to the member itself, so the new button is stored there as well as added to the row
    // dans. centre is its parent and deletes it.
    auto bouton = [&](QPushButton*& b, const QString& texte, const QString& hint, QHBoxLayout* dans) {
        b = new QPushButton(texte, centre);
        if (!hint.isEmpty()) {
            PoseHint(b, hint);
        }
        dans->addWidget(b);
    };
    RangeeBoutons = new QHBoxLayout;
    bouton(OpenBtn, "Ouvrir", "|Ouverture d'un fichier image", RangeeBoutons);
    bouton(VidcapBtn, "&Vidcap", "", RangeeBoutons);
    VidcapBtn->hide();
    PlotvexaBtn = new QToolButton(centre);
    PlotvexaBtn->setText(TexteTraduit("&Plotvexa"));
    PoseHint(PlotvexaBtn, "|Envoi des données vers Plotvexa");
    RangeeBoutons->addWidget(PlotvexaBtn);
    RangeeBoutons->addStretch(1);
    bouton(HelpBtn, "&Aide", "|en cas de problème de lecture des fichiers AVI", RangeeBoutons);
    bouton(ExitBtn, "&Quitter", "", RangeeBoutons);

    RangeeReperes = new QHBoxLayout;
    OrigineBtn = new QToolButton(centre);
    OrigineBtn->setText(TexteTraduit("&Origine"));
    OrigineBtn->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menuOrigine = new QMenu(OrigineBtn);
    auto* groupeOrigine = new QActionGroup(menuOrigine);
    OrigineItem = menuOrigine->addAction("Origine unique");
    OrigineMobileItem = menuOrigine->addAction("Origine mobile");
    for (QAction* a : {OrigineItem, OrigineMobileItem}) {
        a->setCheckable(true);
        groupeOrigine->addAction(a);
    }
    // setChecked emits toggled, not triggered, so starting on the single origin does not call
    // ChangeOrigineMobile.
    OrigineItem->setChecked(true);
    OrigineBtn->setMenu(menuOrigine);
    RangeeReperes->addWidget(OrigineBtn);
    EchelleBtn = new QToolButton(centre);
    EchelleBtn->setText(TexteTraduit("&Echelle"));
    EchelleBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EchelleBtn->setPopupMode(QToolButton::MenuButtonPopup);
    PoseHint(EchelleBtn, "|Indique les bornes de l'échelle à l'aide de la souris");
    auto* menuEchelle = new QMenu(EchelleBtn);
    auto* groupeAxe = new QActionGroup(menuEchelle);
    const std::pair<DirectionAxe, const char*> axes[] = {{DirectionAxe::HautDroite, "Axe vers le haut et la droite"},
        {DirectionAxe::BasDroite, "Axe vers le bas et la droite"}, {DirectionAxe::HautGauche, "Axe vers le haut et la gauche"},
        {DirectionAxe::BasGauche, "Axe vers le bas et la gauche"}};
    // AxeItems keeps the order of axes: index 0 is HautDroite and index 3 BasGauche. Code that
    // finds a direction by its index depends on this order.
    for (std::size_t i = 0; i < 4; ++i) {
        QAction* a = menuEchelle->addAction(iconeAxe(axes[i].first), axes[i].second);
        a->setCheckable(true);
        groupeAxe->addAction(a);
        AxeItems[i] = a;
        connect(a, &QAction::triggered, this, [this, d = axes[i].first] {
            choisitAxe(d);
            MetAJourBoutons();
            PosteRafraichir();
        });
    }
    EchelleBtn->setMenu(menuEchelle);
    RangeeReperes->addWidget(EchelleBtn);
    RangeeReperes->addWidget(new QLabel("  Echelle(m)  ", centre));
    EchelleEdit = new QLineEdit("1", centre);
    EchelleEdit->setMaximumWidth(80);
    // The pattern limits the characters, not the form: "1,5 m" is accepted and "20 cm" is not, but
    // an empty field and "1..m" pass too. editingFinished can therefore bring EchelleEditExit a
    // text that is not a number.
    EchelleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.ms µ]*"), EchelleEdit));
    PoseHint(EchelleEdit, "Echelle|Longueur en mètre de l'échelle");
    RangeeReperes->addWidget(EchelleEdit);
    bouton(MesureBtn, "&Mesures", "|Commencer les mesures", RangeeReperes);
    MesureBtn->setCheckable(true);
    bouton(UndoBtn, "Défaire", "|Annuler le dernier point", RangeeReperes);
    bouton(OrigineTempsBtn, "Origine", "Origine des temps|Cliquer sur le point enregistré qui sera l'origine des temps",
        RangeeReperes);
    // The pressed state is the mode itself: the cellClicked handler below takes a row as the time
    // origin while this button is down, then releases it.
    OrigineTempsBtn->setCheckable(true);
    bouton(ChronoPhotoBtn, "&Chrono", "|Réaliser une chronophotographie", RangeeReperes);
    ChronoPhotoBtn->setCheckable(true);
    // The tool bar takes two rows: in one it would not fit a 1366-pixel screen.
    RangeeOptions = new QHBoxLayout;
    // The row being filled. spin captures this pointer by reference, so it adds to whichever row
    // the pointer names at the time of the call.
    QHBoxLayout* rangee = RangeeReperes;
    // Builds a spin box with optional text on either side. An empty text creates no label, and
    // avant or apres may be null when the caller does not keep the label. A new QSpinBox holds 0,
    // which setRange moves up to mini when mini is 1.
    auto spin = [&](QSpinBox*& s, int mini, int maxi, QLabel** avant, const QString& texteAvant, QLabel** apres,
                    const QString& texteApres, const QString& hint) {
        if (!texteAvant.isEmpty()) {
            auto* l = new QLabel(texteAvant, centre);
            rangee->addWidget(l);
            if (avant) {
                *avant = l;
            }
        }
        s = new QSpinBox(centre);
        s->setRange(mini, maxi);
        if (!hint.isEmpty()) {
            PoseHint(s, hint);
        }
        rangee->addWidget(s);
        if (!texteApres.isEmpty()) {
            auto* l = new QLabel(texteApres, centre);
            rangee->addWidget(l);
            if (apres) {
                *apres = l;
            }
        }
    };
    spin(NbreSE, 1, 5, nullptr, "", &NbreLabel, "  points/image   ", "|nombre de points à enregistrer par image");
    spin(IncertitudeSE, 1, 8, nullptr, "", &PixelsLabel, " pixels", "Incertitude|Incertitude en pixels (0 si pas d'incertitude)");
    RangeeReperes->addStretch(1);
    rangee = RangeeOptions;
    rangee->addWidget(new QLabel("   Zoom x  ", centre));
    ZoomSE = new BoiteGrossissement(centre);
    rangee->addWidget(ZoomSE);
    // Magnifications below 1, for films larger than the screen; keys Ctrl+- and Ctrl++ step through
    // all of them, Ctrl+0 fits the film to the window.
    ZoomBtn = new QToolButton(centre);
    ZoomBtn->setText(TexteTraduit("Zoom"));
    ZoomBtn->setPopupMode(QToolButton::InstantPopup);
    PoseHint(ZoomBtn, "|Agrandir ou réduire l'image");
    auto* menuZoom = new QMenu(ZoomBtn);
    auto* groupeZoom = new QActionGroup(menuZoom);
    // ZoomItems follows the order of Gamme, index for index. A reduction above 1 is shown as a
    // fraction, such as 1/2; otherwise the zoom is shown, such as x3. g is copied into the
    // handler, since the loop variable does not outlive its turn.
    for (const Grossissement& g : Grossissement::Gamme()) {
        QAction* a = menuZoom->addAction(g.reduction > 1 ? QString("1/%1").arg(g.reduction) : QString("x%1").arg(g.zoom));
        a->setCheckable(true);
        groupeZoom->addAction(a);
        ZoomItems << a;
        connect(a, &QAction::triggered, this, [this, g] { ChoisitGrossissement(g); });
    }
    menuZoom->addSeparator();
    AjusteItem = menuZoom->addAction("Ajuster à la fenêtre");
    AjusteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // The shortcut can be pressed with no film open, when there is no picture to fit, hence the
    // test.
    connect(AjusteItem, &QAction::triggered, this, [this] {
        if (modele->VideoOuverte) {
            AjusteALaFenetre();
        }
    });
    ZoomBtn->setMenu(menuZoom);
    // Ctrl+= steps up like Ctrl++, because on many keyboards + is typed with Shift on the = key.
    // The actions are added to the window itself, not to a menu, which makes their shortcuts
    // active there.
    for (const auto& [touches, pas] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
             std::pair{QKeySequence(Qt::CTRL | Qt::Key_Equal), 1}}) {
        auto* raccourci = new QAction(this);
        raccourci->setShortcut(touches);
        addAction(raccourci);
        connect(raccourci, &QAction::triggered, this, [this, pas = pas] {
            if (modele->VideoOuverte) {
                ChoisitGrossissement(Vue.Voisin(pas));
            }
        });
    }
    RangeeOptions->addWidget(ZoomBtn);
    CouleurPointsCB = new QComboBox(centre);
    RemplitCouleurs(CouleurPointsCB);
    PoseHint(CouleurPointsCB, "|Couleur du prochain point à acquérir");
    CouleurAxeCB = new QComboBox(centre);
    RemplitCouleurs(CouleurAxeCB);
    PoseHint(CouleurAxeCB, "|Couleur des axes et de l'échelle");
    TraceEchCB = new QCheckBox("Axes", centre);
    PoseHint(TraceEchCB, "|Tracé des axes et de l'échelle");
    TracePointsCB = new QCheckBox("Points", centre);
    PoseHint(TracePointsCB, "|Tracé des points");
    MesureAutoCB = new QCheckBox("Mesures automatiques", centre);
    PoseHint(MesureAutoCB, "|Suivi automatique d'une cible de couleur");
    RangeeOptions->addWidget(CouleurPointsCB);
    RangeeOptions->addWidget(CouleurAxeCB);
    RangeeOptions->addWidget(TraceEchCB);
    RangeeOptions->addWidget(TracePointsCB);
    RangeeOptions->addWidget(MesureAutoCB);
    SousPixelCB = new QCheckBox("Sous-pixel", centre);
    PoseHint(SousPixelCB, "|Suivi automatique au centième de pixel (colonne sigma : incertitude en pixels)");
    RangeeOptions->addWidget(SousPixelCB);
    PaintBox = new Vignette(this);
    // Its place is kept while it is hidden: the picture below must not move when "Mesures" shows it.
    QSizePolicy place = PaintBox->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    PaintBox->setSizePolicy(place);
    RangeeOptions->addWidget(PaintBox);
    RangeeOptions->addStretch(1);

    PrecedentBtn = new QPushButton("<", centre);
    PoseHint(PrecedentBtn, "Recul d'une image");
    SuivantBtn = new QPushButton(">", centre);
    PoseHint(SuivantBtn, "Avance d'une image");

    Defilement = new QScrollArea(centre);
    // The panel is given the window because it keeps that pointer to read the model and forward
    // the mouse. setWidget then makes the scroll area its owner, without changing the stored
    // pointer.
    Image = new PanneauVideo(this);
    Defilement->setWidget(Image);
    Grid = new QTableWidget(1, 3, centre);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wide enough for a time such as 0.0333333, three columns in view.
    Grid->horizontalHeader()->setDefaultSectionSize(76);
    // This comes to 252 pixels. The 76 must match the section size set above, or the three columns
    // no longer fit in view.
    Grid->setMinimumWidth(3 * 76 + 24);
    Grid->verticalHeader()->hide();
    // Row 0 is the table's fixed header row (as the files and transfers have it): shown once.
    Grid->horizontalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChampsTexte = {EchelleEdit};
    EditBidon = new QLineEdit(centre);
    EditBidon->setFixedSize(0, 0);

    // Cursor menu of the picture.
    Image->setContextMenuPolicy(Qt::ActionsContextMenu);
    // ActionsContextMenu builds the menu from the actions added to Image, in the order they are
    // added, so no QMenu is needed. The group keeps one cursor checked at a time.
    CurseurGroupe = new QActionGroup(Image);
    const std::pair<int, const char*> curseurs[]
        = {{0, "Curseur croix"}, {6, "Curseur cible noire"}, {7, "Curseur cible blanche"}, {8, "Curseur cible"}};
    for (const auto& [tag, nom] : curseurs) {
        QAction* a = new QAction(nom, Image);
        a->setCheckable(true);
        a->setData(tag);
        CurseurGroupe->addAction(a);
        Image->addAction(a);
        // Tag 0 is a menu value and not the cursor used: it becomes crCross, while 6, 7 and 8 stay
        // as they are. The settings keep the converted value, so finding the menu item for a saved
        // Cible needs crCross turned back into 0.
        connect(a, &QAction::triggered, this, [this, t = tag] {
            CibleCourante = t == 0 ? crCross : t; // CurseurClick
            reglages.Cible = CibleCourante;
            PosteRafraichir();
        });
    }

    connect(OpenBtn, &QPushButton::clicked, this, &FenetrePointage::OpenFileBtnClick);
    connect(VidcapBtn, &QPushButton::clicked, this, &FenetrePointage::VidcapBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &FenetrePointage::HelpBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(PlotvexaBtn, &QToolButton::clicked, this, &FenetrePointage::PlotvexaBtnClick);
    connect(OrigineBtn, &QToolButton::clicked, this, &FenetrePointage::OrigineBtnClick);
    for (QAction* a : {OrigineItem, OrigineMobileItem}) {
        // mobile is worked out when the connection is made: false for OrigineItem, true for
        // OrigineMobileItem. The model changes first, then NbreSE copies its number of points. If
        // that number differs from the one shown, setValue emits valueChanged and ChangeMobiles
        // runs as well.
        connect(a, &QAction::triggered, this, [this, mobile = a == OrigineMobileItem] {
            modele->ChangeOrigineMobile(mobile, PlotvexaBtn->isEnabled());
            NbreSE->setValue(modele->NbrePoints);
            MetAJourBoutons();
            PosteRafraichir();
        });
    }
    connect(EchelleBtn, &QToolButton::clicked, this, &FenetrePointage::EchelleBtnClick);
    connect(EchelleEdit, &QLineEdit::editingFinished, this, &FenetrePointage::EchelleEditExit);
    connect(MesureBtn, &QPushButton::clicked, this, &FenetrePointage::MesureBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &FenetrePointage::UndoBtnClick);
    connect(OrigineTempsBtn, &QPushButton::clicked, this, &FenetrePointage::OrigineTempsBtnClick);
    connect(ChronoPhotoBtn, &QPushButton::clicked, this, &FenetrePointage::ChronoPhotoBtnClick);
    connect(NbreSE, &QSpinBox::valueChanged, this, [this](int v) { realise(pointage->ChangeMobiles(v)); });
    connect(IncertitudeSE, &QSpinBox::valueChanged, this, [this](int v) {
        modele->Incertitude = v;
        reglages.PixelIncert = v;
    });
    // valueChanged also comes when code sets the box. Comparing with Vue first stops that echo, so
    // ChoisitGrossissement is not entered again for the magnification already in force.
    connect(ZoomSE, &QSpinBox::valueChanged, this, [this] {
        if (Vue != ZoomSE->grossissement()) {
            ChoisitGrossissement(ZoomSE->grossissement());
        }
    });
    // activated comes from a user's choice, not from setCurrentIndex, so showing another point's
    // colour in the box does not overwrite a setting. The index is clamped to 0..5: a PointCourant
    // of 7 would write entry 5.
    connect(CouleurPointsCB, &QComboBox::activated, this, [this] {
        reglages.Couleur[static_cast<std::size_t>(std::clamp(modele->PointCourant, 0, 5))]
            = CouleurPointsCB->currentData().toInt();
        Redessine();
    });
    connect(CouleurAxeCB, &QComboBox::activated, this, [this] {
        reglages.CouleurEchelle = CouleurAxeCB->currentData().toInt();
        Redessine();
    });
    connect(TraceEchCB, &QCheckBox::clicked, this, &FenetrePointage::Redessine);
    connect(TracePointsCB, &QCheckBox::clicked, this, &FenetrePointage::Redessine);
    connect(PrecedentBtn, &QPushButton::clicked, this, &FenetrePointage::PrecedentBtnClick);
    connect(SuivantBtn, &QPushButton::clicked, this, &FenetrePointage::SuivantBtnClick);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int ligne, int) {
        // GridSelectCell: picking a table row while the time-origin button is down.
        if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked() && ligne >= 1) {
            // Row 0 holds the headings, so records start at row 1. The model takes the new origin
            // before the table is refilled. setChecked(false) does not emit clicked, so
            // OrigineTempsBtnClick is not run by this release.
            modele->OrigineTempsParLigne(ligne);
            OrigineTempsBtn->setChecked(false);
            Status->setPanneau(2, "");
            remplitTable();
        }
    });
}

} // namespace movanu::gui
