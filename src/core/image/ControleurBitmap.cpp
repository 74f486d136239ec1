/*
 * Turns pointer events and commands into changes of the model, driven by m_.Etat: 0 idle, 1
 * measuring, 2 deleting at the next release, and a handle's number while that handle is dragged.
 * Commandes() derives what is permitted from this state and the points on hand, and several
 * actions consult it again, so a call at the wrong moment changes nothing. Appui prepares a drag
 * or a line; Relache records, deletes or drops. Actions that may leave measuring end in
 * apresAction(), which cancels a pending extraction.
 */
#include "image/ControleurBitmap.h"

#include <algorithm>

#include "common/Nombres.h"

namespace movanu {

ControleurBitmap::ControleurBitmap() = default;

// Mirror of applique(): a setting added to one must be added to the other, or it is lost when the
// axes dialog reopens on the current values.
ReglagesEchelle ControleurBitmap::Reglages() const
{
    ReglagesEchelle r;
    r.ModeAxes = m_.ModeAxes;
    r.AvecReference = m_.AvecReference;
    r.LongueurX = m_.LongueurX;
    r.LongueurY = m_.LongueurY;
    r.Increment = m_.Increment;
    r.LogX = m_.LogX;
    r.LogY = m_.LogY;
    r.OrigineX = m_.OrigineX;
    r.OrigineY = m_.OrigineY;
    r.NbreSerie = m_.NbreSerie;
    r.nomT = nomT_;
    r.uniteT = uniteT_;
    r.nomX = nomX_;
    r.uniteX = uniteX_;
    r.nomY = nomY_;
    r.uniteY = uniteY_;
    return r;
}

bool ControleurBitmap::MesureEnCours() const
{
    // Deleting interrupts measuring without ending it: state 2 entered from 1 still counts, so the
    // axes and "Mesurer" stay blocked until the deletion returns to 1.
    return m_.Etat == 1 || (m_.Etat == 2 && etatSauve_ == 1);
}

int ControleurBitmap::NombreDePoints() const
{
    int n = 0;
    for (int s = 1; s <= ModeleBitmap::kSeries; ++s) {
        n += m_.Nombre(s);
    }
    return n;
}

CommandesBitmap ControleurBitmap::Commandes() const
{
    CommandesBitmap c;
    const bool mesure = MesureEnCours();
    c.echelle = image_ && !mesure;
    c.mesurer = image_ && echelleVue_ && !mesure;
    c.stop = mesure;
    c.raz = NombreDePoints() > 0 || m_.NbreSerie > 1; // anything to reset
    c.plotvexa = m_.TransfertPossible();
    // The last point can be taken back after measuring stopped too (a transfer stops it).
    c.defaire = (m_.Etat == 0 || m_.Etat == 1) && m_.DefairePossible();
    c.effacer = m_.DefairePossible();
    c.extraire = m_.Etat == 1;
    c.serieVisible = echelleVue_;
    c.serie = m_.NbreSerie > 1;
    c.seriesMax = m_.NbreSerie;
    c.enregistrerImage = image_ && m_.NomFichier == "Twain";
    return c;
}

// Normalises the settings without asking Refus(), unlike Echelle(), and computes no scale, since
// no picture is there yet.
void ControleurBitmap::ReglagesDeDepart(const ReglagesEchelle& r)
{
    applique(r.Normalises());
}

void ControleurBitmap::NouvelleImage(int largeur, int hauteur, const std::string& nomFichier, int largeurPanel, int hauteurPanel)
{
    m_.NomFichier = nomFichier;
    m_.InitImage(largeur, hauteur);
    m_.RectSource = {0, 0, 0, 0};
    m_.AppliqueZoom(1, 0, 0, largeurPanel, hauteurPanel);
    image_ = true;
    // A new picture needs Echelle() again before Mesurer() is allowed, even though the calibration
    // settings are kept.
    echelleVue_ = false;
    ligne_ = false;
    etatSauve_ = 0;
    apresAction();
}

std::optional<std::string> ControleurBitmap::Echelle(const std::optional<ReglagesEchelle>& accepte)
{
    if (!Commandes().echelle) {
        return std::nullopt;
    }
    if (accepte) {
        // A refusal leaves before any assignment, so settings, state and frame all stay as they
        // were.
        if (auto refus = accepte->Refus()) {
            return refus;
        }
        applique(accepte->Normalises());
    }
    // Also reached when the dialog was cancelled (no settings passed): having been through it is
    // enough to unlock measuring.
    echelleVue_ = true;
    m_.Etat = 0;
    m_.IndiceDeplace = -1;
    m_.RedresseAxes();
    const auto erreur = m_.CalculEchelle();
    apresAction();
    return erreur;
}

// Returns false with nothing changed when points exist and their loss was not accepted; the window
// can then ask and call again with true.
bool ControleurBitmap::Mesurer(bool effacementAccepte)
{
    if (!Commandes().mesurer || (EffacementADemander() && !effacementAccepte)) {
        return false;
    }
    m_.DebutMesure();
    apresAction();
    return true;
}

// Needs only a picture, so it succeeds when idle too; from state 2 it drops the pending deletion
// and goes to 0 rather than back to measuring.
bool ControleurBitmap::Stop()
{
    if (!image_) {
        return false;
    }
    m_.Etat = 0;
    m_.IndiceDeplace = -1;
    apresAction();
    return true;
}

bool ControleurBitmap::RaZ(bool effacementAccepte)
{
    if (!Commandes().raz || (EffacementADemander() && !effacementAccepte)) {
        return false;
    }
    m_.RaZ();
    m_.IndiceDeplace = -1;
    apresAction();
    return true;
}

bool ControleurBitmap::Defaire()
{
    if (!Commandes().defaire) {
        return false;
    }
    m_.Defaire();
    apresAction();
    return true;
}

bool ControleurBitmap::Effacer()
{
    // States above 2 are handles being dragged; switching to deletion then would lose the handle
    // number Relache() needs.
    if (!Commandes().effacer || m_.Etat > 2) {
        return false;
    }
    // Asked twice in a row, the state to return to must not become 2 itself, or Relache() would
    // never leave deletion.
    if (m_.Etat != 2) {
        etatSauve_ = m_.Etat;
    }
    m_.Etat = 2;
    m_.IndiceDeplace = -1;
    apresAction();
    return true;
}

bool ControleurBitmap::Extraire()
{
    if (!Commandes().extraire) {
        return false;
    }
    // Only sets a flag; the state stays 1 and pointe() uses the flag up at the next release inside
    // the picture.
    extraction_ = true;
    m_.IndiceDeplace = -1;
    return true;
}

bool ControleurBitmap::ChoisitSerie(int serie)
{
    if (serie < 1 || serie > m_.NbreSerie || serie == m_.SerieCourante) {
        return false;
    }
    m_.SerieCourante = serie;
    m_.IndiceDeplace = -1;
    apresAction();
    return true;
}

// Points outside the picture are filtered out first: for a width of 640, x = 639 is kept and 640
// dropped. Returns 0 outside measuring or when none is left, otherwise the model's result.
int ControleurBitmap::AjoutePointsExtraits(const std::vector<PointImage>& points)
{
    if (m_.Etat != 1) {
        return 0;
    }
    std::vector<PointImage> dedans;
    dedans.reserve(points.size());
    for (const PointImage& p : points) {
        if (p.x >= 0 && p.y >= 0 && p.x < m_.Largeur && p.y < m_.Hauteur) {
            dedans.push_back(p);
        }
    }
    return dedans.empty() ? 0 : m_.AjoutePointsExtraits(dedans);
}

std::optional<std::string> ControleurBitmap::PoseRepere(int k, PointImage pixel)
{
    if (!image_ || k < 3 || k > 7 || MesureEnCours()) {
        return std::nullopt;
    }
    const auto avant = m_.PointsAxes;
    // The position is clamped to the picture's pixels: at width 640, x = 700 becomes 639. The
    // inner max keeps the upper bound from falling below 0, which std::clamp requires.
    m_.PointsAxes[static_cast<std::size_t>(k)]
        = {std::clamp(pixel.x, 0, std::max(0, m_.Largeur - 1)), std::clamp(pixel.y, 0, std::max(0, m_.Hauteur - 1))};
    auto erreur = m_.CalculEchelle();
    if (erreur) {
        m_.PointsAxes = avant; // the frame stays where its calibration is
    }
    return erreur;
}

void ControleurBitmap::applique(const ReglagesEchelle& r)
{
    m_.ModeAxes = r.ModeAxes;
    m_.AvecReference = r.AvecReference;
    m_.LongueurX = r.LongueurX;
    m_.LongueurY = r.LongueurY;
    m_.Increment = r.Increment;
    m_.LogX = r.LogX;
    m_.LogY = r.LogY;
    m_.OrigineX = r.OrigineX;
    m_.OrigineY = r.OrigineY;
    nomT_ = r.nomT;
    uniteT_ = r.uniteT;
    nomX_ = r.nomX;
    uniteX_ = r.uniteX;
    nomY_ = r.nomY;
    uniteY_ = r.uniteY;
    // Fewer series: the points of those dropped go with them, rather than stay unseen and unsent.
    m_.NbreSerie = r.NbreSerie;
    // Series count from 1 but the array from 0: going from three series to one clears indices 1
    // and 2.
    for (int s = r.NbreSerie + 1; s <= ModeleBitmap::kSeries; ++s) {
        m_.NbrePoints[static_cast<std::size_t>(s - 1)] = 0;
    }
    // The current series must stay within the count, since Tableau() and the recording of points
    // use it.
    m_.SerieCourante = std::min(m_.SerieCourante, m_.NbreSerie);
}

// Right and bottom edges are excluded, so a rectangle from 0 to 100 accepts 99 and not 100.
bool ControleurBitmap::dansImage(int vx, int vy) const
{
    const RectangleVue r = m_.RectDest();
    return vx >= r.Left && vx < r.Right && vy >= r.Top && vy < r.Bottom;
}

// Leaves the state alone while measuring: it only notes which point is grabbed, or -1 for none,
// and the release decides between moving and recording.
ControleurBitmap::Reponse ControleurBitmap::Appui(int vx, int vy, bool deplacer)
{
    Reponse r;
    if (!image_) {
        return r;
    }
    if (m_.Etat == 0) {
        if (const int k = m_.RepereProche(vx, vy); k != 0) {
            m_.Etat = k;
            r.issue = Issue::RepereSaisi;
        } else {
            m_.DebutLigne(vx, vy);
            ligne_ = true;
            r.issue = Issue::LigneCommencee;
        }
    } else if (m_.Etat == 1 && !extraction_) {
        // Points of other series, extracted ones near a data mark among them, never move by a click.
        m_.IndiceDeplace = deplacer ? m_.PointProcheDansSerie(vx, vy, m_.SerieCourante) : -1;
        if (m_.IndiceDeplace >= 0) {
            r.issue = Issue::PointSaisi;
        }
    }
    return r;
}

// Release while measuring. The picture test comes first, so a click outside leaves a requested
// extraction waiting for the next one.
ControleurBitmap::Reponse ControleurBitmap::pointe(int vx, int vy)
{
    Reponse r;
    if (!dansImage(vx, vy)) {
        m_.IndiceDeplace = -1; // a point grabbed and dropped off the picture stays where it was
        r.issue = Issue::HorsImage;
        return r;
    }
    if (extraction_) {
        // The request serves one click: the pixel is handed back for the curve search and no point
        // is recorded here.
        extraction_ = false;
        r.issue = Issue::CourbeDemandee;
        r.pixel = m_.PixelSous(vx, vy);
        return r;
    }
    switch (m_.EnregistrePoint(vx, vy)) {
    case ModeleBitmap::Enregistrement::Enregistre: r.issue = Issue::Enregistre; break;
    case ModeleBitmap::Enregistrement::Deplace: r.issue = Issue::Deplace; break;
    case ModeleBitmap::Enregistrement::FinDeMesure: r.issue = Issue::FinDeMesure; break;
    case ModeleBitmap::Enregistrement::SeriePleine: r.issue = Issue::SeriePleine; break;
    }
    apresAction();
    return r;
}

ControleurBitmap::Reponse ControleurBitmap::Relache(int vx, int vy)
{
    Reponse r;
    if (!image_) {
        return r;
    }
    switch (m_.Etat) {
    case 0:
        if (ligne_) {
            ligne_ = false;
            r.issue = Issue::LigneFinie;
        }
        break;
    case 1: r = pointe(vx, vy); break;
    case 2:
        if (m_.EffacePoint(vx, vy)) {
            r.issue = Issue::Efface;
        }
        // Deletion lasts one click, whether or not a point was hit, then the state from before
        // Effacer() returns.
        m_.Etat = etatSauve_;
        apresAction();
        break;
    default:
        // The state is the handle's number here, so it must be passed on before being reset to 0.
        // An error still ends the drag.
        r.erreur = m_.FinDeplacementRepere(m_.Etat, vx, vy, m_.RectDest());
        r.issue = Issue::RepereDepose;
        m_.Etat = 0;
        break;
    }
    return r;
}

// Acts as a release without a press, hence limited to measuring and deleting; in state 0 or during
// a handle drag it does nothing.
ControleurBitmap::Reponse ControleurBitmap::Entree(int vx, int vy)
{
    if (!image_ || (m_.Etat != 1 && m_.Etat != 2)) {
        return {};
    }
    m_.IndiceDeplace = -1; // a key records a new point, it moves none
    return Relache(vx, vy);
}

void ControleurBitmap::Zoom(double z, int px, int py, int largeurPanel, int hauteurPanel)
{
    if (image_) {
        m_.AppliqueZoom(ModeleBitmap::NormaliseZoom(z), px, py, largeurPanel, hauteurPanel);
    }
}

void ControleurBitmap::DeplaceVue(int dx, int dy, double echelleVignette, int largeurPanel, int hauteurPanel)
{
    if (image_) {
        m_.DeplaceVue(dx, dy, echelleVignette, largeurPanel, hauteurPanel);
    }
}

TableauBitmap ControleurBitmap::Tableau(char separateur) const
{
    TableauBitmap t;
    const bool x = m_.XPresent();
    t.entetes.push_back(nomT_ + "(" + uniteT_ + ")");
    t.serieDeColonne.push_back(0);
    for (int s = 1; s <= m_.NbreSerie; ++s) {
        if (x) {
            t.entetes.push_back(nomX_ + std::to_string(s) + "(" + uniteX_ + ")");
            t.serieDeColonne.push_back(s);
        }
        t.entetes.push_back(nomY_ + std::to_string(s) + "(" + uniteY_ + ")");
        t.serieDeColonne.push_back(s);
    }
    int lignes = 0;
    for (int s = 1; s <= m_.NbreSerie; ++s) {
        lignes = std::max(lignes, m_.Nombre(s));
    }
    // Rows are sized for the longest series and start as empty strings, so shorter series leave
    // blank cells.
    t.lignes.assign(static_cast<std::size_t>(lignes), std::vector<std::string>(t.entetes.size()));
    for (int i = 0; i < lignes; ++i) {
        t.lignes[static_cast<std::size_t>(i)][0] = FormatNombre(i * m_.Increment, separateur);
    }
    const std::size_t parSerie = x ? 2 : 1;
    for (int s = 1; s <= m_.NbreSerie; ++s) {
        // With x present, series 2 starts at 1 + 1 * 2 = 3, x in column 3 and y in 4; without x,
        // both formulas give column 2 for its y.
        const std::size_t colonne = 1 + static_cast<std::size_t>(s - 1) * parSerie;
        for (int i = 0; i < m_.Nombre(s); ++i) {
            const auto v = m_.ValeursPixel(m_.Point(s, i).x, m_.Point(s, i).y);
            auto& ligne = t.lignes[static_cast<std::size_t>(i)];
            if (x) {
                ligne[colonne] = FormatNombre(m_.ArrondiX(*v.x), separateur);
            }
            ligne[colonne + parSerie - 1] = FormatNombre(m_.ArrondiY(v.y), separateur);
        }
    }
    // An empty current series gives -1, the value for no row to show.
    t.ligneRecente = m_.Nombre(m_.SerieCourante) - 1;
    return t;
}

TableBitmap ControleurBitmap::Transfert() const
{
    return m_.Table(nomT_, uniteT_, nomX_, uniteX_, nomY_, uniteY_);
}

// Extraction has a meaning only in state 1; without this reset, a request left over from before
// would take the first click of the next measurement.
void ControleurBitmap::apresAction()
{
    if (m_.Etat != 1) {
        extraction_ = false;
    }
}

} // namespace movanu
