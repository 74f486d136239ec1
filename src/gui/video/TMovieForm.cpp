/*
 * Runs the second pointing window, built on TActiveMovie with a film strip in place of a slider.
 * The step buttons go through Navigation, which moves the player's film and decides when it has
 * ended. The player then reports back by signals: captured images, changes of state and changes of
 * position refresh the times and, depending on pointage's state, the picture in Affichee. Affichee
 * is what is on display, whereas a chronophotography reads its frames from the player itself.
 */
#include "video/TMovieForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BarreEtat.h"
#include "common/Hint.h"
#include "common/TexteTraduit.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/TActiveMovie.h"
#include "video/BandeFilm.h"
#include "video/BoiteGrossissement.h"

namespace movanu::gui {

namespace {
// The old player's list, and every container our decoder reads.
const QStringList kExtensions = {"AVI", "MPG", "DIVX", "MPEG", "MP4", "MOV", "MKV", "TS", "WEBM"};
} // namespace

TMovieForm::TMovieForm(QWidget* proprietaire)
    : FenetrePointage(proprietaire)
{
    setObjectName("TMovieForm");
    setWindowTitle(TexteTraduit("Lecture de fichier AVI pour Plotvexa"));
    EcritEnvoi = false;
    pointage->EcartMinimalEchelle = 7;
    HintOrigineTempsLignes = "|Cliquer sur le point enregistré qui sera l'origine des temps";

    // Created before the film strip and the connections below, which both take this pointer.
    MediaPlayer = new plateforme::TActiveMovie(std::make_unique<plateforme::DecodeurFfms>(), this);
    MediaPlayer->AutoStart = true;
    MediaPlayer->AutoRewind = true;
    MediaPlayer->Loop = false;
    MediaPlayer->Rate = 0.5;

    QWidget* centre = Centre;
    // These two boxes come from the base class, so they are hidden rather than left uncreated.
    MesureAutoCB->hide(); // no automatic measurement in this window
    SousPixelCB->hide();
    MpegCB = new QCheckBox("1 trame sur 2", centre);
    PoseHint(MpegCB, "|Avancer de deux images à chaque pas");
    // Placed right after the zoom box, wherever the base class has put it in the row.
    RangeeOptions->insertWidget(RangeeOptions->indexOf(ZoomSE) + 1, MpegCB);

    auto* separation = new QSplitter(Qt::Horizontal, centre);
    auto* gauche = new QWidget(separation);
    auto* lg = new QVBoxLayout(gauche);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(Defilement, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(PrecedentBtn);
    bas->addWidget(SuivantBtn);
    Bande = new BandeFilm(MediaPlayer, gauche);
    bas->addWidget(Bande, 1);
    lg->addLayout(bas);
    auto* droite = new QWidget(separation);
    auto* ld = new QVBoxLayout(droite);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(Grid);
    separation->addWidget(gauche);
    separation->addWidget(droite);
    separation->setStretchFactor(0, 3);
    separation->setStretchFactor(1, 1);

    auto* l = new QVBoxLayout(centre);
    l->addLayout(RangeeBoutons);
    l->addLayout(RangeeReperes);
    l->addLayout(RangeeOptions);
    l->addWidget(separation, 1);
    l->addWidget(EditBidon);
    setCentralWidget(centre);

    connect(MpegCB, &QCheckBox::clicked, this, &TMovieForm::MpegCBClick);
    // The image arrives as a shared pointer and is moved on, so the pixels are not copied.
    connect(MediaPlayer, &plateforme::TActiveMovie::OnFGrabberCaptureCompleted, this,
        [this](std::shared_ptr<const ImageRvb> image) { MediaPlayerFGrabberCaptureCompleted(std::move(image)); });
    connect(MediaPlayer, &plateforme::TActiveMovie::OnPlayStateChange, this, &TMovieForm::MediaPlayerPlayStateChange);
    connect(MediaPlayer, &plateforme::TActiveMovie::OnPositionChange, this, &TMovieForm::MediaPlayerPositionChange);
    connect(MediaPlayer, &plateforme::TActiveMovie::OnError, this, &TMovieForm::MediaPlayerError);
    finitConstruction({90, 80, 520, 150});
}

bool TMovieForm::OuvreVideo(const QString& cheminDonne)
{
    const QString chemin = cheminDonne.isEmpty() ? cheminDonne : QFileInfo(cheminDonne).absoluteFilePath();
    // Checked before the player is touched, so a refused name leaves the current film open. The
    // suffix is put in capitals first: film.mp4 matches MP4. An empty path has no suffix and is
    // refused here too.
    if (!kExtensions.contains(QFileInfo(chemin).suffix().toUpper())) {
        Status->setPanneau(2, TexteTraduit("Extension non reconnue : %1").arg(QFileInfo(chemin).fileName()));
        AfficheMessage(TexteTraduit("Extension non reconnue"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MediaPlayer->FileName = chemin;
    MediaPlayer->FGrabber_Enabled = true;
    QString erreur;
    const bool ok = MediaPlayer->Ouvre(&erreur);
    if (ok) {
        InitialiseVideo();
    } else {
        // After a failed opening the file name, the video name and the displayed frame are all
        // cleared, so that nothing of the former film seems to be still open.
        MediaPlayer->FileName.clear();
        modele->VideoOuverte = false;
        NomVideo.clear();
        Affichee.reset();
        Image->update();
        Status->setPanneau(2, erreur);
        Status->setPanneau(3, "");
    }
    MetAJourBoutons();
    QApplication::restoreOverrideCursor();
    // The message waits until the cursor is restored, so the box does not appear under the waiting
    // cursor.
    if (!ok) {
        AfficheMessage(erreur);
    }
    return ok;
}

// Sets the window up for a film that is already open. The size comes first, for the zoom and the
// measurement; the table and the times come after NouvelleVideo has started a new measurement.
void TMovieForm::InitialiseVideo()
{
    Status->setPanneau(3, MediaPlayer->NomDecodeur());
    // Each dimension falls back by itself when the player gives none: a width of 0 with a height
    // of 576 gives 640 x 576.
    LargeurVideo = MediaPlayer->LargeurSource() > 0 ? MediaPlayer->LargeurSource() : 640;
    HauteurVideo = MediaPlayer->HauteurSource() > 0 ? MediaPlayer->HauteurSource() : 480;
    ChoisitGrossissementInitial();
    pointage->NouvelleVideo(LargeurVideo, HauteurVideo); // no rows, origin and scale ends placed
    NomVideo = MediaPlayer->FileName;
    setWindowTitle(TexteTraduit("Lecture de fichier video pour Plotvexa") + " [" + QFileInfo(MediaPlayer->FileName).fileName() + "]");
    MediaPlayer->SelectionStart = -1;
    MediaPlayer->SelectionEnd = -1;
    // Navigation must be set up again for each film, with the step the box asks for at that
    // moment.
    Navigation.Initialise(MediaPlayer->film(), MpegCB->isChecked());
    MediaPlayer->FGrabber_BurstCount = 0;
    MediaPlayer->FGrabber_BurstMode = true;
    MediaPlayer->FGrabber_BurstInterval = 0;
    // The picture does not come back from this call: it arrives through
    // MediaPlayerFGrabberCaptureCompleted, which puts it on display.
    MediaPlayer->DemandeCapture(plateforme::TActiveMovie::fcTBitmap);
    Bande->Initialise();
    remplitTable();
    AfficheTemps();
    EditBidon->setFocus();
}

void TMovieForm::OpenFileBtnClick()
{
    // With no film open there is nothing to pause. An open film stays paused if the user cancels
    // the dialog.
    if (MediaPlayer->ouvert()) {
        MediaPlayer->Pause();
    }
    const QString chemin = ChoixFichier(false,
        TexteTraduit("Vidéos (*.avi *.mpg *.mpeg *.divx *.mp4 *.mov *.mkv *.webm *.ts *.AVI *.MPG *.MPEG *.MP4 *.MOV);;video  AVI (*.avi *.AVI);;video MPEG (*.mpg *.mpeg *.ts *.MPG *.MPEG);;video DivX (*.divx);;Tous les fichiers (*)"));
    if (!chemin.isEmpty() && autreVideoAcceptee()) {
        OuvreVideo(chemin);
    }
}

void TMovieForm::AfficheTemps()
{
    Status->setPanneau(0, QString::fromStdString(NavigationFilm::TexteTemps(MediaPlayer->film().TempsImage())));
    Status->setPanneau(1, QString::fromStdString(Navigation.TexteNumero(MediaPlayer->film())));
}

void TMovieForm::MediaPlayerFGrabberCaptureCompleted(std::shared_ptr<const ImageRvb> image)
{
    AfficheTemps();
    // During a chronophotography the picture stays the first frame of the run.
    if (image && pointage->Etat != EtatPointage::Chrono && pointage->Etat != EtatPointage::ChronoPret) {
        Affichee = std::move(image);
        Redessine();
    }
}

// Asks for a new capture at each change of state, so that the display catches up with the frame
// the player is on when it pauses.
void TMovieForm::MediaPlayerPlayStateChange()
{
    AfficheTemps();
    MediaPlayer->DemandeCapture(plateforme::TActiveMovie::fcTBitmap);
}

// The state decides what a new position does: a running chronophotography takes its next step, a
// measurement gets a fresh copy of the frame, and in other states only the times change.
void TMovieForm::MediaPlayerPositionChange()
{
    AfficheTemps();
    if (pointage->Etat == EtatPointage::Chrono) {
        PasChrono();
        return;
    }
    if (pointage->Etat == EtatPointage::Mesure) {
        // When the player has no frame to copy, the displayed picture and ImageCourante stay as
        // they were.
        if (auto image = MediaPlayer->CopieImage()) {
            ImageCourante = image;
            Affichee = ImageCourante;
            Redessine();
        }
    }
}

void TMovieForm::MediaPlayerError(int, const QString& message)
{
    // The error number is not used. Panel 1 is also where AfficheTemps writes the frame number, so
    // the message lasts until the next refresh.
    Status->setPanneau(1, message);
}

// Returns Navigation's answer. The size of the step was fixed by its last Initialise and is not
// read from the box here.
bool TMovieForm::ImageSuivante()
{
    return Navigation.ImageSuivante(MediaPlayer->film());
}

bool TMovieForm::ImagePrecedente()
{
    return Navigation.ImagePrecedente(MediaPlayer->film());
}

void TMovieForm::SuivantBtnClick()
{
    // Paused first, so that playback does not carry the film past the frame the step lands on.
    MediaPlayer->Pause();
    ImageSuivante();
}

void TMovieForm::PrecedentBtnClick()
{
    MediaPlayer->Pause();
    ImagePrecedente();
}

bool TMovieForm::Termine() const
{
    return Navigation.Termine(MediaPlayer->film());
}

// Setting Navigation up again is what makes a new choice of step take effect.
void TMovieForm::MpegCBClick()
{
    Navigation.Initialise(MediaPlayer->film(), MpegCB->isChecked());
}

double TMovieForm::tempsAffiche() const
{
    return MediaPlayer->film().TempsImage();
}

void TMovieForm::boutonsPropres(const BoutonsVideo& b)
{
    Bande->setVisible(modele->VideoOuverte);
    Bande->setEnabled(b.lecture);
    MpegCB->setEnabled(b.lecture);
}

std::shared_ptr<const ImageRvb> TMovieForm::imageNumero(int n)
{
    return MediaPlayer->ImageNumero(n);
}

void TMovieForm::arreteLecture()
{
    // Pauses only a film that is open and playing, so a film already at rest gets no needless
    // command.
    if (MediaPlayer->ouvert() && MediaPlayer->etat() == plateforme::TActiveMovie::EnLecture) {
        MediaPlayer->Pause();
    }
}

void TMovieForm::mesuresChangees(bool enfonce)
{
    if (enfonce) {
        // Rows are measured on still frames, and time 0 is the frame on display now.
        MediaPlayer->Pause();
        // Read after the pause: while the film runs, the frame taken as time 0 could already have
        // gone by.
        modele->OrigineTemps = tempsAffiche();
        remplitTable();
    } else {
        // Leaving the measurement puts both selection ends back to the values InitialiseVideo
        // gives them.
        MediaPlayer->SelectionStart = -1;
        MediaPlayer->SelectionEnd = -1;
    }
}

// Needed before a row is stored, because AfficheTemps writes to the status bar and does not update
// modele->TempsCourant.
void TMovieForm::avantEnregistrement()
{
    modele->TempsCourant = tempsAffiche();
}

void TMovieForm::PlotvexaBtnClick()
{
    // Needs at least 4 rows. This window has no choice of destination, so the transfer goes to
    // Plotvexa.
    if (modele->NbreLignes > 3) {
        Transfere(true);
    }
}

void TMovieForm::fermeVideo()
{
    // The film stays open with the measurement: the window shows both again when reopened.
    MediaPlayer->Pause();
}

std::shared_ptr<const ImageRvb> TMovieForm::imageChrono()
{
    // Taken from the player and not from Affichee, which keeps the first frame of the run while
    // the film moves on.
    return MediaPlayer->CopieImage();
}

// Time 0 of a run is the frame the film is on when this is called.
double TMovieForm::origineTempsChrono() const
{
    return tempsAffiche();
}

std::pair<int, int> TMovieForm::positionImages() const
{
    return {static_cast<int>(MediaPlayer->NumeroImage()), static_cast<int>(MediaPlayer->NombreImages())};
}

} // namespace movanu::gui
