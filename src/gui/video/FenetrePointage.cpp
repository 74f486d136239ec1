/*
 * Turns clicks and keys on a film picture into measured points, with their table, scale and time
 * origin, and drives the chronophotography run. Input in view pixels is converted by Vue to frame
 * pixels and given to the controller pointage, which works on modele and answers with a
 * ConsignePointage; applique shows its prompt and cursor, realise carries out the rest. Redraws
 * are posted as an event that ends in Redessine, and MetAJourBoutons sets the controls again after
 * a change of state. finitConstruction completes the window after the constructor and must run
 * before the status bar is used.
 */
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

namespace {

// A private event type in Qt's user range; it has to differ from the other user events sent to
// this window.
const QEvent::Type kEvenementRafraichir = static_cast<QEvent::Type>(QEvent::User + 16);

char sep()
{
    return plateforme::SeparateurDecimal();
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The controller is built on *modele, so the model has to exist first. creeControles comes last,
// once the dialogs and the settings read from the ini file are in place.
FenetrePointage::FenetrePointage(QWidget* proprietaire)
    : TTradForm(proprietaire)
    , modele(std::make_unique<ModeleVideo>())
    , pointage(std::make_unique<ControleurPointage>(*modele))
{
    ChoixFichier = [this](bool enregistrer, const QString& filtre) {
        if (enregistrer) {
            return QFileDialog::getSaveFileName(
                this, TitreEnregistrement.isEmpty() ? TexteTraduit("Enregistrer le tableau") : TitreEnregistrement, RepertoireAvi, filtre);
        }
        // The open dialog comes back on the kind of file chosen last ("FilterIndex", from 1).
        const QStringList filtres = filtre.split(";;");
        // The stored index is limited to the list: 9 with three filters gives the third. A
        // cancelled dialog leaves it as it was.
        QString choisi = filtres.value(std::clamp(reglages.FilterIndex, 1, static_cast<int>(filtres.size())) - 1);
        const QString nom = QFileDialog::getOpenFileName(this, TexteTraduit("Ouvrir une vidéo"), RepertoireAvi, filtre, &choisi);
        if (!nom.isEmpty() && filtres.contains(choisi)) {
            reglages.FilterIndex = static_cast<int>(filtres.indexOf(choisi)) + 1;
        }
        return nom;
    };
    DemandeLongueur = [this](const QString& initial) -> std::optional<QString> {
        // No value means cancelled, which differs from an empty text accepted with OK.
        bool ok = false;
        const QString t = QInputDialog::getText(this, TexteTraduit("Echelle"), TexteTraduit("Longueur en mètre ?"), QLineEdit::Normal, initial, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    AfficheMessage = BoiteMessage(this);
    Confirme = BoiteQuestion(this);
    {
        const FichierIni ini(NomFichierIni);
        reglages = LitReglagesVideo(ini);
    }
    // Tracking started by "Mesures" keeps its picture in the user's data folder.
    pointage->CheminSuiviParDefaut
        = (QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/movanu.bmp").toStdString();
    creeControles();
}

FenetrePointage::~FenetrePointage()
{
    DebrancheEnfants(); // the scale box may still be typed in when the program ends
}

// Second half of the construction, to be called once the controls exist: it creates the status
// bar, applies the settings, then fills the table and sets the buttons. Status is created first
// because the window's prompts are written to it.
void FenetrePointage::finitConstruction(const QVector<int>& panneauxEtat)
{
    Status = new BarreEtat(panneauxEtat, this);
    Status->setObjectName("Status");
    setStatusBar(Status);
    // Settings applied before the controls are first updated.
    CibleCourante = reglages.Cible;
    for (QAction* a : CurseurGroupe->actions()) {
        const int tag = a->data().toInt();
        // Targets 6, 7 and 8 check the entry with their own tag; another stored value, 3 for
        // example, checks the entry tagged 0.
        a->setChecked(tag == (reglages.Cible == 6 || reglages.Cible == 7 || reglages.Cible == 8 ? reglages.Cible : 0));
    }
    TraceEchCB->setChecked(reglages.TraceEchelle);
    TracePointsCB->setChecked(reglages.TracePoints);
    SousPixelCB->setChecked(reglages.SousPixel);
    ChoisitCouleur(CouleurAxeCB, reglages.CouleurEchelle);
    ChoisitCouleur(CouleurPointsCB, reglages.Couleur[1]);
    IncertitudeSE->setValue(reglages.PixelIncert);
    choisitAxe(reglages.Axe);
    // Key preview: every key of this window goes to EditBidonKeyDown first, except while a
    // length or a duration is being typed.
    new ApercuTouches(
        this, [this](QKeyEvent* k) { return EditBidonKeyDown(k->key(), k->modifiers()); },
        [this](QWidget* w) { return saisieEnCours(w); });
    remplitTable(); // the header row, t(s) x(m) y(m), before any file
    MetAJourBoutons();
    OccupeEcran();
    Traduit();
}

// True for the places that keep their keys: the listed text fields, a spin box, or the line edit
// inside one, whose parent is the box. A widget without a parent counts too.
bool FenetrePointage::saisieEnCours(QWidget* w) const
{
    return ChampsTexte.contains(w) || qobject_cast<QAbstractSpinBox*>(w) || !w->parent()
        || qobject_cast<QAbstractSpinBox*>(w->parent());
}

// The signs are tested on view coordinates, before the conversion, so that a place left of or
// above the picture is refused however versImage rounds.
bool FenetrePointage::dansImage(int x, int y) const
{
    // Frame pixels run from 0 to the width less one: nothing is recorded past the last column,
    // whether clicked or aimed with Enter while the pointer is over the grey area or the table.
    return x >= 0 && y >= 0 && pointage->DansImage(Vue.versImage(x, y));
}

// Writes the direction to the model and to the settings, which closeEvent saves, so the two stay
// equal. The index gives the menu entry: up-right 0, down-right 1, up-left 2, the remaining one 3.
void FenetrePointage::choisitAxe(DirectionAxe a)
{
    modele->Axe = a;
    reglages.Axe = a;
    const int i = a == DirectionAxe::HautDroite ? 0 : a == DirectionAxe::BasDroite ? 1 : a == DirectionAxe::HautGauche ? 2 : 3;
    AxeItems[static_cast<std::size_t>(i)]->setChecked(true);
    EchelleBtn->setIcon(iconeAxe(a));
}

void FenetrePointage::indication(const QString& hint)
{
    // The form's hint: its long part shows in the third status panel.
    Status->setPanneau(2, PartieLongue(hint));
}

// The light half of a controller's answer, used alone while the pointer moves: a prompt if there
// is one, and the cursor. Inchange leaves the cursor as it is, whereas Defaut removes it.
void FenetrePointage::applique(const ConsignePointage& c)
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

// Queued, so the redraw comes after the present handler has finished with the model. Qt's queue
// takes over the event and deletes it.
void FenetrePointage::PosteRafraichir()
{
    QCoreApplication::postEvent(this, new QEvent(kEvenementRafraichir));
}

bool FenetrePointage::event(QEvent* e)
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

// Whole magnifications only: 0 becomes 1 and 9 becomes 5.
void FenetrePointage::ChoisitZoom(int z)
{
    ChoisitGrossissement(Grossissement(std::clamp(z, 1, 5), 1));
}

void FenetrePointage::ChoisitGrossissement(const Grossissement& g)
{
    Vue = g;
    // With a size of 0 the picture still keeps one pixel each way.
    Image->setFixedSize(std::max(Vue.tailleVue(LargeurVideo), 1), std::max(Vue.tailleVue(HauteurVideo), 1));
    // montre sends no signal, so setting the box does not come back here as a new choice.
    ZoomSE->montre(Vue);
    const auto gamme = Grossissement::Gamme();
    for (qsizetype i = 0; i < ZoomItems.size(); ++i) {
        ZoomItems[i]->setChecked(gamme[static_cast<std::size_t>(i)] == Vue);
    }
    if (modele->VideoOuverte) {
        PosteRafraichir();
    }
}

QSize FenetrePointage::tailleEcran() const
{
    const QScreen* ecran = screen();
    return ecran ? ecran->availableGeometry().size() : QSize(1366, 768);
}

void FenetrePointage::ChoisitGrossissementInitial()
{
    // A film larger than the screen (a phone's portrait 1080 x 1920, a 1080p film on a laptop) is
    // fitted to the window at once; any other opens at 1.
    const QSize place = tailleEcran();
    if (LargeurVideo > place.width() || HauteurVideo > place.height()) {
        AjusteALaFenetre();
    } else {
        ChoisitGrossissement(Grossissement());
    }
}

QSize FenetrePointage::placeImage() const
{
    // The picture's room once the window is laid out; before that, the screen's less the tool bars
    // and the table.
    QSize place = Defilement->viewport()->size();
    // A viewport under 200 by 150 is taken as not laid out yet. On a 1366 by 768 screen the
    // fallback is 1006 by 538.
    if (!isVisible() || place.width() < 200 || place.height() < 150) {
        place = tailleEcran() - QSize(360, 230);
    }
    return place;
}

void FenetrePointage::AjusteALaFenetre()
{
    const QSize place = placeImage();
    ChoisitGrossissement(Grossissement::Ajuste(LargeurVideo, HauteurVideo, place.width(), place.height()));
}

// Cells are created the first time they are written and reused after that. The colour is set again
// at each write, so a change of mobile colours shows at the next filling.
void FenetrePointage::ecritCellule(int ligne, int colonne, const std::string& texte)
{
    // Time in black, each mobile's columns in its colour.
    QTableWidgetItem* it = Grid->item(ligne, colonne);
    if (!it) {
        it = new QTableWidgetItem;
        Grid->setItem(ligne, colonne, it);
    }
    it->setText(q(texte));
    it->setForeground(
        colonne == 0 ? QColor(Qt::black) : CouleurWindows(reglages.Couleur[static_cast<std::size_t>(MobileDeColonne(colonne))]));
}

// Rewrites the whole table from the model, so callers need not know which row changed. Data row i
// goes to grid row i + 1; rows left over from a longer table are blanked, not removed.
void FenetrePointage::remplitTable()
{
    // The header row, then the rows: row 0 of the grid stands for the fixed header row.
    const TableauPointage t = ContenuTableau(*modele, pointage->MesureEnfonce, sep());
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
    // Keeps the header row and at least one empty row, and grows by a few at once: 10 rows need
    // 12, and a smaller grid goes to 15.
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

void FenetrePointage::OrigineBtnClick()
{
    const ConsignePointage c = pointage->Origine();
    if (!c.invite) {
        return; // a moving origin is clicked before each point
    }
    applique(c);
    EditBidon->setFocus();
}

void FenetrePointage::EchelleBtnClick()
{
    applique(pointage->Echelle());
    EditBidon->setFocus();
}

// Works in two ways. Not checkable, the button takes the time of the frame shown as origin at
// once. Checkable, it arms a choice: the press on the picture picks the point, and the release
// unchecks the button and calls this again, which puts back the prompt and cursor of the
// measurement.
void FenetrePointage::OrigineTempsBtnClick()
{
    if (!OrigineTempsBtn->isCheckable()) {
        modele->OrigineTempsCourante(tempsAffiche());
        remplitTable();
        return;
    }
    if (OrigineTempsBtn->isChecked()) {
        Status->setPanneau(2, TexteTraduit("cliquer sur le point origine des temps"));
        curseurPanneau(crOrigineTemps);
    } else if (pointage->Etat == EtatPointage::Mesure) {
        Status->setPanneau(2, TexteTraduit("cliquer sur le point à enregistrer"));
        curseurPanneau(CibleCourante);
    } else {
        Status->setPanneau(2, "");
        curseurPanneau(0);
    }
}

void FenetrePointage::enregistreClic(PointPixel p)
{
    const int k0 = modele->PointCourant;
    // Slot 6 holds the block under the pointer. While the table has no row yet, it is copied to
    // the slot of the point being clicked; k0 was read before the recording, so it is still that
    // point.
    if (modele->NbreLignes == 0 && k0 >= 0 && k0 <= 5 && Vignettes[6].largeur > 0) {
        Vignettes[static_cast<std::size_t>(k0)] = Vignettes[6];
    }
    avantEnregistrement();
    modele->Clic[1] = p;
    // A refusal comes back as a flag and is told to the user before applique, so the prompt and
    // the cursor in place stay as they were.
    const ConsignePointage c = pointage->Enregistre(p, derniereImage());
    if (c.imageDejaPassee) {
        AfficheMessage(TexteTraduit("Cette image n'est pas après la dernière mesurée : avancer le film (ou Défaire)."));
        return;
    }
    if (c.autreImage) {
        AfficheMessage(TexteTraduit("Les points d'une ligne se prennent sur une même image : revenir à l'image de son premier point (ou Défaire)."));
        return;
    }
    if (c.tablePleine) {
        AfficheMessage(TexteTraduit("Nombre maximal de lignes atteint"));
        MetAJourBoutons();
        return;
    }
    if (!c.defaireActif) {
        return; // nothing recorded
    }
    const int r = modele->NbreLignes;
    if (c.mobilePartiel >= 1) {
        remplitTable(); // the mobile just clicked shows at once
    }
    applique(c);
    UndoBtn->setEnabled(c.defaireActif);
    // The row count was read after the recording: from the first row on, the origin button changes
    // from acting at once to arming a choice, and its hint changes with it.
    OrigineTempsBtn->setCheckable(r >= 1);
    PoseHint(OrigineTempsBtn, r < 1 ? TexteTraduit("L'image courante sera l'origine des temps") : HintOrigineTempsLignes);
    if (c.avance) {
        MetAJourBoutons();
        SuivantBtnClick();
    } else if (c.finMesure) {
        MetAJourBoutons();
        Redessine();
    } else {
        Redessine();
    }
}

void FenetrePointage::PaintBoxMouseDown(int x, int y)
{
    if (!modele->VideoOuverte || !dansImage(x, y)) {
        return;
    }
    // The button stays checked until the release, which is how PaintBoxMouseUp knows that this
    // click chose a time origin and must not record a point.
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        if (modele->OrigineTempsParPoint(Vue.versImage(x, y))) {
            remplitTable();
        }
        return;
    }
    pointage->Enfonce(Vue.versImage(x, y));
    SourisX = x;
    SourisY = y;
}

void FenetrePointage::PaintBoxMouseMove(int x, int y, bool bouton)
{
    if (!modele->VideoOuverte || pointage->ChronoEnfonce) {
        return;
    }
    coordonnees(Vue.versImage(x), Vue.versImage(y)); // frame pixels, at every magnification
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        return;
    }
    // Deplace gets view pixels and the view itself, whereas Enfonce, Enregistre and ClicImage get
    // frame pixels.
    const ConsignePointage consigne = pointage->Deplace(x, y, Vue, bouton);
    applique(consigne);
    if (consigne.redessine) {
        SourisX = x;
        SourisY = y;
        Image->update();
    }
    if (pointage->Etat == EtatPointage::Mesure) {
        // The live block under the cursor, in frame pixels.
        if (auto image = imageAffichee()) {
            // The block follows the pointer from the start of the measurement, though it is
            // redrawn only from the first row on: enregistreClic needs it for the first points.
            Vignettes[6] = BlocVivant(*image, Vue.versImage(x), Vue.versImage(y), 1);
            if (PaintBox->isVisible() && modele->NbreLignes >= 1) {
                PaintBox->update();
            }
        }
    }
}

void FenetrePointage::PaintBoxMouseUp(int x, int y)
{
    if (!modele->VideoOuverte || !dansImage(x, y)) {
        return;
    }
    if (OrigineTempsBtn->isCheckable() && OrigineTempsBtn->isChecked()) {
        OrigineTempsBtn->setChecked(false);
        OrigineTempsBtnClick();
        return;
    }
    const PointPixel p = Vue.versImage(x, y);
    if (pointage->Etat == EtatPointage::Mesure) {
        enregistreClic(p);
        return;
    }
    if (pointage->Etat == EtatPointage::Cible) {
        // Kept in view pixels; DebutChrono uses it as it is when the run has the same
        // magnification as the view.
        ClicCible = {x, y};
    }
    ConsignePointage c = pointage->ClicImage(p, tempsAffiche(), derniereImage());
    if (c.tropProches) {
        applique(c);
        Image->update();
        AfficheMessage(TexteTraduit("Points trop proches"));
        return;
    }
    // Asked before realise, so the scale is settled when the table and the buttons are brought up
    // to date.
    if (c.demandeLongueur) {
        demandeLongueur();
    }
    // A run starts once the click is over, from the frame shown.
    const bool lance = c.lanceCourse;
    // Taken out so that realise does not start the run inside the mouse handler; the zero timer
    // starts it once control is back in the event loop.
    c.lanceCourse = false;
    realise(c);
    if (lance) {
        QTimer::singleShot(0, this, &FenetrePointage::DebutChrono);
    }
}

// Takes the first length that can be read: the answer, then the text of the scale box, then the
// length already held. LitNombre throws before the assignment, so an unreadable text leaves the
// model untouched.
void FenetrePointage::demandeLongueur()
{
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
        Status->setPanneau(2, TexteTraduit("Echelle refusée : ses deux extrémités doivent être distinctes et sa longueur non nulle"));
    }
}

// Returns true when the key is consumed. The arrows, and 2, 4, 6, 8 of the keypad only, move the
// aim by one frame pixel; Page Up and Page Down move it by ten, vertically, or horizontally with
// Shift. Enter and Space are consumed even when no point can be recorded, so a button with the
// focus does not get them.
bool FenetrePointage::EditBidonKeyDown(int touche, Qt::KeyboardModifiers modifs)
{
    int dx = 0; // in frame pixels
    int dy = 0;
    const bool pave = modifs & Qt::KeypadModifier;
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (const QPoint c = Image->mapFromGlobal(QCursor::pos());
            pointage->Etat == EtatPointage::Mesure && dansImage(c.x(), c.y())) {
            // The pixel aimed at with the keys while the pointer still shows it, else the one under it.
            modele->Clic[1] = viseeSousLePointeur(c) ? *visee_ : Vue.versImage(c.x(), c.y());
            enregistreClic(modele->Clic[1]);
        }
        return true;
    case Qt::Key_Left: dx -= 1; break;
    case Qt::Key_Right: dx += 1; break;
    case Qt::Key_Up: dy -= 1; break;
    case Qt::Key_Down: dy += 1; break;
    case Qt::Key_4:
        if (!pave)
            return false;
        dx -= 1;
        break;
    case Qt::Key_6:
        if (!pave)
            return false;
        dx += 1;
        break;
    case Qt::Key_8:
        if (!pave)
            return false;
        dy -= 1;
        break;
    case Qt::Key_2:
        if (!pave)
            return false;
        dy += 1;
        break;
    case Qt::Key_PageUp: (modifs & Qt::ShiftModifier) ? dx -= 10 : dy -= 10; break;
    case Qt::Key_PageDown: (modifs & Qt::ShiftModifier) ? dx += 10 : dy += 10; break;
    case Qt::Key_Delete: break;
    default: return false;
    }
    if (dx == 0 && dy == 0) {
        return true;
    }
    // One frame pixel a key at every magnification: below 1 a view pixel holds several, so the pixel
    // aimed at is kept here and the pointer shows the view pixel that holds it.
    const QPoint c = Image->mapFromGlobal(QCursor::pos());
    PointPixel s = viseeSousLePointeur(c) ? *visee_ : Vue.versImage(c.x(), c.y());
    // Held inside the frame: at the left edge a step left stays at 0. The inner max keeps the
    // bounds in order when the size is 0.
    s = {std::clamp(s.x + dx, 0, std::max(LargeurVideo - 1, 0)), std::clamp(s.y + dy, 0, std::max(HauteurVideo - 1, 0))};
    // Remembered apart from the pointer, since a reduced view pixel does not tell which of its
    // frame pixels was meant; the next key starts from here.
    visee_ = s;
    // The pointer goes to the middle of the enlarged pixel: zoom 3 adds 1, zoom 4 adds 1 as well,
    // zoom 1 nothing.
    QCursor::setPos(Image->mapToGlobal(QPoint(Vue.versVue(s.x) + (Vue.zoom - 1) / 2, Vue.versVue(s.y) + (Vue.zoom - 1) / 2)));
    return true;
}

// Tells whether the pixel aimed at with the keys still holds. Both sides are compared after
// versImage, so the pointer may stand anywhere on the view of that pixel; once the mouse leaves
// it, the place under the pointer counts instead. Without an aim it is false, which is what lets
// the callers dereference visee_.
bool FenetrePointage::viseeSousLePointeur(const QPoint& c) const
{
    return visee_ && Vue.versImage(c.x()) == Vue.versImage(Vue.versVue(visee_->x))
        && Vue.versImage(c.y()) == Vue.versImage(Vue.versVue(visee_->y));
}

void FenetrePointage::EchelleEditExit()
{
    const double longueurAvant = modele->LongueurEchelle;
    // Unreadable text throws before the assignment, so the catch can rewrite the box from the
    // model. With no film open the length is just stored, without trying the scale.
    try {
        modele->LongueurEchelle = LitNombre(EchelleEdit->text().toStdString(), sep());
        if (modele->VideoOuverte && !modele->CalculeEchelle()) {
            modele->LongueurEchelle = longueurAvant;
            EchelleEdit->setText(q(FormatUnite(longueurAvant, "m")));
            Status->setPanneau(2, TexteTraduit("Longueur d'échelle refusée : elle doit être non nulle ; la précédente est gardée"));
        }
        PosteRafraichir();
    } catch (const ErreurConversion&) {
        AfficheMessage(TexteTraduit("Echelle incorrecte"));
        EchelleEdit->setText(q(FormatUnite(modele->LongueurEchelle, "m")));
    }
}

bool FenetrePointage::Transfere(bool versPlotvexa)
{
    // The text is built by the callback, after the user's OK, so the scale and the table are those
    // of that moment. A cancelled dialog gives false, and the controller is not told of a sending.
    const bool fait = TransfertPlotvexa(
        this,
        [this, versPlotvexa](const EnTeteTransfert& e) {
            modele->CalculeEchelle();
            TableVideo t = modele->Table();
            t.cheminVideo = NomVideo.toStdString();
            return versPlotvexa ? TexteVideo(e, t) : TexteVideoPressePapiers(t, e.separateur);
        },
        versPlotvexa);
    if (fait) {
        realise(pointage->Envoye());
    }
    return fait;
}

void FenetrePointage::HelpBtnClick()
{
    if (!AideCodecDlg) {
        AideCodecDlg = new TAideCodecDlg(this);
    }
    TraduitDialogue(AideCodecDlg); // made after the window was translated
    AideCodecDlg->exec();
}

// Shows the capture button when one of the two programs has left its folder or settings, and
// enables it when their newest video is less than a day old. FormActivate repeats the search, so
// the button and the path are reset before the result is known.
void FenetrePointage::litCaptures()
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
    // Each list came sorted by itself; merged, they need sorting together so that first() is the
    // newest of both.
    std::sort(fichiers.begin(), fichiers.end(),
        [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    // A video last changed at 10:00 is offered until 10:00 the next day.
    if (!fichiers.isEmpty() && QDateTime::currentDateTime() < fichiers.first().lastModified().addDays(1)) {
        captureRecente = fichiers.first().absoluteFilePath();
        VidcapBtn->setEnabled(true);
    }
}

void FenetrePointage::VidcapBtnClick()
{
    // Checked again, since the file may have been deleted after the search.
    if (!captureRecente.isEmpty() && QFileInfo::exists(captureRecente)) {
        OuvreVideo(captureRecente);
    }
}

// Runs at each return to the front, not just once. In the simplified edition, marked by a file
// beside the program, the two boxes are set to 1 as well as hidden, so a hidden box does not keep
// an earlier choice.
void FenetrePointage::FormActivate()
{
    litCaptures();
    // The simplified edition: one point per image and no uncertainty to choose.
    College = QFileInfo::exists(QCoreApplication::applicationDirPath() + "/plotvexaCollege");
    if (College) {
        NbreSE->setValue(1);
        IncertitudeSE->setValue(1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{NbreSE, NbreLabel, IncertitudeSE, PixelsLabel}) {
        w->setVisible(!College);
    }
    // The window takes the whole screen each time it comes to the front.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        // A minimised or full-screen window is left alone, and the other state flags are kept.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void FenetrePointage::changeEvent(QEvent* e)
{
    // What the window checks each time it comes to the front (a capture just made, the simplified
    // edition).
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
    TTradForm::changeEvent(e);
}

// The order matters: Ferme ends the run and gives what is left to do, hide comes before realise so
// that ecritChronophotographie writes the picture without opening its window, and the film is
// closed only after that. A failure to write the settings does not stop the closing.
void FenetrePointage::closeEvent(QCloseEvent* e)
{
    // A run stops with the window; what it measured stays (rows, and the picture composed so far,
    // written but not shown).
    const ConsignePointage c = pointage->Ferme();
    if (c.chronophotographie) {
        hide();
    }
    realise(c);
    fermeVideo();
    try {
        FichierIni ini(NomFichierIni);
        reglages.TraceEchelle = TraceEchCB->isChecked();
        reglages.TracePoints = TracePointsCB->isChecked();
        reglages.SousPixel = SousPixelCB->isChecked();
        reglages.CouleurEchelle = CouleurAxeCB->currentData().toInt();
        reglages.Cible = CibleCourante;
        EcritReglagesVideo(ini, reglages, EcritEnvoi);
        ini.UpdateFile();
    } catch (...) { }
    TTradForm::closeEvent(e);
}

OptionsSuperposition FenetrePointage::optionsSuperposition() const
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

void FenetrePointage::MesureBtnClick()
{
    // A hidden box counts as unchecked, whatever its state.
    const bool automatique = MesureAutoCB->isVisible() && MesureAutoCB->isChecked();
    ConsignePointage c = pointage->Mesures(automatique);
    // Mesures may answer with a question instead; after a yes it is called again with true. After
    // a no the buttons are set again from the controller's state.
    if (c.question) {
        if (!Confirme(TexteTraduit(c.question->c_str()))) {
            MetAJourBoutons();
            return;
        }
        c = pointage->Mesures(automatique, true);
    }
    realise(c);
}

// Carries out a controller's answer in a fixed order: playing stops before a message can hold the
// window, changes reach the table and the buttons before a run or a frame step starts, and the
// redraw is posted last.
void FenetrePointage::realise(const ConsignePointage& c)
{
    applique(c);
    if (c.arreteLecture) {
        arreteLecture();
    }
    for (const std::string& m : c.messages) {
        AfficheMessage(TexteTraduit(m.c_str()));
    }
    if (c.mobilesChanges) {
        // Without the block, the box would report the controller's own change as a choice by the
        // user.
        const QSignalBlocker bloque(NbreSE);
        NbreSE->setValue(modele->NbrePoints);
    }
    if (c.mesuresChangees) {
        if (pointage->MesureEnfonce) {
            // Blocks of an earlier measurement are dropped when measuring is on; when it ends they
            // are kept.
            Vignettes = {};
        }
        mesuresChangees(pointage->MesureEnfonce);
    }
    if (c.tableChangee) {
        remplitTable();
    }
    MetAJourBoutons();
    if (c.ciblePerdue) {
        // The rows found before stay; the user knows from when the table has none.
        const QString t = q(FormatNombre(*c.ciblePerdue - modele->OrigineTemps, sep()));
        AfficheMessage(TexteTraduit("Cible perdue à partir de t = %1 s : elle n'a plus été trouvée près de sa dernière place. Les lignes trouvées avant sont gardées.").arg(t));
    }
    if (c.chronophotographie) {
        ecritChronophotographie(*c.chronophotographie);
    }
    // One of the three at most: a run goes before a step back, and that before a step forward.
    if (c.lanceCourse) {
        DebutChrono();
    } else if (c.recule) {
        PrecedentBtnClick();
    } else if (c.avance) {
        SuivantBtnClick();
    }
    if (c.redessine) {
        PosteRafraichir();
    }
}

// Makes the folder if needed, then writes. On failure the reason is shown and the picture window
// is not opened.
void FenetrePointage::ecritChronophotographie(const ImageRvb& image)
{
    QDir().mkpath(QFileInfo(QString::fromStdString(pointage->CheminChrono)).absolutePath());
    const QString chemin = QString::fromStdString(pointage->CheminChrono);
    std::string raison;
    if (!EcritBmp24(chemin.toStdString(), image, &raison)) {
        AfficheMessage(TexteTraduit("Impossible d'écrire la chronophotographie dans %1 : %2.").arg(chemin, TexteTraduit(raison.c_str())));
        return;
    }
    if (!isVisible()) {
        return; // closed during the run: the picture is kept, not shown
    }
    TChronoForm* f = TChronoForm::Fenetre(this);
    f->Charge(chemin);
    f->show();
    f->raise();
}

void FenetrePointage::UndoBtnClick()
{
    realise(pointage->Defaire());
}

void FenetrePointage::Redessine()
{
    if (!modele->VideoOuverte) {
        return;
    }
    modele->CalculeEchelle();
    remplitTable();
    Image->update();
    redessineAutres();
    // Point 0 gets the origin cursor, the others the target chosen by the user.
    if (pointage->MesureEnfonce && pointage->Etat == EtatPointage::Mesure) {
        curseurPanneau(modele->PointCourant != 0 ? CibleCourante : crOrigine);
    }
    // The focus goes to EditBidon, but not while another window is active nor out of a text field,
    // where it would cut short what is being typed.
    if (isActiveWindow() && !std::any_of(ChampsTexte.begin(), ChampsTexte.end(), [](QWidget* w) { return w->hasFocus(); })) {
        EditBidon->setFocus();
    }
}

// Derives the state of the controls from the controller and the model rather than changing it
// piece by piece, so it can be called after a refused step too: that is how a button toggled by a
// click falls back.
void FenetrePointage::MetAJourBoutons()
{
    const bool M = pointage->MesureEnfonce;
    const bool C = pointage->ChronoEnfonce;
    const BoutonsVideo b = pointage->Boutons();
    MesureBtn->setChecked(M);
    ChronoPhotoBtn->setChecked(C);
    // The player stays in place during a run, greyed: the picture does not move under the pointer.
    PrecedentBtn->setVisible(modele->VideoOuverte);
    SuivantBtn->setVisible(modele->VideoOuverte);
    PrecedentBtn->setEnabled(b.lecture);
    SuivantBtn->setEnabled(b.lecture);
    OpenBtn->setEnabled(b.ouvrir);
    EchelleEdit->setEnabled(b.echelleEdit);
    OrigineTempsBtn->setEnabled(b.origineTemps);
    EchelleBtn->setEnabled(b.echelle);
    NbreSE->setEnabled(b.nombreMobiles);
    OrigineBtn->setEnabled(b.origine);
    MesureBtn->setEnabled(b.mesure);
    PlotvexaBtn->setEnabled(b.plotvexa);
    UndoBtn->setEnabled(b.defaire);
    PoseHint(OrigineBtn,
        modele->OrigineMobile ? "|Il faudra indiquer l'origine avant chaque point" : "|Indique l'origine à l'aide de la souris");
    PoseHint(MesureBtn, M ? "|Arrêt des mesures" : "|Commencer les mesures");
    ChronoPhotoBtn->setEnabled(b.chrono);
    PoseHint(ChronoPhotoBtn, C ? "|Arrêt de la Chronophotographie" : "|Réaliser une chronophotographie");
    PaintBox->setVisible(b.vignette);
    // Outside a measurement the ordinary cursor comes back, except while a target is waiting to be
    // clicked.
    if (!M && pointage->Etat != EtatPointage::Cible) {
        curseurPanneau(0);
    }
    // The origin menu says what the measurement uses (tracking uses a single origin).
    OrigineItem->setChecked(!modele->OrigineMobile);
    OrigineMobileItem->setChecked(modele->OrigineMobile);
    boutonsPropres(b);
    modele->CalculeEchelle();
}

// Up to three calls of Chrono: the first may ask for a file, the second gives its path, the third
// confirms a question. A cancelled dialog or a no starts nothing and sets the buttons again.
void FenetrePointage::ChronoPhotoBtnClick()
{
    const bool automatique = MesureAutoCB->isVisible() && MesureAutoCB->isChecked();
    ConsignePointage c = pointage->Chrono(automatique);
    if (c.choisitFichierChrono) {
        arreteLecture();
        // Read by ChoixFichier for its title, then cleared so that saving the table finds its own
        // title again.
        TitreEnregistrement = TexteTraduit("Enregistrer la chronophotographie");
        QString chemin = ChoixFichier(true, "Bitmap (*.bmp)");
        TitreEnregistrement.clear();
        // An empty path is kept empty: with an extension added, a cancelled dialog would look like
        // a file name.
        chemin = chemin.isEmpty() ? chemin : AvecExtension(chemin, ".bmp");
        if (chemin.isEmpty()) {
            MetAJourBoutons();
            PosteRafraichir();
            return;
        }
        c = pointage->Chrono(automatique, chemin.toStdString());
        if (c.question) {
            if (!Confirme(TexteTraduit(c.question->c_str()))) {
                MetAJourBoutons();
                return;
            }
            c = pointage->Chrono(automatique, chemin.toStdString(), true);
        }
    }
    realise(c);
}

// No question from the controller means yes; otherwise the user decides.
bool FenetrePointage::autreVideoAcceptee()
{
    const std::optional<std::string> question = pointage->QuestionAutreVideo();
    return !question || Confirme(TexteTraduit(question->c_str()));
}

void FenetrePointage::DebutChrono()
{
    // The call may come from a timer, so the state is checked again: a run given up in between is
    // not started.
    if (pointage->Etat != EtatPointage::ChronoPret) {
        return;
    }
    const std::shared_ptr<const ImageRvb> premiere = imageChrono();
    if (!premiere) {
        // Without a first picture there is nothing to compose on, and the controller is told to
        // abandon the run.
        realise(pointage->AbandonneCourse());
        return;
    }
    const int z = zoomChrono();
    std::optional<PointPixel> cible;
    if (pointage->Suivi) {
        // The run works in its own pixels, z to a frame pixel. The view click fits as it is when
        // both magnifications agree; otherwise the frame pixel is multiplied: (120, 80) with z = 2
        // gives (240, 160).
        cible = Vue == Grossissement(z) ? ClicCible : PointPixel{modele->Clic[7].x * z, modele->Clic[7].y * z};
    }
    // The still background of the run, from the frame shown to the end of the film.
    ImageRvb fond;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto [n, total] = positionImages();
        Status->setPanneau(2, TexteTraduit("Fond de la vidéo…"));
        // Frames are counted from 0, so the last one is total - 1.
        fond = FondDuFilm([this](int k) { return imageNumero(k); }, n, total - 1);
        QApplication::restoreOverrideCursor();
    }
    // Lets the first step of the run write the table at once, whatever the timer held from an
    // earlier run.
    tableAJour_.invalidate();
    realise(pointage->LanceCourse(std::make_unique<CourseChrono>(*premiere, fond, z, cible, pointage->Suivi && SousPixelCB->isChecked()),
        origineTempsChrono(), derniereImage()));
}

// One step of the run, for the frame shown. A call arriving after the run has ended finds another
// state and does nothing. When there is no picture, PasCourse gets a null pointer and its answer
// is carried out like the others.
void FenetrePointage::PasChrono()
{
    if (pointage->Etat != EtatPointage::Chrono) {
        return;
    }
    const auto image = imageChrono();
    ConsignePointage c = pointage->PasCourse(image.get(), tempsAffiche(), derniereImage());
    const auto [n, total] = positionImages();
    // Counted from 1 for the reader: index 0 of 300 shows as 1 / 300.
    Status->setPanneau(2, TexteTraduit("image %1 / %2").arg(n + 1).arg(total));
    if (c.tableChangee && !c.chronophotographie && pointage->EnCourse()) {
        // Rewriting the whole table each frame would grow with the square of the rows: a few
        // times a second is enough to watch it fill; the end of the run writes it once more.
        if (tableAJour_.isValid() && tableAJour_.elapsed() <= 200) {
            // The write is dropped, not postponed: the next one starts from the model and includes
            // the rows missed.
            c.tableChangee = false;
        } else {
            tableAJour_.start();
        }
    }
    realise(c);
}

// 0 gives up the picture's own cursor, so it takes its parent's again.
void FenetrePointage::curseurPanneau(int numero)
{
    if (numero == 0) {
        Image->unsetCursor();
    } else {
        Image->setCursor(Curseur(numero));
    }
}

} // namespace movanu::gui
