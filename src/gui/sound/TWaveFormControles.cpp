// The TWaveForm window's controls, laid out once and wired to its handlers; the rules they forward to
// live in the window's controller.
#include "sound/TWaveForm.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include "common/Exportation.h"
#include "common/ApercuTouches.h"
#include "common/BarreEtat.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/ToileQt.h"
#include "common/Traducteur.h"
#include "common/Nombres.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "platform/audio/EnregistreurSon.h"
#include "platform/audio/LecteurSon.h"
#include "platform/desktop/Bureau.h"
#include "shell/ConvertitGif.h"
#include "shell/Repertoires.h"
#include "sound/Periodes.h"
#include "sound/TSpectreForm.h"
#include "sound/TraceHauteur.h"
#include "sound/AxesSon.h"
#include "sound/Hauteur.h"
#include "sound/TTestWavDlg.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

// Builds the window in one pass: the controls from top to bottom, then the timers, the player and
// the recorder, then the connections, and near the end the graphs' link to the sound buffer. The
// connections take the control and player pointers as they stand, so what they name has to be
// created above them.
TWaveForm::TWaveForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
    , Son(std::make_unique<TTamponSon>())
{
    setObjectName("TWaveForm");
    setWindowTitle(TexteTraduit("Lecture de fichier .Wav pour Plotvexa"));
    // Beside the program when its folder is writable (as before), else in the user's data folder.
    FichierTravail = plateforme::RepertoireTravail() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        + ".wav";
    litReglages();
    // RepertoireWav is read when a dialog opens, not here, so a folder changed later is taken into
    // account. A cancelled dialog gives an empty string.
    ChoixFichier = [this](const QString& titre, const QString& filtre, bool enregistrer) {
        return enregistrer ? QFileDialog::getSaveFileName(this, titre, RepertoireWav, filtre)
                           : QFileDialog::getOpenFileName(this, titre, RepertoireWav, filtre);
    };
    AfficheMessage = BoiteMessage(this);
    Confirme = BoiteQuestion(this);

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* outils = new QHBoxLayout;
    OpenFileBtn = NouveauBouton(centre, outils, "OpenFileBtn", "Ouvrir", "Ouvrir|Ouverture d'un fichier son .WAV");
    RecordBtn = NouveauBouton(centre, outils, "RecordBtn", "Enregistre", "Enregistre|Début de l'enregistrement");
    PlayBtn = NouveauBouton(centre, outils, "PlayBtn", "Ecouter", "Ecouter|Ecouter la sélection");
    StopBtn = NouveauBouton(centre, outils, "StopBtn", "Stop", "Stop|Arrêt de l'enregistrement ou de l'écoute");
    ModeBtn = NouveauBouton(centre, outils, "ModeBtn", "Mode", "Configuration de l'enregistrement");
    PlotvexaBtn = NouveauBouton(centre, outils, "PlotvexaBtn", "Plotvexa", "Plotvexa|Envoi de données vers Plotvexa");
    // The caption is the same as the WAV save's: the hint says these are the data, not the sound.
    SaveDataBtn = NouveauBouton(centre, outils, "SaveDataBtn", "Enregistrer", "Enregistrer les données de la sélection|Sauver dans un fichier texte");
    SaveFileBtn = NouveauBouton(centre, outils, "SaveFileBtn", "Enregistrer .WAV", "Enregistrer|Sauver dans un fichier son .WAV");
    SpectreBtn = NouveauBouton(centre, outils, "SpectreBtn", "Spectre", "Spectre (S)|Spectre d'amplitude de la sélection");
    BoucleCB = new QCheckBox("Lecture en boucle", centre);
    StereoCB = new QCheckBox("Stéréo", centre);
    PoseHint(StereoCB, "|Envoie les voies gauches et droites à Plotvexa");
    // The channel chooser: its caption and its box come and go together.
    VoieBoite = new QWidget(centre);
    auto* voie = new QHBoxLayout(VoieBoite);
    // The inner layout's default margins would add to those of the button row and push the chooser
    // out of line.
    voie->setContentsMargins(0, 0, 0, 0);
    voie->addWidget(new QLabel("Voie :", VoieBoite));
    VoieSpin = new QSpinBox(VoieBoite);
    PoseHint(VoieSpin, "|Voie du fichier tracée, écoutée et envoyée");
    voie->addWidget(VoieSpin);
    outils->addWidget(BoucleCB);
    outils->addWidget(StereoCB);
    outils->addWidget(VoieBoite);
    // The stretch takes the spare width, so the quit button stays at the right end, away from the
    // sound buttons.
    outils->addStretch(1);
    ExitBtn = NouveauBouton(centre, outils, "ExitBtn", "Quitter", "");
    l->addLayout(outils);

    auto* infos = new QHBoxLayout;
    FreqLabel = new QLabel(centre);
    DureeTot = new QLabel(centre);
    FreqRegLabel = new QLabel(centre);
    DureeReg = new QLabel(centre);
    PositionLabel = new QLabel(centre);
    infos->addWidget(new QLabel("Fichier :", centre));
    infos->addWidget(FreqLabel);
    infos->addWidget(DureeTot);
    infos->addSpacing(30);
    infos->addWidget(new QLabel("Transfert :", centre));
    infos->addWidget(FreqRegLabel);
    infos->addWidget(DureeReg);
    EcretageLabel = new QLabel(centre);
    EcretageLabel->setStyleSheet("color: #c00000");
    infos->addSpacing(20);
    infos->addWidget(EcretageLabel);
    infos->addStretch(1);
    infos->addWidget(PositionLabel);
    l->addLayout(infos);

    Splitter = new QSplitter(Qt::Vertical, centre);
    // The two zones and the pitch curve become children of the splitter through addWidget, and the
    // order of those calls is their order from top to bottom.
    PaintBox = new ZoneSon(this, true);
    PaintBoxZoom = new ZoneSon(this, false);
    Splitter->addWidget(PaintBox);
    Splitter->addWidget(PaintBoxZoom);
    Hauteur = new TraceHauteur(centre);
    Hauteur->hide(); // until the user asks for the pitch
    Splitter->addWidget(Hauteur);
    // Only the splitter has a stretch factor, so the extra height of a larger window goes to the
    // curves and the two rows above keep theirs.
    l->addWidget(Splitter, 1);
    setCentralWidget(centre);
    StatusBar = new BarreEtat({560, 50}, this); // wide enough for a period result and its unit
    setStatusBar(StatusBar);

    Timer1 = new QTimer(this);
    // In milliseconds, about nine ticks a second. Neither timer is started here.
    Timer1->setInterval(110);
    MinuterieEnreg = new QTimer(this);
    MinuterieEnreg->setInterval(110);
    // Controls that come and go keep their place: nothing moves under the pointer.
    for (QWidget* b :
        std::initializer_list<QWidget*>{RecordBtn, PlayBtn, StopBtn, PlotvexaBtn, SaveDataBtn, SaveFileBtn, SpectreBtn, StereoCB, VoieBoite}) {
        // sizePolicy() returns a copy: the flag counts only once the changed policy is set back on
        // the control.
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
    }
    // Created before the connections below, since connect needs a sender that exists.
    Lecteur = new plateforme::LecteurSon(this);
    Enregistreur = new plateforme::EnregistreurSon(this);

    connect(OpenFileBtn, &QPushButton::clicked, this, &TWaveForm::OpenFileBtnClick);
    connect(PlayBtn, &QPushButton::clicked, this, &TWaveForm::PlayBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TWaveForm::StopBtnClick);
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TWaveForm::PlotvexaBtnClick);
    connect(SaveDataBtn, &QPushButton::clicked, this, &TWaveForm::SaveDataBtnClick);
    connect(SaveFileBtn, &QPushButton::clicked, this, &TWaveForm::SaveFileBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TWaveForm::Timer1Timer);
    connect(MinuterieEnreg, &QTimer::timeout, this, &TWaveForm::MinuterieEnregTimer);
    connect(BoucleCB, &QCheckBox::toggled, this, [this](bool oui) { Lecteur->boucle(oui); });
    // Another channel of the same file, read again with the selection kept.
    connect(VoieSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        // The box counts channels from 1 and the controller from 0: showing 2 asks for channel 1.
        // When the controller answers false, no file is read and only the controls are refreshed.
        if (!Controleur.changeVoie(v - 1)) {
            appliqueCommandes();
            return;
        }
        // Taken as copies before ChargeWav, so that the selection can be put back whatever the
        // load does to it, and so that the name passed in is not the member NomFichier itself. If
        // the load fails, the saved ends are not put back.
        const std::int32_t debut = DebutSel;
        const std::int32_t fin = FinSel;
        const QString fichier = NomFichier;
        if (ChargeWav(fichier, v - 1)) {
            DebutSel = debut;
            FinSel = fin;
            // The ends are restored after the load, so the texts and both curves have to be
            // refreshed once more to show them.
            TextesDEtat();
            PaintBox->update();
            PaintBoxZoom->update();
        }
    });
    connect(Lecteur, &plateforme::LecteurSon::finLecture, this, &TWaveForm::MediaPlayerNotify);
    connect(RecordBtn, &QPushButton::clicked, this, &TWaveForm::RecordBtnClick);
    connect(ModeBtn, &QPushButton::clicked, this, &TWaveForm::ModeBtnClick);
    connect(SpectreBtn, &QPushButton::clicked, this, &TWaveForm::SpectreBtnClick);
    auto* spectre = new QAction("Spectre de la sélection", this);
    spectre->setShortcut(Qt::Key_S);
    // With the window context the single letter works whichever child of the window has the focus.
    // It acts only because addAction below attaches the action to the window.
    spectre->setShortcutContext(Qt::WindowShortcut);
    connect(spectre, &QAction::triggered, this, &TWaveForm::SpectreBtnClick);
    addAction(spectre);
    connect(Enregistreur, &plateforme::EnregistreurSon::termine, this, &TWaveForm::SauveEnreg);
    new ApercuTouches(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
    auto* periodes = new QAction("Caler les curseurs sur des passages par zéro", this);
    periodes->setShortcut(Qt::Key_Z);
    periodes->setShortcutContext(Qt::WindowShortcut);
    PoseHint(periodes, "Périodes (Z)|Place les curseurs sur des passages par zéro montants et donne la fréquence");
    connect(periodes, &QAction::triggered, this, &TWaveForm::CalePeriodes);
    addAction(periodes);
    // Added to the window for its shortcut and to the upper curve for the right-click menu, which
    // is made from that widget's own actions. The spectrum action is attached to the window alone,
    // so it is absent from the menu.
    PaintBox->addAction(periodes);
    auto* hauteur = new QAction("Hauteur de la sélection vers Plotvexa", this);
    hauteur->setShortcut(Qt::Key_H);
    hauteur->setShortcutContext(Qt::WindowShortcut);
    PoseHint(hauteur, "Hauteur (H)|Fréquence fondamentale de la sélection au cours du temps, tracée et envoyée à Plotvexa");
    connect(hauteur, &QAction::triggered, this, &TWaveForm::HauteurClick);
    addAction(hauteur);
    PaintBox->addAction(hauteur);
    // Makes Qt build the menu from the actions of PaintBox, in the order they were added: periods,
    // then pitch.
    PaintBox->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Both graphs keep a plain pointer to the buffer that the unique_ptr Son owns. Giving Son
    // another buffer would leave them pointing at a deleted one, unless they were set again.
    GrapheTotal.Son = Son.get();
    GrapheZoom.Son = Son.get();
    RazFenetre();
    resize(900, 600);
    // Comes after the captions, hints and actions above, so that they are already there when the
    // window is translated.
    Traduit();
}

} // namespace movanu::gui
