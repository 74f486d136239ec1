/*
 * Measures the light intensity along a line laid on a picture, which comes from a file or from
 * webcam frames. Mouse, key and control events are forwarded to Controleur, which updates the
 * profile model, and applique then copies the resulting screen state back to the controls and asks
 * for both drawings again. Modele is a reference into Controleur, so painting, saving and sending
 * read the same data. When the picture or its displayed size changes, prepareAffichage must run
 * after the controller has taken the change, because it reads the new sizes from the model.
 */
#include "optics/TOptiqueForm.h"

#include <QApplication>
#include <QCheckBox>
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

namespace {
// Every picture the platform reads first (as the digitizer offers them), then the original three.
QString filtresOuvrir()
{
    return TexteTraduit("Images (%1)").arg(plateforme::MotifsImages()) + ";;Bitmap (*.bmp *.BMP);;Jpeg (*.jpg *.jpeg *.JPG *.JPEG);;Gif (*.gif *.GIF)";
}
// The order matters: SaveFileBtnClick takes index 1 as JPEG and any other index as bitmap.
const char* const kFiltresEnregistrer = "bitmap (*.bmp);;Jpeg (*.jpg)";
} // namespace

TOptiqueForm::~TOptiqueForm()
{
    // The signals are cut before the device is disconnected, so that tsCap321Connected is not
    // called on a window being destroyed.
    if (camera_) {
        camera_->disconnect(this);
        camera_->Deconnecte();
    }
    DebrancheEnfants(); // the scale box loses the focus as the window goes
}

void TOptiqueForm::closeEvent(QCloseEvent* e)
{
    if (camera_ && camera_->Connectee()) {
        // sbAcquireClick is a toggle; the test above makes sure it takes its disconnecting branch
        // here.
        sbAcquireClick(); // the device is released for the other window (the launcher keeps this one)
    }
    // Settings that cannot be written must not keep the window from closing, so any exception ends
    // here.
    try {
        FichierIni ini(NomFichierIni);
        EcritReglagesOptique(ini, Controleur.Reglages());
        ini.UpdateFile();
    } catch (...) { }
    TTradForm::closeEvent(e);
}

// Brings every control in line with the controller's state. Handlers call it after each change
// they pass on, and it may run at every mouse move, so it must not itself cause another change.
void TOptiqueForm::applique()
{
    const EcranOptique& e = Controleur.Ecran();
    PlotvexaBtn->setEnabled(e.plotvexa);
    TextFileBtn->setEnabled(e.sauver);
    SaveFileBtn->setEnabled(e.enregistrer);
    ConfigWebCamBtn->setEnabled(e.reglagesWebcam);
    ConnectBtn->setText(e.connectee ? TexteTraduit("Déconnexion") : TexteTraduit("Connexion"));
    {
        // Without the blockers, setting these boxes would emit their change signals and come back
        // here through MoyenneSEChange or CourbeChange. The radio buttons need none: they are
        // wired to clicked, which setChecked does not emit.
        const QSignalBlocker b1(MoyenneSE);
        const QSignalBlocker b2(LineaireCB);
        const QSignalBlocker b3(GammaSE);
        MoyenneSE->setValue(e.moyenne);
        LineaireCB->setChecked(e.lineaire);
        // A gamma of 0 or less stands for sRGB and is shown by the box's minimum, which displays
        // that word in place of a number.
        GammaSE->setValue(e.gamma > 0 ? e.gamma : GammaSE->minimum());
        GammaSE->setEnabled(e.lineaire);
        (e.pixel ? PixelRB : EchelleRB)->setChecked(true);
    }
    AfficheEchelle();
    // Warnings are collected and joined with " ; ", so several can show together. The controller's
    // hint appears only when there is no warning, and with neither the bar is cleared.
    QStringList etat;
    if (e.horsImage) {
        etat << TexteTraduit("Aucun point de la ligne n'est dans l'image");
    }
    if (e.lignesAuBord > 0) {
        etat << TexteTraduit("Moyenne sur %1 ligne(s) seulement près du bord de l'image (au lieu de %2)").arg(e.lignesAuBord).arg(e.lignesVoulues);
    }
    if (e.satures > 0) {
        etat << (e.plateauJpeg ? TexteTraduit("%1 point(s) saturé(s) (une couleur à %2 ou plus, plateau d'une zone écrêtée dans un JPEG, en rouge sur la courbe) : l'intensité y est sous-estimée")
                               : TexteTraduit("%1 point(s) saturé(s) (une couleur à %2, en rouge sur la courbe) : l'intensité y est sous-estimée"))
                    .arg(e.satures)
                    .arg(e.seuilSature);
    }
    if (etat.isEmpty() && !e.indication.empty()) {
        etat << TexteTraduit(e.indication.c_str());
    }
    StatusBar->setTexteSimple(etat.join(" ; "));
    Image1->setCursor(e.curseur == CurseurOptique::Deplacer ? Curseur(crCibleMove)
            : e.curseur == CurseurOptique::Main                ? QCursor(Qt::PointingHandCursor)
                                                               : QCursor());
    Image1->update();
    IntensitePB->update();
}

void TOptiqueForm::lisEchelle()
{
    // The text goes over as typed, with the platform's decimal separator; reading it as a number
    // is left to the controller.
    Controleur.ChangeEchelle(EchelleEdit->text().toStdString(), UniteCB->currentIndex(), PixelRB->isChecked(), plateforme::SeparateurDecimal());
}

QSize TOptiqueForm::placeLibre() const
{
    // Height left under the button panel, less 12 pixels: a central widget 700 high with a panel
    // of 60 leaves 628.
    return {centralWidget()->width(), centralWidget()->height() - PanelBoutons->height() - 12};
}

void TOptiqueForm::AfficheEchelle()
{
    const ModeleProfil::Echelle e = Controleur.Ecran().echelle;
    // Set while the window runs: the translation pass must take these French texts as the originals.
    const QString libelle = QString::fromStdString(e.libelle);
    const QString traduit = Dictionary() ? QString::fromStdString(Dictionary()->traduit(e.libelle)) : libelle;
    EchelleLabel->setProperty("fr:text", libelle);
    EchelleLabel->setText(traduit);
    EchelleEdit->setProperty("fr:text", QString::fromStdString(e.texte));
    EchelleEdit->setText(QString::fromStdString(e.texte));
    // Changing the index would otherwise run CalculeProfil, which reads the scale back from the
    // boxes and calls applique again while it is still filling them.
    UniteCB->blockSignals(true);
    UniteCB->setCurrentIndex(e.code);
    UniteCB->blockSignals(false);
    PoseHint(EchelleEdit, libelle + " (validez avec Entrée)");
}

void TOptiqueForm::EchelleRGClick()
{
    // The distances follow the scale now in force: what is saved or sent is what is shown.
    lisEchelle();
    applique();
}

void TOptiqueForm::MoyenneSEChange()
{
    Controleur.ChangeMoyenne(MoyenneSE->value());
    applique();
}

void TOptiqueForm::CourbeChange()
{
    Controleur.ChangeLineaire(LineaireCB->isChecked(), GammaSE->value()); // its lowest step, sRGB, is below the range
    applique();
}

void TOptiqueForm::OpenFileBtnClick()
{
    const QString chemin = ChoixFichier(TexteTraduit("Ouvrir une image"), filtresOuvrir(), &Controleur.FiltreOuvrir, false);
    if (!chemin.isEmpty()) {
        ChargeImage(chemin);
    }
}

bool TOptiqueForm::ChargeImage(const QString& chemin)
{
    const QString ext = QFileInfo(chemin).suffix().toLower();
    // Tested on the lower-case suffix before anything is touched, so "PHOTO.JPG" passes and a
    // refused name changes nothing but the status text.
    if (!plateforme::ExtensionsImages().contains(ext)) {
        StatusBar->setTexteSimple(TexteTraduit("Extension non reconnue : %1").arg(chemin));
        return false; // the old picture stays
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImageRvb image;
    ImageProfonde profonde;
    QString erreur;
    const bool ok = ChargeImageAvecProgression(chemin, image, &erreur, ProgressBar, nullptr, &profonde);
    if (!ok) {
        // The normal cursor must be back before the message box opens, and the override must be
        // undone on both ways out, since Qt stacks these cursors.
        QApplication::restoreOverrideCursor();
        Controleur.ImageRefusee(erreur.toStdString());
        applique();
        AfficheMessage(erreur);
        return false;
    }
    const QSize place = placeLibre();
    // ImageChargee stands first in the condition so that it runs whether or not a webcam exists.
    // It takes the pixels by move: from here on the picture is read from Modele, not from the
    // local variables.
    if (Controleur.ImageChargee(std::move(image), chemin.toStdString(), plateforme::ImageAvecPertes(chemin), place.width(),
            place.height(), std::move(profonde))
        && camera_) {
        // A picture file takes the webcam's place.
        camera_->Deconnecte();
        Timer1->stop();
    }
    dimLabel->setText(QString("%1x%2").arg(Modele.LargeurImage).arg(Modele.HauteurImage)
        + (Controleur.Ecran().profonde ? TexteTraduit(" (16 bits)") : QString()));
    prepareAffichage();
    setWindowTitle(TexteTraduit("Lecture d'images pour Plotvexa") + " [" + QFileInfo(chemin).fileName() + "]");
    applique();
    QApplication::restoreOverrideCursor();
    return true;
}

// Builds the display copy once, so that a repaint only has to blit it. To be called again each
// time ImagePleine, Zoom or the display size changes, otherwise the old picture stays on screen
// under the new marks.
void TOptiqueForm::prepareAffichage()
{
    const QImage q = plateforme::VersQImage(Modele.ImagePleine);
    // Whole magnifications keep the pixels square and sharp; reductions are smoothed.
    ImageAffichee = q.scaled(Modele.LargeurAff, Modele.HauteurAff, Qt::IgnoreAspectRatio,
        Modele.Zoom >= 1 ? Qt::FastTransformation : Qt::SmoothTransformation);
    Image1->setFixedSize(Modele.LargeurAff, Modele.HauteurAff);
    Image1->update();
}

// Runs when the scale text is validated or the unit changes: the boxes are read first, then
// applique shows what the controller made of them.
void TOptiqueForm::CalculeProfil()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lisEchelle();
    applique();
    QApplication::restoreOverrideCursor();
}

void TOptiqueForm::ImageMouseDown(QPointF p)
{
    // A press also restarts the webcam that PlotvexaBtnClick paused, for the case where the window
    // never lost activation in between.
    RepriseWebcam();
    Controleur.Enfonce(p.x(), p.y());
}

void TOptiqueForm::ImageMouseMove(QPointF p, bool bouton, bool aligne)
{
    if (bouton) {
        Controleur.Glisse(p.x(), p.y(), aligne);
        applique();
        return;
    }
    // With no button down nothing moves; the controller only works out what lies under the
    // pointer, and applique turns that into the cursor shape.
    Controleur.Survole(p.x(), p.y());
    applique();
}

void TOptiqueForm::ImageMouseUp(QPointF p, bool aligne)
{
    Controleur.Relache(p.x(), p.y(), aligne); // the profile on release only: while dragging, only the marks move
    applique();
}

// Returns true when the key was used here and false to leave it to the focused widget. Two modes:
// with no mouse button down the arrows move the handle itself, with a handle held they move the
// pointer.
bool TOptiqueForm::EditBidonKeyDown(QKeyEvent* k)
{
    // After a handle was placed, the arrows move it by one picture pixel, however reduced the
    // picture is shown (a box being edited keeps its arrows).
    if (QApplication::mouseButtons() == Qt::NoButton) {
        QWidget* f = QApplication::focusWidget();
        if (qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f) || qobject_cast<QComboBox*>(f)) {
            return false;
        }
        // Up is -1 because y grows downwards. A key other than an arrow gives (0, 0), and the
        // answer of Fleche decides whether it is consumed.
        const int dx = k->key() == Qt::Key_Left ? -1 : k->key() == Qt::Key_Right ? 1 : 0;
        const int dy = k->key() == Qt::Key_Up ? -1 : k->key() == Qt::Key_Down ? 1 : 0;
        if (!Controleur.Fleche(dx, dy)) {
            return false;
        }
        applique();
        return true;
    }
    // Fine positioning while a handle is held: the keys move the pointer by one screen pixel.
    if (Modele.Saisie == 0) {
        return false;
    }
    // The pointer is really moved, so the mouse move that follows goes through ImageMouseMove like
    // a drag by hand. The digits follow the numeric keypad: 8 up, 2 down, 4 left, 6 right.
    QPoint p = QCursor::pos();
    switch (k->key()) {
    case Qt::Key_Left:
    case Qt::Key_4: p.rx() -= 1; break;
    case Qt::Key_Right:
    case Qt::Key_6: p.rx() += 1; break;
    case Qt::Key_Up:
    case Qt::Key_8: p.ry() -= 1; break;
    case Qt::Key_Down:
    case Qt::Key_2: p.ry() += 1; break;
    default: return true; // every key is consumed while a handle is held
    }
    QCursor::setPos(p);
    return true;
}

// Shared by the screen, with the zoom as factor, and by the saved picture, with 1. Positions and
// mark sizes are both scaled, so at a zoom of 0.5 a handle stored at x = 200 is drawn at 100 with
// arms half as long.
void TOptiqueForm::DessineReperes(QPainter& p, double echelle) const
{
    // `echelle`: output pixels per stored unit. Inverting pens, so the marks show on any picture.
    const ModeleProfil& m = Modele;
    auto pt = [&](const PointProfil& a) { return QPointF(a.x * echelle, a.y * echelle); };
    const double t = m.Tolerance * echelle;
    // White combined by exclusive or inverts each channel: 0x20 becomes 0xDF. Where two marks
    // cross, the second one undoes the first.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    const QPointF o = pt(m.PointOrigine);
    p.drawLine(QPointF(o.x() - t, o.y()), QPointF(o.x() + t, o.y()));
    p.drawLine(QPointF(o.x(), o.y() - t), QPointF(o.x(), o.y() + t));
    p.drawEllipse(pt(m.PointDirection), t, t);
    const auto [a, b] = m.LigneEntiere();
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(pt(a), pt(b));
    // The two scale ends and the graduated line between them belong to this type of scale only.
    if (m.TypeEchelle == 0) {
        const QPointF d = pt(m.DebutEchelle);
        const QPointF f = pt(m.FinEchelle);
        for (const QPointF& c : {d, f}) {
            p.drawLine(QPointF(c.x() - t, c.y()), QPointF(c.x() + t, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - t), QPointF(c.x(), c.y() + t));
        }
        p.drawLine(d, f);
        const QPointF v = f - d;
        const double n = std::hypot(v.x(), v.y());
        // Ends on the same point give a zero length, which would be divided by below; the
        // graduations are then left out.
        if (n > 0) {
            // The direction turned a quarter turn and brought to length t: v = (30, 40), n = 50, t
            // = 5 gives (-4, 3). The nine strokes, each 2t long, cut the scale into ten equal
            // parts.
            const QPointF normale(-v.y() / n * t, v.x() / n * t);
            for (int k = 1; k <= 9; ++k) {
                const QPointF c = d + v * (k / 10.0);
                p.drawLine(c - normale, c + normale);
            }
        }
    }
}

QImage TOptiqueForm::ImageAvecReperes() const
{
    QImage q = plateforme::VersQImage(Modele.ImagePleine); // at its own resolution
    // The marks are painted on a 32-bit copy, so the model's picture stays unmarked.
    QImage rgb = q.convertToFormat(QImage::Format_RGB32);
    QPainter p(&rgb);
    DessineReperes(p, 1.0);
    // The painter has to finish before the image it paints on is converted and returned.
    p.end();
    return rgb.convertToFormat(QImage::Format_RGB888);
}

void TOptiqueForm::PlotvexaBtnClick()
{
    if (!Modele.ImagePresente()) {
        return;
    }
    // A non-empty answer is the reason why there is nothing to send; it is shown and the transfer
    // is not started.
    if (const std::string rien = Controleur.RienAEnvoyer(); !rien.empty()) {
        AfficheMessage(TexteTraduit(rien.c_str()));
        return;
    }
    PauseWebcam(); // until the next activation or press on the picture
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) { return TexteOptique(e, Modele.Table()); });
}

void TOptiqueForm::TextFileBtnClick()
{
    if (!Modele.ImagePresente()) {
        return;
    }
    // The null index means the dialog starts on the first filter and the choice made there is not
    // kept.
    QString chemin = ChoixFichier(TexteTraduit("Enregistrer la courbe"), TexteTraduit("Fichier texte (*.txt);;Tous les fichiers (*)"), nullptr, true);
    if (chemin.isEmpty()) {
        return;
    }
    chemin = AvecExtension(chemin, ".txt");
    // An empty answer means success, otherwise it is the reason shown to the user. The numbers
    // carry the platform's decimal separator.
    const QString raison = EcritExport(chemin, FichierTableOptique(Modele.Table(), plateforme::SeparateurDecimal()));
    if (!raison.isEmpty()) {
        AfficheMessage(TexteTraduit("Impossible d'écrire %1 : %2").arg(chemin, raison));
    }
}

void TOptiqueForm::SaveFileBtnClick()
{
    if (!Modele.ImagePresente()) {
        return;
    }
    QString chemin = ChoixFichier(TexteTraduit("Enregistrer l'image"), kFiltresEnregistrer, &Controleur.FiltreEnregistrer, true);
    if (chemin.isEmpty()) {
        return;
    }
    // Read after the dialog, which stores the chosen filter in FiltreEnregistrer. The filter, not
    // the typed name, decides the format.
    const bool jpeg = Controleur.FiltreEnregistrer == 1;
    chemin = AvecExtension(chemin, jpeg ? ".jpg" : ".bmp");
    // Quality 90 applies to JPEG; -1 leaves Qt's default for the bitmap.
    const QString raison = EnregistreImage(ImageAvecReperes(), chemin, jpeg ? "JPG" : "BMP", jpeg ? 90 : -1);
    if (!raison.isEmpty()) {
        AfficheMessage(TexteTraduit("Impossible d'écrire %1 : %2").arg(chemin, raison));
    }
}

void TOptiqueForm::Image1Paint(QPainter& p) const
{
    if (!Modele.ImagePresente()) {
        return;
    }
    p.drawImage(0, 0, ImageAffichee);
    DessineReperes(p, Modele.Zoom);
}

void TOptiqueForm::IntensitePBPaint(QPainter& p)
{
    // The widget is declared opaque, so Qt does not erase it: the whole surface must be filled
    // even when there is no curve to draw.
    p.fillRect(IntensitePB->rect(), Qt::white);
    const ModeleProfil& m = Modele;
    // A profile reduced to one index has no width to spread over the horizontal axis.
    if (!m.ImagePresente() || m.DebutProfil == m.FinProfil) {
        return;
    }
    Tgraphe& g = Graphe;
    // The canvas lives only for this paint. Graphe outlives it, hence the reset to null after
    // drawing.
    ToileQt toile(p);
    g.Canvas = &toile;
    g.Cadre = {0, 0, IntensitePB->width(), IntensitePB->height()};
    g.Debut = m.DebutProfil;
    g.Fin = m.FinProfil;
    g.MondeX.Mini = m.DebutProfil;
    g.MondeX.Maxi = m.FinProfil;
    // Both ends are included. Only the values are refilled at each paint; the abscissas were set
    // once in the constructor.
    for (int i = m.DebutProfil; i <= m.FinProfil; ++i) {
        g.ValeurY(i) = m.Intensite(i);
    }
    g.Dessine();
    g.Canvas = nullptr;
    // Saturated samples: the stretch is drawn again in red.
    p.setPen(QPen(Qt::red, 2));
    // Stops one short of the end because each step joins i to i + 1. One saturated sample reddens
    // the segments on both its sides: sample 5 gives 4-5 and 5-6.
    for (int i = m.DebutProfil; i < m.FinProfil; ++i) {
        if (m.Sature(i) || m.Sature(i + 1)) {
            const Pixel a = g.MondeVersPixel(i, m.Intensite(i));
            const Pixel b = g.MondeVersPixel(i + 1, m.Intensite(i + 1));
            p.drawLine(a.x, a.y, b.x, b.y);
        }
    }
}

void TOptiqueForm::changeEvent(QEvent* e)
{
    TTradForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            RepriseWebcam();
        } else {
            PauseWebcam();
        }
    }
}

// Puts preview and timer in the state the connection calls for, so it can be called at any time,
// with or without a camera. Starting a running timer restarts its interval.
void TOptiqueForm::RepriseWebcam()
{
    const bool connecte = camera_ && camera_->Connectee();
    if (camera_) {
        camera_->Apercu(connecte);
    }
    if (connecte) {
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void TOptiqueForm::PauseWebcam()
{
    Timer1->stop();
    if (camera_) {
        camera_->Apercu(false);
    }
}

// Connects or disconnects, depending on the present state. The camera object is created at the
// first connection and kept afterwards, so reconnecting uses the same device.
void TOptiqueForm::sbAcquireClick()
{
    QString erreur;
    if (camera_ && camera_->Connectee()) {
        camera_->Deconnecte();
    } else {
        if (!camera_) {
            camera_ = OuvreWebcam(this, &erreur);
            if (camera_) {
                // Wired only when the object is created; doing it at each connection would make
                // tsCap321Connected run several times per signal.
                connect(camera_.get(), &plateforme::Camera::Connexion, this, &TOptiqueForm::tsCap321Connected);
            }
        }
        if (camera_) {
            camera_->RegleCadences(2, 2);
            camera_->Apercu(true);
            camera_->Connecte(&erreur);
        }
    }
    // The outcome is judged by the camera's state, which covers a failed opening, a failed
    // connection and a wanted disconnection alike. In the last case the reason is empty.
    if (camera_ && camera_->Connectee()) {
        Timer1->start();
    } else {
        Timer1->stop();
        // Whatever picture was on screen stays; the reason goes to the status bar.
        Controleur.CameraDeconnectee(erreur.toStdString());
        applique();
    }
}

void TOptiqueForm::tsCap321Connected(bool connecte, int largeur, int hauteur)
{
    if (!connecte) {
        // Also when the device goes away by itself: the window stops asking it for pictures.
        Timer1->stop();
        Controleur.CameraDeconnectee(camera_ ? camera_->Perte().toStdString() : std::string());
        applique();
        return;
    }
    // The controller gets the frame size and the room first, since prepareAffichage uses the
    // display size it derives from them.
    const QSize place = placeLibre();
    Controleur.CameraConnectee(largeur, hauteur, place.width(), place.height());
    dimLabel->setText(QString("%1x%2").arg(largeur).arg(hauteur));
    prepareAffichage();
    applique();
    setWindowTitle(TexteTraduit("Lecture d'images pour Plotvexa à partir de Webcam"));
}

void TOptiqueForm::Timer1Timer()
{
    // False from ImageWebcam means the frame was not taken, and the present display is left alone.
    if (camera_ && Controleur.ImageWebcam(camera_->CopieImage())) {
        prepareAffichage();
        applique();
    }
}

void TOptiqueForm::configWebCamBtnClick()
{
    if (camera_ && camera_->Connectee()) {
        TReglagesWebcamDlg d(*camera_, this);
        TraduitDialogue(&d);
        d.exec();
        if (d.SourceChangee) {
            // Another source chosen: connect to it.
            camera_->Deconnecte();
            // sbAcquireClick opens a device only when there is no camera object; without this
            // reset it would reconnect the former source.
            camera_.reset();
            sbAcquireClick();
        }
    }
}

void TOptiqueForm::Image1DblClick(QPointF)
{
    // 0 means that no scale end is to be refined; 3 is its start, any other value its end.
    const int n = Controleur.ExtremiteAAffiner();
    if (n == 0) {
        return;
    }
    const PointProfil fin = n == 3 ? Modele.DebutEchelle : Modele.FinEchelle;
    if (!JpegEchelleDlg) {
        JpegEchelleDlg = new TJpegEchelleDlg(this);
    }
    // Handles are in picture pixels: the full-resolution view places the end to one pixel.
    JpegEchelleDlg->Prepare(Modele.ImagePleine, QPoint(fin.x, fin.y));
    MontreEchelle(*JpegEchelleDlg);
    // MontreEchelle must block until the dialog is closed, as its Point is read right here. The
    // end's number goes back with it, so the same end is moved.
    Controleur.ExtremiteAffinee(n, {JpegEchelleDlg->Point.x(), JpegEchelleDlg->Point.y()});
    applique();
}

void TOptiqueForm::MontreIndication(const QString& texte)
{
    // Written straight to the bar, so the text lasts until the next applique replaces it.
    StatusBar->setTexteSimple(texte);
}

} // namespace movanu::gui
