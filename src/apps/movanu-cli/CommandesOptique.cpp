// profil: the light intensity along a line of a picture, as the intensity window sends or saves it.
#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

#include "Commandes.h"
#include "common/Nombres.h"
#include "optics/ControleurOptique.h"
#include "optics/ModeleProfil.h"
#include "platform/image/Images.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

constexpr double kCoordonneeMax = 1e6; // far beyond any picture, far within an int

// Reads the pair v[i], v[i + 1], so v must hold at least i + 2 values. A scale of four numbers is
// read with i = 0 for one end and i = 2 for the other. Coordinates are rounded to the nearest
// pixel, halves away from zero: 12.5 gives 13.
PointProfil point(const std::vector<double>& v, std::size_t i, const char* option)
{
    // The range is checked before rounding, since the result of lround and the cast to int mean
    // nothing for a value too large for them.
    for (std::size_t k = i; k < i + 2; ++k) {
        if (std::abs(v[k]) > kCoordonneeMax) {
            throw ErreurUsage{std::string(option) + " : coordonnée hors limites (" + Texte17(v[k]) + ")"};
        }
    }
    return {static_cast<int>(std::lround(v[i])), static_cast<int>(std::lround(v[i + 1]))};
}

// A length, with its unit if given ("20 mm", "14 µm"; metres without): finite and positive.
double longueur(const std::string& texte, const char* option, char separateur)
{
    double v = 0;
    // The conversion error is turned into a usage error that names the option, because several
    // options share this reader.
    try {
        v = LitNombre(texte, separateur);
    } catch (const ErreurConversion&) {
        throw ErreurUsage{std::string(option) + " : longueur illisible : " + texte};
    }
    if (!std::isfinite(v) || v <= 0) {
        throw ErreurUsage{std::string(option) + " attend une longueur positive : " + texte};
    }
    return v;
}

// X1,Y1,X2,Y2,LONGUEUR: the length may hold the decimal separator and a unit.
std::pair<std::vector<double>, double> echelleLue(const std::string& texte, char separateur)
{
    // Only the first four commas separate fields. What follows the fourth is kept whole, so
    // "0,0,100,0,2,5 cm" gives the pieces 0, 0, 100, 0 and the length "2,5 cm".
    std::vector<std::string> morceaux;
    std::stringstream flux(texte);
    std::string m;
    while (morceaux.size() < 4 && std::getline(flux, m, ',')) {
        morceaux.push_back(m);
    }
    std::string reste;
    // With '\0' as delimiter, getline takes everything left in the text, commas included.
    std::getline(flux, reste, '\0');
    // "0,0,100,0" does give four pieces, but it leaves nothing for the length and is refused here.
    if (morceaux.size() != 4 || reste.empty()) {
        throw ErreurUsage{"--echelle attend X1,Y1,X2,Y2,LONGUEUR"};
    }
    // The four pieces are joined again so that LitNombres checks them as it checks the other
    // coordinate lists, with the same option name in its errors.
    std::string bouts;
    for (const std::string& b : morceaux) {
        bouts += (bouts.empty() ? "" : ",") + b;
    }
    return {LitNombres(bouts, 4, "--echelle"), longueur(reste, "--echelle", separateur)};
}

// Options are gathered first, then the picture is read, the model filled and the profile computed.
// Some usage errors can only be thrown after the picture is read, when the points are rounded to
// pixels. Warnings go to stderr, leaving stdout to the table.
int profil(const Contexte& c)
{
    std::string image;
    // Optionals tell an option that was not given from one given as 0,0, which is a valid pixel.
    std::optional<std::vector<double>> origine, direction;
    std::optional<std::pair<std::vector<double>, double>> echelle;
    std::optional<double> pixel;
    int lissage = 0;
    bool plotvexa = false;
    bool lineaire = false;
    double gamma = 0;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        // The lambda works on the loop's own index, not on a copy, so that i can move past the
        // value that belongs to the option.
        auto valeur = [&]() -> const std::string& { return ValeurOption(c, i); };
        if (a == "--origine") {
            origine = LitNombres(valeur(), 2, "--origine");
        } else if (a == "--direction") {
            direction = LitNombres(valeur(), 2, "--direction");
        } else if (a == "--lissage") {
            const double m = LitArgumentNumerique(valeur());
            // M is the number of lines added on each side, so 3 asks for 2 x 3 + 1 = 7 lines and 0
            // for the line alone. A NaN is refused too, as it differs from its own floor.
            if (m < 0 || m > 128 || m != std::floor(m)) {
                throw ErreurUsage{"--lissage attend un entier de 0 à 128"};
            }
            lissage = static_cast<int>(m);
        } else if (a == "--pixel") {
            pixel = longueur(valeur(), "--pixel", c.separateur);
        } else if (a == "--echelle") {
            echelle = echelleLue(valeur(), c.separateur);
        } else if (a == "--plotvexa") {
            plotvexa = true;
        } else if (a == "--lineaire") {
            lineaire = true;
        } else if (a == "--gamma") {
            gamma = LitArgumentNumerique(valeur());
            // GammaAdmis answers 0 for an exponent it does not accept.
            if (ControleurOptique::GammaAdmis(gamma) == 0) {
                throw ErreurUsage{"--gamma attend un exposant de 0.2 à 5 (2.2 pour la plupart des caméras)"};
            }
            // --gamma implies --lineaire, whichever comes first. With --lineaire alone gamma stays
            // at 0, which leaves the sRGB curve in use.
            lineaire = true;
        } else if (a.rfind("--", 0) == 0) {
            throw ErreurUsage{"option inconnue : " + a};
        } else if (image.empty()) {
            image = a;
        } else {
            throw ErreurUsage{"une seule image"};
        }
    }
    if (image.empty() || !origine || !direction) {
        throw ErreurUsage{"profil attend une image, --origine et --direction"};
    }
    // Each of the two options fixes the length of a pixel on its own, so giving both would leave
    // one of them ignored.
    if (pixel && echelle) {
        throw ErreurUsage{"--pixel et --echelle s'excluent"};
    }
    ImageRvb rvb;
    ImageProfonde profonde;
    bool avecPertes = false;
    if (!LitImage(image, rvb, &profonde, &avecPertes)) {
        return kErreurFichier;
    }
    ModeleProfil m;
    // Both pictures are moved into the model, so rvb and profonde must not be read after this
    // call.
    m.ImagePleineResolution(std::move(rvb), image, avecPertes, std::move(profonde));
    m.PointOrigine = point(*origine, 0, "--origine");
    m.PointDirection = point(*direction, 0, "--direction");
    // The comparison is made after rounding: 10.2,5 and 10.4,5 are both pixel 10,5 and give no
    // direction.
    if (m.PointOrigine == m.PointDirection) {
        throw ErreurUsage{"l'origine et la direction doivent être deux points distincts"};
    }
    m.Moyenne = lissage;
    m.Lineaire = lineaire;
    m.Gamma = gamma;
    // TypeEchelle 1 takes the pixel size directly, and 0 a known length between two pixels. With
    // neither option the model keeps its own scale, which is reported below.
    if (pixel) {
        m.TypeEchelle = 1;
        m.DimPixel = *pixel;
    } else if (echelle) {
        m.TypeEchelle = 0;
        m.DebutEchelle = point(echelle->first, 0, "--echelle");
        m.FinEchelle = point(echelle->first, 2, "--echelle");
        m.LongueurEchelle = echelle->second;
        // Ends that fall on the same pixel span no distance, so no length per pixel could be drawn
        // from them. Like the profile points, they are compared once rounded.
        if (m.DebutEchelle == m.FinEchelle) {
            throw ErreurUsage{"les deux bouts de l'échelle sont confondus"};
        }
    }
    // The points, smoothing, linearisation and scale must all be set before this call. The table,
    // the line count and the saturation count are read after it.
    m.InitProfil();
    if (!pixel && !echelle) {
        // The window's default segment: say it, as the numbers depend on it.
        std::cerr << "movanu-cli : échelle par défaut : " << FormatUnite(m.LongueurEchelle, "m") << " pour le segment ("
                  << m.DebutEchelle.x << "," << m.DebutEchelle.y << ")-(" << m.FinEchelle.x << "," << m.FinEchelle.y
                  << "), soit " << FormatUnite(m.MetresParPixel(), "m") << " par pixel ; --pixel ou --echelle pour la fixer\n";
    }
    // The picture itself was readable, so this returns 1 and not the file error status. Nothing is
    // written to stdout.
    if (m.Table().x.empty()) {
        std::cerr << "movanu-cli : aucun point de la ligne n'est dans l'image (" << m.LargeurImage << " x " << m.HauteurImage
                  << " pixels) : rien à mesurer\n";
        return 1;
    }
    // Near an edge some of the averaged lines fall outside the picture. With M = 3 and LignesMin
    // at 5, the message says 5 instead of 7 and the profile is still printed.
    if (m.LignesMin() < 2 * m.Moyenne + 1) {
        std::cerr << "movanu-cli : moyenne sur " << m.LignesMin() << " ligne(s) seulement près du bord de l'image (au lieu de "
                  << 2 * m.Moyenne + 1 << ")\n";
    }
    if (plotvexa) {
        EnTeteTransfert e;
        e.programme = "movanu";
        e.separateur = c.separateur;
        std::cout << TexteOptique(e, m.Table());
    } else {
        std::cout << FichierTableOptique(m.Table(), c.separateur);
    }
    // Saturated points do not change the status; the message on stderr is the sole sign of them
    // outside the table.
    if (const int n = m.NombreSatures(); n > 0) {
        std::cerr << "movanu-cli : " << n << " point(s) saturé(s) : " << m.JugementSaturation() << "\n";
    }
    return kSucces;
}

} // namespace

// The help text repeats the option names and the exclusion of --pixel and --echelle that profil
// enforces, so both must change together.
std::vector<Commande> CommandesOptique()
{
    return {{"profil",
        "profil IMAGE --origine X,Y --direction X,Y [--lissage M] [--pixel DIM | --echelle X1,Y1,X2,Y2,LONGUEUR] "
        "[--lineaire | --gamma G] [--plotvexa]   intensité le long de la ligne (fichier texte, ou texte pour Plotvexa) ;\n"
        "                               --lineaire défait la courbe sRGB, --gamma G une puissance G ; les images de 16 bits\n"
        "                               sont lues en 16 bits",
        profil}};
}

} // namespace movanu::cli
