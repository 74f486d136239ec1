/*
 * Runs the sound window: it loads a WAV file or a fresh recording into one shared buffer, lets the
 * mouse pick a stretch of it, and plays, analyses, exports or transfers that stretch. Controleur
 * decides what is allowed; a handler asks it first, acts, then calls appliqueCommandes to bring
 * buttons and file name into line with its state. The selection lives twice, as frames in DebutSel
 * and FinSel and as pixel columns in CurseurG and CurseurD, the columns leading only during a
 * drag. MajSelection must follow a change of the frames, since durations, clipping warning,
 * transfer step and running playback depend on them. The two ZoneSon plots hold no sound of their
 * own: they read the window's fields when painting and pass mouse events back to it.
 */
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
#include "sound/ReglagesSon.h"
#include "sound/TSpectreForm.h"
#include "sound/TraceHauteur.h"
#include "sound/AxesSon.h"
#include "sound/Hauteur.h"
#include "sound/TTestWavDlg.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

namespace {


// QString::number writes a point whatever the locale, so the point is swapped for the platform's
// separator: 1.25 with one decimal never mixes styles with the other figures on screen.
QString fixe(double v, int decimales)
{
    QString s = QString::number(v, 'f', decimales);
    s.replace('.', QChar(plateforme::SeparateurDecimal()));
    return s;
}

} // namespace

// The recording settings are written back here, the same three that litReglages reads. An
// exception leaving a destructor would end the program, so a failed write is dropped and the old
// settings stay.
TWaveForm::~TWaveForm()
{
    DebrancheEnfants();
    arreteLecture();
    try {
        FichierIni ini(NomFichierIni);
        EcritReglagesSon(ini, {Controleur.FechEnregistrement, Controleur.BitsEnregistrement, ModeEnreg});
        ini.UpdateFile();
    } catch (...) { }
}

// Copies the controller's state to the widgets and changes nothing in the controller. Call it
// after a controller call that may change the state, otherwise buttons and NomFichier still
// describe the previous one.
void TWaveForm::appliqueCommandes()
{
    const CommandesSon c = Controleur.commandes();
    OpenFileBtn->setEnabled(c.ouvrirActif);
    RecordBtn->setVisible(c.enregistrer);
    PlayBtn->setVisible(c.ecouter);
    StopBtn->setVisible(c.stop);
    ModeBtn->setEnabled(c.modeActif);
    PlotvexaBtn->setVisible(c.plotvexa);
    SaveDataBtn->setVisible(c.donnees);
    SaveFileBtn->setVisible(c.wav);
    SpectreBtn->setVisible(c.spectre);
    StereoCB->setVisible(c.stereo);
    if (!c.stereo) {
        // The exports read this box even when it is hidden, so a tick left from a stereo sound
        // must not survive into a mono one.
        StereoCB->setChecked(false);
    }
    {
        // setRange and setValue can both emit valueChanged. Blocking the signals keeps this
        // refresh from passing for a channel chosen by the user.
        const QSignalBlocker bloque(VoieSpin);
        VoieBoite->setVisible(c.voies > 2);
        VoieSpin->setEnabled(c.voieActive);
        // With no channel at all the range is still 1 to 1. The controller counts channels from 0
        // and the box from 1, so channel 2 of the controller shows as 3.
        VoieSpin->setRange(1, std::max(c.voies, 1));
        VoieSpin->setValue(c.voie + 1);
    }
    // NomFichier is a copy of the controller's file name. Titles, transfers and the WAV copy read
    // it, so it must be refreshed before they run.
    NomFichier = QString::fromStdString(Controleur.fichier());
}

// Empties the window after a file that was found but could not be used. The controller is told
// first, because appliqueCommandes then takes the buttons and the file name from it.
void TWaveForm::RazFenetre()
{
    Controleur.chargeRate();
    NbEchantillons = 0;
    appliqueCommandes();
    PositionLabel->hide();
    // Nothing loaded: no figure of an earlier sound stays on screen.
    FreqLabel->clear();
    DureeTot->clear();
    FreqRegLabel->clear();
    DureeReg->clear();
    StatusBar->setPanneau(1, "");
    setWindowTitle(TexteTraduit("Lecture de fichier son pour Plotvexa"));
    arreteLecture();
}

// Asks the controller twice: once whether opening is possible at all, then again with the user's
// answer about an unsaved recording. The buffer and the selection are touched only after both have
// passed.
bool TWaveForm::ChargeWav(const QString& chemin, int voie)
{
    // A recording on screen that only the working file holds is given up by the user's own answer
    // (the recording that just ended is the working file itself: nothing to ask).
    if (!Controleur.ouvre(true)) {
        StatusBar->setPanneau(0, TexteTraduit("Arrêter l'enregistrement avant d'ouvrir un fichier."));
        return false;
    }
    Controleur.changeTravail(FichierTravail.toStdString());
    // Absolute paths are compared so that the working file is recognised through a relative path
    // too. The controller then receives it in the same spelling that changeTravail gave it.
    const bool travail = QFileInfo(chemin).absoluteFilePath() == QFileInfo(FichierTravail).absoluteFilePath();
    const std::string question = Controleur.questionOuvrir(travail ? FichierTravail.toStdString() : chemin.toStdString());
    // An empty question means there is nothing to lose, and the short circuit then skips the
    // dialog.
    const bool abandon = question.empty() || Confirme(TexteTraduit(question.c_str()).arg(QFileInfo(chemin).fileName()));
    if (!Controleur.ouvre(abandon)) {
        return false; // the user keeps the recording
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultatWav r = movanu::ChargeWav(chemin.toStdString(), *Son, voie);
    QApplication::restoreOverrideCursor();
    if (r.fichierAbsent) {
        // The previous sound stays, and stays the one a transfer refers to.
        StatusBar->setPanneau(0, TexteTraduit("Fichier introuvable : %1").arg(chemin));
        return false;
    }
    arreteLecture(); // a load during playback ends it
    Hauteur->hide(); // it was another sound's
    if (!r.ok) {
        RazFenetre();
        // RazFenetre has just cleared this label. A file of 8 or 16 bits that gave no sound still
        // shows the rate and size that were read.
        if (r.bits == 8 || r.bits == 16) {
            FreqLabel->setText(TexteTraduit("Fech=%1 Hz ; %2 bits").arg(r.Fech).arg(r.bits));
        }
        StatusBar->setPanneau(
            0, r.erreur.empty() ? TexteTraduit("Aucun échantillon dans %1").arg(chemin) : QString::fromStdString(r.erreur));
        PaintBox->update();
        PaintBoxZoom->update();
        return false;
    }
    // A negative channel in the result is passed on as 0, the first channel, because the
    // controller's number is shown plus one.
    Controleur.charge(chemin.toStdString(), Son->stereo(), r.voies, std::max(r.voie, 0), r.Fech, r.bits);
    Fech = r.Fech;
    bitsFichier = r.bits;
    NbEchantillons = r.NbEchantillons;
    Tronque = r.Tronque;
    // The frames at full scale are searched once per load; MajSelection then only counts those
    // that fall inside the selection.
    Ecretees = ImagesEcretees(*Son, r.NbEchantillons);
    DebutSel = r.DebutSel;
    FinSel = r.FinSel;
    // Must come before TextesDEtat, which builds the title from the NomFichier set here.
    appliqueCommandes();
    StatusBar->setPanneau(0, "");
    TextesDEtat();
    PaintBox->update();
    PaintBoxZoom->update();
    return true;
}

// Rebuilds the texts from the fields alone, without reading the file again, so it can be called
// whenever the wording has to change. It ends with MajSelection, which does the selection's share.
void TWaveForm::TextesDEtat()
{
    if (!sonCharge()) {
        return;
    }
    FreqLabel->setText(TexteTraduit("Fech=%1 Hz ; %2 bits").arg(Fech).arg(bitsFichier)
        + (Son->stereo() ? TexteTraduit(" ; stéréo (voie gauche tracée)") : QString())
        + (Controleur.commandes().voies > 2
                ? TexteTraduit(" ; %1 voies (voie %2 tracée)").arg(Controleur.commandes().voies).arg(Controleur.commandes().voie + 1)
                : QString()));
    QString titre = TexteTraduit("Lecture de fichier son pour Plotvexa") + " [" + QFileInfo(NomFichier).fileName() + "]";
    if (Tronque > 1) {
        titre += TexteTraduit(" (trop long donc tronqué)");
    }
    setWindowTitle(titre);
    DureeTot->setText(texteDuree(static_cast<double>(NbEchantillons) / Fech));
    MajSelection();
}

// Takes seconds, not frames: 33075 frames at 11025 Hz arrive as 3.0 and are shown with two
// decimals and the platform's separator.
QString TWaveForm::texteDuree(double secondes)
{
    return TexteTraduit("Durée : %1 s").arg(QString::number(secondes, 'f', 2).replace('.', plateforme::SeparateurDecimal()));
}

// Call after changing DebutSel or FinSel. It does not repaint: the callers that move the selection
// update both plots themselves.
void TWaveForm::MajSelection()
{
    if (!sonCharge()) {
        return;
    }
    // The length is the distance between the two end frames, not their count: frames 0 to 11025 at
    // 11025 Hz give exactly 1 second.
    DureeReg->setText(texteDuree(static_cast<double>(FinSel - DebutSel) / Fech));
    const std::int32_t ecretees = EcreteesDans(Ecretees, DebutSel, FinSel);
    EcretageLabel->setText(ecretees > 0 ? TexteTraduit("Pleine échelle atteinte (%1 échantillons) : son peut-être écrêté").arg(ecretees) : QString());
    StatusBar->setPanneau(1,
        NbEchantillons > kTailleSelection && Fech > 0
            ? TexteTraduit("Sous échantillonnage si la durée excède %1 s")
                  .arg(QString::number(static_cast<double>(kTailleSelection) / Fech, 'f', 2).replace('.', plateforme::SeparateurDecimal()))
            : QString());
    CalculePas();
    if (Controleur.activite() == ActiviteSon::Lecture) {
        Lecteur->changeSelection(*Son, DebutSel, FinSel); // a loop plays it from its next pass
    }
}

// The qualified call reaches the free function, which this method's own name would otherwise hide.
// Pas is kept as a member because the transfer to Plotvexa takes its step from it.
void TWaveForm::CalculePas()
{
    movanu::CalculePas(Fech, DebutSel, FinSel, Pas);
    FreqRegLabel->setText(QString::fromStdString(TexteFechTransfert(Pas)));
}

void TWaveForm::OpenFileBtnClick()
{
    // Tested before the file dialog so that nobody picks a file for nothing. ChargeWav repeats the
    // test, as it can be called without this button.
    if (!Controleur.ouvre(true)) {
        StatusBar->setPanneau(0, TexteTraduit("Arrêter l'enregistrement avant d'ouvrir un fichier."));
        return;
    }
    const QString chemin = ChoixFichier(TexteTraduit("Ouvrir un fichier son"), TexteTraduit("Fichiers sons (*.wav *.WAV)"), false);
    if (!chemin.isEmpty()) {
        ChargeWav(chemin);
    }
}

// Puts frame 0 at column 0 and the last frame at the full width. With 800 pixels and 1601 frames
// the scale is 0.5, so frame 400 falls on column 200. With fewer than two frames the scale is 0
// and the result is column 0.
int TWaveForm::colonneDe(qint32 image) const
{
    const double a = NbEchantillons > 1 ? static_cast<double>(PaintBox->width()) / (NbEchantillons - 1) : 0;
    return static_cast<int>(std::nearbyint(a * image));
}

// The inverse of colonneDe, but only to the nearest column: at a scale of 0.5 frame 401 goes to
// column 200, which comes back as frame 400. A frame that must stay exact should therefore not
// make the round trip.
qint32 TWaveForm::imageDe(int colonne) const
{
    const double a = NbEchantillons > 1 ? static_cast<double>(PaintBox->width()) / (NbEchantillons - 1) : 0;
    return a > 0 ? static_cast<qint32>(std::nearbyint(colonne / a)) : 0;
}

void TWaveForm::sourisEnfoncee(int x)
{
    if (!sonCharge()) {
        return;
    }
    // 1 grabs the left cursor, 2 the right one, 3 the stretch between them and 0 nothing. A cursor
    // is caught within 2 pixels, and the left one wins when both are in reach.
    ModeSouris = std::abs(x - CurseurG) < 3 ? 1 : std::abs(x - CurseurD) < 3 ? 2 : (CurseurG < x && x < CurseurD) ? 3 : 0;
    PaintBox->setCursor(ModeSouris == 1 || ModeSouris == 2 ? Qt::SplitHCursor
            : ModeSouris == 3                              ? Qt::OpenHandCursor
                                                           : Qt::ArrowCursor);
    XPrec = x;
}

// Moves only the pixel columns. The frames, and with them the playback and the figures, wait for
// sourisRelachee, so a drag costs no more than repainting the upper plot.
void TWaveForm::sourisDeplacee(int x, bool bouton)
{
    if (!sonCharge()) {
        return;
    }
    const int gauche = 0;
    const int droite = PaintBox->width();
    // Without a drag only the pointer's shape changes, to show what a press here could take.
    if (!bouton || ModeSouris == 0) {
        PaintBox->setCursor(std::abs(x - CurseurG) < 5 || std::abs(x - CurseurD) < 5 ? Qt::SplitHCursor
                : (CurseurG < x && x < CurseurD)                                     ? Qt::OpenHandCursor
                                                                                     : Qt::ArrowCursor);
        return;
    }
    // The strict comparisons keep the left cursor left of the right one and both inside the plot;
    // a move that breaks this is ignored and the cursor stays at its last valid column.
    if (ModeSouris == 1 && gauche < x && x < CurseurD) {
        CurseurG = x;
    } else if (ModeSouris == 2 && CurseurG < x && x < droite) {
        CurseurD = x;
    } else if (ModeSouris == 3) {
        const int d = x - XPrec;
        // Both cursors move or neither does, so the width of the stretch is kept. XPrec advances
        // only with an accepted move: with cursors at 100 and 300 in 400 pixels, a step of 100 is
        // refused, and coming back resumes from the same grip.
        if (gauche < CurseurG + d && CurseurD + d < droite) {
            CurseurG += d;
            CurseurD += d;
            XPrec = x;
        }
    }
    PaintBox->update();
}

// Turns the dragged columns into frames, brings them within the sound, then recomputes the columns
// from the frames so that both forms agree again.
void TWaveForm::sourisRelachee(int x)
{
    if (!sonCharge()) {
        return;
    }
    PaintBox->setCursor(Qt::ArrowCursor);
    // Only the edge that was dragged is converted. The other keeps its exact frame, which a
    // conversion from its column could shift. A release beyond the other cursor keeps the last
    // valid column.
    if (ModeSouris == 1) {
        if (x < CurseurD) {
            CurseurG = x;
        }
        DebutSel = imageDe(CurseurG);
    } else if (ModeSouris == 2) {
        if (CurseurG < x) {
            CurseurD = x;
        }
        FinSel = imageDe(CurseurD);
    } else if (ModeSouris == 3) {
        DebutSel = imageDe(CurseurG);
        FinSel = imageDe(CurseurD);
    }
    // The mouse can be released left of the plot, which gives a negative column and so a negative
    // frame.
    if (DebutSel < 0) {
        DebutSel = 0;
    }
    if (FinSel >= NbEchantillons) {
        FinSel = NbEchantillons - 1;
    }
    if (FinSel <= DebutSel) {
        FinSel = std::min(DebutSel + 1, NbEchantillons - 1); // a stretch keeps at least two frames
    }
    CurseurG = colonneDe(DebutSel);
    CurseurD = colonneDe(FinSel);
    // Back to 0 so that ZoneSon::paintEvent places the cursors from the frames again, which it
    // leaves alone during a drag.
    ModeSouris = 0;
    if (periodesAffichees_) {
        StatusBar->setPanneau(0, ""); // the result was for the cursors as they were
        periodesAffichees_ = false;
    }
    PaintBox->update();
    PaintBoxZoom->update();
    MajSelection();
}

// Moves the mouse pointer itself, not a sound cursor: one pixel with the arrows, ten with the page
// keys, which go sideways with Shift. False tells the caller that the key was not used.
bool TWaveForm::FormKeyDown(QKeyEvent* e)
{
    QPoint p = QCursor::pos();
    const bool maj = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Left: p.rx() -= 1; break;
    case Qt::Key_Right: p.rx() += 1; break;
    case Qt::Key_Up: p.ry() -= 1; break;
    case Qt::Key_Down: p.ry() += 1; break;
    case Qt::Key_PageUp: maj ? p.rx() -= 10 : p.ry() -= 10; break;
    case Qt::Key_PageDown: maj ? p.rx() += 10 : p.ry() += 10; break;
    default: return false;
    }
    QCursor::setPos(p);
    return true;
}

void TWaveForm::CalePeriodes()
{
    if (!sonCharge()) {
        return;
    }
    const Periodes p = CalePassagesParZero(*Son, NbEchantillons, Fech, DebutSel, FinSel);
    // The selection moves only when periods were found; otherwise the cursors stay and the status
    // bar gives the reason.
    if (p.trouve) {
        DebutSel = p.debut;
        FinSel = p.fin;
        PaintBox->update();
        PaintBoxZoom->update();
        MajSelection();
    }
    StatusBar->setPanneau(0,
        p.issue == IssuePeriodes::AucunPassage  ? TexteTraduit("Aucun passage par zéro : pas de période à mesurer dans la sélection")
            : p.issue == IssuePeriodes::NonPeriodique ? TexteTraduit("Signal non périodique : pas de fréquence à mesurer dans la sélection")
            : (p.nombre > 1 ? TexteTraduit("%1 périodes entre les curseurs : %2") : TexteTraduit("%1 période entre les curseurs : %2"))
                  .arg(p.nombre)
                  .arg(QString::fromStdString(FormatUnite(p.frequence, "Hz"))));
    // Lets sourisRelachee erase the message once the cursors may have moved away from what it
    // describes.
    periodesAffichees_ = true;
}

void TWaveForm::PlayBtnClick()
{
    if (!Controleur.ecoute()) {
        return;
    }
    MajSelection();
    QString erreur;
    // The controller has already accepted the playback, so when the player fails lectureFinie must
    // take that state back, or the window would believe it is still playing.
    if (!Lecteur->joue(*Son, Fech, DebutSel, FinSel, BoucleCB->isChecked(), &erreur)) {
        Controleur.lectureFinie();
        AfficheMessage(erreur);
        return;
    }
    // A stretch of 0.55 s or less is too short for a moving marker, which then stays at the left
    // cursor. At 11025 Hz the timer runs from a distance of 6064 frames.
    if (static_cast<double>(FinSel - DebutSel) / Fech > 0.55) {
        Timer1->start();
    }
    PositionLabel->show();
    XLecture = CurseurG;
    appliqueCommandes();
    PaintBox->update();
}

void TWaveForm::MinuterieEnregTimer()
{
    // Counting while recording; once Stop is pressed the status says the recording is ending.
    if (Controleur.activite() == ActiviteSon::Enregistrement) {
        StatusBar->setPanneau(0, TexteTraduit("Enregistrement : %1 s").arg(fixe(Enregistreur->duree(), 1)));
    }
}

void TWaveForm::Timer1Timer()
{
    if (Controleur.activite() != ActiviteSon::Lecture || NbEchantillons < 1) {
        return;
    }
    // The player's position is added to the start of the selection to get a time in the whole
    // sound. With 800 pixels for 4 s, a selection starting at 1 s and 0.5 s played, the marker is
    // at column 300.
    const double secondes = static_cast<double>(DebutSel) / Fech + Lecteur->position();
    const double longueur = static_cast<double>(NbEchantillons) / Fech;
    XLecture = static_cast<int>(std::nearbyint(PaintBox->width() * secondes / longueur));
    PositionLabel->setText(fixe(secondes, 1) + " s");
    PaintBox->update();
}

void TWaveForm::MediaPlayerNotify()
{
    // A loop goes round inside the stream: this is the end of the last pass.
    Controleur.lectureFinie();
    appliqueCommandes();
    Timer1->stop();
    PositionLabel->hide();
    XLecture = -1;
    PaintBox->update();
}

// Stops the player and its marker but leaves the controller alone, so a caller that ends a
// playback must tell the controller too. The pointers start out null and are tested, and an
// XLecture of -1 keeps the marker from being drawn.
void TWaveForm::arreteLecture()
{
    if (Lecteur) {
        Lecteur->arrete();
    }
    if (Timer1) {
        Timer1->stop();
    }
    XLecture = -1;
    if (PositionLabel) {
        PositionLabel->hide();
    }
}

void TWaveForm::StopBtnClick()
{
    if (!Controleur.stop()) {
        return;
    }
    // The activity is read after stop() has changed it. FinEnregistrement means a recording is
    // closing, and SauveEnreg completes it later; otherwise a playback was running and ends at
    // once.
    if (Controleur.activite() == ActiviteSon::FinEnregistrement) {
        // The recording ends with the buffer the device is filling now.
        StatusBar->setPanneau(0, TexteTraduit("Fin de l'enregistrement..."));
        Enregistreur->arrete();
    } else {
        arreteLecture(); // playback only: nothing is saved
    }
    appliqueCommandes();
    PaintBox->update();
}

void TWaveForm::PlotvexaBtnClick()
{
    if (!sonCharge()) {
        return;
    }
    // Declining the save does not cancel the transfer, it only leaves the sound without a saved
    // file.
    if (Controleur.enregistrementNonSauve() && Confirme(TexteTraduit("Sauvegarde préliminaire des données dans un fichier Wav ?"))) {
        SaveFileBtnClick();
    }
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) {
        // The step is recomputed when the table is built, so that it belongs to the selection
        // being sent.
        CalculePas();
        std::optional<std::string> fichier;
        // An unsaved recording is sent without a file name, since the working file will be
        // replaced by a later recording.
        if (!Controleur.enregistrementNonSauve()) {
            fichier = NomFichier.toStdString();
        }
        return TexteSon(e, TableTransfertSon(*Son, Fech, DebutSel, FinSel, Pas.PasEch, StereoCB->isChecked(), fichier));
    });
}

void TWaveForm::SaveDataBtnClick()
{
    if (!Controleur.exporte()) {
        return;
    }
    QString chemin = ChoixFichier(TexteTraduit("Enregistrer les données"), TexteTraduit("Fichier texte (*.txt)"), true);
    if (chemin.isEmpty()) {
        return;
    }
    chemin = AvecExtension(chemin, ".txt");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string texte
        = FichierTableSon(TableFichierSon(*Son, Fech, DebutSel, FinSel, StereoCB->isChecked()), plateforme::SeparateurDecimal());
    // The returned text is the reason for a failure, and empty means the file was written.
    const QString raison = EcritExport(chemin, texte);
    QApplication::restoreOverrideCursor();
    if (!raison.isEmpty()) {
        AfficheMessage(TexteTraduit("Impossible d'écrire %1 : %2").arg(chemin, raison));
    }
}

void TWaveForm::SaveFileBtnClick()
{
    if (!Controleur.sauveWav()) {
        return;
    }
    QString chemin = ChoixFichier(TexteTraduit("Enregistrer le son"), TexteTraduit("Fichier son (*.wav)"), true);
    if (chemin.isEmpty()) {
        return;
    }
    chemin = AvecExtension(chemin, ".wav");
    chemin = QFileInfo(chemin).absoluteFilePath();
    // The name is refused if the controller rejects it or if it leads to the working file by
    // another path, such as a symbolic link. The existence test comes first because a missing file
    // has an empty canonical path, and two missing files would compare equal.
    if (!Controleur.nomDeSauvegarde(chemin.toStdString())
        || (QFileInfo::exists(chemin) && QFileInfo(chemin).canonicalFilePath() == QFileInfo(FichierTravail).canonicalFilePath())) {
        AfficheMessage(TexteTraduit("Ce fichier sert aux enregistrements : choisir un autre nom pour garder celui-ci."));
        return;
    }
    // The whole sound: the working file, never the buffer, which holds at most 4 MiB of it.
    const QFileInfo source(NomFichier);
    if (!source.exists()) {
        AfficheMessage(TexteTraduit("Rien n'a été écrit : le fichier de l'enregistrement %1 a disparu.").arg(NomFichier));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString provisoire = chemin + ".partiel";
    // QFile::copy does not overwrite, so a leftover partial file would make the copy fail.
    QFile::remove(provisoire);
    // The order of the chain matters: an existing destination is removed only once the complete
    // copy, checked by its size, lies beside it. The removal is needed because QFile::rename does
    // not replace a file.
    const bool copie = QFile::copy(NomFichier, provisoire) && QFileInfo(provisoire).size() == source.size()
        && (!QFile::exists(chemin) || QFile::remove(chemin)) && QFile::rename(provisoire, chemin);
    QApplication::restoreOverrideCursor();
    if (!copie) {
        QFile::remove(provisoire);
        AfficheMessage(TexteTraduit("Impossible d'écrire %1 : rien n'a été enregistré (disque plein ou accès refusé ?).").arg(chemin));
        return;
    }
    Controleur.sauve(chemin.toStdString());
    appliqueCommandes();
}

void TWaveForm::RecordBtnClick()
{
    if (!Controleur.commandes().enregistrer) {
        return; // already recording
    }
    const bool remplace = !Controleur.enregistrerDemandeRemplacement()
        || Confirme(TexteTraduit("L'enregistrement affiché n'a pas été sauvé. Le remplacer par un nouvel enregistrement ?"));
    // Called with false when the user keeps the unsaved recording; the controller then refuses and
    // nothing has been touched.
    if (!Controleur.enregistre(remplace)) {
        return;
    }
    Controleur.changeTravail(FichierTravail.toStdString());
    arreteLecture();
    // The device is tried first, and the recording goes aside: the sound on screen and its file
    // stay until the new recording has something in it.
    QString erreur;
    const QString cible = QString::fromStdString(Controleur.fichierEnCours());
    if (!Enregistreur->demarre(cible, Controleur.FechEnregistrement, Controleur.BitsEnregistrement, &erreur)) {
        appliqueCommandes();
        StatusBar->setPanneau(0, erreur);
        AfficheMessage(erreur);
        return;
    }
    // Read before appliqueCommandes, which hides the record button: a hidden widget loses the
    // focus and the answer would be lost.
    const bool clavier = RecordBtn->hasFocus();
    Controleur.enregistrementDemarre();
    appliqueCommandes();
    if (clavier) {
        StopBtn->setFocus(); // whoever recorded from the keyboard stops with the same key
    }
    StatusBar->setPanneau(0, TexteTraduit("Enregistrement : %1 s").arg(0));
    MinuterieEnreg->start();
    PaintBox->update();
    PaintBoxZoom->update();
}

// Ends a recording in one of three ways: the capture becomes the working file and is loaded, it
// stays under its temporary name because it could not be moved, or it is deleted as failed.
void TWaveForm::SauveEnreg(bool ok, const QString& message)
{
    MinuterieEnreg->stop();
    const QString enCours = QString::fromStdString(Controleur.fichierEnCours());
    if (ok) {
        // What was captured replaces the working file only now.
        QFile::remove(FichierTravail);
        // QFile::rename does not overwrite, hence the removal just before. If it still fails, the
        // capture is kept where it is and the message names that file.
        if (!QFile::rename(enCours, FichierTravail)) {
            Controleur.enregistrementFini(false);
            appliqueCommandes();
            const QString m = "Impossible de remplacer " + FichierTravail + " : l'enregistrement est resté dans " + enCours + ".";
            StatusBar->setPanneau(0, m);
            AfficheMessage(m);
            return;
        }
    } else {
        QFile::remove(enCours);
    }
    // The controller must leave the recording state before ChargeWav runs, which refuses to load
    // during a recording.
    Controleur.enregistrementFini(ok);
    appliqueCommandes();
    if (!ok) {
        // The sound on screen before the recording is back, untouched.
        StatusBar->setPanneau(0, TexteTraduit("Enregistrement perdu : %1").arg(message));
        AfficheMessage(TexteTraduit("Enregistrement perdu : %1").arg(message));
        PaintBox->update();
        PaintBoxZoom->update();
        return;
    }
    // As the window message of a finished recording did: the working file loads like any file.
    if (ChargeWav(FichierTravail) && !message.isEmpty()) {
        // A recording can succeed and still carry a message. It is written after the load because
        // ChargeWav clears this panel.
        StatusBar->setPanneau(0, message);
        AfficheMessage(message);
    }
}

void TWaveForm::SpectreBtnClick()
{
    if (!Controleur.commandes().spectre) {
        return;
    }
    // The window is created once and reused; a later click gives it the selection of that moment.
    // The Window flag makes it a separate window although it is created with this one as its
    // argument.
    if (!FenetreSpectre) {
        FenetreSpectre = new TSpectreForm(this);
        FenetreSpectre->setWindowFlag(Qt::Window);
    }
    std::optional<std::string> fichier;
    if (!Controleur.enregistrementNonSauve()) {
        fichier = NomFichier.toStdString();
    }
    FenetreSpectre->Montre(*Son, Fech, DebutSel, FinSel, fichier);
    FenetreSpectre->setWindowTitle(TexteTraduit("Spectre de la sélection") + " [" + QFileInfo(NomFichier).fileName() + "]");
    FenetreSpectre->show();
    FenetreSpectre->raise();
    FenetreSpectre->activateWindow();
}

void TWaveForm::HauteurClick()
{
    if (!Controleur.commandes().spectre) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<PointHauteur> points = SuitHauteur(*Son, Fech, DebutSel, FinSel);
    QApplication::restoreOverrideCursor();
    Hauteur->montre(points, static_cast<double>(DebutSel) / Fech, static_cast<double>(FinSel) / Fech);
    Hauteur->show();
    // No median means that no point has a pitch. The empty plot stays on view, but nothing is
    // transferred.
    if (!FrequenceMediane(points)) {
        StatusBar->setPanneau(0, TexteTraduit("Aucune hauteur : la sélection n'est périodique nulle part."));
        return;
    }
    std::optional<std::string> fichier;
    if (!Controleur.enregistrementNonSauve()) {
        fichier = NomFichier.toStdString();
    }
    // The lambda holds references to local variables, so it must be called before this method
    // returns.
    TransfertPlotvexa(this, [&points, &fichier](const EnTeteTransfert& e) { return TexteHauteur(e, TableDeHauteur(points, fichier)); });
}

void TWaveForm::ModeBtnClick()
{
    if (!Controleur.mode()) {
        return;
    }
    TTestWavDlg dlg(this);
    TraduitDialogue(&dlg);
    dlg.exec();
}

void TWaveForm::FormActivate()
{
    // The output device is queried last, and only when a sound is loaded and nothing is running.
    if (sonCharge() && Controleur.activite() == ActiviteSon::Aucune && !plateforme::LecteurSon::sortieDisponible()) {
        StatusBar->setPanneau(0, TexteTraduit("Aucune sortie son disponible : impossible d'écouter le son."));
    }
}

void TWaveForm::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        // Qt sends this event both when the window gains and when it loses activation;
        // isActiveWindow tells which.
        isActiveWindow() ? FormActivate() : FormDeactivate();
    }
    TTradForm::changeEvent(e);
}

void TWaveForm::litReglages()
{
    const ReglagesSon r = LitReglagesSon(FichierIni(NomFichierIni));
    // The stored rate also seeds Fech, until a loaded sound replaces it with its own.
    Fech = static_cast<quint32>(r.fech);
    Controleur.FechEnregistrement = r.fech;
    Controleur.BitsEnregistrement = r.bits;
    ModeEnreg = r.mode;
}

void TWaveForm::closeEvent(QCloseEvent* e)
{
    if (Controleur.activite() == ActiviteSon::Enregistrement) {
        StopBtnClick(); // what was recorded is saved and loaded, never thrown away
    } else if (Controleur.activite() == ActiviteSon::Lecture) {
        // arreteLecture below does not inform the controller, so the playback state is ended here.
        Controleur.stop();
    }
    arreteLecture();
    appliqueCommandes();
    TTradForm::closeEvent(e);
}

// Only the upper plot tracks the mouse without a button, to change the pointer near the cursors.
// The opaque attribute stops Qt from erasing the background, so paintEvent must cover the whole
// area itself, even with no sound.
ZoneSon::ZoneSon(TWaveForm* fenetre, bool superieure)
    : QWidget(fenetre)
    , f_(fenetre)
    , superieure_(superieure)
{
    setMinimumHeight(80);
    setMouseTracking(superieure);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZoneSon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!f_->sonCharge()) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    ToileQt toile(p);
    TgrapheSon& g = superieure_ ? f_->GrapheTotal : f_->GrapheZoom;
    // The graph object outlives this call but the canvas does not, so the pointer is cleared again
    // after drawing.
    g.Canvas = &toile;
    g.Cadre = {0, 0, width(), height()};
    g.NbEchantillons = f_->NbEchantillons;
    if (superieure_) {
        g.Debut = 0;
        g.Fin = f_->NbEchantillons - 1;
        g.Pas = 1;
    } else {
        g.Debut = f_->DebutSel;
        g.Fin = f_->FinSel;
        // Integer division, so a selection shorter than kTailleSelection is drawn with step 1 and
        // one two and a half times as long with step 3.
        g.Pas = (f_->FinSel - f_->DebutSel) / kTailleSelection + 1;
    }
    g.ZoomY = superieure_ ? 1.0 : f_->ZoomAmplitude;
    g.Dessine();
    g.Canvas = nullptr;
    const double fe = std::max<double>(f_->Fech, 1);
    // The amplitude axis shrinks as the zoom grows: at zoom 4 a 16-bit sound is scaled to 8192
    // instead of 32768. The rate is at least 1 here to avoid dividing by zero.
    DessineAxesSon(p, rect(), g.Debut / fe, g.Fin / fe, (f_->Son->seizeBits() ? 32768.0 : 128.0) / g.ZoomY, g.ZoomY);
    if (!superieure_) {
        return;
    }
    // Painting also sets the cursor columns from the frames, which keeps them in place when the
    // plot is resized. During a drag the mouse owns the columns, and this would pull them back.
    if (f_->ModeSouris == 0) {
        f_->CurseurG = g.MondeVersPixel(f_->DebutSel, 0).x;
        f_->CurseurD = g.MondeVersPixel(f_->FinSel, 0).x;
    }
    // Inverting pens, as the cursors are drawn over the waveform.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 0, 0), 3));
    p.drawLine(f_->CurseurG, 0, f_->CurseurG, height());
    p.drawLine(f_->CurseurD, 0, f_->CurseurD, height());
    if (f_->XLecture >= 0) {
        // The inverted source keeps a red pen red on white, whereas the cursors' plain XOR turns
        // it cyan there.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.drawLine(f_->XLecture, 0, f_->XLecture, height());
    }
}

void ZoneSon::wheelEvent(QWheelEvent* e)
{
    // The lower plot: the wheel magnifies the amplitude (a quiet sound made visible), 1 to 256.
    if (superieure_ || e->angleDelta().y() == 0) {
        return;
    }
    // Each wheel event doubles or halves the zoom, so eight steps go from 1 to 256. The test above
    // also drops purely horizontal scrolling, which would otherwise count as a step down.
    f_->ZoomAmplitude = std::clamp(f_->ZoomAmplitude * (e->angleDelta().y() > 0 ? 2.0 : 0.5), 1.0, 256.0);
    update();
}

void ZoneSon::mousePressEvent(QMouseEvent* e)
{
    if (superieure_) {
        f_->sourisEnfoncee(e->position().toPoint().x());
    }
}

void ZoneSon::mouseMoveEvent(QMouseEvent* e)
{
    if (superieure_) {
        // A widget keeps receiving moves while a button pressed on it is held, so x may be
        // negative or beyond the width; sourisDeplacee does the limiting.
        f_->sourisDeplacee(e->position().toPoint().x(), e->buttons() & Qt::LeftButton);
    }
}

void ZoneSon::mouseReleaseEvent(QMouseEvent* e)
{
    if (superieure_) {
        f_->sourisRelachee(e->position().toPoint().x());
    }
}

void TWaveForm::MontreIndication(const QString& texte)
{
    // Panel 0 takes the passing messages. The sub-sampling hint is in panel 1 and is not erased by
    // them.
    StatusBar->setPanneau(0, texte);
}

void TWaveForm::RevientAuPremierPlan()
{
    FormActivate();
}

} // namespace movanu::gui
