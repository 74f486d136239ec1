/*
 * Measures points on a loaded or scanned picture and hands them to Plotvexa. Mouse and key
 * handlers pass panel positions to Controleur, choose the cursor and status text from its answer,
 * then refresh the window through MetAJourBoutons and Redessine. ImageOriginale keeps the pixels
 * as read, while ImageAffichee is the copy that contrast changes and the panels show. A scan runs
 * in its own thread and FinScan collects its result in the window's thread. Settings read by
 * litReglages are written back by closeEvent.
 */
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

namespace {

const char* const kSection = "BMP";
const char* const kEnregistrer = "|Cliquer pour enregistrer le point";

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString partieLongue(const char* hint)
{
    return PartieLongue(QString::fromUtf8(hint));
}

// Arrow head at the end of a vector: two strokes of `longueur` pixels back along it, a third as wide.
void fleche(QPainter& p, QPointF debut, QPointF fin, double longueur = 16)
{
    const QPointF v = fin - debut;
    const double n = std::hypot(v.x(), v.y());
    // A vector of no length has no direction, and dividing by n would fail.
    if (n == 0) {
        return;
    }
    const QPointF u = v / n;
    // The unit vector turned a quarter turn, which sets the two strokes apart. For a vector from
    // (0, 0) to (100, 0) and a length of 15, they end at (85, 5) and (85, -5).
    const QPointF cote(-u.y(), u.x());
    p.drawLine(fin, fin - u * longueur + cote * (longueur / 3.0));
    p.drawLine(fin, fin - u * longueur - cote * (longueur / 3.0));
}

} // namespace

TBitmapForm::~TBitmapForm()
{
    // A scan still running is stopped at its next block; its result goes nowhere.
    if (Numerisation) {
        // The thread reads this flag through its address, so the window must wait for the thread
        // before its members go.
        AnnuleScan = true;
        // FinScan also deletes the thread, so its connection is cut before the deletion here.
        Numerisation->disconnect(this);
        Numerisation->wait();
        delete Numerisation;
        Numerisation = nullptr;
    }
    DebrancheEnfants();
}

void TBitmapForm::litReglages()
{
    const FichierIni ini(NomFichierIni);
    // The default of 2 is the JPEG choice of SaveFileBtnClick.
    FilterSave = static_cast<int>(ini.ReadInteger(kSection, "FilterSave", 2));
    Scanner = ini.ReadString(kSection, "Scanner", "");
    OptionsScan.mode = ini.ReadString(kSection, "ModeScan", "");
    OptionsScan.resolution = static_cast<int>(ini.ReadInteger(kSection, "ResolutionScan", 0));
    // Each series its own colour (red, blue, green) unless chosen: series that share one cannot be
    // told apart, as when every one was left at the old red default.
    const std::array<int, 4> parDefaut{0x0000FF, 0x0000FF, 0xFF0000, 0x008000};
    // Entry 0 colours the axes and the overview's frame, entries 1 to 3 the series. Red sits in
    // the low byte, so 0x0000FF is red and 0xFF0000 blue.
    for (int i = 0; i < 4; ++i) {
        Couleurs[static_cast<std::size_t>(i)]
            = static_cast<int>(ini.ReadInteger(kSection, "Couleur" + std::to_string(i), parDefaut[static_cast<std::size_t>(i)]));
    }
    // Only three identical colours are replaced, and series 1 keeps its own. All red gives red,
    // blue, green; all blue gives blue, red, green; all green gives green, blue, red. Two series
    // set to the same colour are left as chosen.
    if (Couleurs[2] == Couleurs[1] && Couleurs[3] == Couleurs[1]) {
        Couleurs[2] = Couleurs[1] == parDefaut[2] ? parDefaut[1] : parDefaut[2];
        Couleurs[3] = Couleurs[1] == parDefaut[3] ? parDefaut[1] : parDefaut[3];
    }
    // The kind of axes last chosen serves the next pictures.
    ReglagesEchelle r = Controleur.Reglages();
    // The settings start from the controller's present ones, so a missing entry keeps the current
    // kind of axes.
    r.ModeAxes = static_cast<int>(ini.ReadInteger(kSection, "ModeAxes", r.ModeAxes));
    r.LogX = ini.ReadBool(kSection, "LogX", false);
    r.LogY = ini.ReadBool(kSection, "LogY", false);
    r.OrigineX = ini.ReadFloat(kSection, "OrigineX", 0);
    r.OrigineY = ini.ReadFloat(kSection, "OrigineY", 0);
    Controleur.ReglagesDeDepart(r);
}

void TBitmapForm::closeEvent(QCloseEvent* e)
{
    // A settings file that cannot be written must not keep the window from closing.
    try {
        FichierIni ini(NomFichierIni);
        ini.WriteInteger(kSection, "FilterSave", FilterSave);
        ini.WriteString(kSection, "Scanner", Scanner);
        ini.WriteString(kSection, "ModeScan", OptionsScan.mode);
        ini.WriteInteger(kSection, "ResolutionScan", OptionsScan.resolution);
        for (int i = 0; i < 4; ++i) {
            ini.WriteInteger(kSection, "Couleur" + std::to_string(i), Couleurs[static_cast<std::size_t>(i)]);
        }
        // The axes come from the model, so what is saved is the state in use, not what litReglages
        // read.
        ini.WriteInteger(kSection, "ModeAxes", Modele.ModeAxes);
        ini.WriteBool(kSection, "LogX", Modele.LogX);
        ini.WriteBool(kSection, "LogY", Modele.LogY);
        ini.WriteFloat(kSection, "OrigineX", Modele.OrigineX);
        ini.WriteFloat(kSection, "OrigineY", Modele.OrigineY);
        ini.UpdateFile();
    } catch (...) { }
    TTradForm::closeEvent(e);
}

void TBitmapForm::OpenFileBtnClick()
{
    const QString chemin = ChoixFichier();
    if (!chemin.isEmpty()) {
        ChargeFichier(chemin);
    }
}

// Returns true only once the new picture is in place. The file is read into a local buffer, so
// each earlier return leaves the window's picture untouched.
bool TBitmapForm::ChargeFichier(const QString& chemin)
{
    // A refused or unreadable file says why and leaves the picture, its points and its axes alone.
    if (!plateforme::ExtensionsImages().contains(QFileInfo(chemin).suffix().toLower())) {
        const QString erreur = "Format d'image non reconnu : " + chemin + ".";
        StatusBar->setPanneau(0, erreur);
        AfficheMessage(erreur);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImageRvb rvb;
    QString erreur;
    bool abimee = false;
    const bool ok = ChargeImageAvecProgression(chemin, rvb, &erreur, ProgressBar, &abimee);
    // Override cursors stack up, so each one set needs its restore; here it comes before any
    // message box opens.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The picture on screen keeps its name: a transfer must not name a file that failed.
        StatusBar->setPanneau(0, erreur);
        AfficheMessage(erreur);
        return false;
    }
    // Asked once the picture is read: a file that fails asks nothing.
    if (!PointsEffacesAcceptes(TexteTraduit("Charger une autre image ?"))) {
        return false;
    }
    NouvelleImage(std::move(rvb), QFileInfo(chemin).absoluteFilePath().toStdString());
    // A damaged file can still count as read: ok is true and erreur holds the warning.
    if (abimee) {
        AfficheMessage(erreur); // what could be read is shown
    }
    EchelleBtnClick();
    // Written after EchelleBtnClick, which puts its own text in the same panel.
    StatusBar->setPanneau(0, abimee ? erreur : TexteTraduit("Cliquer sur le bouton Echelle pour configurer"));
    return true;
}

bool TBitmapForm::PointsEffacesAcceptes(const QString& question)
{
    // The question is asked only when the controller has something to lose; otherwise the answer
    // is yes at once.
    return !Controleur.EffacementADemander() || Confirme(TexteTraduit("Les points mesurés seront effacés. %1").arg(question));
}

void TBitmapForm::NouvelleImage(ImageRvb image, const std::string& nom)
{
    // Puts a picture in place for both files and scans. The original is stored first because the
    // displayed copy is made from it, and the controller then needs that copy's size.
    ImageOriginale = std::move(image);
    ImageAffichee = plateforme::VersQImage(ImageOriginale);
    // The shown part starts at the corner, as much as the panel holds and no more than the picture.
    Controleur.NouvelleImage(ImageAffichee.width(), ImageAffichee.height(), nom, ImagePaintBox->width(), ImagePaintBox->height());
    ZoomEdit->setText(q(ModeleBitmap::TexteZoom(1)));
    MetAJourBoutons();
    // "Twain" is the name FinScan gives to a scanned picture, which has no file name to shorten.
    const QString court = nom == "Twain" ? QString("Twain") : QFileInfo(q(nom)).fileName();
    setWindowTitle(TexteTraduit("Lecture de bitmap pour Plotvexa") + " [" + court + "]");
    StatusBar->setPanneau(0, TexteTraduit("Cliquer sur les points à repérer"));
    MetAJourVignette();
    GammaPaintBox->update();
    Redessine();
}

void TBitmapForm::EchelleBtnClick()
{
    // The same rule that enables the button, checked again for calls that do not come from it.
    if (!Controleur.Commandes().echelle) {
        return;
    }
    EchelleDlg->FormActivate(Controleur.Reglages());
    // Stays empty when the dialog is refused. The controller is told in both cases, so cursor,
    // status and buttons are refreshed after a refusal too.
    std::optional<ReglagesEchelle> accepte;
    if (DemandeEchelle()) {
        accepte = EchelleDlg->Reglages;
    }
    const auto erreur = Controleur.Echelle(accepte);
    ImagePaintBox->setCursor(Curseur(CibleCourante));
    StatusBar->setPanneau(0, erreur ? TexteTraduit(erreur->c_str()) : partieLongue(kEnregistrer)); // fixed texts
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::MesureBtnClick()
{
    // The order of the test matters: the user is not asked about losing points when measuring is
    // not possible anyway.
    const bool accepte = Controleur.Commandes().mesurer && PointsEffacesAcceptes(TexteTraduit("Commencer une nouvelle mesure ?"));
    if (!Controleur.Mesurer(accepte)) {
        return;
    }
    ImagePaintBox->setCursor(Curseur(CibleCourante));
    StatusBar->setPanneau(0, partieLongue(kEnregistrer));
    Grid->setCurrentCell(0, 0);
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::StopBtnClick()
{
    // Without a measurement to stop nothing changes, so PlotvexaBtnClick and Pointe can call this
    // freely.
    if (!Controleur.Stop()) {
        return;
    }
    ImagePaintBox->unsetCursor();
    StatusBar->setPanneau(0, TexteTraduit("Transférer vers Plotvexa"));
    MetAJourBoutons();
}

void TBitmapForm::RazBtnClick()
{
    // One series again, everywhere; the points go only with the user's yes.
    const bool accepte = Controleur.Commandes().raz && PointsEffacesAcceptes(TexteTraduit("Tout remettre à zéro ?"));
    if (Controleur.RaZ(accepte)) {
        MetAJourBoutons();
        Redessine();
    }
}

void TBitmapForm::UndoBtnClick()
{
    if (Controleur.Defaire()) {
        MetAJourBoutons();
        Redessine();
    }
}

void TBitmapForm::SupprBtnClick()
{
    // State 2 is a deletion waiting for its point. A second click then must not save the
    // deletion's own prompt as the text to restore.
    const bool dejaDemande = Modele.Etat == 2;
    if (!Controleur.Effacer()) {
        return;
    }
    ImagePaintBox->unsetCursor();
    if (!dejaDemande) {
        // Pointe puts this text back once the deletion is over.
        StatutSauve = StatusBar->panneau(0).left(255);
    }
    StatusBar->setPanneau(0, partieLongue("|Suppression du point"));
    MetAJourBoutons();
}

void TBitmapForm::SerieSEChange(int valeur)
{
    Controleur.ChoisitSerie(valeur);
    MetAJourBoutons();
    Repeint(); // the box keeps the keys (its arrows step it)
}

void TBitmapForm::CouleurPointsCBChange(int)
{
    // Without a picture the choice is ignored, and the stored colour stays as it was.
    if (!ImageAffichee.isNull()) {
        Couleurs[static_cast<std::size_t>(Modele.SerieCourante)] = CouleurPointsCB->currentData().toInt();
        Redessine();
    }
}

void TBitmapForm::ExtraireBtnClick()
{
    // Only arms the extraction: the next point given comes back as CourbeDemandee, and Pointe then
    // calls ExtraitCourbeDepuis with its pixel.
    if (!Controleur.Extraire()) {
        return;
    }
    ImagePaintBox->setCursor(Qt::CrossCursor);
    StatusBar->setPanneau(0, TexteTraduit("Cliquer sur la courbe à extraire"));
}

// Finds a curve or its marks from the pixel clicked and adds the result to the measured points. It
// reads ImageOriginale, so the contrast set for viewing does not change what is found.
void TBitmapForm::ExtraitCourbeDepuis(PointImage depart)
{
    ImagePaintBox->setCursor(Curseur(CibleCourante));
    ReglagesExtraction r;
    r.tolerance = ToleranceSE->value();
    r.pas = PasSE->value();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool marques = MarquesCB->isChecked();
    const CourbeExtraite c = marques ? ExtraitMarques(ImageOriginale, r, {depart.x, depart.y})
                                     : ExtraitCourbe(ImageOriginale, r, std::array<int, 2>{depart.x, depart.y});
    // Restored before the empty result is handled, so the wait cursor goes on both paths.
    QApplication::restoreOverrideCursor();
    if (c.points.empty()) {
        StatusBar->setPanneau(0, TexteTraduit(c.raison.c_str())); // one of the core's fixed reasons
        return;
    }
    std::vector<PointImage> points;
    points.reserve(c.points.size());
    for (const PointCourbe& q : c.points) {
        // Points are stored as whole pixels: a centre at 12.5 becomes 13, at 12.4 it becomes 12.
        points.push_back({static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y))}); // a mark's centre is between columns
    }
    // The number shown is the one the controller returns, not the size of the list given to it.
    const int n = Controleur.AjoutePointsExtraits(points);
    StatusBar->setPanneau(0, (marques ? TexteTraduit("%1 marques trouvées (Défaire les retire)") : TexteTraduit("%1 points extraits (Défaire les retire)")).arg(n));
    MetAJourBoutons();
    Redessine();
}

// Brings every control into line with what the controller allows now. Handlers call it after each
// change of state, before repainting, so no other method has to enable or hide a button for
// itself.
void TBitmapForm::MetAJourBoutons()
{
    const CommandesBitmap c = Controleur.Commandes();
    EchelleBtn->setEnabled(c.echelle);
    MesureBtn->setVisible(c.mesurer);
    StopBtn->setVisible(c.stop);
    UndoBtn->setEnabled(c.defaire);
    SupprBtn->setEnabled(c.effacer);
    // The extraction's controls only while measuring (and out of the keys' way otherwise).
    for (QWidget* w : {static_cast<QWidget*>(ExtraireBtn), static_cast<QWidget*>(ToleranceSE), static_cast<QWidget*>(PasSE),
             static_cast<QWidget*>(MarquesCB)}) {
        w->setEnabled(c.extraire);
    }
    RazBtn->setEnabled(c.raz);
    PlotvexaBtn->setEnabled(c.plotvexa);
    EnregistrerItem->setEnabled(c.enregistrerImage);
    {
        // setRange and setValue signal a change just as the user's own step would; blocking them
        // keeps this refresh from being taken for a choice of series.
        const QSignalBlocker bloque(SerieSE);
        // The range comes before the value, because a spin box cuts a value down to the range it
        // has at that moment.
        SerieSE->setRange(1, c.seriesMax);
        SerieSE->setValue(Modele.SerieCourante);
    }
    SerieSE->setEnabled(c.serie);
    SerieSE->setVisible(c.serieVisible);
    SerieLabel->setVisible(c.serieVisible);
    // The box shows the current series' colour; only the user's own choice changes a colour (and
    // gives the keys back to the picture).
    const QSignalBlocker bloque(CouleurPointsCB);
    ChoisitCouleur(CouleurPointsCB, Couleurs[static_cast<std::size_t>(Modele.SerieCourante)]);
}

void TBitmapForm::PlotvexaBtnClick()
{
    // A measurement still running is closed first, so the transfer starts from a stopped one.
    StopBtnClick();
    // The text is built inside the function passed on, from the header it receives and the
    // controller's points at that time.
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) { return TexteBitmap(e, Controleur.Transfert()); });
}

void TBitmapForm::RemplitTable()
{
    const TableauBitmap t = Controleur.Tableau(plateforme::SeparateurDecimal());
    QStringList titres;
    for (const std::string& e : t.entetes) {
        titres << q(e);
    }
    Grid->setColumnCount(static_cast<int>(titres.size()));
    Grid->setHorizontalHeaderLabels(titres);
    // A few empty rows below the points, as a sheet to fill.
    const int lignes = static_cast<int>(t.lignes.size());
    // Three points give eight rows, the last five blank.
    Grid->setRowCount(lignes + 5);
    for (int i = 0; i < Grid->rowCount(); ++i) {
        for (int c = 0; c < Grid->columnCount(); ++c) {
            // Cells made earlier are used again, and only their text and colour change; the table
            // owns those it is given.
            QTableWidgetItem* it = Grid->item(i, c);
            if (!it) {
                it = new QTableWidgetItem;
                Grid->setItem(i, c, it);
            }
            // Rows past the last point are blanked, which also wipes values left by points removed
            // since the last call.
            it->setText(i < lignes ? q(t.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]) : QString());
            // Series 0 marks a column that belongs to no series and is written in black.
            const int serie = t.serieDeColonne[static_cast<std::size_t>(c)];
            it->setForeground(serie == 0 ? QColor(Qt::black) : CouleurWindows(Couleurs[static_cast<std::size_t>(serie)]));
        }
    }
    // The newest point of the series being measured stays in sight.
    if (t.ligneRecente >= 0) {
        Grid->scrollToItem(Grid->item(t.ligneRecente, 0));
    }
}

// Refreshes the table and both pictures without moving the focus; Redessine adds the focus.
void TBitmapForm::Repeint()
{
    RemplitTable();
    ImagePaintBox->update();
    PaintBox->update(); // the overview shows the same points and frame
}

void TBitmapForm::Redessine()
{
    Repeint();
    // As the original's one-pixel edit box: the picture takes the keys after each repaint, so that
    // Enter records the point under the pointer even right after a click on a button.
    if (isActiveWindow()) {
        ImagePaintBox->setFocus();
    }
}

void TBitmapForm::DessineSurImage(QPainter& p) const
{
    constexpr int kPointsNumerotes = 60;
    const ModeleBitmap& m = Modele;
    const PointImage d = m.Decalage();
    // From picture pixel to panel position: scaled, rounded, then shifted. At zoom 2 with a shift
    // of (-10, 0), pixel (7, 3) lands on (4, 6).
    auto vue = [&](const PointImage& a) {
        return QPointF(std::nearbyint(a.x * m.Zoom) + d.x, std::nearbyint(a.y * m.Zoom) + d.y);
    };
    // In the colours chosen, as chosen (an exclusive-or turned red into cyan on white).
    p.setBrush(Qt::NoBrush);
    for (int s = 1; s <= m.NbreSerie; ++s) {
        const QColor couleur = CouleurWindows(Couleurs[static_cast<std::size_t>(s)]);
        p.setPen(QPen(couleur, 1));
        // A series of many points (an extracted curve) as small dots, without numbers, which would
        // hide the curve and the marks it was read from.
        if (m.Nombre(s) > kPointsNumerotes) {
            // Sixty points still get crosses and numbers; the sixty-first turns the whole series
            // into dots.
            p.setPen(Qt::NoPen);
            p.setBrush(couleur);
            for (int i = 0; i < m.Nombre(s); ++i) {
                p.drawEllipse(vue(m.Point(s, i)), 1.5, 1.5);
            }
            // The brush is emptied again, or the circles at the start of the axes would be filled.
            p.setBrush(Qt::NoBrush);
            continue;
        }
        for (int i = 0; i < m.Nombre(s); ++i) {
            const QPointF c = vue(m.Point(s, i));
            p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
            p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
            // Numbers start at 0. The highest one written here is 59, so a label such as "59(3)"
            // just fits the five characters kept.
            QString etiquette = QString::number(i);
            if (m.NbreSerie > 1) {
                etiquette += "(" + QString::number(s) + ")";
            }
            // drawText places the baseline, so the ascent is added to hang the text below and to
            // the right of the cross.
            p.drawText(c + QPointF(4, 4 + p.fontMetrics().ascent()), etiquette.left(5));
        }
    }
    p.setPen(QPen(CouleurWindows(Couleurs[0]), 1));
    auto vecteur = [&](int debut, int fin) {
        const QPointF a = vue(m.PointsAxes[static_cast<std::size_t>(debut)]);
        const QPointF b = vue(m.PointsAxes[static_cast<std::size_t>(fin)]);
        p.drawLine(a, b);
        p.drawEllipse(a, 5.5, 5.5);
        fleche(p, a, b);
    };
    // Entries of PointsAxes: 3 is the origin, 4 and 5 the start and end of the X scale, 6 and 7
    // those of Y. The Y vector is drawn in all cases, the X one only when the model has it.
    vecteur(6, 7);
    if (m.XPresent()) {
        vecteur(4, 5);
    }
    const QPointF o = vue(m.PointsAxes[3]);
    p.drawLine(o - QPointF(8, 0), o + QPointF(8, 0));
    p.drawLine(o - QPointF(0, 8), o + QPointF(0, 8));
}

// The controller decides what a press takes hold of; this method only shows it by the cursor and
// the status text. The work is finished by ImageMouseUp.
void TBitmapForm::ImageMouseDown(QPoint p, bool deplacer)
{
    const ControleurBitmap::Reponse r = Controleur.Appui(p.x(), p.y(), deplacer);
    switch (r.issue) {
    case ControleurBitmap::Issue::RepereSaisi: ImagePaintBox->setCursor(Qt::ClosedHandCursor); break;
    case ControleurBitmap::Issue::LigneCommencee:
        ImagePaintBox->setCursor(Curseur(CibleCourante));
        // The line starts with no length, at the pressed position, and ImageMouseMove then pulls
        // its end along.
        FinLigne = p;
        break;
    case ControleurBitmap::Issue::PointSaisi:
        ImagePaintBox->setCursor(Curseur(crCibleMove));
        StatusBar->setPanneau(0, partieLongue("|Déplacer le point"));
        break;
    default:
        // While an extraction is waiting for its click, its cursor and prompt are left in place.
        if (Modele.Etat == 1 && !Controleur.ExtractionDemandee()) {
            ImagePaintBox->setCursor(Curseur(CibleCourante));
            StatusBar->setPanneau(0, partieLongue(kEnregistrer));
        }
        break;
    }
}

void TBitmapForm::ImageMouseMove(QPoint p, bool gauche)
{
    // The distance panel is emptied on each move and filled again below only while a line is being
    // drawn.
    StatusBar->setPanneau(3, {});
    if (ImageAffichee.isNull()) {
        return;
    }
    const char sep = plateforme::SeparateurDecimal();
    const TEchelleBmpDlg* d = EchelleDlg;
    StatusBar->setPanneau(1, q(Modele.TexteX(p.x(), p.y(), d->NomX->text().toStdString(), d->UniteX->text().toStdString(), sep)));
    StatusBar->setPanneau(2, q(Modele.TexteY(p.x(), p.y(), d->NomY->text().toStdString(), d->UniteY->text().toStdString(), sep)));
    // State 0 is the placing of the axes, state 1 the measurement.
    if (Modele.Etat == 0) {
        const int k = Modele.RepereProche(p.x(), p.y());
        if (!gauche) {
            // During a drag the cursor set by the press stays, so the closed hand is not lost over
            // the picture.
            ImagePaintBox->setCursor(k ? Curseur(crCibleMove) : QCursor());
        }
        const QString x = d->NomX->text();
        const QString y = d->NomY->text();
        // The index is the mark's number in PointsAxes, with 0 when no mark is near; hence the
        // blanks before the origin at 3.
        const QString hints[] = {"|Clic droit pour menu zoom", "", "", "Origine|Cliquer sur l'origine",
            "Début X|Cliquer sur le début de l'échelle de " + x, "Fin X|Cliquer sur la fin de l'échelle de " + x,
            "Début Y|Cliquer sur le début de l'échelle de " + y, "Fin Y|Cliquer sur la fin de l'échelle de " + y};
        StatusBar->setPanneau(0, PartieLongue(hints[k]));
        if (gauche && Controleur.LigneActive()) {
            // Kept in panel coordinates, which ImagePaintBoxPaint uses as they are for the line's
            // free end.
            FinLigne = p;
            StatusBar->setPanneau(3, q(Modele.TexteDistance(p.x(), p.y(), d->UniteX->text().toStdString(), sep)));
            ImagePaintBox->update();
        }
    } else if (Modele.Etat == 1 && !gauche) {
        // A negative second value means no point lies under the pointer.
        const bool surPoint = Modele.PointSous(p.x(), p.y()).second >= 0;
        ImagePaintBox->setCursor(surPoint ? Curseur(crCibleMove) : Curseur(CibleCourante));
        StatusBar->setPanneau(0, surPoint ? partieLongue("|Déplacer le point") : partieLongue(kEnregistrer));
    }
}

// Common end of a click and of the Enter key: both bring the controller's answer here, so a point
// is recorded, moved or deleted in the same way whichever was used.
void TBitmapForm::Pointe(const ControleurBitmap::Reponse& r)
{
    switch (r.issue) {
    case ControleurBitmap::Issue::HorsImage:
        StatusBar->setPanneau(0, TexteTraduit("Hors de l'image : aucun point enregistré"));
        break;
    case ControleurBitmap::Issue::CourbeDemandee: ExtraitCourbeDepuis(r.pixel); break;
    // StopBtnClick asks the controller to stop and changes the display only if it does.
    case ControleurBitmap::Issue::FinDeMesure: StopBtnClick(); break;
    case ControleurBitmap::Issue::SeriePleine:
        StatusBar->setPanneau(0, TexteTraduit("Série pleine : 32769 points au plus, ce point n'est pas enregistré"));
        break;
    case ControleurBitmap::Issue::Enregistre:
    case ControleurBitmap::Issue::Deplace: ImagePaintBox->setCursor(Curseur(CibleCourante)); break;
    default: break;
    }
    if (Modele.Etat != 2 && !StatutSauve.isEmpty()) {
        // "Effacer" done: its prompt gives way to what was shown before.
        StatusBar->setPanneau(0, StatutSauve);
        // Cleared at once, or each later point would bring the old text back.
        StatutSauve.clear();
    }
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::ImageMouseUp(QPoint p, bool gauche)
{
    if (!gauche) {
        return;
    }
    // Read before Relache, which can change the state: a click that ends a deletion must still go
    // through Pointe.
    const int etat = Modele.Etat;
    const ControleurBitmap::Reponse r = Controleur.Relache(p.x(), p.y());
    switch (r.issue) {
    case ControleurBitmap::Issue::LigneFinie:
        ImagePaintBox->unsetCursor();
        ImagePaintBox->update();
        break;
    case ControleurBitmap::Issue::RepereDepose:
        // The mark is put down in any case; the message only appears when the controller returns
        // one.
        if (r.erreur) {
            StatusBar->setPanneau(0, TexteTraduit(r.erreur->c_str())); // a fixed text
        }
        ImagePaintBox->unsetCursor();
        PaintBox->update();
        Redessine();
        break;
    default:
        if (etat == 1 || etat == 2) {
            Pointe(r);
        }
        break;
    }
}

// Returns true when the key has been used here. Movement keys shift the real mouse pointer, so the
// pixel aimed at is the same for keyboard and mouse.
bool TBitmapForm::EditBidonKeyDown(QKeyEvent* k)
{
    QPoint p = QCursor::pos();
    const bool maj = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // A button reached with Tab keeps its key: Space presses it rather than recording a point.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            return false;
        }
        // Outside measuring and deleting there is no point to record, and the key is left to
        // others.
        if (Modele.Etat != 1 && Modele.Etat != 2) {
            return false;
        }
        // The pointer is known in screen coordinates, while the controller expects those of the
        // picture panel.
        const QPoint local = ImagePaintBox->mapFromGlobal(p);
        Pointe(Controleur.Entree(local.x(), local.y()));
        return true;
    }
    // Digits work as arrows so that the keypad can be used; the keypad modifier is not tested, so
    // the main row's digits do the same.
    case Qt::Key_Left:
    case Qt::Key_4: p.rx() -= 1; break;
    case Qt::Key_Right:
    case Qt::Key_6: p.rx() += 1; break;
    case Qt::Key_Up:
    case Qt::Key_8: p.ry() -= 1; break;
    case Qt::Key_Down:
    case Qt::Key_2: p.ry() += 1; break;
    // Steps of ten pixels: up and down, or left and right with Shift.
    case Qt::Key_PageUp: maj ? p.rx() -= 10 : p.ry() -= 10; break;
    case Qt::Key_PageDown: maj ? p.rx() += 10 : p.ry() += 10; break;
    // Taken without effect: the pointer is put back where it was.
    case Qt::Key_Delete: break;
    default: return false;
    }
    QCursor::setPos(p);
    return true;
}

void TBitmapForm::ImagePaintBoxPaint(QPainter& p) const
{
    // The picture may not cover the panel, so the background is painted first.
    p.fillRect(ImagePaintBox->rect(), ImagePaintBox->palette().window());
    if (ImageAffichee.isNull()) {
        return;
    }
    const RectangleVue& s = Modele.RectSource;
    const RectangleVue d = Modele.RectDest();
    // Qt stretches the visible part of the picture onto its place in the panel, which produces the
    // zoom.
    p.drawImage(QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top), ImageAffichee,
        QRect(s.Left, s.Top, s.Right - s.Left, s.Bottom - s.Top));
    // Marks are drawn over the picture at each paint and never into it, so they follow zoom and
    // scrolling.
    DessineSurImage(p);
    if (Controleur.LigneActive()) {
        // From the pixel pressed, where the view shows it now (the picture may be scrolled).
        const PointImage a = Modele.PointsAxes[0];
        const PointImage decalage = Modele.Decalage();
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(std::nearbyint(a.x * Modele.Zoom) + decalage.x, std::nearbyint(a.y * Modele.Zoom) + decalage.y), FinLigne);
    }
}

void TBitmapForm::SourceBtnClick()
{
    // The scanner cannot be changed while it is scanning.
    if (!ScanEnCours() && DemandeSource()) {
        StatusBar->setPanneau(0, TexteTraduit("Scanner choisi : %1 ; cliquer sur Acquérir").arg(q(Scanner)));
    }
}

void TBitmapForm::AcquireBtnClick()
{
    // The running scan is tested first: a second thread would take the place of the one that
    // Numerisation must still lead to.
    if (ScanEnCours() || !PointsEffacesAcceptes(TexteTraduit("Acquérir une nouvelle image ?"))) {
        return;
    }
    if (Scanner.empty()) {
        // No choice made yet: the first device found.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::string erreur;
        const auto appareils = PiloteScanner.appareils(&erreur);
        QApplication::restoreOverrideCursor();
        if (appareils.empty()) {
            StatusBar->setPanneau(0, q(erreur));
            AfficheMessage(q(erreur));
            return;
        }
        // Kept as if chosen: later scans use it without a search, and closeEvent saves it.
        Scanner = appareils.front().nom;
    }
    // An earlier scan may have been cancelled, and the flag would stop the new one at its start.
    AnnuleScan = false;
    // New result objects for each scan, shared with the thread. The window does not read them
    // until FinScan has waited for its end.
    ImageScan = std::make_shared<ImageRvb>();
    ErreurScan = std::make_shared<std::string>();
    QPointer<QProgressBar> barre = ProgressBar;
    // The thread works on copies of the driver, the device name and the options. Only the cancel
    // flag is reached by address, which is why the destructor waits.
    Numerisation = QThread::create(
        [pilote = PiloteScanner, appareil = Scanner, options = OptionsScan, image = ImageScan, erreur = ErreurScan,
            annule = &AnnuleScan, barre] {
            const auto progres = [barre](int pourcent) {
                // Widgets may only be touched in the window's thread, so the progress is queued
                // there; the guarded pointer covers a bar destroyed before the call runs.
                QMetaObject::invokeMethod(
                    barre, [barre, pourcent] { if (barre) { barre->setValue(pourcent); } }, Qt::QueuedConnection);
            };
            // A failure without a reason gets a general one, because FinScan takes an empty text
            // for success.
            if (!pilote.numerise(appareil, options, progres, *annule, *image, erreur.get()) && erreur->empty()) {
                *erreur = "La numérisation a échoué.";
            }
        });
    // Connected before the start so that even a very short scan is noticed. The window lives in
    // another thread, so FinScan is queued to it.
    connect(Numerisation, &QThread::finished, this, &TBitmapForm::FinScan);
    ProgressBar->setValue(0);
    ProgressBar->show();
    AnnuleScanBtn->show();
    SourceItem->setEnabled(false);
    AcquerirItem->setEnabled(false);
    StatusBar->setPanneau(0, TexteTraduit("Numérisation en cours (%1)…").arg(q(Scanner)));
    Numerisation->start();
}

void TBitmapForm::FinScan()
{
    // The finished signal comes slightly before the thread has really ended, and deleting a
    // QThread that still runs aborts the program.
    Numerisation->wait();
    delete Numerisation;
    // The destructor tests this pointer and must not find the deleted thread.
    Numerisation = nullptr;
    ProgressBar->setValue(0);
    ProgressBar->hide();
    AnnuleScanBtn->hide();
    SourceItem->setEnabled(true);
    AcquerirItem->setEnabled(true);
    if (!ErreurScan->empty()) {
        // The picture in place stays, with its points.
        StatusBar->setPanneau(0, q(*ErreurScan));
        // A scan the user cancelled needs no message box; the status bar is enough.
        if (!AnnuleScan) {
            AfficheMessage(q(*ErreurScan));
        }
        return;
    }
    NouvelleImage(std::move(*ImageScan), "Twain");
    // Replaces the text that NouvelleImage has just written in this panel.
    StatusBar->setPanneau(0, TexteTraduit("Image numérisée : cliquer sur Echelle pour placer les axes"));
}

void TBitmapForm::SaveFileBtnClick()
{
    if (ImageAffichee.isNull()) {
        return;
    }
    auto [nom, index] = ChoixEnregistrement();
    // An empty name is a refusal; index 1 stands for BMP, 2 for JPEG, and nothing else is
    // accepted.
    if (nom.isEmpty() || (index != 1 && index != 2)) {
        return;
    }
    FilterSave = index;
    const char* format = index == 1 ? "BMP" : "JPG";
    const QString ext = QFileInfo(nom).suffix().toUpper();
    // The extension must agree with the format written: as JPEG, "plan.jpeg" stays while
    // "plan.png" becomes "plan.png.jpg".
    if (index == 1 ? ext != "BMP" : ext != "JPG" && ext != "JPEG") {
        nom += index == 1 ? ".bmp" : ".jpg";
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The displayed copy is saved: with the contrast applied, but without points and axes, which
    // exist only on screen.
    const QString raison = EnregistreImage(ImageAffichee, nom, format, index == 2 ? 90 : -1);
    QApplication::restoreOverrideCursor();
    if (!raison.isEmpty()) {
        const QString erreur = TexteTraduit("Impossible d'enregistrer l'image %1 : %2.").arg(nom, raison);
        StatusBar->setPanneau(0, erreur);
        AfficheMessage(erreur);
        return;
    }
    StatusBar->setPanneau(0, TexteTraduit("Image enregistrée : %1").arg(nom));
}

// Single path for every zoom command, whether a factor from the menu or a step from a button.
void TBitmapForm::AppliqueZoom(double z)
{
    z = ModeleBitmap::NormaliseZoom(z);
    if (ImageAffichee.isNull()) {
        return;
    }
    // The position where the zoom menu last opened serves as the reference point, for the two zoom
    // buttons as well.
    const QPoint p = ImagePaintBox->mapFromGlobal(PositionMenuZoom);
    Controleur.Zoom(z, p.x(), p.y(), ImagePaintBox->width(), ImagePaintBox->height());
    // The text comes from the model after the change, so it shows the zoom really in use.
    ZoomEdit->setText(q(ModeleBitmap::TexteZoom(Modele.Zoom)));
    PaintBox->update();
    Redessine();
}

void TBitmapForm::ZoomAvant(int tag)
{
    AppliqueZoom(tag);
}

void TBitmapForm::ZoomArriere(int tag)
{
    // The tag is the divisor: 4 gives a zoom of 0.25, where ZoomAvant would give 4.
    AppliqueZoom(1.0 / tag);
}

void TBitmapForm::ZoomAvantBtnClick()
{
    if (Modele.ZoomAvantPossible()) {
        // Each click doubles the current zoom, as from 1 to 2 and then 4, until the model refuses.
        AppliqueZoom(2 * Modele.Zoom);
    }
}

void TBitmapForm::ZoomArriereBtnClick()
{
    if (Modele.ZoomArrierePossible()) {
        AppliqueZoom(Modele.Zoom / 2);
    }
}

void TBitmapForm::ZoomMenuPopup(QPoint ecran)
{
    // Stored before the menu opens, because AppliqueZoom needs it after the pointer has moved on
    // to an entry.
    PositionMenuZoom = ecran;
    ZoomMenu->popup(ecran);
}

void TBitmapForm::MetAJourVignette()
{
    if (ImageAffichee.isNull()) {
        Vignette = {};
        PaintBox->setGeometry(0, 0, 0, 0);
        return;
    }
    const double s = Modele.EchelleVignette(Panel4->width(), Panel4->height());
    // Neither side may reach zero: a picture of 4000 by 5 at a scale of 0.05 gives 200 by 1, not
    // 200 by 0.
    const QSize taille(std::max(1, static_cast<int>(std::lround(Modele.Largeur * s))),
        std::max(1, static_cast<int>(std::lround(Modele.Hauteur * s))));
    // The widget takes exactly the thumbnail's size at the panel's corner, so mouse positions in
    // it need only the scale to become picture pixels.
    PaintBox->setGeometry(QRect(QPoint(0, 0), taille));
    // Sampled rather than filtered: a 12-megapixel photo shrinks in a few milliseconds.
    Vignette = ImageAffichee.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    PaintBox->update();
}

void TBitmapForm::PaintBoxPaint(QPainter& p) const
{
    if (ImageAffichee.isNull()) {
        return;
    }
    const ModeleBitmap& m = Modele;
    const double s = m.EchelleVignette(Panel4->width(), Panel4->height());
    p.drawImage(QPoint(0, 0), Vignette);
    p.setBrush(Qt::NoBrush);
    const QColor cadre = CouleurWindows(Couleurs[0]);
    RectangleVue v = m.RectVignette(s);
    p.setPen(QPen(cadre, 1));
    p.drawRect(QRect(QPoint(v.Left, v.Top), QPoint(v.Right - 1, v.Bottom - 1)));
    // During a drag the solid frame stays on the current view, and a dashed copy shows where it
    // would go.
    if (GlisseVignette) {
        p.setPen(QPen(cadre, 1, Qt::DashLine));
        p.drawRect(QRect(QPoint(v.Left, v.Top), QPoint(v.Right - 1, v.Bottom - 1)).translated(DecalageGlisse));
    }
    const auto vue = [s](const PointImage& a) { return QPointF(a.x * s, a.y * s); };
    // Cross arms are counted in picture pixels, then scaled: at a scale of 0.1, 40 pixels give
    // about 4 on the overview. At least 1, so that a large scale does not make them vanish.
    const int mp = std::max(1, static_cast<int>(std::lround(4 / s)));
    for (int serie = 1; serie <= m.NbreSerie; ++serie) {
        p.setPen(QPen(CouleurWindows(Couleurs[static_cast<std::size_t>(serie)]), 1));
        for (int i = 0; i < m.Nombre(serie); ++i) {
            const PointImage& a = m.Point(serie, i);
            p.drawLine(vue({a.x - mp, a.y}), vue({a.x + mp, a.y}));
            p.drawLine(vue({a.x, a.y - mp}), vue({a.x, a.y + mp}));
            QString etiquette = QString::number(i);
            if (m.NbreSerie > 1) {
                etiquette += "(" + QString::number(serie) + ")";
            }
            p.drawText(vue({a.x + mp, a.y + mp}) + QPointF(0, p.fontMetrics().ascent()), etiquette);
        }
    }
    p.setPen(QPen(cadre, 1));
    const int mr = std::max(1, static_cast<int>(std::lround(8 / s)));
    const auto vecteur = [&](int debut, int fin) {
        const QPointF a = vue(m.PointsAxes[static_cast<std::size_t>(debut)]);
        const QPointF b = vue(m.PointsAxes[static_cast<std::size_t>(fin)]);
        p.drawLine(a, b);
        p.drawEllipse(a, 5.5, 5.5);
        // At a scale of 0.1, mr is 80 and the head 16 pixels long, as on the main picture.
        fleche(p, a, b, 2 * mr * s);
    };
    vecteur(6, 7);
    if (m.XPresent()) {
        vecteur(4, 5);
    }
    const PointImage o = m.PointsAxes[3];
    p.drawLine(vue({o.x - mr, o.y}), vue({o.x + mr, o.y}));
    p.drawLine(vue({o.x, o.y - mr}), vue({o.x, o.y + mr}));
}

void TBitmapForm::PaintBoxMouseDown(QMouseEvent* e)
{
    if (ImageAffichee.isNull() || e->button() != Qt::LeftButton) {
        return;
    }
    const RectangleVue v = Modele.RectVignette(Modele.EchelleVignette(Panel4->width(), Panel4->height()));
    const QPoint p = e->position().toPoint();
    DebutGlisse = p;
    DecalageGlisse = {};
    // A drag begins only strictly inside the frame; a press elsewhere leaves the view alone.
    GlisseVignette = p.x() > v.Left && p.x() < v.Right && p.y() > v.Top && p.y() < v.Bottom;
    if (GlisseVignette) {
        PaintBox->setCursor(Qt::ClosedHandCursor);
    } else {
        PaintBox->unsetCursor();
    }
}

void TBitmapForm::PaintBoxMouseMove(QMouseEvent* e)
{
    if (ImageAffichee.isNull()) {
        return;
    }
    const RectangleVue v = Modele.RectVignette(Modele.EchelleVignette(Panel4->width(), Panel4->height()));
    const QPoint p = e->position().toPoint();
    // Only the outline follows the pointer here; the view itself moves in PaintBoxMouseUp. With
    // the frame's left side at 30, a pull of 50 to the left moves the outline by 30.
    if (GlisseVignette && (e->buttons() & Qt::LeftButton)) {
        // The outline's left and top stay on the overview.
        DecalageGlisse = {std::max(p.x() - DebutGlisse.x(), -v.Left), std::max(p.y() - DebutGlisse.y(), -v.Top)};
        PaintBox->update();
        return;
    }
    const bool dedans = p.x() > v.Left && p.x() < v.Right && p.y() > v.Top && p.y() < v.Bottom;
    if (dedans) {
        PaintBox->setCursor(Qt::OpenHandCursor);
    } else {
        PaintBox->unsetCursor();
    }
    PaintBox->setToolTip(dedans ? TexteTraduit("Réglage du zoom") : QString());
}

void TBitmapForm::PaintBoxMouseUp(QMouseEvent* e)
{
    if (!GlisseVignette || e->button() != Qt::LeftButton) {
        return;
    }
    GlisseVignette = false;
    // The whole move of the pointer is passed on, not DecalageGlisse, which serves only to draw
    // the outline.
    const QPoint d = e->position().toPoint() - DebutGlisse;
    Controleur.DeplaceVue(d.x(), d.y(), Modele.EchelleVignette(Panel4->width(), Panel4->height()), ImagePaintBox->width(),
        ImagePaintBox->height());
    PaintBox->unsetCursor();
    PaintBox->update();
    Redessine();
}

void TBitmapForm::ContrasteCBClick()
{
    // Only the controls are shown or hidden; the contrast already applied stays.
    ScrollBarGamma->setVisible(ContrasteCB->isChecked());
    GammaPaintBox->setVisible(ContrasteCB->isChecked());
}

void TBitmapForm::ScrollBarGammaChanging(int position)
{
    PositionGamma = position;
    AppliqueContraste();
}

void TBitmapForm::AppliqueContraste()
{
    // Pixels are copied from one buffer to the other by the original's dimensions, so both
    // pictures must have the same size.
    if (ImageAffichee.isNull() || ImageOriginale.largeur != ImageAffichee.width() || ImageOriginale.hauteur != ImageAffichee.height()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PositionGamma = ScrollBarGamma->value();
    const CourbeContraste courbe = CalculeCourbeContraste(NiveauReference, PositionGamma);
    // The source is always the original, so successive settings do not add up. Its rows are packed
    // at three bytes a pixel, while QImage may pad its rows and gives its own length. The prefix
    // is needed because this method has the same name as the function.
    movanu::AppliqueContraste(courbe, ImageOriginale.rvb.data(), static_cast<std::size_t>(ImageOriginale.largeur) * 3,
        ImageAffichee.bits(), static_cast<std::size_t>(ImageAffichee.bytesPerLine()), ImageOriginale.largeur,
        ImageOriginale.hauteur);
    // The overview is made from the displayed picture and would otherwise keep the old contrast.
    MetAJourVignette();
    Redessine();
    QApplication::restoreOverrideCursor();
}

void TBitmapForm::GammaPaintBoxPaint(QPainter& p) const
{
    p.fillRect(GammaPaintBox->rect(), Qt::white);
    if (ImageAffichee.isNull()) {
        return;
    }
    // While dragged, the line follows the pointer; at rest its place is worked out from the stored
    // level and the present width.
    const int x = GlisseReference ? LigneReference : PositionDuNiveau(NiveauReference, GammaPaintBox->width());
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(x, 0, x, GammaPaintBox->height());
}

void TBitmapForm::GammaPaintBoxMouseDown(QMouseEvent* e)
{
    const int x = static_cast<int>(e->position().x());
    // The line can be caught up to 7 pixels on either side; at 8 the press does nothing.
    GlisseReference = !ImageAffichee.isNull() && e->button() == Qt::LeftButton
        && std::abs(x - PositionDuNiveau(NiveauReference, GammaPaintBox->width())) < 8;
    LigneReference = x;
    GammaPaintBox->update();
}

void TBitmapForm::GammaPaintBoxMouseMove(QMouseEvent* e)
{
    if (GlisseReference) {
        // The line stays within the strip even when the pointer leaves it with the button held.
        LigneReference = std::clamp(static_cast<int>(e->position().x()), 0, GammaPaintBox->width());
        GammaPaintBox->update();
    }
}

void TBitmapForm::GammaPaintBoxMouseUp(QMouseEvent* e)
{
    if (!GlisseReference) {
        return;
    }
    GlisseReference = false;
    // The level changes only on release, so the whole picture is recalculated once instead of at
    // each move.
    NiveauReference = NiveauSousPosition(static_cast<int>(e->position().x()), GammaPaintBox->width());
    GammaPaintBox->update();
    AppliqueContraste();
}

void TBitmapForm::MontreIndication(const QString& texte)
{
    StatusBar->setPanneau(0, texte);
}

} // namespace movanu::gui
