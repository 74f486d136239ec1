// michelson: a recorded Michelson film read afterwards, frame by frame, at one or two points, as
// the Michelson window reads a webcam.
#include <cmath>
#include <iostream>
#include <optional>

#include "Commandes.h"
#include "common/Nombres.h"
#include "michelson/ModeleMichelson.h"
#include "platform/camera/Camera.h"
#include "platform/video/DecodeurFfms.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

// The command line is checked before the film is opened, but the points can be checked against the
// picture only once its size is known. Bad usage is thrown as ErreurUsage before that, while later
// failures are printed and returned as a status. Messages go to stderr, so stdout carries the
// table and nothing else.
int michelson(const Contexte& c)
{
    std::string film;
    std::vector<PointMichelson> points;
    bool compter = false;
    bool texte = false;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        if (a == "--point") {
            if (i + 1 >= c.arguments.size()) {
                throw ErreurUsage{"--point attend X,Y"};
            }
            // ++i moves past the value, so the next turn of the loop does not take "X,Y" for the
            // film name.
            const std::vector<double> v = LitNombres(c.arguments[++i], 2, "--point");
            // The test is made on the doubles because converting one outside the range of int is
            // undefined. "12.5,40" is refused as floor(12.5) is 12, a NaN because it differs from
            // itself, and an infinity by the 1e6 limit.
            if (v[0] != std::floor(v[0]) || v[1] != std::floor(v[1]) || std::abs(v[0]) > 1e6 || std::abs(v[1]) > 1e6) {
                throw ErreurUsage{"--point attend deux entiers : " + c.arguments[i]};
            }
            points.push_back({static_cast<int>(v[0]), static_cast<int>(v[1])});
        } else if (a == "--compter") {
            compter = true;
        } else if (a == "--texte") {
            texte = true;
        } else if (a.rfind("--", 0) == 0) {
            // rfind with position 0 matches at the start of the text only, so a film name with
            // "--" further in is still accepted.
            throw ErreurUsage{"option inconnue : " + a};
        } else if (film.empty()) {
            film = a;
        } else {
            throw ErreurUsage{"un seul film"};
        }
    }
    // The order of the points matters further on: the first becomes PointNa and the second
    // PointLaser.
    if (film.empty() || points.empty() || points.size() > 2) {
        throw ErreurUsage{"michelson attend un film et un ou deux --point X,Y"};
    }
    if (compter && points.size() < 2) {
        throw ErreurUsage{"--compter demande deux points (environ un quart de frange l'un de l'autre)"};
    }
    plateforme::DecodeurFfms d;
    std::string erreur;
    if (!d.ouvre(film, erreur)) {
        std::cerr << "movanu-cli : " << erreur << '\n';
        return kErreurFichier;
    }
    if (d.infos().images < 2) {
        // A picture opens as a film of one frame: no run to read.
        std::cerr << "movanu-cli : " << film << " n'est pas un film (une seule image) : un enregistrement Michelson en a plusieurs\n";
        return kErreurFichier;
    }
    const int largeur = d.infos().largeur;
    const int hauteur = d.infos().hauteur;
    // For a film 640 pixels wide, x runs from 1 to 638: the reading then covers columns 0 to 2 at
    // one end and 637 to 639 at the other.
    for (const PointMichelson& p : points) {
        // The 3 x 3 reading needs the pixels around the point.
        if (p.x < 1 || p.y < 1 || p.x > largeur - 2 || p.y > hauteur - 2) {
            std::cerr << "movanu-cli : le point " << p.x << "," << p.y << " n'est pas dans l'image (" << largeur << " x " << hauteur
                      << ", à un pixel du bord au moins)\n";
            return kErreurUsage;
        }
    }
    ModeleMichelson m;
    m.Connecte(largeur, hauteur);
    m.PointNa = points[0];
    if (points.size() > 1) {
        m.PointLaser = points[1];
    }
    m.Debut();
    const bool deux = points.size() > 1;
    // Times are counted from the first frame, so the table starts at 0 whatever the film's clock
    // says. Frames stamped 40 and 80 are given as 0 and 0.04.
    const double origine = d.tempsImage(0);
    std::vector<std::uint8_t> luminance;
    int lues = 0;
    for (int n = 0; n < d.infos().images; ++n) {
        const auto image = d.image(n);
        // The model was connected with the opening size and the pixel count below is worked out
        // from it, so a frame of another size cannot be used. Stopping here is not a failure: the
        // frames already measured still make a table, and the status does not change.
        if (!image || image->largeur != largeur || image->hauteur != hauteur) {
            std::cerr << "movanu-cli : image " << n << " illisible : la lecture s'arrête là\n";
            break;
        }
        // Both factors are widened before the product, which therefore is not computed in int.
        const auto pixels = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
        luminance.resize(pixels);
        plateforme::LuminanceVideo(image->rvb.data(), pixels, luminance.data());
        // Each frame once, at the film's own time for it.
        const ModeleMichelson::Suite suite = m.Mesure(luminance.data(), (d.tempsImage(n) - origine) / 1000, deux);
        ++lues;
        // The frame that fills the model has already been counted in lues. The loop stops with a
        // message and the table is made from what was measured.
        if (suite.plein) {
            std::cerr << "movanu-cli : " << ModeleMichelson::kMesuresMax << " images au plus : la suite du film n'est pas lue\n";
            break;
        }
    }
    // This is reached when the very first frame could not be used; one good frame is enough to go
    // on.
    if (lues == 0) {
        std::cerr << "movanu-cli : aucune image lue dans " << film << '\n';
        return kErreurFichier;
    }
    const TableMichelson t = m.Table(deux, compter);
    int statut = kSucces;
    if (compter) {
        // Just the first NbMesures values of each intensity array are copied for the analysis, so
        // anything stored beyond the measured run stays out of the fringe count.
        const auto fin = static_cast<std::ptrdiff_t>(m.NbMesures);
        const AnalyseDesFranges a = AnalyseFranges(std::vector<double>(m.IntensiteNa.begin(), m.IntensiteNa.begin() + fin),
            std::vector<double>(m.IntensiteLaser.begin(), m.IntensiteLaser.begin() + fin));
        // A negative invalideDepuis means the count holds to the end. Otherwise it is the index of
        // a measurement, turned into a time from the start of the run for the message.
        if (a.invalideDepuis >= 0) {
            // The table still goes out, its count column empty from there: the intensities are good.
            std::cerr << "movanu-cli : comptage impossible à partir de t = "
                      << FormatNombre(m.Temps[static_cast<std::size_t>(a.invalideDepuis)] - m.Temps[0], '.')
                      << " s : mouvement trop rapide pour la cadence ; les franges suivantes ne sont pas comptées\n";
            // A script can tell an incomplete count by this status, although the table is printed
            // as usual.
            statut = 1;
        } else if (!a.avertissement().empty()) {
            std::cerr << "movanu-cli : " << a.avertissement() << '\n';
        }
    }
    if (texte) {
        std::cout << FichierTableMichelson(t, c.separateur);
    } else {
        EnTeteTransfert e;
        e.programme = "movanu";
        e.separateur = c.separateur;
        std::cout << TexteMichelson(e, t);
    }
    return statut;
}

} // namespace

// The function michelson is local to this source, so this entry, which pairs its name and help
// text with its address, is how the program reaches it.
std::vector<Commande> CommandesMichelson()
{
    return {{"michelson",
        "michelson FILM --point X,Y [--point X,Y] [--compter] [--texte] [--sep C]\n"
        "                               intensité en un ou deux points de chaque image du film (lecture 3 x 3\n"
        "                               de la fenêtre Michelson, temps du film) ; --compter : franges comptées\n"
        "                               (statut 1 quand un passage trop rapide les rend incomptables)",
        michelson}};
}

} // namespace movanu::cli
