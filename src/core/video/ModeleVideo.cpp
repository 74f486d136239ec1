/*
 * Keeps the points measured on a film and turns them into times and metres. Rows store film pixels
 * and times not yet shifted; the scale, the plane, the turned axes and the time origin are applied
 * on reading, in EnMetres, Table and the Texte methods. EnregistrePoint fills row NbreLignes one
 * column at a time, PointCourant being the next column, and the row counts once its last mobile is
 * in. CalculeEchelle has to run again when the scale or origin clicks change, since it stores the
 * factors. The free functions at the end interpret frame counts, player positions and codec codes.
 */
#include "video/ModeleVideo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <fstream>

#include "common/Nombres.h"

namespace movanu {

ModeleVideo::ModeleVideo() = default;

void ModeleVideo::OuvreVideo(int largeur, int hauteur)
{
    NbreLignes = 0;
    PositionsFines = false;
    Largeur = largeur;
    Hauteur = hauteur;
    // A 640 x 480 film starts with its origin at (320, 240) and a scale from (160, 120) to (320,
    // 120), 160 pixels long.
    Clic[2] = {largeur / 2, hauteur / 2};
    Clic[3] = {largeur / 4, hauteur / 4};
    Clic[4] = {largeur / 2, hauteur / 4};
    VideoOuverte = true;
    TempsEnImages = false;
    OrigineTemps = 0;
    CalculeEchelle();
}

// False does not mean that nothing changed: with a film open, the origin moves before the scale is
// judged.
bool ModeleVideo::CalculeEchelle()
{
    if (!VideoOuverte) {
        return false;
    }
    OrigineX = Clic[2].x;
    OrigineY = Clic[2].y;
    if (!OrigineMobile) {
        Points[0].fill({OrigineX, OrigineY});
    }
    const std::int64_t dx = static_cast<std::int64_t>(Clic[4].x) - Clic[3].x;
    const std::int64_t dy = static_cast<std::int64_t>(Clic[4].y) - Clic[3].y;
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // The rest of the window needs usable factors: a degenerate scale keeps the previous ones.
    if (d == 0 || LongueurEchelle == 0 || !std::isfinite(LongueurEchelle)) {
        return false;
    }
    double fx = LongueurEchelle / d;
    if (Axe == DirectionAxe::HautGauche || Axe == DirectionAxe::BasGauche) {
        fx = -fx;
    }
    FacteurX = fx;
    // 1 m over 160 pixels gives 0.00625 m per pixel, hence a resolution of 0.001: the texts round
    // to the millimetre. Axes pointing left make the factor negative, so the logarithm needs fabs.
    Resolution = std::pow(10.0, std::floor(std::log10(std::fabs(FacteurX))));
    // Film rows grow downwards, so an upward axis needs a negative FacteurY; for HautGauche,
    // FacteurX is negative already and is taken as it is.
    FacteurY = (Axe == DirectionAxe::HautDroite || Axe == DirectionAxe::BasGauche) ? -FacteurX : FacteurX;
    return true;
}

namespace {

// A film pixel in the plane of motion (metres); the origin's place when the point falls on the
// vanishing line, which no filmed point of the plane does.
PointPlan dansLePlan(const Homographie& plan, double x, double y)
{
    return plan.Applique({x, y}).value_or(PointPlan{});
}

} // namespace

std::pair<double, double> ModeleVideo::EnMetres(int k, int i) const
{
    // The point (mobile 1's sub-pixel place when tracked so) and the origin of its row, in film
    // pixels; then in metres, by the plane of motion or by the scale; then turned with the axes.
    const auto ii = static_cast<std::size_t>(i);
    const PointPixel& o = Points[0][ii];
    const PointPixel& q = Points[static_cast<std::size_t>(k)][ii];
    const bool fine = PositionsFines && k == 1;
    const double px = fine ? Fines[ii].x : q.x;
    const double py = fine ? Fines[ii].y : q.y;
    double x = (px - o.x) * FacteurX;
    double y = (py - o.y) * FacteurY;
    if (Plan) {
        const PointPlan p = dansLePlan(*Plan, px, py);
        // The origin goes through the plane on its own: a homography does not keep differences, so
        // mapping the offset in pixels would give another place.
        const PointPlan origine = dansLePlan(*Plan, o.x, o.y);
        x = p.x - origine.x;
        y = p.y - origine.y;
    }
    if (AngleAxes == 0) {
        return {x, y};
    }
    const double a = AngleAxes * std::numbers::pi / 180;
    return {x * std::cos(a) + y * std::sin(a), -x * std::sin(a) + y * std::cos(a)};
}

double ModeleVideo::XEnMetres(int k, int i) const
{
    return EnMetres(k, i).first;
}

double ModeleVideo::YEnMetres(int k, int i) const
{
    return EnMetres(k, i).second;
}

std::string ModeleVideo::TexteX(int k, int i, char separateur) const
{
    return FormatNombre(Resolution * std::nearbyint(XEnMetres(k, i) / Resolution), separateur);
}

std::string ModeleVideo::TexteY(int k, int i, char separateur) const
{
    return FormatNombre(Resolution * std::nearbyint(YEnMetres(k, i) / Resolution), separateur);
}

std::string ModeleVideo::TexteTemps(int i, char separateur) const
{
    return FormatNombre(Temps[static_cast<std::size_t>(i)] - OrigineTemps, separateur);
}

// With NbrePoints at 2 and PointCourant at 1, the first call returns Enregistre and leaves
// NbreLignes alone; the second counts the row. Each point rewrites the row's time, so the last
// one's stays.
ResultatPoint ModeleVideo::EnregistrePoint(PointPixel p)
{
    const int r = NbreLignes;
    if (r >= kLignesMax) {
        return ResultatPoint::TablePleine;
    }
    Points[static_cast<std::size_t>(PointCourant)][static_cast<std::size_t>(r)] = p;
    Temps[static_cast<std::size_t>(r)] = TempsCourant;
    ++PointCourant;
    if (PointCourant <= NbrePoints) {
        return ResultatPoint::Enregistre;
    }
    NbreLignes = r + 1;
    PointCourant = premierPoint();
    return ResultatPoint::LigneComplete;
}

bool ModeleVideo::OrigineTempsParPoint(PointPixel c)
{
    // Only a point of mobile 1 closer than 64 film pixels is taken; at equal distances the
    // earliest row wins.
    double meilleure = 64;
    int ligne = -1;
    for (int i = 0; i < NbreLignes; ++i) {
        const PointPixel& p = Points[1][static_cast<std::size_t>(i)];
        const double dx = c.x - p.x;
        const double dy = c.y - p.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < meilleure) {
            meilleure = d;
            ligne = i;
        }
    }
    if (ligne < 0) {
        return false;
    }
    OrigineTemps = Temps[static_cast<std::size_t>(ligne)];
    return true;
}

void ModeleVideo::OrigineTempsParLigne(int j)
{
    if (j >= 1 && j <= NbreLignes) {
        OrigineTemps = Temps[static_cast<std::size_t>(j - 1)];
    }
}

void ModeleVideo::reecritTemps()
{
    if (!TempsEnImages) {
        return;
    }
    for (int i = 0; i < NbreLignes; ++i) {
        Temps[static_cast<std::size_t>(i)] = i * DureeImage;
    }
    // With three rows at 0.04 s a frame, the rows get 0, 0.04 and 0.08 and the next one 0.12. That
    // row may already hold its first points, so its time is rewritten too, unless the table is
    // full.
    TempsCourant = NbreLignes * DureeImage;
    if (NbreLignes < kLignesMax) {
        Temps[static_cast<std::size_t>(NbreLignes)] = TempsCourant;
    }
}

// True is returned only when this call switches the times to frame counting. The film's own rate
// does not switch them, but DureeImage is set in either case.
bool ModeleVideo::ChangeImagesParSeconde(int v)
{
    v = std::clamp(v, 1, 100);
    const bool avant = TempsEnImages;
    if (v != ImagesParSeconde) {
        TempsEnImages = true;
    }
    DureeImage = 1.0 / v;
    reecritTemps();
    return TempsEnImages && !avant;
}

bool ModeleVideo::ChangeDuree(const std::string& texte, char separateur)
{
    double d = 0;
    try {
        d = LitNombre(texte, separateur);
    } catch (const ErreurConversion&) {
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(d > 0) || !std::isfinite(d)) {
        return false; // a frame lasts some time
    }
    DureeImage = d;
    TempsEnImages = true;
    reecritTemps();
    return true;
}

void ModeleVideo::Defaire()
{
    if (NbreLignes > 0) {
        // The row's values stay in the arrays: beyond NbreLignes they no longer count, and the
        // next record overwrites them.
        --NbreLignes;
    }
    PointCourant = premierPoint();
}

void ModeleVideo::DebutMesure()
{
    OrigineTemps = 0;
    PointCourant = premierPoint();
    NbreLignes = 0;
    PositionsFines = false;
}

void ModeleVideo::ChangeOrigineMobile(bool mobile, bool conversion)
{
    if (mobile == OrigineMobile) {
        return;
    }
    if (conversion) {
        PositionsFines = false; // the mobiles move to other columns
        if (!mobile && NbrePoints < kMobilesMax) {
            ++NbrePoints;
            // Downwards, so that each column is copied before it is overwritten: the moving origin
            // becomes mobile 1, mobile 1 becomes mobile 2.
            for (int k = NbrePoints; k >= 1; --k) {
                Points[static_cast<std::size_t>(k)] = Points[static_cast<std::size_t>(k - 1)];
            }
        } else if (mobile && NbrePoints > 1) {
            --NbrePoints;
            // Upwards for the same reason: mobile 1 becomes the origin. NbrePoints is already
            // lowered, so k + 1 ends on the last old mobile.
            for (int k = 0; k <= NbrePoints; ++k) {
                Points[static_cast<std::size_t>(k)] = Points[static_cast<std::size_t>(k + 1)];
            }
        }
    }
    // Set before CalculeEchelle, which fills column 0 with the fixed origin only when this is
    // false.
    OrigineMobile = mobile;
    PointCourant = premierPoint();
    CalculeEchelle();
}

TableVideo ModeleVideo::Table() const
{
    TableVideo t;
    t.mobiles = NbrePoints;
    t.incertitudePixels = Incertitude;
    t.metresParPixelX = FacteurX;
    t.metresParPixelY = FacteurY;
    t.colonneEcartType = PositionsFines;
    t.lignes.reserve(static_cast<std::size_t>(NbreLignes));
    for (int i = 0; i < NbreLignes; ++i) {
        TableVideo::Ligne l;
        l.t = Temps[static_cast<std::size_t>(i)] - OrigineTemps;
        for (int k = 1; k <= NbrePoints; ++k) {
            const auto [x, y] = EnMetres(k, i);
            l.x.emplace_back(x);
            l.y.emplace_back(y);
        }
        if (PositionsFines) {
            l.ecartType = Fines[static_cast<std::size_t>(i)].sigma;
        }
        t.lignes.push_back(std::move(l));
    }
    return t;
}

bool LitCadence(std::int64_t images, std::int64_t millisecondes, Cadence& c)
{
    if (millisecondes <= 0 || images < 0) {
        return false;
    }
    const double f = static_cast<double>(images);
    const double m = static_cast<double>(millisecondes);
    c.ImagesParSeconde = static_cast<int>(std::nearbyint(f * 1000 / m));
    // 250 frames in 10000 ms give 25 frames per second, 0.04 s a frame and 10 s in all; without
    // frames the duration is 0 rather than a division by zero.
    c.DureeImage = images > 0 ? m / (f * 1000) : 0;
    c.DureeTotale = m / 1000;
    return true;
}

double TempsDePosition(std::int64_t p, FormatTemps format, double dureeImage)
{
    // Clock formats pack one field per byte, lowest byte first: in HMS, 0x00030201 is 1 h 2 min 3
    // s, so 3723 s. The fourth byte is not read.
    auto octet = [p](int n) { return static_cast<double>((p >> (8 * n)) & 0xFF); };
    switch (format) {
    case FormatTemps::Millisecondes: return static_cast<double>(p) / 1000;
    case FormatTemps::Images:
    case FormatTemps::Octets:
    case FormatTemps::Echantillons: return static_cast<double>(p) * dureeImage;
    case FormatTemps::HMS:
    case FormatTemps::Smpte24:
    case FormatTemps::Smpte25:
    case FormatTemps::Smpte30:
    case FormatTemps::Smpte30Drop: return octet(0) * 3600 + octet(1) * 60 + octet(2);
    case FormatTemps::MSF: return octet(0) * 60 + octet(1);
    case FormatTemps::TMSF: return octet(1) * 60 + octet(2);
    case FormatTemps::Autre: break;
    }
    return static_cast<double>(p);
}

Codec IdentifieCodecOctets(const std::string& quatre)
{
    Codec c;
    std::string code = quatre;
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (code.size() != 4) {
        c.libelle = "Codec inconnu";
        return c;
    }
    // The length test above makes code[2] and code[3] valid here: "IV32" reads "Intel Video 3.2".
    if (code.compare(0, 2, "IV") == 0) {
        c.libelle = std::string("Intel Video ") + code[2] + "." + code[3];
    } else if (code.compare(0, 3, "MPG") == 0) {
        c.libelle = std::string("MPEG ") + code[3];
    } else if (code == "MSVC") {
        c.libelle = "Microsoft Virtual Camera";
        c.msvc = true;
    } else if (code == "CVID") {
        c.libelle = "Cinepack";
    } else if (code == "I420") {
        c.libelle = "Intel Video 4:2:0";
    } else {
        c.libelle = code;
    }
    c.divx = code.compare(0, 3, "DIV") == 0;
    return c;
}

Codec IdentifieCodec(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    char code[4] = {};
    if (!f || !f.seekg(112) || !f.read(code, 4)) {
        return IdentifieCodecOctets("");
    }
    // The length is given because the four bytes have no terminating null.
    return IdentifieCodecOctets(std::string(code, 4));
}

} // namespace movanu
