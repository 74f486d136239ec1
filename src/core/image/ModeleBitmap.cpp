/*
 * Holds the state behind measuring points on a picture: calibration handles, visible part and
 * zoom, and the recorded series. Points and handles are stored in whole picture pixels, so zooming
 * or scrolling never changes them; PixelSous turns a screen position into such a pixel, and
 * VersEcran with Decalage goes the other way. CalculEchelle turns the handles into axis directions
 * and scales, which ValeursPixel then uses for both the cursor texts and the table. It must
 * therefore run again after a handle, a length or the axis mode changes. Searches leave the series
 * they found in SerieTrouvee, which the next move or deletion uses.
 */
#include "image/ModeleBitmap.h"

#include <algorithm>
#include <cmath>

#include "common/Nombres.h"

namespace movanu {

namespace {

// Roundings here go to the nearest integer, ties to even.
int arrondi(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// Each series is given its full length once, so recording writes into existing slots and never
// grows a vector. NbrePoints alone tells how many leading slots are in use.
ModeleBitmap::ModeleBitmap()
{
    for (auto& serie : Points) {
        serie.assign(kPointsMax, PointImage{});
    }
}

// Computes directions and scales from the vectors 4 to 5 (horizontal) and 6 to 7 (vertical). All
// refusals come before the first assignment to a member, so a returned message means the previous
// calibration is still whole. Keep any new check above that point.
std::optional<std::string> ModeleBitmap::CalculEchelle()
{
    const PointImage& x4 = PointsAxes[4];
    const PointImage& x5 = PointsAxes[5];
    const PointImage& y6 = PointsAxes[6];
    const PointImage& y7 = PointsAxes[7];
    const long dx = x5.x - x4.x;
    const long dy = x5.y - x4.y;
    const long ex = y7.x - y6.x;
    const long ey = y7.y - y6.y;
    const double lx = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double ly = std::sqrt(static_cast<double>(ex * ex + ey * ey));
    if (ly == 0 || (ModeAxes == 1 && lx == 0)) {
        return "Un vecteur de l'échelle a ses deux bouts confondus : l'échelle précédente est gardée.";
    }
    if (LongueurY == 0 || (ModeAxes == 1 && LongueurX == 0)) {
        return "Une longueur d'échelle nulle ne donne pas d'échelle : l'échelle précédente est gardée.";
    }
    if ((LogY && (LongueurY <= 0 || OrigineY <= 0)) || (XPresent() && LogX && (LongueurX <= 0 || OrigineX <= 0))) {
        return "Sur un axe logarithmique, les valeurs doivent être positives : l'échelle précédente est gardée.";
    }
    if ((LogY && LongueurY == OrigineY) || (XPresent() && LogX && LongueurX == OrigineX)) {
        return "Sur un axe logarithmique, les valeurs aux deux bouts du vecteur doivent différer : l'échelle précédente est "
               "gardée.";
    }
    // The cross product is computed on whole pixels, so the comparison with zero is exact.
    // Parallel axes would give a zero determinant in Coordonnees.
    if (ModeAxes == 1 && lx > 0 && (dx * ey - dy * ex) == 0) {
        return "Les deux axes sont parallèles : l'échelle précédente est gardée.";
    }
    LX = lx > 0 ? lx : ly; // mode 2 takes its scale from the vertical vector only
    LY = ly;
    EchelleX = LongueurX / LX;
    EchelleY = LongueurY / LY;
    // The rounding step is the power of ten at or just below the value of one pixel: a scale of
    // 0.025 per pixel has a logarithm of about -1.6, floored to -2, so the step is 0.01.
    PasX = std::pow(10.0, std::floor(std::log10(std::fabs(EchelleX))));
    PasY = std::pow(10.0, std::floor(std::log10(std::fabs(EchelleY))));
    if (ModeAxes == 2) {
        EchelleX = EchelleY;
    }
    Origine = PointsAxes[3];
    if (lx > 0) {
        // Unit vectors point upwards in y while picture rows grow downwards, hence the minus sign
        // on the row difference here and for the vertical axis.
        ux = static_cast<double>(dx) / lx;
        uy = static_cast<double>(-dy) / lx;
    } else {
        ux = 1;
        uy = 0;
    }
    vx = static_cast<double>(ex) / ly;
    vy = static_cast<double>(-ey) / ly;
    return std::nullopt;
}

// Gives signed distances in pixels along the axes, measured from handle 3 and not from the start
// of either vector. Without an abscissa the first value is 0 and the second is the projection on
// the vertical axis.
std::pair<double, double> ModeleBitmap::Coordonnees(double px, double py) const
{
    const double dx = px - Origine.x;
    const double dy = Origine.y - py; // upwards
    if (!XPresent()) {
        return {0, dx * vx + dy * vy};
    }
    // Along each axis, parallel to the other: for perpendicular axes the plain projections; for
    // oblique ones a point on the vertical axis reads x = 0.
    const double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-12) {
        return {dx * ux + dy * uy, dx * vx + dy * vy};
    }
    // Solves d = a*u + b*v. With u = (1, 0), v = (0.6, 0.8) and d = (6, 8), det is 0.8, a = (4.8 -
    // 4.8) / 0.8 = 0 and b = 8 / 0.8 = 10, the length along the slanted axis.
    return {(dx * vy - dy * vx) / det, (ux * dy - uy * dx) / det};
}

// The parameter `longueur` has two meanings: on a linear axis it is the span already folded into
// `echelle`, on a logarithmic one it is the value at the vector's end. The linear form counts from
// handle 3 and ignores `debut`. For a logarithmic vector of 200 pixels from 1 to 100, a point 100
// pixels from the start reads 1 * 100^0.5 = 10.
double ModeleBitmap::valeurAxe(double coordonnee, double debut, double longueurPixels, double echelle, bool log, double origine,
    double longueur) const
{
    if (log) {
        // Values go geometrically from the value at the vector's start to the value at its end.
        return origine * std::pow(longueur / origine, (coordonnee - debut) / longueurPixels);
    }
    return origine + coordonnee * echelle;
}

// Leaves x unset when there is no abscissa, so callers must test XPresent before dereferencing it.
ModeleBitmap::Valeurs ModeleBitmap::ValeursPixel(double px, double py) const
{
    const auto [a, b] = Coordonnees(px, py);
    Valeurs v;
    if (XPresent()) {
        const double debutX = Coordonnees(PointsAxes[4].x, PointsAxes[4].y).first;
        // In mode 2 the horizontal scale comes from the vertical vector, so its pixel length LY is
        // the matching one here.
        v.x = valeurAxe(a, debutX, ModeAxes == 2 ? LY : LX, EchelleX, LogX, OrigineX, LongueurX);
    }
    const double debutY = Coordonnees(PointsAxes[6].x, PointsAxes[6].y).second;
    v.y = valeurAxe(b, debutY, LY, EchelleY, LogY, OrigineY, LongueurY);
    return v;
}

double ModeleBitmap::ArrondiX(double v) const
{
    // Logarithmic values are left as they are, because one pixel is not worth the same amount
    // along such an axis. On a linear axis with a step of 0.01, 1.2345 becomes 1.23.
    return LogX ? v : std::nearbyint(v / PasX) * PasX;
}

double ModeleBitmap::ArrondiY(double v) const
{
    return LogY ? v : std::nearbyint(v / PasY) * PasY;
}

void ModeleBitmap::InitImage(int largeur, int hauteur)
{
    Largeur = largeur;
    Hauteur = hauteur;
    for (auto& serie : Points) {
        std::fill(serie.begin(), serie.end(), PointImage{});
    }
    NbrePoints.fill(0);
    dernierAjout_ = 0;
    // The origin and both vector starts share the centre, and each end lies about a quarter of the
    // picture away: for 800 by 600, (400, 300), then (600, 300) to the right and (400, 150) above.
    PointsAxes[3] = PointsAxes[4] = PointsAxes[6] = {largeur / 2, hauteur / 2};
    PointsAxes[5] = {3 * largeur / 4, hauteur / 2};
    PointsAxes[7] = {largeur / 2, hauteur / 4};
    Etat = 0;
    Zoom = 1;
    SerieCourante = 1;
    NbreSerie = 1;
    IndiceDeplace = -1;
    RectSource = {0, 0, largeur, hauteur};
    // The axis mode, lengths and logarithmic settings are not reset, so the scale is worked out
    // from them with the new handles.
    CalculEchelle();
}

// Moves handles only: the scale does not follow until CalculEchelle is called.
void ModeleBitmap::RedresseAxes()
{
    if (ModeAxes == 2) {
        PointsAxes[5].y = PointsAxes[4].y;
        PointsAxes[7].x = PointsAxes[6].x;
    }
}

// Accepts whole enlargements or whole reductions: 2.5 gives 2 (tie to even), 0.3 gives 1/3, and
// 0.7 gives 1 since 1/0.7 rounds to 1. The negated test also sends NaN to 1.
double ModeleBitmap::NormaliseZoom(double z)
{
    if (!(z > 0)) {
        return 1;
    }
    if (z > 1) {
        return arrondi(z);
    }
    if (z < 1) {
        return 1.0 / arrondi(1 / z);
    }
    return 1;
}

std::string ModeleBitmap::TexteZoom(double z)
{
    // Normalised zooms other than 1 are at least 2 or at most 1/2, so these margins tell the cases
    // apart without comparing doubles for equality.
    if (z > 1.1) {
        return "Zoom X " + std::to_string(arrondi(z));
    }
    if (z < 0.9) {
        return "Zoom / " + std::to_string(arrondi(1 / z));
    }
    return "Taille réelle";
}

namespace {

// One direction of the shown part: from `debut`, as much as the panel holds, inside the picture;
// moved back towards 0 when the picture would leave a gap at the far side.
void cadreAxe(int& debut, int& fin, double zoom, int panel, int taille)
{
    const auto vueDe = [&](int d) { return std::min(arrondi(panel / zoom) + d, taille); };
    debut = std::max(debut, 0);
    fin = vueDe(debut);
    // With a panel of 400, zoom 2 and a picture of 1000, a start of 900 shows 900 to 1000 and
    // leaves 200 screen pixels empty; the start moves back by 100 and the part becomes 800 to
    // 1000. A picture smaller than the panel stays at 0 and keeps its gap.
    const int vide = panel - arrondi((fin - debut) * zoom);
    if (vide > 0) {
        debut = std::max(debut - arrondi(vide / zoom), 0);
        fin = vueDe(debut);
    }
}

// After a drag of the overview: the part keeps its size and ends against the far edge.
void placeAxe(int& debut, int& fin, double zoom, int panel, int taille)
{
    debut = std::max(debut, 0);
    const int n = arrondi(panel / zoom);
    fin = n + debut;
    if (fin > taille) {
        // When the picture is larger than the view, n cannot exceed `taille`, so the start stays
        // at 0 or above. Otherwise the whole picture is shown.
        if (taille > panel / zoom) {
            fin = taille;
            debut = taille - n;
        } else {
            debut = 0;
            fin = taille;
        }
    }
}

} // namespace

void ModeleBitmap::AppliqueZoom(double z, int px, int py, int largeurPanel, int hauteurPanel)
{
    z = NormaliseZoom(z);
    if (Largeur <= 0 || Hauteur <= 0) {
        return;
    }
    // The pixel under the pointer must be found with the old zoom and old part, before either is
    // overwritten. It then stays under the pointer unless the edges force a shift: at zoom 1 from
    // 0, position 200 is pixel 200; at zoom 2 the left becomes 100, and (200 - 100) * 2 is 200
    // again.
    const int qx = arrondi(px / Zoom) + RectSource.Left;
    const int qy = arrondi(py / Zoom) + RectSource.Top;
    Zoom = z;
    RectSource.Left = arrondi(qx - px / z);
    RectSource.Top = arrondi(qy - py / z);
    cadreAxe(RectSource.Left, RectSource.Right, z, largeurPanel, Largeur);
    cadreAxe(RectSource.Top, RectSource.Bottom, z, hauteurPanel, Hauteur);
}

RectangleVue ModeleBitmap::RectDest() const
{
    return {0, 0, arrondi((RectSource.Right - RectSource.Left) * Zoom), arrondi((RectSource.Bottom - RectSource.Top) * Zoom)};
}

double ModeleBitmap::EchelleVignette(int largeurPanneau, int hauteurPanneau) const
{
    if (Largeur <= 0 || Hauteur <= 0) {
        return 1;
    }
    // The smaller ratio makes both sides fit: 800 by 600 in a 200 by 200 panel gives 0.25, drawn
    // as 200 by 150.
    return std::min(static_cast<double>(hauteurPanneau) / Hauteur, static_cast<double>(largeurPanneau) / Largeur);
}

RectangleVue ModeleBitmap::RectVignette(double s) const
{
    return {arrondi(RectSource.Left * s), arrondi(RectSource.Top * s), arrondi(RectSource.Right * s), arrondi(RectSource.Bottom * s)};
}

void ModeleBitmap::DeplaceVue(int dx, int dy, double s, int largeurPanel, int hauteurPanel)
{
    if (Largeur <= 0 || Hauteur <= 0 || !(s > 0)) {
        return;
    }
    // The drag is in overview pixels: at a scale of 0.25, 10 of them move the view by 40 picture
    // pixels. Only the near edges move here, since placeAxe derives the far ones from the zoom.
    RectSource.Left += arrondi(dx / s);
    RectSource.Top += arrondi(dy / s);
    placeAxe(RectSource.Left, RectSource.Right, Zoom, largeurPanel, Largeur);
    placeAxe(RectSource.Top, RectSource.Bottom, Zoom, hauteurPanel, Hauteur);
}

// Shift to add to VersEcran to reach the centre of a drawn pixel. At zoom 4 with the left at 10 it
// is 2 - 40 = -38, so pixel 12 is at 48 - 38 = 10, the middle of its square from 8 to 12.
PointImage ModeleBitmap::Decalage() const
{
    return {arrondi(Zoom / 2 - RectSource.Left * Zoom), arrondi(Zoom / 2 - RectSource.Top * Zoom)};
}

PointImage ModeleBitmap::PixelSous(double x, double y) const
{
    // Rounding down gives every position inside an enlarged pixel to that pixel, and a position
    // left of the view to the one before it. The result is not limited to the picture.
    return {static_cast<int>(std::floor(x / Zoom)) + RectSource.Left, static_cast<int>(std::floor(y / Zoom)) + RectSource.Top};
}

PointImage ModeleBitmap::VersEcran(const PointImage& p) const
{
    return {arrondi(p.x * Zoom), arrondi(p.y * Zoom)};
}

// Returns the first handle in index order within 8 screen pixels (sum of both offsets), not the
// nearest, so when handles 3, 4 and 6 coincide, 3 is taken. The result 0 means none.
int ModeleBitmap::RepereProche(double vx0, double vy0) const
{
    const PointImage d = Decalage();
    const double x = vx0 - d.x;
    const double y = vy0 - d.y;
    for (int k = 3; k <= 7; ++k) {
        if ((k == 4 || k == 5) && ModeAxes == 0) {
            continue;
        }
        const PointImage e = VersEcran(PointsAxes[static_cast<std::size_t>(k)]);
        if (std::fabs(x - e.x) + std::fabs(y - e.y) < 8) {
            return k;
        }
    }
    return 0;
}

int ModeleBitmap::PointProche(double x, double y)
{
    const auto [serie, i] = PointSous(x, y);
    SerieTrouvee = serie;
    return i;
}

int ModeleBitmap::PointProcheDansSerie(double x, double y, int serie)
{
    double meilleure = 10.0;
    SerieTrouvee = serie;
    return plusProche(serie, x, y, meilleure);
}

// `meilleure` is both the limit to beat and the distance found, in screen pixels, so the reach
// does not depend on the zoom. The comparison is strict: among equals the earlier point stays, and
// -1 means nothing came closer.
int ModeleBitmap::plusProche(int serie, double x, double y, double& meilleure) const
{
    const PointImage d = Decalage();
    int resultat = -1;
    for (int i = 0; i < Nombre(serie); ++i) {
        const PointImage& p = Point(serie, i);
        const double distance = std::fabs(p.x * Zoom - x + d.x) + std::fabs(p.y * Zoom - y + d.y);
        if (distance < meilleure) {
            meilleure = distance;
            resultat = i;
        }
    }
    return resultat;
}

std::pair<int, int> ModeleBitmap::PointSous(double x, double y) const
{
    double meilleure = 10.0;
    int resultat = -1;
    int serie = 1;
    for (int s = 1; s <= NbreSerie; ++s) {
        // The same limit runs through all the series, so a later one wins only by being strictly
        // closer: after a point at 6 in series 1, one at 4 in series 2 replaces it, but one at 6
        // does not.
        if (const int i = plusProche(s, x, y, meilleure); i >= 0) {
            resultat = i;
            serie = s;
        }
    }
    return {serie, resultat};
}

void ModeleBitmap::DebutMesure()
{
    dernierAjout_ = 0;
    Etat = 1;
    NbrePoints.fill(0);
    IndiceDeplace = -1;
}

// A pending move (IndiceDeplace at 0 or more) takes precedence over adding and uses SerieTrouvee,
// so no other search may run between choosing the point and this call. Both paths clear the batch
// size, so the next undo removes a single point.
ModeleBitmap::Enregistrement ModeleBitmap::EnregistrePoint(double x, double y)
{
    dernierAjout_ = 0;
    if (IndiceDeplace >= 0) {
        Point(SerieTrouvee, IndiceDeplace) = PixelSous(x, y);
        IndiceDeplace = -1;
        return Enregistrement::Deplace;
    }
    int& n = NbrePoints[static_cast<std::size_t>(SerieCourante - 1)];
    if (n >= kPointsMax) {
        return Enregistrement::SeriePleine;
    }
    Point(SerieCourante, n) = PixelSous(x, y);
    ++n;
    if (SerieCourante > 1 && n == NbrePoints[0]) {
        Etat = 0; // the later series has as many points as the first: measuring ends
        return Enregistrement::FinDeMesure;
    }
    return Enregistrement::Enregistre;
}

bool ModeleBitmap::EffacePoint(double x, double y)
{
    const int i = PointProche(x, y);
    if (i < 0) {
        return false;
    }
    dernierAjout_ = 0;
    auto& serie = Points[static_cast<std::size_t>(SerieTrouvee - 1)];
    int& n = NbrePoints[static_cast<std::size_t>(SerieTrouvee - 1)];
    // Closes the gap by shifting later points down one slot, which keeps their order. A forward
    // copy is right for this overlap because the destination lies before the source.
    std::copy(serie.begin() + i + 1, serie.begin() + n, serie.begin() + i);
    --n;
    return true;
}

bool ModeleBitmap::Defaire()
{
    int& n = NbrePoints[static_cast<std::size_t>(SerieCourante - 1)];
    if (n <= 0) {
        return false;
    }
    // A batch just added by AjoutePointsExtraits is undone in one go if its series is still
    // current; otherwise one point goes. The early return above ensures n is at least 1, which the
    // clamp bounds require.
    n -= serieAjout_ == SerieCourante ? std::clamp(dernierAjout_, 1, n) : 1;
    dernierAjout_ = 0;
    return true;
}

int ModeleBitmap::AjoutePointsExtraits(const std::vector<PointImage>& points)
{
    int& n = NbrePoints[static_cast<std::size_t>(SerieCourante - 1)];
    // Points beyond the room left in the series are dropped from the end of the list; the returned
    // count tells the caller how many were kept.
    const int ajoutes = std::min(static_cast<int>(points.size()), kPointsMax - n);
    for (int i = 0; i < ajoutes; ++i) {
        Point(SerieCourante, n + i) = points[static_cast<std::size_t>(i)];
    }
    n += ajoutes;
    dernierAjout_ = ajoutes;
    serieAjout_ = SerieCourante;
    return ajoutes;
}

void ModeleBitmap::RaZ()
{
    dernierAjout_ = 0;
    NbrePoints.fill(0);
    SerieCourante = 1;
    NbreSerie = 1;
}

// Works on a copy of the handles, then installs it and recalibrates. In mode 2 the other handles
// are realigned so the axes stay perpendicular and of equal length; handle 3 moves alone.
std::optional<std::string> ModeleBitmap::FinDeplacementRepere(int k, double x, double y, const RectangleVue& RectDest)
{
    // The lower bound is applied first, so the upper one wins if the drawn area is too small to
    // hold both.
    x = std::min(std::max(x, 1.0), static_cast<double>(RectDest.Right - 1));
    y = std::min(std::max(y, 1.0), static_cast<double>(RectDest.Bottom - 1));
    // In picture pixels: the other handles keep theirs, whatever the zoom.
    std::array<PointImage, 8> e = PointsAxes;
    e[static_cast<std::size_t>(k)] = PixelSous(x, y);
    if (ModeAxes == 2) {
        PointImage& Xs = e[4];
        PointImage& Xe = e[5];
        PointImage& Ys = e[6];
        PointImage& Ye = e[7];
        // One end moves so that its vector keeps its sense and takes the other vector's length.
        auto finY = [&] {
            const int dd = Xe.x - Xs.x;
            // With the horizontal vector going from 100 to 250 and the vertical one from row 300
            // up to row 200, dd is 150 and the signs differ, so the end goes to 300 - 150 = 150:
            // still upwards, now 150 long.
            Ye.y = ((Ye.y - Ys.y > 0) == (dd > 0)) ? Ys.y + dd : Ys.y - dd;
        };
        auto finX = [&] {
            const int ee = Ye.y - Ys.y;
            Xe.x = ((ee > 0) == (Xe.x - Xs.x > 0)) ? Xs.x + ee : Xs.x - ee;
        };
        switch (k) {
        case 4:
            Xe.y = Xs.y;
            // The two starts are joined before the other end is placed, since finY measures from
            // the new start.
            Ys = Xs;
            Ye.x = Xs.x;
            finY();
            break;
        case 5:
            Xs.y = Xe.y;
            Ys.y = Xe.y;
            finY();
            break;
        case 6:
            Ye.x = Ys.x;
            Xs = Ys;
            Xe.y = Ys.y;
            finX();
            break;
        case 7:
            Ys.x = Ye.x;
            Xs.x = Ye.x;
            finX();
            break;
        default: break;
        }
    }
    Etat = 0;
    const auto avant = PointsAxes;
    PointsAxes = e;
    // Slot 0 is the start of the distance line, set by DebutLigne, and is not part of the
    // calibration.
    PointsAxes[0] = avant[0];
    // CalculEchelle reads the member handles, so they must be installed first. As it changes
    // nothing when it refuses, putting the handles back is enough to undo the move.
    auto erreur = CalculEchelle();
    if (erreur) {
        PointsAxes = avant; // the frame stays where its calibration is
    }
    return erreur;
}

ModeleBitmap::Valeurs ModeleBitmap::ValeursSous(double x, double y) const
{
    // Reads the value of the whole pixel under the cursor, so the text shown agrees with what the
    // table gives for a point recorded there.
    const PointImage p = PixelSous(x, y);
    return ValeursPixel(p.x, p.y);
}

std::string ModeleBitmap::TexteX(double x, double y, const std::string& nomX, const std::string& uniteX, char separateur) const
{
    if (!XPresent()) {
        return {};
    }
    return nomX + "=" + FormatNombreChiffres(*ValeursSous(x, y).x, separateur, 4) + uniteX;
}

std::string ModeleBitmap::TexteY(double x, double y, const std::string& nomY, const std::string& uniteY, char separateur) const
{
    return nomY + "=" + FormatNombreChiffres(ValeursSous(x, y).y, separateur, 4) + uniteY;
}

void ModeleBitmap::DebutLigne(double x, double y)
{
    PointsAxes[0] = PixelSous(x, y);
}

std::string ModeleBitmap::TexteDistance(double x, double y, const std::string& uniteX, char separateur) const
{
    const PointImage p = PixelSous(x, y);
    const double dx = p.x - PointsAxes[0].x;
    const double dy = p.y - PointsAxes[0].y;
    const double X = XPresent() ? (dx * ux - dy * uy) * EchelleX : 0.0;
    const double Y = (dx * vx - dy * vy) * EchelleY;
    return "distance=" + FormatNombreChiffres(std::sqrt(X * X + Y * Y), separateur, 4) + uniteX;
}

// Rows follow the longest series, and columns are the optional time, then x (if present) and y for
// each series. With series of 3 and 2 points, the third row has empty cells for the second series,
// which keeps the columns aligned. Time starts at 0 and grows by Increment.
TableBitmap ModeleBitmap::Table(const std::string& nomT, const std::string& uniteT, const std::string& nomX,
    const std::string& uniteX, const std::string& nomY, const std::string& uniteY) const
{
    TableBitmap t;
    t.colonneTemps = AvecReference;
    t.symboleTemps = nomT;
    t.uniteTemps = uniteT;
    t.series = NbreSerie;
    t.abscisse = XPresent();
    t.symboleX = nomX;
    t.uniteX = uniteX;
    t.symboleY = nomY;
    t.uniteY = uniteY;
    t.orthonorme = ModeAxes == 2;
    t.cheminImage = NomFichier;
    int lignes = 0;
    for (int s = 1; s <= NbreSerie; ++s) {
        lignes = std::max(lignes, Nombre(s));
    }
    for (int i = 0; i < lignes; ++i) {
        std::vector<Cellule> ligne;
        if (AvecReference) {
            ligne.emplace_back(i * Increment);
        }
        for (int s = 1; s <= NbreSerie; ++s) {
            const bool present = i < Nombre(s);
            const Valeurs v = present ? ValeursPixel(Point(s, i).x, Point(s, i).y) : Valeurs{};
            if (XPresent()) {
                ligne.push_back(present ? Cellule(*v.x) : Cellule());
            }
            ligne.push_back(present ? Cellule(v.y) : Cellule());
        }
        t.lignes.push_back(std::move(ligne));
    }
    return t;
}

} // namespace movanu
