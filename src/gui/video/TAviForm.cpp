/*
 * Runs the video window built around LecteurVideo: it opens a film, steps through it, shows its
 * times and sends or saves the measured table. The buttons and the slider send commands to the
 * player; the player answers with two signals, one that refreshes the times and the picture, and
 * one that MediaPlayerNotify turns into a redraw or the next chronophotography step. Frame rate,
 * frame duration and current time live in modele, shared with the base class FenetrePointage,
 * while pointage holds the state of the measurement. OuvreVideo must succeed before the playback
 * controls are shown.
 */
#include "video/TAviForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Exportation.h"
#include "common/BarreEtat.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/TexteTraduit.h"
#include "platform/desktop/Bureau.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LecteurVideo.h"
#include "video/BoiteGrossissement.h"
#include "video/CadenceFilm.h"
#include "video/GlissiereVideo.h"
#include "shell/Dictionnaire.h"
#include "transfer/Redacteurs.h"
#include "video/MiniatureVideo.h"
#include "video/PanneauVideo.h"

namespace movanu::gui {

namespace {

// Read at each call and used both to write numbers and to read back what the user typed, so the
// two agree.
char sep()
{
    return plateforme::SeparateurDecimal();
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TAviForm::TAviForm(QWidget* proprietaire)
    : FenetrePointage(proprietaire)
{
    setObjectName("TAviForm");
    setWindowTitle(TexteTraduit("Lecture de fichier video pour Plotvexa"));
    // The order matters: creeControlesLecteur connects to the player's signals, and choisitEnvoi
    // ticks one of the menu actions that creeControlesLecteur makes. finitConstruction comes last,
    // when the controls exist.
    MediaPlayer = new plateforme::LecteurVideo(std::make_unique<plateforme::DecodeurFfms>(), this);
    creeControlesLecteur();
    choisitEnvoi(reglages.envoi);
    finitConstruction({80, 80, 400});
}

void TAviForm::creeControlesLecteur()
{
    QWidget* centre = Centre;
    // Takes the member pointer by reference, so that a single call fills the member and returns
    // the button for the layout. An empty hint leaves the button without one.
    auto bouton = [&](QPushButton*& b, const QString& texte, const QString& hint) {
        b = new QPushButton(texte, centre);
        if (!hint.isEmpty()) {
            PoseHint(b, hint);
        }
        return b;
    };
    RangeeBoutons->insertWidget(2, bouton(RefreshBtn, "&Rafraichir", "|Rafraichir l'image"));
    // Index 4 already counts the button inserted at 2 on the line above; changing one insertion
    // shifts the other.
    RangeeBoutons->insertWidget(4, bouton(RazBtn, "RàZ", "|Effacer les mesures"));
    PlotvexaBtn->setPopupMode(QToolButton::MenuButtonPopup);
    auto* envoi = new QMenu(PlotvexaBtn);
    // An action group is exclusive by default, so ticking one destination unticks the previous
    // one.
    auto* groupeEnvoi = new QActionGroup(envoi);
    PlotvexaM = envoi->addAction("vers Plotvexa");
    ClipM = envoi->addAction("vers presse papiers");
    FileM = envoi->addAction("vers fichier");
    for (QAction* a : {PlotvexaM, ClipM, FileM}) {
        a->setCheckable(true);
        groupeEnvoi->addAction(a);
    }
    PlotvexaBtn->setMenu(envoi);

    // The frame rate, after the zoom.
    NbreImagesSE = new QSpinBox(centre);
    NbreImagesSE->setRange(1, 100);
    PoseHint(NbreImagesSE, "|Nombre d'images par seconde");
    // Set before valueChanged is connected further down, so this starting value does not reach
    // NbreImagesSEChange.
    NbreImagesSE->setValue(25);
    NbreImagesLabel = new QLabel("  images/s  ", centre);
    CadenceLabel = new QLabel(centre);
    CadenceLabel->hide();
    DureeLabel = new QLabel(" –t= ", centre);
    DureeEdit = new QLineEdit(centre);
    DureeEdit->setMaximumWidth(80);
    // Filters characters only, and accepts an empty field. Whether the text is a usable duration
    // is decided by ChangeDuree when the field is left.
    DureeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.ms µ]*"), DureeEdit));
    DureeLabel->hide();
    DureeEdit->hide();
    // Starts just after the zoom box; the increment in the loop keeps the widgets in the order of
    // the list.
    int i = RangeeOptions->indexOf(ZoomSE) + 1;
    for (QWidget* w : std::initializer_list<QWidget*>{NbreImagesSE, NbreImagesLabel, CadenceLabel, DureeLabel, DureeEdit}) {
        RangeeOptions->insertWidget(i++, w);
    }
    ChampsTexte << DureeEdit;

    auto* lecture = new QHBoxLayout;
    lecture->addWidget(bouton(DebutBtn, "|<", "Début"));
    lecture->addWidget(PrecedentBtn);
    lecture->addWidget(bouton(PlayBtn, "Lecture", ""));
    lecture->addWidget(bouton(PauseBtn, "Pause", ""));
    lecture->addWidget(bouton(StopBtn, "Stop", ""));
    lecture->addWidget(SuivantBtn);
    lecture->addWidget(bouton(FinBtn, ">|", "Fin"));
    TempsLabel = new QLabel(centre);
    ProgressBar = new QProgressBar(centre);
    ProgressBar->setTextVisible(false);
    CodecLabel = new QLabel(centre);
    PoseHint(CodecLabel, "Codec");
    lecture->addWidget(TempsLabel);
    lecture->addWidget(ProgressBar, 1);
    lecture->addWidget(CodecLabel);

    auto* separation = new QSplitter(Qt::Horizontal, centre);
    auto* gauche = new QWidget(separation);
    auto* lg = new QVBoxLayout(gauche);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(Defilement, 1);
    TrackBar = new QSlider(Qt::Horizontal, gauche);
    TrackBar->setSingleStep(40);
    TrackBar->setPageStep(500);
    TrackBar->setTickPosition(QSlider::TicksAbove);
    TrackBar->setTickInterval(500);
    lg->addWidget(TrackBar);
    Pages = new QStackedWidget(separation);
    DessinPB = new MiniatureVideo(this);
    // addWidget makes the stack the parent of both pages, so the table leaves its former parent
    // here.
    Pages->addWidget(Grid);
    Pages->addWidget(DessinPB);
    separation->addWidget(gauche);
    separation->addWidget(Pages);
    // Extra width is shared three parts to the picture side and one part to the table side.
    separation->setStretchFactor(0, 3);
    separation->setStretchFactor(1, 1);
    PoseHint(separation, "|Déplacer pour changer la taille du tableau");

    auto* l = new QVBoxLayout(centre);
    l->addLayout(RangeeBoutons);
    l->addLayout(RangeeReperes);
    l->addLayout(RangeeOptions);
    l->addLayout(lecture);
    l->addWidget(separation, 1);
    l->addWidget(EditBidon);
    setCentralWidget(centre);

    connect(RefreshBtn, &QPushButton::clicked, this, &TAviForm::PosteRafraichir);
    // triggered comes from a user's choice and not from setChecked, so choisitEnvoi can tick the
    // action without starting a second transfer.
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
    connect(DureeEdit, &QLineEdit::editingFinished, this, &TAviForm::DureeEditExit);
    connect(NbreImagesSE, &QSpinBox::valueChanged, this, &TAviForm::NbreImagesSEChange);
    connect(DebutBtn, &QPushButton::clicked, this, &TAviForm::DebutBtnClick);
    connect(FinBtn, &QPushButton::clicked, this, &TAviForm::FinBtnClick);
    // Notify is set before the command, as in the other handlers that expect MediaPlayerNotify to
    // follow. The Pause button calls the same Stop as the Stop button but leaves Notify as it is.
    connect(PlayBtn, &QPushButton::clicked, this, [this] {
        MediaPlayer->Notify = true;
        MediaPlayer->Play();
    });
    connect(PauseBtn, &QPushButton::clicked, this, [this] { MediaPlayer->Stop(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] {
        MediaPlayer->Notify = true;
        MediaPlayer->Stop();
    });
    new GlissiereVideo(TrackBar, [this](int position) { TrackBarChange(position); }, this);
    connect(MediaPlayer, &plateforme::LecteurVideo::notification, this, &TAviForm::MediaPlayerNotify);
    // Follows the frames as they change, without running the measurement logic of
    // MediaPlayerNotify.
    connect(MediaPlayer, &plateforme::LecteurVideo::imageChangee, this, [this] {
        majTemps();
        Image->update();
    });
}

std::shared_ptr<const ImageRvb> TAviForm::imageAffichee()
{
    return MediaPlayer->Image();
}

// Frames count from 0: in a film of 100 frames this turns true at frame 99. With no frames at all
// the limit is -1, so frame 0 already counts as the last.
bool TAviForm::derniereImage() const
{
    return MediaPlayer->imageCourante() >= MediaPlayer->infos().images - 1;
}

double TAviForm::tempsAffiche() const
{
    // The frame's own time, not the player's millisecond: at 240 images/s a millisecond is a quarter
    // of a frame.
    if (MediaPlayer->TimeFormat == FormatTemps::Millisecondes) {
        return MediaPlayer->tempsImage();
    }
    // Reached once the user has changed the rate or the duration, which switches TimeFormat to
    // Images. The time then depends on modele->DureeImage and no longer on the time stored with
    // the frame.
    return TempsDePosition(MediaPlayer->Position(), MediaPlayer->TimeFormat, modele->DureeImage);
}

// Visibility follows whether a video is open, while the enabled state follows the flags in b. The
// rate and duration fields are only enabled or disabled here, because OuvreVideo decides which of
// them is visible.
void TAviForm::boutonsPropres(const BoutonsVideo& b)
{
    for (QWidget* w :
        std::initializer_list<QWidget*>{DebutBtn, PlayBtn, PauseBtn, StopBtn, FinBtn, TempsLabel, ProgressBar, TrackBar}) {
        // In place but greyed during a run, so that the picture does not move.
        w->setVisible(modele->VideoOuverte);
        w->setEnabled(b.lecture);
    }
    NbreImagesSE->setEnabled(b.lecture);
    DureeEdit->setEnabled(b.lecture);
    RefreshBtn->setEnabled(b.rafraichir);
    RazBtn->setEnabled(b.raz);
}

void TAviForm::coordonnees(int x, int y)
{
    // With a moving origin the two panels are blanked with a space instead of showing pixel
    // coordinates.
    if (modele->OrigineMobile) {
        Status->setPanneau(0, " ");
        Status->setPanneau(1, " ");
    } else {
        Status->setPanneau(0, QString("x=%1").arg(x));
        Status->setPanneau(1, QString("y=%1").arg(y));
    }
}

void TAviForm::redessineAutres()
{
    DessinPB->update();
}

void TAviForm::fermeVideo()
{
    MediaPlayer->Stop();
}

// Asks the decoder's source for the frame directly, without sending the player a seek command.
std::shared_ptr<const ImageRvb> TAviForm::imageNumero(int n)
{
    return MediaPlayer->source().image(n);
}

void TAviForm::arreteLecture()
{
    MediaPlayer->Stop();
}

// The first number is the current frame, counted from 0; the second is the number of frames.
std::pair<int, int> TAviForm::positionImages() const
{
    return {MediaPlayer->imageCourante(), MediaPlayer->infos().images};
}

// Works in three stages: settle the path and codec flags, open the film and read its rate, then
// set up the model, the controls and the first picture. On failure the player is closed, the video
// is marked closed, the reason is shown and false is returned. The previous film is not restored,
// so a caller must not expect it to survive a failed opening.
bool TAviForm::OuvreVideo(const QString& cheminDonne)
{
    // Both exits have to restore this cursor, since Qt stacks override cursors. The failure path
    // does so before its message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The FICHIER block of a transfer names the file wherever Plotvexa runs from.
    QString chemin = cheminDonne.isEmpty() ? cheminDonne : QFileInfo(cheminDonne).absoluteFilePath();
    const QString ext = QFileInfo(chemin).suffix().toUpper();
    // Names keep their case here: without an extension, "name.avi" is tried when "name" is missing.
    if (ext.isEmpty() && !QFileInfo::exists(chemin) && QFileInfo::exists(chemin + ".avi")) {
        chemin += ".avi";
    }
    // Starting values that agree with each other, 1 / 25 = 0.04 s. A successful opening replaces
    // them below; a failed one leaves them in place.
    modele->ImagesParSeconde = 25;
    modele->DureeImage = 0.04;
    if (ext == "AVI") {
        // Looks at the file before the player opens it. The msvc flag is used later by
        // MediaPlayerNotify, so it must be set on every opening and not carried over from the
        // previous film.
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
    // The && keeps LitCadence from reading the player's figures when Open has failed. A film that
    // opens but gives no usable rate is treated as a failure too.
    const bool ok
        = MediaPlayer->Open(chemin, &erreur) && LitCadence(MediaPlayer->infos().images, MediaPlayer->infos().dureeMs, cadence);
    if (!ok) {
        MediaPlayer->Close();
        modele->VideoOuverte = false;
        NomVideo.clear();
        // When no error text was given, the message is built from the path, so the user still sees
        // which file failed.
        const QString raison = erreur.isEmpty() ? TexteTraduit("Vidéo illisible : %1").arg(chemin) : erreur;
        CodecLabel->setText(TexteTraduit("Codec inconnu"));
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
    // Decides which control the user gets: the images-per-second box when the rate is above 0,
    // otherwise the field for the duration of one frame.
    const bool parImages = cadence.ImagesParSeconde > 0;
    const CadenceFilm film = LitCadenceFilm(MediaPlayer->source());
    if (parImages) {
        // Without the blocker setValue would call NbreImagesSEChange, which treats the value as a
        // change by the user and can switch the player to frame-based times.
        const QSignalBlocker bloque(NbreImagesSE);
        // The box takes the film's whole rate when there is one, otherwise the rate limited to
        // 1..100. For 240 images/s with film.entiere at 0, the box gets 100, while DureeImage
        // below is still 1 / 240, about 0.0042 s.
        NbreImagesSE->setValue(film.entiere > 0 ? film.entiere : std::clamp(cadence.ImagesParSeconde, 1, 100));
        modele->ImagesParSeconde = NbreImagesSE->value();
        // Times come from the frames themselves; the box only rewrites them when the user changes it.
        modele->DureeImage = film.imagesParSeconde > 0 ? 1 / film.imagesParSeconde : 1.0 / NbreImagesSE->value();
    } else {
        DureeEdit->setText(q(FormatUnite(modele->DureeImage, "s")));
    }
    NbreImagesSE->setVisible(parImages);
    NbreImagesLabel->setVisible(parImages);
    // A rate the box cannot show (240 images/s, a variable rate) is said beside it.
    CadenceLabel->setText(QString::fromStdString(TexteCadenceHorsBoite(film)) + "  ");
    CadenceLabel->setVisible(parImages && film.entiere == 0);
    DureeEdit->setVisible(!parImages);
    DureeLabel->setVisible(!parImages);
    LargeurVideo = MediaPlayer->DisplayRect().width();
    HauteurVideo = MediaPlayer->DisplayRect().height();
    // Comes after the new width and height are stored, and before NouvelleVideo starts the
    // measurement at that size. The table is filled later, from the model as it stands after that
    // call.
    ChoisitGrossissementInitial();
    pointage->NouvelleVideo(LargeurVideo, HauteurVideo);
    {
        // Keeps the reset of the slider from being taken for a seek by the user.
        const QSignalBlocker bloque(TrackBar);
        TrackBar->setRange(0, static_cast<int>(MediaPlayer->Length()));
        TrackBar->setValue(0);
    }
    ProgressBar->setRange(0, static_cast<int>(MediaPlayer->Length()));
    ProgressBar->setValue(0);
    setWindowTitle(TexteTraduit("Lecture de fichier video pour Plotvexa") + " [" + QFileInfo(chemin).fileName() + "]");
    remplitTable();
    MetAJourBoutons();
    // Must be set before Previous. The first notification then clears the flag and asks for
    // Previous again, and the one after it draws the picture.
    JusteOuvert = true;
    MediaPlayer->Notify = true;
    MediaPlayer->Previous();
    EditBidon->setFocus();
    QApplication::restoreOverrideCursor();
    return true;
}

void TAviForm::OpenFileBtnClick()
{
    // Playback stops before the file dialog opens and stays stopped if the user cancels. The
    // question about leaving the current video is asked only once a file has been chosen.
    MediaPlayer->Stop();
    const QString chemin = ChoixFichier(false,
        TexteTraduit("Vidéos (*.avi *.AVI *.mpg *.mpeg *.divx *.mp4 *.mov *.mkv *.webm *.ts);;video  AVI (*.avi *.AVI);;video MPEG (*.mpg *.mpeg *.ts);;video DivX (*.divx);;Tous les fichiers (*)"));
    if (!chemin.isEmpty() && autreVideoAcceptee()) {
        OuvreVideo(chemin);
    }
}

// Brings the progress bar, the slider, modele->TempsCourant and the label to the player's
// position. It runs for both player signals, so it must not itself cause a seek.
void TAviForm::majTemps()
{
    const std::int64_t p = MediaPlayer->Position();
    ProgressBar->setValue(static_cast<int>(p));
    {
        // Without this, moving the slider to follow playback could come back through
        // TrackBarChange as a seek.
        const QSignalBlocker bloque(TrackBar);
        TrackBar->setValue(static_cast<int>(p));
    }
    modele->TempsCourant = tempsAffiche();
    // Frames shorter than 10 ms (slow motion) need a fourth decimal to tell them apart.
    const int decimales = modele->DureeImage > 0 && modele->DureeImage < 0.01 ? 4 : 3;
    // The width grows with the decimals: 5 with 3 decimals, 6 with 4. At 0.04 s per frame the
    // first pair is used, at 1 / 240 s the second.
    auto fixe = [decimales](double v) { return QString::fromStdString(FormatFixe(v, sep(), 5 + decimales - 3, decimales)); };
    TempsLabel->setText("t=" + fixe(modele->TempsCourant) + " s /" + fixe(modele->DureeTotale) + " s");
}

// The tests run in a fixed order: nothing without an open video, then the times, then a running
// chronophotography, then the first notification after opening, and last the ordinary redraw.
void TAviForm::MediaPlayerNotify()
{
    if (!modele->VideoOuverte) {
        return;
    }
    majTemps();
    // During a run PasChrono takes over, and the early return skips the opening and redraw steps
    // below.
    if (pointage->Etat == EtatPointage::Chrono) {
        PasChrono();
        return;
    }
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

// For this player Previous and Next are the jumps to the start and the end of the film; moves by
// one frame are Back and Step.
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
    // Ignoring the position the player already has breaks the loop between slider and player, and
    // avoids a needless seek.
    if (modele->VideoOuverte && position != MediaPlayer->Position()) {
        MediaPlayer->Notify = true;
        MediaPlayer->setPosition(position);
    }
}

// Records the destination, ticks its menu action and changes the button's caption. It sends
// nothing: the menu handlers call PlotvexaBtnClick afterwards, and the constructor uses it to show
// the stored choice.
void TAviForm::choisitEnvoi(Envoi e)
{
    reglages.envoi = e;
    (e == Envoi::Plotvexa ? PlotvexaM : e == Envoi::PressePapiers ? ClipM : FileM)->setChecked(true);
    // Alt+P, C or S sends; the caption follows the chosen language like the window's others.
    const char* texte = e == Envoi::Plotvexa ? "&Plotvexa" : e == Envoi::PressePapiers ? "&Copier" : "&Sauver";
    // The French text is kept as a property beside the visible caption, which may be a translation
    // and could not serve as the key for another language.
    PlotvexaBtn->setProperty("fr:text", QString::fromUtf8(texte));
    // With no dictionary loaded the French text is shown as it is.
    PlotvexaBtn->setText(Dictionary() ? QString::fromStdString(Dictionary()->traduit(texte)) : QString::fromUtf8(texte));
}

// An accepted duration switches the player to frame-based times, so that tempsAffiche uses it, and
// the table is filled again. A refused text is replaced by the duration the model still holds.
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
    // The box can change with no video open; the table is then left alone.
    if (modele->VideoOuverte) {
        remplitTable();
    }
}

void TAviForm::PlotvexaBtnClick()
{
    // Nothing is sent or saved with 3 rows or fewer; the fourth is the first to let it through.
    if (modele->NbreLignes <= 3) {
        return;
    }
    switch (reglages.envoi) {
    case Envoi::Plotvexa:
    case Envoi::PressePapiers:
        // The same transfer serves both destinations, and the argument tells whether Plotvexa is
        // the target. The window is refreshed only when the transfer reports success.
        if (Transfere(reglages.envoi == Envoi::Plotvexa)) {
            PosteRafraichir();
        }
        break;
    case Envoi::Fichier: SauveFichier(); break;
    }
}

void TAviForm::SauveFichier()
{
    QString chemin = ChoixFichier(true, TexteTraduit("Tableur (*.csv);;Tableur ASCII (*.txt)"));
    if (chemin.isEmpty()) {
        return;
    }
    // The extension is settled before the table is formatted, because FichierTableVideo is given
    // the path as well as the file being written to it.
    chemin = AvecExtension(chemin, ".txt");
    const QString raison = EcritExport(chemin, FichierTableVideo(modele->Table(), chemin.toStdString(), sep()));
    // EcritExport answers with the reason for a failure, and an empty text means the file was
    // written.
    if (!raison.isEmpty()) {
        AfficheMessage(TexteTraduit("Impossible d'écrire %1 : %2").arg(chemin, raison));
    }
}

// Asks in two steps: RaZ(false) may come back with a question instead of an instruction to carry
// out. If the user agrees, RaZ(true) supplies the instruction for realise; if not, the method
// returns before realise.
void TAviForm::RazBtnClick()
{
    ConsignePointage c = pointage->RaZ(false);
    if (c.question) {
        if (!Confirme(TexteTraduit(c.question->c_str()))) {
            return;
        }
        c = pointage->RaZ(true);
    }
    realise(c);
}

void TAviForm::MontreIndication(const QString& texte)
{
    Status->setPanneau(2, texte);
}

} // namespace movanu::gui
