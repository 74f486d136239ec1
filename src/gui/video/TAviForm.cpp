#include "video/TAviForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/BarreEtat.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "platform/desktop/Bureau.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LecteurVideo.h"
#include "shell/Repertoires.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"
#include "common/ApercuTouches.h"
#include "common/BoiteCouleurs.h"
#include "common/Traducteur.h"
#include "shell/Dictionnaire.h"
#include "video/TAideCodecDlg.h"
#include "video/BlocVivant.h"
#include "video/TableauPointage.h"

namespace movanu::gui {

namespace {

const QEvent::Type kEvenementRafraichir = static_cast<QEvent::Type>(QEvent::User + 16);

char sep()
{
    return plateforme::SeparateurDecimal();
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The arrow picture of an axis direction, for the scale button.
QIcon iconeAxe(DirectionAxe a)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 2));
    const bool droite = a == DirectionAxe::HautDroite || a == DirectionAxe::BasDroite;
    const bool haut = a == DirectionAxe::HautDroite || a == DirectionAxe::HautGauche;
    const QPoint o(droite ? 4 : 20, haut ? 20 : 4);
    const QPoint x(droite ? 22 : 2, o.y());
    const QPoint y(o.x(), haut ? 2 : 22);
    g.drawLine(o, x);
    g.drawLine(o, y);
    g.drawLine(x, x + QPoint(droite ? -5 : 5, -3));
    g.drawLine(x, x + QPoint(droite ? -5 : 5, 3));
    g.drawLine(y, y + QPoint(-3, haut ? 5 : -5));
    g.drawLine(y, y + QPoint(3, haut ? 5 : -5));
    return QIcon(p);
}

} // namespace

TAviForm::TAviForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
    , modele(std::make_unique<ModeleVideo>())
    , pointage(std::make_unique<ControleurPointage>(*modele))
{
    setObjectName("TAviForm");
    setWindowTitle("Lecture de fichier video pour Plotvexa");
    MediaPlayer = new plateforme::LecteurVideo(std::make_unique<plateforme::DecodeurFfms>(), this);
    ChoixFichier = [this](bool enregistrer, const QString& filtre) {
        if (enregistrer) {
            return QFileDialog::getSaveFileName(this, "Enregistrer le tableau", RepertoireAvi, filtre);
        }
        // The open dialog comes back on the kind of file chosen last ("FilterIndex", from 1).
        const QStringList filtres = filtre.split(";;");
        QString choisi = filtres.value(std::clamp(reglages.FilterIndex, 1, static_cast<int>(filtres.size())) - 1);
        const QString nom = QFileDialog::getOpenFileName(this, "Ouvrir une vidéo", RepertoireAvi, filtre, &choisi);
        if (!nom.isEmpty() && filtres.contains(choisi)) {
            reglages.FilterIndex = static_cast<int>(filtres.indexOf(choisi)) + 1;
        }
        return nom;
    };
    DemandeLongueur = [this](const QString& initial) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, "Echelle", "Longueur en mètre ?", QLineEdit::Normal, initial, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    AfficheMessage = [this](const QString& m) { QMessageBox::warning(this, "Movanu", m); };
    Confirme = [this](const QString& m) { return QMessageBox::question(this, "Movanu", m) == QMessageBox::Yes; };
    {
        const FichierIni ini(NomFichierIni);
        reglages = LitReglagesVideo(ini);
    }
    creeControles();
    // Settings applied before the controls are first updated.
    CibleCourante = reglages.Cible;
    for (QAction* a : CurseurGroupe->actions()) {
        const int tag = a->data().toInt();
        a->setChecked(tag == (reglages.Cible == 6 || reglages.Cible == 7 || reglages.Cible == 8 ? reglages.Cible : 0));
    }
    TraceEchCB->setChecked(reglages.TraceEchelle);
    TracePointsCB->setChecked(reglages.TracePoints);
    ChoisitCouleur(CouleurAxeCB, reglages.CouleurEchelle);
    ChoisitCouleur(CouleurPointsCB, reglages.Couleur[1]);
    IncertitudeSE->setValue(reglages.PixelIncert);
    choisitAxe(reglages.Axe);
    choisitEnvoi(reglages.envoi);
    // Key preview: every key of this window goes to EditBidonKeyDown first, except while a
    // length or a duration is being typed.
    new ApercuTouches(
        this, [this](QKeyEvent* k) { return EditBidonKeyDown(k->key(), k->modifiers()); },
        [this](QWidget* w) {
            return w == EchelleEdit || w == DureeEdit || qobject_cast<QAbstractSpinBox*>(w) || !w->parent()
                || qobject_cast<QAbstractSpinBox*>(w->parent());
        });
    remplitTable(); // the header row, t(s) x(m) y(m), before any file
    MetAJourBoutons();
    resize(1100, 700);
    Traduit();
}

TAviForm::~TAviForm()
{
    DebrancheEnfants(); // the scale box may still be typed in when the program ends
}

OptionsSuperposition TAviForm::optionsSuperposition() const
{
    OptionsSuperposition o;
    o.traceAxes = TraceEchCB->isChecked();
    o.tracePoints = TracePointsCB->isChecked();
    o.couleurAxes = CouleurWindows(CouleurAxeCB->currentData().toInt());
    for (std::size_t k = 0; k < 6; ++k) {
        o.couleurs[k] = CouleurWindows(reglages.Couleur[k]);
    }
    return o;
}

void TAviForm::creeControles()
{
    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* barre1 = new QHBoxLayout;
    auto bouton = [&](QPushButton*& b, const QString& texte, const QString& hint, QHBoxLayout* dans) {
        b = new QPushButton(texte, centre);
        if (!hint.isEmpty()) {
            PoseHint(b, hint);
        }
        dans->addWidget(b);
    };
    bouton(OpenBtn, "Ouvrir", "|Ouverture d'un fichier image", barre1);
    bouton(VidcapBtn, "&Vidcap", "", barre1);
    VidcapBtn->hide();
    bouton(RefreshBtn, "&Rafraichir", "|Rafraichir l'image", barre1);
    PlotvexaBtn = new QToolButton(centre);
    PlotvexaBtn->setText("&Plotvexa");
    PlotvexaBtn->setPopupMode(QToolButton::MenuButtonPopup);
    PoseHint(PlotvexaBtn, "|Envoi des données vers Plotvexa");
    auto* envoi = new QMenu(PlotvexaBtn);
    auto* groupeEnvoi = new QActionGroup(envoi);
    PlotvexaM = envoi->addAction("vers Plotvexa");
    ClipM = envoi->addAction("vers presse papiers");
    FileM = envoi->addAction("vers fichier");
    for (QAction* a : {PlotvexaM, ClipM, FileM}) {
        a->setCheckable(true);
        groupeEnvoi->addAction(a);
    }
    PlotvexaBtn->setMenu(envoi);
    barre1->addWidget(PlotvexaBtn);
    bouton(RazBtn, "RàZ", "|Effacer les mesures", barre1);
    barre1->addStretch(1);
    bouton(HelpBtn, "&Aide", "|en cas de problème de lecture des fichiers AVI", barre1);
    bouton(ExitBtn, "&Quitter", "", barre1);
    l->addLayout(barre1);

    auto* barre2 = new QHBoxLayout;
    OrigineBtn = new QToolButton(centre);
    OrigineBtn->setText("&Origine");
    OrigineBtn->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menuOrigine = new QMenu(OrigineBtn);
    auto* groupeOrigine = new QActionGroup(menuOrigine);
    OrigineItem = menuOrigine->addAction("Origine unique");
    OrigineMobileItem = menuOrigine->addAction("Origine mobile");
    for (QAction* a : {OrigineItem, OrigineMobileItem}) {
        a->setCheckable(true);
        groupeOrigine->addAction(a);
    }
    OrigineItem->setChecked(true);
    OrigineBtn->setMenu(menuOrigine);
    barre2->addWidget(OrigineBtn);
    EchelleBtn = new QToolButton(centre);
    EchelleBtn->setText("&Echelle");
    EchelleBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EchelleBtn->setPopupMode(QToolButton::MenuButtonPopup);
    PoseHint(EchelleBtn, "|Indique les bornes de l'échelle à l'aide de la souris");
    auto* menuEchelle = new QMenu(EchelleBtn);
    auto* groupeAxe = new QActionGroup(menuEchelle);
    const std::pair<DirectionAxe, const char*> axes[] = {{DirectionAxe::HautDroite, "Axe vers le haut et la droite"},
        {DirectionAxe::BasDroite, "Axe vers le bas et la droite"}, {DirectionAxe::HautGauche, "Axe vers le haut et la gauche"},
        {DirectionAxe::BasGauche, "Axe vers le bas et la gauche"}};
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
    barre2->addWidget(EchelleBtn);
    barre2->addWidget(new QLabel("  Echelle(m)  ", centre));
    EchelleEdit = new QLineEdit("1", centre);
    EchelleEdit->setMaximumWidth(80);
    EchelleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.ms µ]*"), EchelleEdit));
    PoseHint(EchelleEdit, "Echelle|Longueur en mètre de l'échelle");
    barre2->addWidget(EchelleEdit);
    bouton(MesureBtn, "&Mesures", "|Commencer les mesures", barre2);
    MesureBtn->setCheckable(true);
    bouton(UndoBtn, "Défaire", "|Annuler le dernier point", barre2);
    bouton(OrigineTempsBtn, "Origine", "Origine des temps|Cliquer sur le point enregistré qui sera l'origine des temps", barre2);
    OrigineTempsBtn->setCheckable(true);
    // The second tool bar takes two rows: in one it would not fit a 1366-pixel screen.
    auto* barre3 = new QHBoxLayout;
    QHBoxLayout* rangee = barre2;
    auto spin = [&](QSpinBox*& s, int mini, int maxi, const QString& avant, const QString& apres, const QString& hint) {
        if (!avant.isEmpty()) {
            rangee->addWidget(new QLabel(avant, centre));
        }
        s = new QSpinBox(centre);
        s->setRange(mini, maxi);
        if (!hint.isEmpty()) {
            PoseHint(s, hint);
        }
        rangee->addWidget(s);
        if (!apres.isEmpty()) {
            rangee->addWidget(new QLabel(apres, centre));
        }
    };
    spin(NbreSE, 1, 5, "", "  points/image   ", "|nombre de points à enregistrer par image");
    spin(IncertitudeSE, 1, 8, "", " pixels", "Incertitude|Incertitude en pixels (0 si pas d'incertitude)");
    barre2->addStretch(1);
    rangee = barre3;
    spin(ZoomSE, 1, 5, "   Zoom x  ", "", "");
    spin(NbreImagesSE, 1, 100, "", "", "|Nombre d'images par seconde");
    NbreImagesSE->setValue(25);
    NbreImagesLabel = new QLabel("  images/s  ", centre);
    barre3->addWidget(NbreImagesLabel);
    DureeLabel = new QLabel(" –t= ", centre);
    DureeEdit = new QLineEdit(centre);
    DureeEdit->setMaximumWidth(80);
    DureeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.ms µ]*"), DureeEdit));
    barre3->addWidget(DureeLabel);
    barre3->addWidget(DureeEdit);
    DureeLabel->hide();
    DureeEdit->hide();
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
    MesureAutoCB->setEnabled(false); // automatic tracking comes with the chronophotography tool
    barre3->addWidget(CouleurPointsCB);
    barre3->addWidget(CouleurAxeCB);
    barre3->addWidget(TraceEchCB);
    barre3->addWidget(TracePointsCB);
    barre3->addWidget(MesureAutoCB);
    PaintBox = new Vignette(this);
    barre3->addWidget(PaintBox);
    barre3->addStretch(1);
    l->addLayout(barre2);
    l->addLayout(barre3);

    auto* lecture = new QHBoxLayout;
    bouton(DebutBtn, "|<", "Début", lecture);
    bouton(PrecedentBtn, "<", "Recul d'une image", lecture);
    bouton(PlayBtn, "Lecture", "", lecture);
    bouton(PauseBtn, "Pause", "", lecture);
    bouton(StopBtn, "Stop", "", lecture);
    bouton(SuivantBtn, ">", "Avance d'une image", lecture);
    bouton(FinBtn, ">|", "Fin", lecture);
    TempsLabel = new QLabel(centre);
    ProgressBar = new QProgressBar(centre);
    ProgressBar->setTextVisible(false);
    CodecLabel = new QLabel(centre);
    PoseHint(CodecLabel, "Codec");
    lecture->addWidget(TempsLabel);
    lecture->addWidget(ProgressBar, 1);
    lecture->addWidget(CodecLabel);
    l->addLayout(lecture);

    auto* separation = new QSplitter(Qt::Horizontal, centre);
    auto* gauche = new QWidget(separation);
    auto* lg = new QVBoxLayout(gauche);
    lg->setContentsMargins(0, 0, 0, 0);
    auto* defilement = new QScrollArea(gauche);
    Image = new PanneauVideo(this);
    defilement->setWidget(Image);
    lg->addWidget(defilement, 1);
    TrackBar = new QSlider(Qt::Horizontal, gauche);
    TrackBar->setSingleStep(40);
    TrackBar->setPageStep(500);
    TrackBar->setTickPosition(QSlider::TicksAbove);
    TrackBar->setTickInterval(500);
    lg->addWidget(TrackBar);
    Pages = new QStackedWidget(separation);
    Grid = new QTableWidget(1, 3, Pages);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setDefaultSectionSize(60);
    Grid->verticalHeader()->hide();
    // Row 0 is the table's fixed header row (as the files and transfers have it): shown once.
    Grid->horizontalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PoseHint(separation, "|Déplacer pour changer la taille du tableau");
    DessinPB = new MiniatureVideo(this);
    Pages->addWidget(Grid);
    Pages->addWidget(DessinPB);
    separation->addWidget(gauche);
    separation->addWidget(Pages);
    separation->setStretchFactor(0, 3);
    separation->setStretchFactor(1, 1);
    l->addWidget(separation, 1);
    EditBidon = new QLineEdit(centre);
    EditBidon->setFixedSize(0, 0);
    l->addWidget(EditBidon);
    setCentralWidget(centre);
    Status = new BarreEtat({80, 80, 400}, this);
    Status->setObjectName("Status");
    setStatusBar(Status);

    // Cursor menu of the picture.
    Image->setContextMenuPolicy(Qt::ActionsContextMenu);
    CurseurGroupe = new QActionGroup(Image);
    const std::pair<int, const char*> curseurs[]
        = {{0, "Curseur croix"}, {6, "Curseur cible noire"}, {7, "Curseur cible blanche"}, {8, "Curseur cible"}};
    for (const auto& [tag, nom] : curseurs) {
        QAction* a = new QAction(nom, Image);
        a->setCheckable(true);
        a->setData(tag);
        CurseurGroupe->addAction(a);
        Image->addAction(a);
        connect(a, &QAction::triggered, this, [this, t = tag] {
            CibleCourante = t == 0 ? crCross : t; // CurseurClick
            reglages.Cible = CibleCourante;
            PosteRafraichir();
        });
    }

    connect(OpenBtn, &QPushButton::clicked, this, &TAviForm::OpenFileBtnClick);
    connect(VidcapBtn, &QPushButton::clicked, this, &TAviForm::VidcapBtnClick);
    connect(RefreshBtn, &QPushButton::clicked, this, &TAviForm::PosteRafraichir);
    connect(HelpBtn, &QPushButton::clicked, this, &TAviForm::HelpBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(PlotvexaBtn, &QToolButton::clicked, this, &TAviForm::PlotvexaBtnClick);
    connect(PlotvexaM, &QAction::triggered, this, [this] {
        choisitEnvoi(Envoi::Plotvexa);
        PlotvexaBtnClick();
    });
    connect(ClipM, &QAction::triggered, this, [this] {
        choisitEnvoi(Envoi::PressePapiers);
        PlotvexaBtnClick();
    });
    connect(FileM, &QAction::triggered, this, [this] {
        choisitEnvoi(Envoi::Fichier);
        PlotvexaBtnClick();
    });
    connect(RazBtn, &QPushButton::clicked, this, &TAviForm::RazBtnClick);
    connect(OrigineBtn, &QToolButton::clicked, this, &TAviForm::OrigineBtnClick);
    connect(OrigineItem, &QAction::triggered, this, [this] {
        modele->ChangeOrigineMobile(false, PlotvexaBtn->isEnabled());
        NbreSE->setValue(modele->NbrePoints);
        MetAJourBoutons();
        PosteRafraichir();
    });
    connect(OrigineMobileItem, &QAction::triggered, this, [this] {
        modele->ChangeOrigineMobile(true, PlotvexaBtn->isEnabled());
        NbreSE->setValue(modele->NbrePoints);
        MetAJourBoutons();
        PosteRafraichir();
    });
    connect(EchelleBtn, &QToolButton::clicked, this, &TAviForm::EchelleBtnClick);
    connect(EchelleEdit, &QLineEdit::editingFinished, this, &TAviForm::EchelleEditExit);
    connect(DureeEdit, &QLineEdit::editingFinished, this, &TAviForm::DureeEditExit);
    connect(MesureBtn, &QPushButton::clicked, this, &TAviForm::MesureBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TAviForm::UndoBtnClick);
    connect(OrigineTempsBtn, &QPushButton::clicked, this, &TAviForm::OrigineTempsBtnClick);
    connect(NbreSE, &QSpinBox::valueChanged, this, [this](int v) {
        modele->NbrePoints = v;
        modele->PointCourant = modele->OrigineMobile ? 0 : 1;
        remplitTable();
    });
    connect(IncertitudeSE, &QSpinBox::valueChanged, this, [this](int v) {
        modele->Incertitude = v;
        reglages.PixelIncert = v;
    });
    connect(ZoomSE, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != Zoom) {
            ChoisitZoom(v);
        }
    });
    connect(NbreImagesSE, &QSpinBox::valueChanged, this, &TAviForm::NbreImagesSEChange);
    connect(CouleurPointsCB, &QComboBox::activated, this, [this] {
        reglages.Couleur[static_cast<std::size_t>(std::clamp(modele->PointCourant, 0, 5))]
            = CouleurPointsCB->currentData().toInt();
        Redessine();
    });
    connect(CouleurAxeCB, &QComboBox::activated, this, [this] {
        reglages.CouleurEchelle = CouleurAxeCB->currentData().toInt();
        Redessine();
    });
    connect(TraceEchCB, &QCheckBox::clicked, this, &TAviForm::Redessine);
    connect(TracePointsCB, &QCheckBox::clicked, this, &TAviForm::Redessine);
    connect(DebutBtn, &QPushButton::clicked, this, &TAviForm::DebutBtnClick);
    connect(PrecedentBtn, &QPushButton::clicked, this, &TAviForm::PrecedentBtnClick);
    connect(SuivantBtn, &QPushButton::clicked, this, &TAviForm::SuivantBtnClick);
    connect(FinBtn, &QPushButton::clicked, this, &TAviForm::FinBtnClick);
    connect(PlayBtn, &QPushButton::clicked, this, [this] {
        MediaPlayer->Notify = true;
        MediaPlayer->Play();
    });
    connect(PauseBtn, &QPushButton::clicked, this, [this] { MediaPlayer->Stop(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] {
        MediaPlayer->Notify = true;
        MediaPlayer->Stop();
    });
    connect(TrackBar, &QSlider::valueChanged, this, &TAviForm::TrackBarChange);
    connect(MediaPlayer, &plateforme::LecteurVideo::notification, this, &TAviForm::MediaPlayerNotify);
    connect(MediaPlayer, &plateforme::LecteurVideo::imageChangee, this, [this] {
        majTemps();
        Image->update();
    });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int ligne, int) {
        // GridSelectCell: picking a table row while the time-origin button is down.
        if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked() && ligne >= 1) {
            modele->OrigineTempsParLigne(ligne);
            OrigineTempsBtn->setChecked(false);
            Status->setPanneau(2, "");
            remplitTable();
        }
    });
}

void TAviForm::choisitAxe(DirectionAxe a)
{
    modele->Axe = a;
    reglages.Axe = a;
    const int i = a == DirectionAxe::HautDroite ? 0 : a == DirectionAxe::BasDroite ? 1 : a == DirectionAxe::HautGauche ? 2 : 3;
    AxeItems[static_cast<std::size_t>(i)]->setChecked(true);
    EchelleBtn->setIcon(iconeAxe(a));
}

void TAviForm::choisitEnvoi(Envoi e)
{
    reglages.envoi = e;
    (e == Envoi::Plotvexa ? PlotvexaM : e == Envoi::PressePapiers ? ClipM : FileM)->setChecked(true);
    // Alt+P, C or S sends; the caption follows the chosen language like the window's others.
    const char* texte = e == Envoi::Plotvexa ? "&Plotvexa" : e == Envoi::PressePapiers ? "&Copier" : "&Sauver";
    PlotvexaBtn->setProperty("fr:text", QString::fromUtf8(texte));
    PlotvexaBtn->setText(Dictionary() ? QString::fromStdString(Dictionary()->traduit(texte)) : QString::fromUtf8(texte));
}

void TAviForm::indication(const QString& hint)
{
    // The form's hint: its long part shows in the third status panel.
    Status->setPanneau(2, PartieLongue(hint));
}

void TAviForm::curseurPanneau(int numero)
{
    if (numero == 0) {
        Image->unsetCursor();
    } else {
        Image->setCursor(Curseur(numero));
    }
}

void TAviForm::applique(const ConsignePointage& c)
{
    if (c.invite) {
        indication(q(*c.invite));
    }
    switch (c.curseur) {
    case CurseurPointage::Defaut: curseurPanneau(0); break;
    case CurseurPointage::Origine: curseurPanneau(crOrigine); break;
    case CurseurPointage::Cible: curseurPanneau(CibleCourante); break;
    case CurseurPointage::Inchange: break;
    }
}

bool TAviForm::derniereImage() const
{
    return MediaPlayer->imageCourante() >= MediaPlayer->infos().images - 1;
}

void TAviForm::PosteRafraichir()
{
    QCoreApplication::postEvent(this, new QEvent(kEvenementRafraichir));
}

bool TAviForm::event(QEvent* e)
{
    if (e->type() == kEvenementRafraichir) {
        // MSG_RAFRAICHIR: frame and overlay are composed in one paint, so a redraw is enough.
        if (modele->VideoOuverte) {
            Redessine();
        }
        return true;
    }
    return TTradForm::event(e);
}

void TAviForm::MetAJourBoutons()
{
    const bool M = MesureBtn->isChecked();
    const BoutonsVideo b = ControleurPointage::Boutons(*modele, M, pointage->Etat);
    for (QWidget* w : std::initializer_list<QWidget*>{
             DebutBtn, PrecedentBtn, PlayBtn, PauseBtn, StopBtn, SuivantBtn, FinBtn, TempsLabel, ProgressBar, TrackBar}) {
        w->setVisible(b.lecture);
    }
    EchelleEdit->setEnabled(b.echelleEdit);
    OrigineTempsBtn->setEnabled(b.origineTemps);
    RefreshBtn->setEnabled(b.rafraichir);
    EchelleBtn->setEnabled(b.echelle);
    NbreSE->setEnabled(b.nombreMobiles);
    OrigineBtn->setEnabled(b.origine);
    MesureBtn->setEnabled(b.mesure);
    PlotvexaBtn->setEnabled(b.plotvexa);
    RazBtn->setEnabled(b.raz);
    UndoBtn->setEnabled(b.defaire);
    PoseHint(OrigineBtn,
        modele->OrigineMobile ? "|Il faudra indiquer l'origine avant chaque point" : "|Indique l'origine à l'aide de la souris");
    PoseHint(MesureBtn, M ? "|Arrêt des mesures" : "|Commencer les mesures");
    PaintBox->setVisible(b.vignette);
    if (!M) {
        curseurPanneau(0);
    }
    modele->CalculeEchelle();
}

bool TAviForm::OuvreVideo(const QString& cheminDonne)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The FICHIER block of a transfer names the file wherever Plotvexa runs from.
    QString chemin = cheminDonne.isEmpty() ? cheminDonne : QFileInfo(cheminDonne).absoluteFilePath();
    const QString ext = QFileInfo(chemin).suffix().toUpper();
    // Names keep their case here: without an extension, "name.avi" is tried when "name" is missing.
    if (ext.isEmpty() && !QFileInfo::exists(chemin) && QFileInfo::exists(chemin + ".avi")) {
        chemin += ".avi";
    }
    modele->ImagesParSeconde = 25;
    modele->DureeImage = 0.04;
    if (ext == "AVI") {
        const Codec c = IdentifieCodec(chemin.toStdString());
        CodecLabel->setText(q(c.libelle));
        CodecMSVC = c.msvc;
        CodecDivX = c.divx;
        Pages->setCurrentWidget(Grid);
    } else {
        // Every container the decoder reads has its table (the old player knew only AVI); the
        // codec's name comes from the decoder once the file is open.
        CodecLabel->clear();
        CodecMSVC = false;
        CodecDivX = false;
        Pages->setCurrentWidget(Grid);
    }
    QString erreur;
    Cadence cadence;
    const bool ok
        = MediaPlayer->Open(chemin, &erreur) && LitCadence(MediaPlayer->infos().images, MediaPlayer->infos().dureeMs, cadence);
    if (!ok) {
        MediaPlayer->Close();
        modele->VideoOuverte = false;
        NomVideo.clear();
        const QString raison = erreur.isEmpty() ? "Vidéo illisible : " + chemin : erreur;
        CodecLabel->setText("Codec inconnu");
        Status->setPanneau(2, raison);
        MetAJourBoutons();
        QApplication::restoreOverrideCursor();
        AfficheMessage(raison);
        return false;
    }
    NomVideo = chemin;
    if (ext != "AVI") {
        CodecLabel->setText(QString::fromStdString(MediaPlayer->infos().codec).toUpper());
    }
    // InitialiseVideo
    modele->ImagesParSeconde = cadence.ImagesParSeconde;
    modele->DureeImage = cadence.DureeImage;
    modele->DureeTotale = cadence.DureeTotale;
    const bool parImages = cadence.ImagesParSeconde > 0;
    if (parImages) {
        const QSignalBlocker bloque(NbreImagesSE);
        NbreImagesSE->setValue(std::clamp(cadence.ImagesParSeconde, 1, 100));
        modele->DureeImage = 1.0 / NbreImagesSE->value();
    } else {
        DureeEdit->setText(q(FormatUnite(modele->DureeImage, "s")));
    }
    NbreImagesSE->setVisible(parImages);
    NbreImagesLabel->setVisible(parImages);
    DureeEdit->setVisible(!parImages);
    DureeLabel->setVisible(!parImages);
    Zoom = 1;
    {
        const QSignalBlocker bloque(ZoomSE);
        ZoomSE->setValue(1);
    }
    LargeurVideo = MediaPlayer->DisplayRect().width();
    HauteurVideo = MediaPlayer->DisplayRect().height();
    Image->setFixedSize(LargeurVideo, HauteurVideo);
    modele->OuvreVideo(LargeurVideo, HauteurVideo);
    pointage->Etat = EtatPointage::Repos;
    MesureBtn->setChecked(false);
    {
        const QSignalBlocker bloque(TrackBar);
        TrackBar->setRange(0, static_cast<int>(MediaPlayer->Length()));
        TrackBar->setValue(0);
    }
    ProgressBar->setRange(0, static_cast<int>(MediaPlayer->Length()));
    ProgressBar->setValue(0);
    setWindowTitle("Lecture de fichier video pour Plotvexa [" + QFileInfo(chemin).fileName() + "]");
    remplitTable();
    MetAJourBoutons();
    JusteOuvert = true;
    MediaPlayer->Notify = true;
    MediaPlayer->Previous();
    EditBidon->setFocus();
    QApplication::restoreOverrideCursor();
    return true;
}

void TAviForm::OpenFileBtnClick()
{
    MediaPlayer->Stop();
    const QString chemin = ChoixFichier(false,
        "Vidéos (*.avi *.AVI *.mpg *.mpeg *.divx *.mp4 *.mov *.mkv *.webm *.ts);;video  AVI (*.avi *.AVI);;video MPEG (*.mpg "
        "*.mpeg *.ts);;video DivX (*.divx);;Tous les fichiers (*)");
    if (!chemin.isEmpty()) {
        OuvreVideo(chemin);
    }
}

void TAviForm::majTemps()
{
    const std::int64_t p = MediaPlayer->Position();
    ProgressBar->setValue(static_cast<int>(p));
    {
        const QSignalBlocker bloque(TrackBar);
        TrackBar->setValue(static_cast<int>(p));
    }
    modele->TempsCourant = TempsDePosition(p, MediaPlayer->TimeFormat, modele->DureeImage);
    auto fixe = [](double v) { return QString::fromStdString(FormatFixe(v, sep(), 5, 3)); };
    TempsLabel->setText("t=" + fixe(modele->TempsCourant) + " s /" + fixe(modele->DureeTotale) + " s");
}

void TAviForm::MediaPlayerNotify()
{
    if (!modele->VideoOuverte) {
        return;
    }
    majTemps();
    if (JusteOuvert) {
        JusteOuvert = false;
        MediaPlayer->Notify = true;
        MediaPlayer->Previous();
        return;
    }
    Redessine();
    // Those files show nothing at position 0.
    if (CodecMSVC && MediaPlayer->Position() == 0) {
        MediaPlayer->Step();
    }
}

void TAviForm::DebutBtnClick()
{
    MediaPlayer->Notify = true;
    MediaPlayer->Previous();
}

void TAviForm::FinBtnClick()
{
    MediaPlayer->Notify = true;
    MediaPlayer->Next();
}

void TAviForm::SuivantBtnClick()
{
    MediaPlayer->Notify = true;
    MediaPlayer->Step();
}

void TAviForm::PrecedentBtnClick()
{
    MediaPlayer->Notify = true;
    MediaPlayer->Back();
}

void TAviForm::TrackBarChange(int position)
{
    if (modele->VideoOuverte && position != MediaPlayer->Position()) {
        MediaPlayer->Notify = true;
        MediaPlayer->setPosition(position);
    }
}

void TAviForm::ChoisitZoom(int z)
{
    if (!modele->VideoOuverte) {
        return;
    }
    Zoom = std::clamp(z, 1, 5);
    Image->setFixedSize(Zoom * LargeurVideo, Zoom * HauteurVideo);
    const QSignalBlocker bloque(ZoomSE);
    ZoomSE->setValue(Zoom);
    PosteRafraichir();
}

void TAviForm::ecritCellule(int ligne, int colonne, const std::string& texte)
{
    // Time in black, each mobile's columns in its colour.
    QTableWidgetItem* it = Grid->item(ligne, colonne);
    if (!it) {
        it = new QTableWidgetItem;
        Grid->setItem(ligne, colonne, it);
    }
    it->setText(q(texte));
    it->setForeground(colonne == 0 ? QColor(Qt::black)
                                   : CouleurWindows(reglages.Couleur[static_cast<std::size_t>(MobileDeColonne(colonne))]));
}

void TAviForm::remplitTable()
{
    // The header row, then the rows: row 0 of the grid stands for the fixed header row.
    const TableauPointage t = ContenuTableau(*modele, MesureBtn->isChecked(), sep());
    const int colonnes = static_cast<int>(t.entetes.size());
    if (Grid->columnCount() != colonnes) {
        Grid->setColumnCount(colonnes);
    }
    QStringList titres;
    for (const auto& e : t.entetes) {
        titres << q(e);
    }
    Grid->setHorizontalHeaderLabels(titres);
    const int lignes = static_cast<int>(t.lignes.size());
    if (Grid->rowCount() < lignes + 2) {
        Grid->setRowCount(lignes + 5);
    }
    for (int c = 0; c < colonnes; ++c) {
        ecritCellule(0, c, t.entetes[static_cast<std::size_t>(c)]);
    }
    for (int i = 0; i < lignes; ++i) {
        for (int c = 0; c < colonnes; ++c) {
            ecritCellule(i + 1, c, t.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]);
        }
    }
    for (int r = lignes + 1; r < Grid->rowCount(); ++r) {
        for (int c = 0; c < colonnes; ++c) {
            if (QTableWidgetItem* it = Grid->item(r, c)) {
                it->setText(QString());
            }
        }
    }
}

void TAviForm::Redessine()
{
    if (!modele->VideoOuverte) {
        return;
    }
    modele->CalculeEchelle();
    remplitTable();
    Image->update();
    DessinPB->update();
    if (MesureBtn->isChecked() && pointage->Etat == EtatPointage::Mesure) {
        curseurPanneau(modele->PointCourant != 0 ? CibleCourante : crOrigine);
    }
    if (isActiveWindow() && !EchelleEdit->hasFocus() && !DureeEdit->hasFocus()) {
        EditBidon->setFocus();
    }
}

void TAviForm::OrigineBtnClick()
{
    const ConsignePointage c = pointage->Origine();
    if (!c.invite) {
        return; // a moving origin is clicked before each point
    }
    applique(c);
    EditBidon->setFocus();
}

void TAviForm::EchelleBtnClick()
{
    applique(pointage->Echelle());
    EditBidon->setFocus();
}

void TAviForm::MesureBtnClick()
{
    if (MesureBtn->isChecked()) {
        // Starting again clears the rows: ask first when there are some.
        if (modele->NbreLignes > 0 && !Confirme("Les mesures en cours seront effacées. Recommencer les mesures ?")) {
            MesureBtn->setChecked(false);
            return;
        }
        Vignettes = {};
        applique(pointage->DebutMesure());
    } else {
        applique(pointage->FinMesure());
    }
    remplitTable();
    MetAJourBoutons();
    PosteRafraichir();
}

void TAviForm::UndoBtnClick()
{
    applique(pointage->Defaire());
    MetAJourBoutons();
    PrecedentBtnClick();
}

void TAviForm::OrigineTempsBtnClick()
{
    if (!OrigineTempsBtn->isCheckable()) {
        modele->OrigineTempsCourante(TempsDePosition(MediaPlayer->Position(), MediaPlayer->TimeFormat, modele->DureeImage));
        remplitTable();
        return;
    }
    if (OrigineTempsBtn->isChecked()) {
        Status->setPanneau(2, "cliquer sur le point origine des temps");
        curseurPanneau(crOrigineTemps);
    } else if (pointage->Etat == EtatPointage::Mesure) {
        Status->setPanneau(2, "cliquer sur le point à enregistrer");
        curseurPanneau(CibleCourante);
    } else {
        Status->setPanneau(2, "");
        curseurPanneau(0);
    }
}

void TAviForm::enregistreClic(PointPixel p)
{
    const int k0 = modele->PointCourant;
    if (modele->NbreLignes == 0 && k0 >= 0 && k0 <= 5 && Vignettes[6].largeur > 0) {
        Vignettes[static_cast<std::size_t>(k0)] = Vignettes[6];
    }
    const ConsignePointage c = pointage->Enregistre(p, derniereImage());
    if (c.tablePleine) {
        AfficheMessage("Nombre maximal de lignes atteint");
        MesureBtn->setChecked(false);
        MetAJourBoutons();
        return;
    }
    const int r = modele->NbreLignes;
    if (c.mobilePartiel >= 1) {
        remplitTable(); // the mobile just clicked shows at once
    }
    applique(c);
    UndoBtn->setEnabled(c.defaireActif);
    OrigineTempsBtn->setCheckable(r >= 1);
    PoseHint(OrigineTempsBtn,
        r < 1 ? "L'image courante sera l'origine des temps"
              : "Origine des temps|Cliquer sur le point enregistré qui sera l'origine des temps");
    if (c.avance) {
        MetAJourBoutons();
        SuivantBtnClick();
    } else if (c.finMesure) {
        MesureBtn->setChecked(false);
        MetAJourBoutons();
        Redessine();
    } else {
        Redessine();
    }
}

void TAviForm::PaintBoxMouseDown(int x, int y)
{
    if (!modele->VideoOuverte) {
        return;
    }
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        if (modele->OrigineTempsParPoint({x / Zoom, y / Zoom})) {
            remplitTable();
        }
        return;
    }
    pointage->Enfonce({x / Zoom, y / Zoom});
    SourisX = x;
    SourisY = y;
}

void TAviForm::PaintBoxMouseMove(int x, int y, bool bouton)
{
    if (!modele->VideoOuverte) {
        return;
    }
    if (modele->OrigineMobile) {
        Status->setPanneau(0, " ");
        Status->setPanneau(1, " ");
    } else {
        Status->setPanneau(0, QString("x=%1").arg(x));
        Status->setPanneau(1, QString("y=%1").arg(y));
    }
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        return;
    }
    const ConsignePointage consigne = pointage->Deplace(x, y, Zoom, bouton);
    applique(consigne);
    if (consigne.redessine) {
        SourisX = x;
        SourisY = y;
        Image->update();
    }
    if (pointage->Etat == EtatPointage::Mesure) {
        // The live block under the cursor, in frame pixels.
        if (auto image = MediaPlayer->Image()) {
            Vignettes[6] = BlocVivant(*image, x, y, Zoom);
            if (PaintBox->isVisible() && modele->NbreLignes >= 1) {
                PaintBox->update();
            }
        }
    }
}

void TAviForm::PaintBoxMouseUp(int x, int y)
{
    if (!modele->VideoOuverte) {
        return;
    }
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        OrigineTempsBtn->setChecked(false);
        OrigineTempsBtnClick();
        return;
    }
    if (pointage->Etat == EtatPointage::Mesure) {
        modele->Clic[1] = {x / Zoom, y / Zoom};
        enregistreClic(modele->Clic[1]);
        return;
    }
    const ConsignePointage c = pointage->Relache({x / Zoom, y / Zoom}, derniereImage());
    applique(c);
    if (c.demandeLongueur) {
        const std::optional<QString> reponse = DemandeLongueur(EchelleEdit->text());
        const double longueurAvant = modele->LongueurEchelle;
        bool lue = false;
        if (reponse) {
            try {
                modele->LongueurEchelle = LitNombre(reponse->toStdString(), sep());
                EchelleEdit->setText(*reponse);
                lue = true;
            } catch (const ErreurConversion&) { }
        }
        if (!lue) {
            try {
                modele->LongueurEchelle = LitNombre(EchelleEdit->text().toStdString(), sep());
            } catch (const ErreurConversion&) { }
        }
        if (!modele->CalculeEchelle()) {
            // The previous scale stays, and so does the length it was made with.
            modele->LongueurEchelle = longueurAvant;
            EchelleEdit->setText(q(FormatUnite(longueurAvant, "m")));
            Status->setPanneau(2, "Echelle refusée : ses deux extrémités doivent être distinctes et sa longueur non nulle");
        }
    }
    if (c.redessine) {
        PosteRafraichir();
    }
}

bool TAviForm::EditBidonKeyDown(int touche, Qt::KeyboardModifiers modifs)
{
    QPoint p = QCursor::pos();
    const bool pave = modifs & Qt::KeypadModifier;
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (pointage->Etat == EtatPointage::Mesure) {
            const QPoint c = Image->mapFromGlobal(QCursor::pos());
            modele->Clic[1] = {c.x() / Zoom, c.y() / Zoom};
            enregistreClic(modele->Clic[1]);
        }
        return true;
    case Qt::Key_Left: p.rx() -= 1; break;
    case Qt::Key_Right: p.rx() += 1; break;
    case Qt::Key_Up: p.ry() -= 1; break;
    case Qt::Key_Down: p.ry() += 1; break;
    case Qt::Key_4:
        if (!pave)
            return false;
        p.rx() -= 1;
        break;
    case Qt::Key_6:
        if (!pave)
            return false;
        p.rx() += 1;
        break;
    case Qt::Key_8:
        if (!pave)
            return false;
        p.ry() -= 1;
        break;
    case Qt::Key_2:
        if (!pave)
            return false;
        p.ry() += 1;
        break;
    case Qt::Key_PageUp: (modifs & Qt::ShiftModifier) ? p.rx() -= 10 : p.ry() -= 10; break;
    case Qt::Key_PageDown: (modifs & Qt::ShiftModifier) ? p.rx() += 10 : p.ry() += 10; break;
    case Qt::Key_Delete: break;
    default: return false;
    }
    QCursor::setPos(p);
    return true;
}

void TAviForm::EchelleEditExit()
{
    const double longueurAvant = modele->LongueurEchelle;
    try {
        modele->LongueurEchelle = LitNombre(EchelleEdit->text().toStdString(), sep());
        if (modele->VideoOuverte && !modele->CalculeEchelle()) {
            modele->LongueurEchelle = longueurAvant;
            EchelleEdit->setText(q(FormatUnite(longueurAvant, "m")));
            Status->setPanneau(2, "Longueur d'échelle refusée : elle doit être non nulle ; la précédente est gardée");
        }
        PosteRafraichir();
    } catch (const ErreurConversion&) {
        AfficheMessage("Echelle incorrecte");
        EchelleEdit->setText(q(FormatUnite(modele->LongueurEchelle, "m")));
    }
}

void TAviForm::DureeEditExit()
{
    if (modele->ChangeDuree(DureeEdit->text().toStdString(), sep())) {
        MediaPlayer->TimeFormat = FormatTemps::Images;
        remplitTable();
    } else {
        DureeEdit->setText(q(FormatUnite(modele->DureeImage, "s")));
    }
}

void TAviForm::NbreImagesSEChange(int v)
{
    if (modele->ChangeImagesParSeconde(v)) {
        MediaPlayer->TimeFormat = FormatTemps::Images;
    }
    if (modele->VideoOuverte) {
        remplitTable();
    }
}

void TAviForm::PlotvexaBtnClick()
{
    if (modele->NbreLignes <= 3) {
        return;
    }
    switch (reglages.envoi) {
    case Envoi::Plotvexa: Transfere(true); break;
    case Envoi::PressePapiers: Transfere(false); break;
    case Envoi::Fichier: SauveFichier(); break;
    }
}

void TAviForm::Transfere(bool versPlotvexa)
{
    const bool fait = TransfertPlotvexa(
        this,
        [this, versPlotvexa](const EnTeteTransfert& e) {
            modele->CalculeEchelle();
            TableVideo t = modele->Table();
            t.cheminVideo = NomVideo.toStdString();
            return versPlotvexa ? TexteVideo(e, t) : TexteVideoPressePapiers(t, e.separateur);
        },
        versPlotvexa);
    if (!fait) {
        return;
    }
    MesureBtn->setChecked(false);
    MetAJourBoutons();
    PosteRafraichir();
}

void TAviForm::SauveFichier()
{
    QString chemin = ChoixFichier(true, "Tableur (*.csv);;Tableur ASCII (*.txt)");
    if (chemin.isEmpty()) {
        return;
    }
    if (QFileInfo(chemin).suffix().isEmpty()) {
        chemin += ".txt";
    }
    const std::string texte = FichierTableVideo(modele->Table(), chemin.toStdString(), sep());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size()) || !f.flush()) {
        AfficheMessage("Erreur d'écriture");
    }
}

void TAviForm::RazBtnClick()
{
    if (Confirme("Suppression des données")) {
        modele->RaZ();
        MetAJourBoutons();
        PosteRafraichir();
    }
}

void TAviForm::HelpBtnClick()
{
    if (!AideCodecDlg) {
        AideCodecDlg = new TAideCodecDlg(this);
    }
    TraduitDialogue(AideCodecDlg); // made after the window was translated
    AideCodecDlg->exec();
}

void TAviForm::litCaptures()
{
    // The usual Linux webcam programs: Cheese keeps its videos in Videos/Webcam, guvcview names its
    // file in its own settings.
    QStringList programmes;
    QFileInfoList fichiers;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QDir cheese(videos + "/Webcam");
    if (cheese.exists()) {
        programmes << "Cheese";
        fichiers << cheese.entryInfoList({"*.webm", "*.mp4", "*.avi", "*.mkv"}, QDir::Files, QDir::Time);
    }
    const QString guvcview = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/guvcview2/video0";
    if (QFileInfo::exists(guvcview)) {
        programmes << "guvcview";
        const QSettings s(guvcview, QSettings::IniFormat);
        const QString dossier = s.value("video_path", videos).toString();
        fichiers << QDir(dossier).entryInfoList({"*.mkv", "*.avi", "*.mp4"}, QDir::Files, QDir::Time);
    }
    VidcapBtn->setVisible(!programmes.isEmpty());
    VidcapBtn->setEnabled(false);
    captureRecente.clear();
    if (programmes.isEmpty()) {
        return;
    }
    PoseHint(VidcapBtn, "|Lecture du fichier capturé par " + programmes.join(" / "));
    std::sort(fichiers.begin(), fichiers.end(),
        [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    if (!fichiers.isEmpty() && QDateTime::currentDateTime() < fichiers.first().lastModified().addDays(1)) {
        captureRecente = fichiers.first().absoluteFilePath();
        VidcapBtn->setEnabled(true);
    }
}

void TAviForm::VidcapBtnClick()
{
    if (!captureRecente.isEmpty() && QFileInfo::exists(captureRecente)) {
        OuvreVideo(captureRecente);
    }
}

void TAviForm::FormActivate()
{
    litCaptures();
    // The simplified edition: one point per image and no uncertainty to choose.
    College = QFileInfo::exists(QCoreApplication::applicationDirPath() + "/plotvexaCollege");
    if (College) {
        NbreSE->setValue(1);
        NbreSE->hide();
        IncertitudeSE->setValue(1);
        IncertitudeSE->hide();
    }
}

void TAviForm::changeEvent(QEvent* e)
{
    // What the window checks each time it comes to the front (a capture just made, the simplified
    // edition).
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
    TTradForm::changeEvent(e);
}

void TAviForm::closeEvent(QCloseEvent* e)
{
    MediaPlayer->Stop();
    try {
        FichierIni ini(NomFichierIni);
        reglages.TraceEchelle = TraceEchCB->isChecked();
        reglages.TracePoints = TracePointsCB->isChecked();
        reglages.CouleurEchelle = CouleurAxeCB->currentData().toInt();
        reglages.Cible = CibleCourante;
        EcritReglagesVideo(ini, reglages);
        ini.UpdateFile();
    } catch (...) { }
    TTradForm::closeEvent(e);
}

PanneauVideo::PanneauVideo(TAviForm* f)
    : QWidget(f)
    , f_(f)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(320, 240);
}

void PanneauVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!f_->modele->VideoOuverte) {
        return;
    }
    if (auto image = f_->MediaPlayer->Image()) {
        const QImage q(image->rvb.data(), image->largeur, image->hauteur, image->largeur * 3, QImage::Format_RGB888);
        p.drawImage(QRect(0, 0, image->largeur * f_->Zoom, image->hauteur * f_->Zoom), q);
    }
    DessineSuperposition(p, *f_->modele, f_->optionsSuperposition(), f_->Zoom, f_->Zoom, width(), height());
    if (f_->pointage->Etat == EtatPointage::FinEchelle) {
        // The scale's start as soon as it is placed, then the rubber line, in an inverting pen.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(CouleurWindows(f_->CouleurAxeCB->currentData().toInt()), 1));
        const QPoint debut(f_->Zoom * f_->modele->Clic[3].x, f_->Zoom * f_->modele->Clic[3].y);
        p.drawLine(debut - QPoint(5, 0), debut + QPoint(5, 0));
        p.drawLine(debut - QPoint(0, 5), debut + QPoint(0, 5));
        if (f_->pointage->Elastique) {
            p.drawLine(debut, QPoint(f_->SourisX, f_->SourisY));
        }
    }
}

void PanneauVideo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        f_->PaintBoxMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
}

void PanneauVideo::mouseMoveEvent(QMouseEvent* e)
{
    f_->PaintBoxMouseMove(e->position().toPoint().x(), e->position().toPoint().y(), e->buttons() & Qt::LeftButton);
}

void PanneauVideo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        f_->PaintBoxMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    }
}

MiniatureVideo::MiniatureVideo(TAviForm* f)
    : QWidget(f)
    , f_(f)
{ }

void MiniatureVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!f_->modele->VideoOuverte || f_->LargeurVideo <= 0) {
        return;
    }
    const double ex = static_cast<double>(width()) / f_->LargeurVideo;
    const double ey = static_cast<double>(height()) / f_->HauteurVideo;
    DessineSuperposition(p, *f_->modele, f_->optionsSuperposition(), ex, ey, width(), height());
}

Vignette::Vignette(TAviForm* f)
    : QWidget(f)
    , f_(f)
{
    setFixedSize(41, 41);
    PoseHint(this, " |Comparaison de la première image et de l'image courante (clic=fond noir ou blanc)");
}

void Vignette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ImageRvb& reference = f_->Vignettes[static_cast<std::size_t>(std::clamp(f_->modele->PointCourant, 0, 5))];
    const ImageRvb d = DifferenceBlocs(f_->Vignettes[6], reference, f_->FondInverse);
    p.drawImage(0, 0, QImage(d.rvb.data(), d.largeur, d.hauteur, d.largeur * 3, QImage::Format_RGB888));
}

void Vignette::mousePressEvent(QMouseEvent*)
{
    f_->FondInverse = !f_->FondInverse;
    update();
}

} // namespace movanu::gui
