/*
 * Turns clicks and button presses of the video window into changes of the measurement model and a
 * ConsignePointage telling the window what to do next. Etat decides what a click means; the flags
 * MesureEnfonce, ChronoEnfonce, Suivi and SuiviParMesures tell which button started the work. A
 * run goes through ChronoPret, then LanceCourse, then one PasCourse per frame for as long as the
 * answer asks to advance. finitCourse is the common way out of a run and puts the flags back.
 * Commands first check Boutons through Permis, so what is greyed out is also refused here.
 */
#include "video/ControleurPointage.h"

#include <cstdlib>

#include "video/ReglagesVideo.h"

namespace movanu {

namespace {
const char* const kRepos = "Clic droit pour choix du curseur";
}

// Computes the ordinary state of the buttons first, then replaces it altogether while a run is
// under way.
BoutonsVideo ControleurPointage::Boutons(const ModeleVideo& m, bool mesureEnfonce, EtatPointage etat, bool chronoEnfonce)
{
    const bool L = m.VideoOuverte;
    const bool M = mesureEnfonce;
    BoutonsVideo b;
    b.lecture = L;
    b.echelleEdit = L;
    b.origineTemps = L;
    b.rafraichir = L;
    b.echelle = L && !M;
    b.nombreMobiles = L && !M;
    b.origine = L && !M;
    b.mesure = L && !chronoEnfonce;
    b.chrono = L && !M;
    // Sending needs at least four rows, whether or not a video is open.
    b.plotvexa = m.NbreLignes > 3;
    b.raz = L && !M && m.NbreLignes > 3;
    b.defaire = L && M && m.NbreLignes > 0;
    b.vignette = L && etat == EtatPointage::Mesure;
    b.ouvrir = true;
    if (EnCourse(etat)) {
        // Kept because the next line clears everything, including the open-video flag that the two
        // stop buttons depend on.
        const BoutonsVideo arret = b;
        b = {};
        // The button that started the run stops it.
        b.mesure = arret.lecture && M && !chronoEnfonce;
        b.chrono = arret.lecture && chronoEnfonce;
    }
    return b;
}

bool ControleurPointage::Permis(const BoutonsVideo& b, CommandeVideo c)
{
    switch (c) {
    case CommandeVideo::Navigation: return b.lecture;
    case CommandeVideo::Mesures: return b.mesure;
    case CommandeVideo::Chrono: return b.chrono;
    case CommandeVideo::Echelle: return b.echelle;
    case CommandeVideo::Origine: return b.origine;
    case CommandeVideo::Defaire: return b.defaire;
    case CommandeVideo::RaZ: return b.raz;
    case CommandeVideo::Ouvrir: return b.ouvrir;
    case CommandeVideo::Envoi: return b.plotvexa;
    case CommandeVideo::OrigineTemps: return b.origineTemps;
    case CommandeVideo::Mobiles: return b.nombreMobiles;
    }
    // Reached only by a value outside the cases above, which is refused.
    return false;
}

bool ControleurPointage::DansImage(PointPixel p) const
{
    return p.x >= 0 && p.y >= 0 && p.x < m_.Largeur && p.y < m_.Hauteur;
}

std::optional<std::string> ControleurPointage::QuestionAutreVideo() const
{
    if (m_.NbreLignes == 0) {
        return std::nullopt;
    }
    return "Les mesures en cours seront effacées. Ouvrir une autre vidéo ?";
}

void ControleurPointage::NouvelleVideo(int largeur, int hauteur)
{
    // The run is dropped before the model is set up for the new film, and no picture is kept from
    // it.
    course_.reset();
    m_.OuvreVideo(largeur, hauteur);
    Etat = EtatPointage::Repos;
    MesureEnfonce = false;
    ChronoEnfonce = false;
    Suivi = false;
    SuiviParMesures = false;
    Elastique = false;
}

namespace {
const char* const kRecommencer = "Les mesures en cours seront effacées. Recommencer les mesures ?";
}

ConsignePointage ControleurPointage::Mesures(bool automatique, bool effacementAccepte)
{
    if (!Permis(CommandeVideo::Mesures)) {
        return {};
    }
    // Must come before the test of MesureEnfonce: tracking started from this button sets both
    // flags, and FinMesure alone would leave the run and the tracking flags in place.
    if (SuiviParMesures) {
        // Tracking stopped by hand: the rows found stay, with no picture.
        ConsignePointage c = finitCourse(false);
        c.mesuresChangees = true;
        return c;
    }
    if (MesureEnfonce) {
        ConsignePointage c = FinMesure();
        c.mesuresChangees = true;
        c.tableChangee = true;
        return c;
    }
    // Starting again clears the rows: the user is asked first when there are some.
    if (m_.NbreLignes > 0 && !effacementAccepte) {
        ConsignePointage c;
        // Nothing has changed yet; the work starts on a second call with `effacementAccepte` set.
        c.question = kRecommencer;
        return c;
    }
    if (automatique) {
        MesureEnfonce = true;
        // Remembers that this button, not Chrono, started the tracking, so that the next press
        // stops it.
        SuiviParMesures = true;
        CheminChrono = CheminSuiviParDefaut;
        return demarreSuivi();
    }
    ConsignePointage c = DebutMesure();
    c.mesuresChangees = true;
    c.tableChangee = true;
    return c;
}

ConsignePointage ControleurPointage::Chrono(bool automatique, const std::optional<std::string>& fichier, bool effacementAccepte)
{
    if (!Permis(CommandeVideo::Chrono)) {
        return {};
    }
    // Only a run in the Chrono state has a composed picture to keep; one still waiting for its
    // target or its launch ends without any.
    if (ChronoEnfonce) {
        // Released: a run under way keeps the picture composed so far.
        return finitCourse(Etat == EtatPointage::Chrono);
    }
    // The command takes two calls: the first, without a file, only asks for one, and the second
    // starts with the chosen path. An empty path counts as no file.
    if (!fichier || fichier->empty()) {
        // The run starts on the frame on display now: the film stops before the dialog opens.
        ConsignePointage c;
        c.arreteLecture = true;
        c.choisitFichierChrono = true;
        return c;
    }
    if (automatique && m_.NbreLignes > 0 && !effacementAccepte) {
        ConsignePointage c;
        c.question = kRecommencer;
        return c;
    }
    ChronoEnfonce = true;
    CheminChrono = *fichier;
    if (automatique) {
        return demarreSuivi();
    }
    // Without tracking there is no target to click, so the state goes straight to ChronoPret and
    // the window is asked to launch at once.
    Suivi = false;
    Etat = EtatPointage::ChronoPret;
    ConsignePointage c;
    c.arreteLecture = true;
    c.lanceCourse = true;
    return c;
}

// Common start of automatic tracking for both buttons: asks for the target and leaves the launch
// to the click, which ClicImage handles.
ConsignePointage ControleurPointage::demarreSuivi()
{
    Suivi = true;
    ConsignePointage c = DemandeCible();
    c.arreteLecture = true;
    // Tracking follows one target, so the count is cut to one and the window is told to refresh
    // its box.
    if (m_.NbrePoints > 1) {
        c.messages.emplace_back("Un seul mobile possible");
        m_.NbrePoints = 1;
        // Point 0 of a row is the origin when it moves along with the mobiles; otherwise rows
        // begin at point 1.
        m_.PointCourant = m_.OrigineMobile ? 0 : 1;
        c.mobilesChanges = true;
    }
    c.messages.emplace_back("Cliquer sur la cible à suivre");
    c.redessine = true;
    return c;
}

// Without acceptance this only asks the question and leaves the rows alone.
ConsignePointage ControleurPointage::RaZ(bool accepte)
{
    ConsignePointage c;
    if (!Permis(CommandeVideo::RaZ)) {
        return c;
    }
    if (!accepte) {
        c.question = "Suppression des données";
        return c;
    }
    m_.RaZ();
    c.tableChangee = true;
    c.redessine = true;
    return c;
}

// A refused number still sets mobilesChanges.
ConsignePointage ControleurPointage::ChangeMobiles(int n)
{
    ConsignePointage c;
    if (!Permis(CommandeVideo::Mobiles) || n < 1 || n > kMobilesMax) {
        c.mobilesChanges = true; // the box goes back to what the measurement has
        return c;
    }
    // The current point goes back to the start of a row, because the old index may not exist under
    // the new count.
    m_.NbrePoints = n;
    m_.PointCourant = m_.OrigineMobile ? 0 : 1;
    c.mobilesChanges = true;
    c.tableChangee = true;
    return c;
}

ConsignePointage ControleurPointage::Envoye()
{
    // Ends manual measuring after the rows are sent; a tracking run is left to go on.
    if (!MesureEnfonce || EnCourse()) {
        return {};
    }
    ConsignePointage c = FinMesure();
    c.mesuresChangees = true;
    return c;
}

ConsignePointage ControleurPointage::ClicImage(PointPixel image, double temps, bool derniereImage)
{
    // Clicks outside the frame are ignored in every state.
    if (!DansImage(image)) {
        return {};
    }
    switch (Etat) {
    case EtatPointage::Cible: {
        ConsignePointage c = CibleCliquee(image, temps);
        c.lanceCourse = true; // once the click is over, from the frame shown
        return c;
    }
    case EtatPointage::ChronoPret:
    case EtatPointage::Chrono: return {};
    // Goes straight to recording instead of through Relache, so the click is stored here.
    case EtatPointage::Mesure: m_.Clic[1] = image; return Enregistre(image, derniereImage);
    default: return Relache(image, derniereImage);
    }
}

ConsignePointage ControleurPointage::DemandeCible()
{
    Etat = EtatPointage::Cible;
    ConsignePointage c;
    c.invite = "Cible|Cliquer sur la cible à suivre";
    c.curseur = CurseurPointage::Cible;
    return c;
}

// Places the target as row 0 of mobile 1, with its time, before the course exists. LanceCourse
// later hands the model to the course with these values in it.
ConsignePointage ControleurPointage::CibleCliquee(PointPixel image, double temps)
{
    if (Etat != EtatPointage::Cible) {
        return {};
    }
    m_.Clic[7] = image;
    m_.Points[1][0] = image;
    m_.Temps[0] = temps;
    // LanceCourse refuses any other state, so this has to be set before the window acts on
    // lanceCourse.
    Etat = EtatPointage::ChronoPret;
    ConsignePointage c = repos();
    c.redessine = true;
    return c;
}

ConsignePointage ControleurPointage::LanceCourse(std::unique_ptr<CourseChrono> course, double origineTemps, bool derniereImage)
{
    // A course arriving in another state is destroyed with the parameter, and nothing changes.
    if (Etat != EtatPointage::ChronoPret || !course) {
        return {};
    }
    course_ = std::move(course);
    Etat = EtatPointage::Chrono;
    ConsignePointage c;
    if (course_->Suivi()) {
        // A new measurement of one mobile whose row 0 is the target clicked.
        course_->Debut(m_, origineTemps);
        c.mobilesChanges = true;
        c.tableChangee = true;
    }
    // On the last frame the run ends in the same call, after Debut has put the first row in the
    // model.
    if (derniereImage) {
        // Nothing follows: the picture is this frame's.
        ConsignePointage fin = finitCourse(true);
        // finitCourse builds a new answer, so this flag has to be carried over; the table flag is
        // already set there.
        fin.mobilesChanges = c.mobilesChanges;
        return fin;
    }
    c.avance = true;
    return c;
}

ConsignePointage ControleurPointage::PasCourse(const ImageRvb* image, double temps, bool derniereImage)
{
    if (Etat != EtatPointage::Chrono || !course_) {
        return {};
    }
    ConsignePointage c;
    // A frame that could not be decoded (null) is passed over and the run goes on. The model is
    // handed over only when tracking; a plain chronophotography writes no rows.
    if (image && course_->Pas(*image, temps, course_->Suivi() ? &m_ : nullptr)) {
        c.tableChangee = true;
    }
    if (derniereImage) {
        ConsignePointage fin = finitCourse(true);
        fin.tableChangee = true;
        return fin;
    }
    // The next frame comes through the window's event loop: the buttons stay live between frames.
    c.avance = true;
    return c;
}

ConsignePointage ControleurPointage::AbandonneCourse()
{
    return finitCourse(false);
}

ConsignePointage ControleurPointage::Ferme()
{
    if (!EnCourse()) {
        // With no run under way, closing leaves the state and the flags untouched.
        return {};
    }
    // A run stops with the window; what it measured stays (rows, and the picture composed so far).
    return finitCourse(course_ && !course_->Suivi() && Etat == EtatPointage::Chrono);
}

// Collects the results, drops the course and releases both buttons. It also works with no course,
// as when the target was still awaited: the answer then has neither picture nor lost-target
// information.
ConsignePointage ControleurPointage::finitCourse(bool avecImage)
{
    ConsignePointage c = repos();
    if (avecImage && course_) {
        // A copy of the picture, so that it outlives the course destroyed below.
        c.chronophotographie = std::make_shared<const ImageRvb>(course_->Image());
    }
    if (course_) {
        c.ciblePerdue = course_->PerdueDepuis();
    }
    // Must follow the two reads above, which need the course alive.
    course_.reset();
    if (EnCourse() || Etat == EtatPointage::Mesure) {
        Etat = EtatPointage::Repos;
    }
    MesureEnfonce = false;
    ChronoEnfonce = false;
    Suivi = false;
    SuiviParMesures = false;
    c.redessine = true;
    c.tableChangee = true;
    return c;
}

// Builds the idle prompt and cursor only; callers set Etat themselves.
ConsignePointage ControleurPointage::repos() const
{
    ConsignePointage c;
    c.invite = kRepos;
    c.curseur = CurseurPointage::Defaut;
    return c;
}

// Starts manual pointing. The first prompt depends on whether each row begins with a moving origin
// or with the first mobile.
ConsignePointage ControleurPointage::DebutMesure()
{
    Etat = EtatPointage::Mesure;
    MesureEnfonce = true;
    m_.DebutMesure();
    ConsignePointage c;
    if (m_.OrigineMobile) {
        c.curseur = CurseurPointage::Origine;
        c.invite = "Origine du point n°1";
    } else {
        c.curseur = CurseurPointage::Cible;
        c.invite = InvitePremierPoint(m_.NbrePoints, 1);
    }
    c.redessine = true;
    return c;
}

ConsignePointage ControleurPointage::FinMesure()
{
    Etat = EtatPointage::Repos;
    MesureEnfonce = false;
    ConsignePointage c = repos();
    c.redessine = true;
    return c;
}

ConsignePointage ControleurPointage::Origine()
{
    // A moving origin is clicked in each row, so there is no single one to place.
    if (m_.OrigineMobile || !Permis(CommandeVideo::Origine)) {
        return {};
    }
    Etat = EtatPointage::Origine;
    ConsignePointage c;
    c.invite = "Cliquer sur l'origine des axes";
    c.curseur = CurseurPointage::Origine;
    return c;
}

ConsignePointage ControleurPointage::Echelle()
{
    if (!Permis(CommandeVideo::Echelle)) {
        return {};
    }
    Etat = EtatPointage::DebutEchelle;
    // Zero coordinates mean that no start is placed yet: Deplace begins a drag only when both are
    // above 0.
    m_.Clic[3] = {0, 0};
    ConsignePointage c;
    c.invite = "Début de l'échelle|Cliquer sur le début de l'échelle";
    c.curseur = CurseurPointage::Cible;
    return c;
}

void ControleurPointage::Enfonce(PointPixel image)
{
    // The numeric value of the state picks the slot. Other methods read slots 1, 3 and 4 by
    // number, so renumbering EtatPointage would break them.
    m_.Clic[static_cast<std::size_t>(Etat)] = image;
    if (Etat == EtatPointage::DebutEchelle) {
        Elastique = false;
    }
}

ConsignePointage ControleurPointage::Deplace(int vx, int vy, const Grossissement& g, bool bouton)
{
    ConsignePointage c;
    const PointPixel debut = m_.Clic[3];
    // Turns a press into a drag once the pointer is more than 4 screen pixels from the start,
    // counted across plus down: 2 + 2 does not, 3 + 2 does. The start is converted to view
    // coordinates first, so magnification does not alter the threshold.
    if (Etat == EtatPointage::DebutEchelle && bouton && debut.x > 0 && debut.y > 0
        && std::abs(g.versVue(debut.x) - vx) + std::abs(g.versVue(debut.y) - vy) > 4) {
        Etat = EtatPointage::FinEchelle;
        c.invite = "Glisser jusqu'à la fin de l'échelle";
        Elastique = true;
    }
    c.redessine = Etat == EtatPointage::FinEchelle && Elastique;
    return c;
}

ConsignePointage ControleurPointage::Relache(PointPixel image, bool derniereImage)
{
    // Stored before the switch, because the cases read the slots, and CalculeEchelle runs after
    // the new origin is in place.
    m_.Clic[static_cast<std::size_t>(Etat)] = image;
    switch (Etat) {
    case EtatPointage::Mesure: return Enregistre(m_.Clic[1], derniereImage);
    case EtatPointage::Origine: {
        Etat = EtatPointage::Repos;
        m_.CalculeEchelle();
        ConsignePointage c = repos();
        c.redessine = true;
        return c;
    }
    // Reached when the button came up without a drag. After a drag, Deplace has already moved the
    // state on, and the same release goes to FinEchelle.
    case EtatPointage::DebutEchelle: {
        // Two clicks: the start is placed, and shows, before the end is clicked.
        Etat = EtatPointage::FinEchelle;
        ConsignePointage c;
        c.invite = "Fin de l'échelle|Cliquer sur la fin de l'échelle";
        c.redessine = true;
        return c;
    }
    case EtatPointage::FinEchelle: {
        const PointPixel debut = m_.Clic[3];
        // The distance is across plus down, in image pixels; a minimum of 0 turns the check off.
        if (EcartMinimalEchelle > 0 && std::abs(image.x - debut.x) + std::abs(image.y - debut.y) <= EcartMinimalEchelle) {
            // A provisional end, 16 pixels away on both axes. The state stays FinEchelle, so the
            // next click tries the end again.
            m_.Clic[4] = {debut.x + 16, debut.y + 16};
            Elastique = false;
            ConsignePointage c;
            c.tropProches = true;
            c.invite = "Fin de l'échelle|Cliquer sur la fin de l'échelle";
            c.redessine = true;
            return c;
        }
        Etat = EtatPointage::Repos;
        Elastique = false;
        ConsignePointage c = repos();
        // Both ends are placed; the window must now ask for the length they stand for.
        c.demandeLongueur = true;
        c.redessine = true;
        return c;
    }
    default: return {};
    }
}

ConsignePointage ControleurPointage::Enregistre(PointPixel image, bool derniereImage)
{
    if (Etat != EtatPointage::Mesure || !DansImage(image)) {
        return {};
    }
    // Kept from before recording, to tell which point was placed.
    const int k0 = m_.PointCourant;
    const bool nouvelleLigne = k0 == (m_.OrigineMobile ? 0 : 1);
    // Applies to the first point of a row when an earlier row exists. With the last row at 0.40 s,
    // a point at 0.40 is refused and one at 0.44 accepted. A full table skips the test, which also
    // keeps the index within Temps, and is reported further down.
    if (nouvelleLigne && !m_.TempsEnImages && m_.NbreLignes > 0 && m_.NbreLignes < kLignesMax
        && !(m_.TempsCourant > m_.Temps[static_cast<std::size_t>(m_.NbreLignes - 1)])) {
        // Two rows at one time (or going back in time) would divide by zero in the analysis.
        ConsignePointage c;
        c.imageDejaPassee = true;
        return c;
    }
    // Temps at index NbreLignes belongs to the row being filled, not yet counted. The comparison
    // is exact, so any move of the film between two points of a row is refused.
    if (!nouvelleLigne && m_.NbreLignes < kLignesMax && m_.TempsCourant != m_.Temps[static_cast<std::size_t>(m_.NbreLignes)]) {
        // The points of one row are one instant: the row's later points go on its first point's frame.
        ConsignePointage c;
        c.autreImage = true;
        return c;
    }
    const ResultatPoint res = m_.EnregistrePoint(image);
    ConsignePointage c;
    // Nothing more can be stored, so measuring ends and the button comes up without an idle
    // prompt.
    if (res == ResultatPoint::TablePleine) {
        Etat = EtatPointage::Repos;
        MesureEnfonce = false;
        c.tablePleine = true;
        c.finMesure = true;
        return c;
    }
    // Read after recording: these describe the point now awaited, while k0 is the one just placed.
    const int r = m_.NbreLignes;
    const int k = m_.PointCourant;
    const int n = m_.NbrePoints;
    c.defaireActif = true;
    c.redessine = true;
    // The row still lacks points, so the film stays on this frame.
    if (res == ResultatPoint::Enregistre) {
        c.mobilePartiel = k0 >= 1 ? k0 : 0;
        // With a moving origin, k = 1 means that the origin has just been placed and the first
        // mobile comes next. Prompts number rows from 1: with 4 complete rows they speak of row 5.
        c.invite = m_.OrigineMobile && k == 1 ? InvitePremierPoint(n, r + 1) : InviteIemePoint(k, r + 1);
        c.curseur = CurseurPointage::Cible;
        return c;
    }
    // The row is complete.
    if (m_.OrigineMobile) {
        c.invite = InviteOrigine(r + 1);
        c.curseur = CurseurPointage::Origine;
    } else {
        c.invite = InvitePremierPoint(n, r + 1);
        c.curseur = CurseurPointage::Cible;
    }
    // The film moves on only once a row is complete, which keeps all of its points on one frame.
    if (!derniereImage) {
        c.avance = true;
    } else {
        // Nothing after the last frame: measuring ends there.
        Etat = EtatPointage::Repos;
        MesureEnfonce = false;
        c.finMesure = true;
        c.invite = kRepos;
    }
    return c;
}

// Takes back through the model, asks the film to step back, and prompts for the start of a row
// again: the origin if it moves, else the first mobile. The prompts use the row count left after
// the undo, so the model has to change first.
ConsignePointage ControleurPointage::Defaire()
{
    if (!Permis(CommandeVideo::Defaire)) {
        return {};
    }
    m_.Defaire();
    ConsignePointage c;
    c.recule = true;
    c.redessine = true;
    if (m_.OrigineMobile) {
        c.invite = InviteOrigine(m_.NbreLignes + 1);
        c.curseur = CurseurPointage::Origine;
    } else {
        c.invite = InvitePremierPoint(m_.NbrePoints, m_.NbreLignes + 1);
        c.curseur = CurseurPointage::Cible;
    }
    return c;
}

} // namespace movanu
