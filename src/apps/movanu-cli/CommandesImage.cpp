// courbe: a graph's curve followed by its colour and read through the axes, as the curve reader
// does after "Extraire la courbe".
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <iostream>
#include <optional>

#include "Commandes.h"
#include "common/Nombres.h"
#include "common/Homographie.h"
#include "image/ExtractionCourbe.h"
#include "image/ModeleBitmap.h"
#include "platform/image/Images.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

// Largest pixel coordinate accepted, in absolute value, so that the rounded number fits an int.
constexpr double kCoordonneeMax = 1e6;

// Takes v[i] and v[i + 1] as one pixel, rounded to the nearest: 12.6,40.2 gives (13, 40). Negative
// positions pass, so a caller that needs a point inside the picture must test it, as is done for
// --depart.
PointImage pixel(const std::vector<double>& v, std::size_t i, const char* option)
{
    for (std::size_t k = i; k < i + 2; ++k) {
        if (!std::isfinite(v[k]) || std::abs(v[k]) > kCoordonneeMax) {
            throw ErreurUsage{std::string(option) + " : coordonnée hors limites (" + Texte17(v[k]) + ")"};
        }
    }
    return {static_cast<int>(std::lround(v[i])), static_cast<int>(std::lround(v[i + 1]))};
}

// Returns the value itself, so that the check can stand inside an expression.
double fini(double v, const char* option)
{
    if (!std::isfinite(v)) {
        throw ErreurUsage{std::string(option) + " : valeur non finie"};
    }
    return v;
}

int entier(const std::string& texte, const char* option, int minimum, int maximum)
{
    const double v = LitArgumentNumerique(texte);
    // NaN differs from itself and fails the first test, infinities fail the bounds, so the cast
    // receives a whole number in range.
    if (v != std::floor(v) || v < minimum || v > maximum) {
        throw ErreurUsage{std::string(option) + " attend un entier de " + std::to_string(minimum) + " à " + std::to_string(maximum)};
    }
    return static_cast<int>(v);
}

// Reads a curve in stages: options are read and cross-checked, the mapping from pixels to values
// is prepared (two axes in ModeleBitmap, or a plane from --coins), the curve is extracted in
// pixels, then its points are converted, resampled if asked, and printed.
int courbe(const Contexte& c)
{
    std::string image;
    std::optional<std::vector<double>> origine, axeX, axeY, couleur, depart, coins;
    bool logX = false;
    bool logY = false;
    bool texte = false;
    bool marques = false;
    std::optional<double> pasX;
    ReglagesExtraction r;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        auto valeur = [&]() -> const std::string& { return ValeurOption(c, i); };
        if (a == "--origine") {
            const std::string v = valeur();
            const auto virgules = std::count(v.begin(), v.end(), ',');
            // Three commas mean PX,PY,X0,Y0. With another count two numbers are expected, so
            // "10,20,30" is refused by LitNombres.
            origine = LitNombres(v, virgules == 3 ? 4 : 2, "--origine");
        } else if (a == "--x") {
            axeX = LitNombres(valeur(), 3, "--x");
        } else if (a == "--y") {
            axeY = LitNombres(valeur(), 3, "--y");
        } else if (a == "--xlog") {
            logX = true;
        } else if (a == "--ylog") {
            logY = true;
        } else if (a == "--couleur") {
            couleur = LitNombres(valeur(), 3, "--couleur");
        } else if (a == "--depart") {
            depart = LitNombres(valeur(), 2, "--depart");
        } else if (a == "--pas") {
            r.pas = entier(valeur(), "--pas", 1, 10000);
        } else if (a == "--tolerance") {
            r.tolerance = entier(valeur(), "--tolerance", 0, 255);
        } else if (a == "--texte") {
            texte = true;
        } else if (a == "--coins") {
            coins = LitNombres(valeur(), 12, "--coins");
        } else if (a == "--marques") {
            marques = true;
        } else if (a == "--pas-x") {
            pasX = LitArgumentNumerique(valeur());
            if (!(*pasX > 0) || !std::isfinite(*pasX)) {
                throw ErreurUsage{"--pas-x attend un pas positif"};
            }
        } else if (a.rfind("--", 0) == 0) {
            throw ErreurUsage{"option inconnue : " + a};
        } else if (image.empty()) {
            image = a;
        } else {
            throw ErreurUsage{"une seule image"};
        }
    }
    // The corners come with the values of the frame's edges, which leaves nothing for the axis
    // options to say.
    if (coins && (origine || axeX || axeY)) {
        throw ErreurUsage{"--coins remplace --origine, --x et --y"};
    }
    if (image.empty() || (!coins && (!origine || !axeX || !axeY))) {
        throw ErreurUsage{"courbe attend une image, et --origine, --x et --y ou --coins"};
    }
    // Equal answers mean both or neither was given; exactly one is needed.
    if (couleur.has_value() == depart.has_value()) {
        throw ErreurUsage{"courbe attend --couleur R,V,B ou --depart X,Y (l'un des deux)"};
    }
    // The extraction of marks reads pixelDepart without testing it and relies on this check.
    if (marques && !depart) {
        throw ErreurUsage{"--marques attend --depart sur l'une des marques"};
    }
    if (marques && pasX) {
        throw ErreurUsage{"--marques et --pas-x s'excluent : les marques sont des points isolés"};
    }
    if (couleur) {
        for (std::size_t k = 0; k < 3; ++k) {
            const double v = (*couleur)[k];
            if (v != std::floor(v) || v < 0 || v > 255) {
                throw ErreurUsage{"--couleur attend trois entiers de 0 à 255"};
            }
            // Known to be whole and from 0 to 255, so the cast to a byte loses nothing.
            r.couleur[k] = static_cast<std::uint8_t>(v);
        }
    }

    // Four corners of the plotting frame (a graph photographed at an angle): positions are read in
    // its own plane, the frame's edges at the values given.
    std::optional<Homographie> plan;
    if (coins) {
        const std::vector<double>& k = *coins;
        std::array<PointPlan, 4> pixels;
        for (std::size_t i = 0; i < 4; ++i) {
            pixels[i] = {fini(k[2 * i], "--coins"), fini(k[2 * i + 1], "--coins")};
        }
        // Edge values follow the eight coordinates: 8 and 9 for x, 10 and 11 for y. A logarithmic
        // axis enters the plane as its log10, because positions along it are linear in the
        // logarithm: an edge at 1000 becomes 3.
        auto axe = [&](std::size_t i, bool log) {
            const double v = fini(k[i], "--coins");
            if (log && !(v > 0)) {
                throw ErreurUsage{"--coins : une valeur d'axe logarithmique doit être positive"};
            }
            return log ? std::log10(v) : v;
        };
        const double x0 = axe(8, logX), x1 = axe(9, logX), y0 = axe(10, logY), y1 = axe(11, logY);
        // Equal edges would flatten the target rectangle into a line, which no longer fixes
        // positions in the plane.
        if (x0 == x1 || y0 == y1) {
            throw ErreurUsage{"--coins : les bords du cadre doivent avoir des valeurs différentes"};
        }
        // Pairs the corners in the order bottom left, bottom right, top right, top left with the
        // edge values; another order would mirror or twist the readings.
        plan = Homographie::DeQuatrePoints(pixels, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}});
        if (!plan) {
            throw ErreurUsage{"--coins : trois des coins sont alignés"};
        }
    }
    ModeleBitmap m;
    if (!coins) {
        const PointImage o = pixel(*origine, 0, "--origine");
        // Points 3, 4 and 6 share the origin's pixel, while 5 and 7 take the ends of the x and y
        // axes.
        m.PointsAxes[3] = m.PointsAxes[4] = m.PointsAxes[6] = o;
        m.PointsAxes[5] = pixel(*axeX, 0, "--x");
        m.PointsAxes[7] = pixel(*axeY, 0, "--y");
        m.ModeAxes = 1; // two axes of their own
        m.AvecReference = false;
        m.LogX = logX;
        m.LogY = logY;
        // With the short form of --origine, the origin is worth 0 on both axes.
        m.OrigineX = origine->size() == 4 ? fini((*origine)[2], "--origine") : 0;
        m.OrigineY = origine->size() == 4 ? fini((*origine)[3], "--origine") : 0;
        const double finX = fini((*axeX)[2], "--x");
        const double finY = fini((*axeY)[2], "--y");
        // A linear axis takes the vector's length in its unit, a logarithmic one the value at its end.
        m.LongueurX = logX ? finX : finX - m.OrigineX;
        // With an origin worth 10 and an end worth 50, a linear axis gets 40 and a logarithmic one
        // 50.
        m.LongueurY = logY ? finY : finY - m.OrigineY;
    }

    ImageRvb rvb;
    if (!LitImage(image, rvb)) {
        return kErreurFichier;
    }
    // The model gets the picture's size before CalculEchelle runs. With --coins it keeps no axes
    // and the plane does the conversion.
    m.Largeur = rvb.largeur;
    m.Hauteur = rvb.hauteur;
    if (!coins) {
        // A value here is the reason for a refusal; an empty result means the scale was accepted.
        if (const auto refus = m.CalculEchelle()) {
            throw ErreurUsage{*refus};
        }
    }
    std::optional<std::array<int, 2>> pixelDepart;
    if (depart) {
        const PointImage p = pixel(*depart, 0, "--depart");
        // pixel() limits the magnitude alone; the picture's own bounds can be tested once it is
        // loaded.
        if (p.x < 0 || p.y < 0 || p.x >= rvb.largeur || p.y >= rvb.hauteur) {
            throw ErreurUsage{"--depart est hors de l'image (" + std::to_string(rvb.largeur) + " x " + std::to_string(rvb.hauteur)
                + " pixels)"};
        }
        pixelDepart = std::array<int, 2>{p.x, p.y};
    }
    // With --couleur, pixelDepart stays empty and the colour comes from r.couleur. ExtraitMarques
    // needs a pixel, which the option checks above ensure.
    const CourbeExtraite courbe = marques ? ExtraitMarques(rvb, r, *pixelDepart) : ExtraitCourbe(rvb, r, pixelDepart);
    const std::vector<PointCourbe>& points = courbe.points;
    if (points.empty()) {
        std::cerr << "movanu-cli : " << (courbe.raison.empty() ? std::string("aucun point") : courbe.raison)
                  << " : rien à extraire\n";
        // The same status as kReponseIncomplete: the command ran but has no answer to give.
        return 1;
    }
    TableBitmap t;
    t.colonneTemps = false;
    t.symboleX = "x";
    t.uniteX = "";
    t.symboleY = "y";
    t.uniteY = "";
    t.cheminImage = image;
    std::vector<std::pair<double, double>> valeurs;
    for (const PointCourbe& p : points) {
        if (plan) {
            // On a logarithmic axis the plane gives a log10, undone by the power of ten: 3 becomes
            // 1000. A point without an image in the plane is left out, so there can be fewer
            // values than points.
            if (const auto q = plan->Applique({p.x, p.y})) {
                valeurs.emplace_back(logX ? std::pow(10.0, q->x) : q->x, logY ? std::pow(10.0, q->y) : q->y);
            }
            continue;
        }
        const ModeleBitmap::Valeurs v = m.ValeursPixel(p.x, p.y);
        valeurs.emplace_back(*v.x, v.y);
    }
    if (pasX) {
        // Replaces the extracted points by interpolated ones at multiples of the step: with 0.5, a
        // curve from x = 0.7 to 2.1 is read at 1, 1.5 and 2. A curve from 0.6 to 0.9 holds no
        // multiple, hence the test that follows.
        valeurs = ReechantillonneEnX(std::move(valeurs), *pasX);
        if (valeurs.empty()) {
            std::cerr << "movanu-cli : aucun multiple de --pas-x dans l'étendue de la courbe : rien à extraire\n";
            return 1;
        }
    }
    for (const auto& [x, y] : valeurs) {
        t.lignes.push_back({Cellule(x), Cellule(y)});
    }
    if (texte) {
        std::cout << "x\ty\n";
        for (const auto& l : t.lignes) {
            std::string x = Texte17(*l[0]);
            std::string y = Texte17(*l[1]);
            // Texte17 writes a full stop whatever the locale, and a number has at most one, so
            // this changes the decimal mark alone. Columns are parted by a tab, which a decimal
            // comma cannot be confused with.
            std::replace(x.begin(), x.end(), '.', c.separateur);
            std::replace(y.begin(), y.end(), '.', c.separateur);
            std::cout << x << '\t' << y << '\n';
        }
    } else {
        EnTeteTransfert e;
        e.programme = "movanu";
        e.separateur = c.separateur;
        std::cout << TexteBitmap(e, t);
    }
    // Goes to the error output to keep standard output for the data. points counts what was found
    // in the picture, valeurs what --pas-x made of it.
    std::cerr << "movanu-cli : " << points.size() << (marques ? " marque(s) trouvée(s)" : " point(s) extrait(s)")
              << (pasX ? ", " + std::to_string(valeurs.size()) + " valeur(s) interpolée(s)" : std::string()) << "\n";
    return kSucces;
}

} // namespace

std::vector<Commande> CommandesImage()
{
    return {{"courbe",
        "courbe IMAGE (--origine PX,PY[,X0,Y0] --x PX,PY,VALEUR --y PX,PY,VALEUR | --coins X1,Y1,...,X4,Y4,XMIN,XMAX,YMIN,YMAX)\n"
        "        [--xlog] [--ylog]\n"
        "        (--couleur R,V,B | --depart PX,PY) [--pas N | --pas-x DX | --marques] [--tolerance T] [--texte] [--sep C]\n"
        "                               courbe d'un graphique suivie par sa couleur ; x et y lus sur les axes\n"
        "                               (--pas-x : la courbe interpolée aux multiples de DX ; --marques : les\n"
        "                               marques pareilles à celle de --depart, chacune par son centre ; --coins : les\n"
        "                               quatre coins du cadre du tracé, bas gauche, bas droit, haut droit, haut gauche,\n"
        "                               et les valeurs de ses bords, pour une photo prise de biais)\n"
        "                               (origine et bout de chaque axe : pixel et valeur ; axes log ancrés\n"
        "                               sur les deux bouts du vecteur) vers Plotvexa, ou en fichier texte avec --texte",
        courbe}};
}

// Loads the picture with the process's error output silenced for that time, then restores it
// before reporting a failure.
bool LitImage(const std::string& chemin, ImageRvb& rvb, ImageProfonde* profonde, bool* avecPertes)
{
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char nom[] = "movanu-cli";
    char* argv[] = {nom, nullptr};
    std::optional<QCoreApplication> app; // the image format plug-ins need one
    // Qt allows one application object at a time: an existing one is used, otherwise a local one
    // lasts until the function returns.
    if (!QCoreApplication::instance()) {
        app.emplace(argc, argv);
    }
    // The image libraries write their own English words on the error output ("libpng error: Read
    // Error") before our French reason says it: they go to /dev/null while the picture is read,
    // unless MOVANU_JOURNAL_IMAGE=1 asks for them.
    const bool journal = std::getenv("MOVANU_JOURNAL_IMAGE") != nullptr;
    // Text still waiting must leave before the descriptor changes, or it would end up in
    // /dev/null.
    std::cerr.flush();
    // A copy of the descriptor, needed to put it back. It is -1 when the variable exists, whatever
    // its value, or when dup fails; nothing is then redirected or restored. The switch holds for
    // the whole process, so other threads' messages are lost meanwhile.
    const int sortieErreur = journal ? -1 : ::dup(STDERR_FILENO);
    if (sortieErreur >= 0) {
        // If /dev/null cannot be opened, the picture is still read, with the libraries' messages
        // showing.
        if (const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC); nul >= 0) {
            ::dup2(nul, STDERR_FILENO);
            ::close(nul);
        }
    }
    QString erreur;
    const bool ok = plateforme::ChargeImageRvb(QString::fromStdString(chemin), rvb, &erreur, nullptr, profonde);
    if (avecPertes) {
        *avecPertes = ok && plateforme::ImageAvecPertes(QString::fromStdString(chemin));
    }
    if (sortieErreur >= 0) {
        ::dup2(sortieErreur, STDERR_FILENO);
        ::close(sortieErreur);
    }
    if (!ok) {
        // Must come after the descriptor is restored, or the reason would vanish too.
        std::cerr << "movanu-cli : " << erreur.toStdString() << '\n';
        return false;
    }
    return true;
}

} // namespace movanu::cli
