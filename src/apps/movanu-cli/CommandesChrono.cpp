// chrono and suivi: the chronophotography of a video and the automatic tracking of a target, as
// the video windows make them, without a window.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "Commandes.h"
#include "common/ImageRvb.h"
#include "common/Nombres.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LectureEnAvance.h"
#include "transfer/Redacteurs.h"
#include "video/CourseChrono.h"
#include "video/TempsImages.h"
#include "video/ModeleVideo.h"

namespace movanu::cli {

namespace {

// Whole pixels from a comma-separated list. LitNombres checks the count and that the values are
// finite; the bound of 1e6 then keeps the cast to int in range. "3,4" gives {3, 4} and "3.5,4" is
// refused.
std::vector<int> entiers(const std::string& texte, std::size_t attendus, const char* option)
{
    std::vector<int> v;
    for (const double d : LitNombres(texte, attendus, option)) {
        if (d != std::floor(d) || std::fabs(d) > 1e6) {
            throw ErreurUsage{std::string(option) + " attend des pixels entiers"};
        }
        v.push_back(static_cast<int>(d));
    }
    return v;
}

// The output must be writable before a long run starts; a file made only for the test goes again.
bool sortiePossible(const std::string& chemin)
{
    const bool existait = std::filesystem::exists(chemin);
    // Append mode creates a missing file but leaves the content of an existing one alone, so a run
    // that fails later has not emptied it.
    std::ofstream f(chemin, std::ios::binary | std::ios::app);
    const bool ok = static_cast<bool>(f);
    f.close();
    if (ok && !existait) {
        // With an error_code, remove does not throw: a test file that stays behind does not stop
        // the run.
        std::error_code ec;
        std::filesystem::remove(chemin, ec);
    }
    if (!ok) {
        std::cerr << "movanu-cli : impossible d'écrire " << chemin << '\n';
    }
    return ok;
}

// The film's still background from `debut` to its end, then a run in order: frames are not kept
// for stepping back. A first frame past the end is a usage error (status 64).
std::optional<ImageRvb> ouvre(plateforme::DecodeurFfms& d, const std::string& chemin, int debut)
{
    std::string erreur;
    if (!d.ouvre(chemin, erreur)) {
        std::cerr << "movanu-cli : " << erreur << '\n';
        return std::nullopt;
    }
    // Frames count from 0, so the last valid start is images - 1.
    if (debut >= d.infos().images) {
        throw ErreurUsage{"image " + std::to_string(debut) + " au-delà de la fin : la vidéo n'a que "
            + std::to_string(d.infos().images) + " images"};
    }
    ImageRvb fond = FondDuFilm([&d](int n) { return d.image(n); }, debut, d.infos().images - 1);
    // Set after the background is built, because FondDuFilm asks for frames in an order of its
    // own.
    d.ParcoursSequentiel(true);
    return fond;
}

// Frames that could not be decoded are said; a run with none decoded fails.
bool bilanImages(const char* commande, int illisibles, int total)
{
    if (illisibles > 0) {
        std::cerr << commande << " : " << illisibles << " image(s) illisible(s) sur " << total << '\n';
    }
    // The first frame is not counted in total. A run that starts on the last frame has a total of
    // 0, which is not a failure.
    if (total > 0 && illisibles >= total) {
        std::cerr << "movanu-cli : aucune image de la vidéo n'a pu être lue\n";
        return false;
    }
    return true;
}

// "image n / N" on the error output, about every tenth of the run and at its end.
void progression(const char* commande, int n, int dernier, int debut)
{
    const int total = dernier - debut;
    // From 0 to 95 the step is 95 / 10 = 9: lines at 9, 18, up to 90, then at 95. The minimum of 1
    // avoids a modulo by zero on runs of fewer than ten frames.
    const int pas = std::max(1, total / 10);
    if ((n - debut) % pas == 0 || n == dernier) {
        std::cerr << commande << " : image " << n << " / " << dernier << '\n';
    }
}

// Builds one picture from the video: the start frame and the still background open a CourseChrono,
// each later frame that can be read goes through Pas, and the result is written as a BMP.
// Arguments and output are checked before decoding starts.
int chrono(const Contexte& c)
{
    std::vector<std::string> fichiers;
    int debut = 0;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        if (a == "--debut") {
            if (i + 1 >= c.arguments.size()) {
                throw ErreurUsage{"--debut attend un numéro d'image"};
            }
            // Moving i on to the value keeps the loop from taking it for a file name.
            debut = LitNumeroImage(c.arguments[++i]);
        } else if (a.rfind("--", 0) == 0) {
            throw ErreurUsage{"option inconnue : " + a};
        } else {
            fichiers.push_back(a);
        }
    }
    if (fichiers.size() != 2) {
        throw ErreurUsage{"chrono attend une vidéo et le fichier BMP à écrire"};
    }
    // sortiePossible has already said why on the error output.
    if (!sortiePossible(fichiers[1])) {
        return kErreurFichier;
    }
    plateforme::DecodeurFfms d;
    const std::optional<ImageRvb> fondFilm = ouvre(d, fichiers[0], debut);
    if (!fondFilm) {
        return kErreurFichier;
    }
    // The whole composition starts from this frame, so failing to read it ends the command,
    // whereas later unreadable frames are just counted.
    const auto premiere = d.image(debut);
    if (!premiere) {
        std::cerr << "movanu-cli : image " << debut << " illisible\n";
        return kErreurFichier;
    }
    // No target is given here and Pas gets no model: the picture is the only result.
    CourseChrono course(*premiere, *fondFilm, 1, std::nullopt);
    const int dernier = d.infos().images - 1;
    plateforme::LectureEnAvance lecture(d, debut + 1, dernier);
    int n = 0;
    int illisibles = 0;
    std::shared_ptr<const ImageRvb> image;
    while (lecture.suivante(n, image)) {
        // A null pointer marks a frame that could not be decoded; the loop goes on with the next
        // one.
        if (image) {
            course.Pas(*image, d.tempsImage(n) / 1000, nullptr);
        } else {
            ++illisibles;
        }
        progression("chrono", n, dernier, debut);
    }
    if (!bilanImages("chrono", illisibles, dernier - debut)) {
        return kErreurFichier;
    }
    std::string raison;
    if (!EcritBmp24(fichiers[1], course.Image(), &raison)) {
        std::cerr << "movanu-cli : impossible d'écrire " << fichiers[1] << " : " << raison << ".\n";
        return kErreurFichier;
    }
    return kSucces;
}

// Follows one target from the frame of --image to the end. The order matters: options are read and
// cross-checked, the video is opened to learn its size, the model gets its axes, origin and scale
// or plane, row 0 gets the click, and then CourseChrono starts from that row. The table goes to
// standard output and the messages to standard error, so the table can be piped.
int suivi(const Contexte& c)
{
    std::string video;
    // Optional, so that an option left out differs from one given as 0.
    std::optional<int> premiere;
    std::optional<std::vector<int>> cible, origine;
    std::optional<std::vector<double>> echelle, plan;
    bool axeDonne = false;
    double angleAxes = 0;
    DirectionAxe axe = DirectionAxe::HautDroite;
    bool texte = false;
    bool sousPixel = false;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        // Each call moves i forward, so an option must call it once.
        auto valeur = [&]() -> const std::string& { return ValeurOption(c, i); };
        if (a == "--image") {
            premiere = LitNumeroImage(valeur());
        } else if (a == "--cible") {
            cible = entiers(valeur(), 2, "--cible");
        } else if (a == "--origine") {
            origine = entiers(valeur(), 2, "--origine");
        } else if (a == "--echelle") {
            echelle = LitNombres(valeur(), 5, "--echelle");
        } else if (a == "--axes") {
            angleAxes = LitArgumentNumerique(valeur());
            // The test for finite values is needed: with "nan", the comparison with 360 is false
            // and would let it pass.
            if (!std::isfinite(angleAxes) || std::fabs(angleAxes) > 360) {
                throw ErreurUsage{"--axes attend l'angle de l'axe x en degrés, de -360 à 360"};
            }
        } else if (a == "--plan") {
            plan = LitNombres(valeur(), 10, "--plan");
        } else if (a == "--axe") {
            axeDonne = true;
            // Kept in a variable, since calling valeur() in each comparison would consume further
            // arguments.
            const std::string v = valeur();
            if (v == "hd") {
                axe = DirectionAxe::HautDroite;
            } else if (v == "bd") {
                axe = DirectionAxe::BasDroite;
            } else if (v == "hg") {
                axe = DirectionAxe::HautGauche;
            } else if (v == "bg") {
                axe = DirectionAxe::BasGauche;
            } else {
                throw ErreurUsage{"--axe attend hd, bd, hg ou bg"};
            }
        } else if (a == "--texte") {
            texte = true;
        } else if (a == "--sous-pixel") {
            sousPixel = true;
        } else if (a.rfind("--", 0) == 0) {
            throw ErreurUsage{"option inconnue : " + a};
        } else if (video.empty()) {
            video = a;
        } else {
            throw ErreurUsage{"une seule vidéo"};
        }
    }
    if (video.empty() || !premiere || !cible) {
        throw ErreurUsage{"suivi attend une vidéo, --image et --cible"};
    }
    // The corners and sides of the rectangle already set the scale and the axis directions.
    // --origine and --axes can still be combined with --plan.
    if (plan && (echelle || axeDonne)) {
        throw ErreurUsage{"--plan donne l'échelle et les axes : sans --echelle ni --axe"};
    }
    plateforme::DecodeurFfms d;
    const std::optional<ImageRvb> fondFilm = ouvre(d, video, *premiere);
    if (!fondFilm) {
        return kErreurFichier;
    }
    const int L = d.infos().largeur;
    const int H = d.infos().hauteur;
    const PointPixel p{(*cible)[0], (*cible)[1]};
    // The size is known once the video is open. Returning the status, instead of throwing
    // ErreurUsage, leaves out the usage text.
    if (p.x < 0 || p.y < 0 || p.x >= L || p.y >= H) {
        std::cerr << "movanu-cli : la cible est hors de l'image (" << L << " x " << H << ")\n";
        return kErreurUsage;
    }
    auto m = std::make_unique<ModeleVideo>(); // fixed arrays: too big for the stack
    m->OuvreVideo(L, H);
    m->Axe = axe;
    m->AngleAxes = angleAxes;
    if (origine) {
        // Clic[2] is the origin, Clic[3] and Clic[4] are the two ends of the scale. Without the
        // option, the model keeps the origin it has after OuvreVideo.
        m->Clic[2] = {(*origine)[0], (*origine)[1]};
    }
    if (echelle) {
        for (std::size_t k = 0; k < 4; ++k) {
            // The values are finite by now; this bound keeps the rounded ones within an int.
            if (std::fabs((*echelle)[k]) > 1e6) {
                throw ErreurUsage{"--echelle : coordonnée hors de l'image : " + FormatNombre((*echelle)[k], c.separateur)};
            }
        }
        if (!((*echelle)[4] > 0)) {
            throw ErreurUsage{"--echelle : la longueur doit être positive"};
        }
        m->Clic[3] = {static_cast<int>(std::lround((*echelle)[0])), static_cast<int>(std::lround((*echelle)[1]))};
        m->Clic[4] = {static_cast<int>(std::lround((*echelle)[2])), static_cast<int>(std::lround((*echelle)[3]))};
        m->LongueurEchelle = (*echelle)[4];
    }
    // Runs with or without --echelle, on the clicks and length the model then holds. With --plan,
    // the block below sets the factors and the resolution after it.
    if (!m->CalculeEchelle()) {
        std::cerr << "movanu-cli : échelle refusée : ses deux bouts doivent être distincts et sa longueur non nulle\n";
        return kErreurUsage;
    }
    if (plan) {
        // The four corners of a rectangle of the plane (LARGEUR along the first edge, HAUTEUR
        // along the last), in the order met going round it.
        const std::vector<double>& v = *plan;
        std::array<PointPlan, 4> pixels;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!std::isfinite(v[2 * k]) || !std::isfinite(v[2 * k + 1]) || std::fabs(v[2 * k]) > 1e6 || std::fabs(v[2 * k + 1]) > 1e6) {
                throw ErreurUsage{"--plan : coordonnée hors de l'image"};
            }
            // Corner k sits at v[2k] and v[2k + 1], so the third one is v[4], v[5]; the two sides
            // follow at v[8] and v[9].
            pixels[k] = {v[2 * k], v[2 * k + 1]};
        }
        const double largeur = v[8];
        const double hauteur = v[9];
        if (!(largeur > 0) || !(hauteur > 0) || !std::isfinite(largeur) || !std::isfinite(hauteur)) {
            throw ErreurUsage{"--plan : la largeur et la hauteur du rectangle doivent être positives"};
        }
        // The corners go in order to (0, 0), (largeur, 0), (largeur, hauteur) and (0, hauteur).
        // For a rectangle of 200 by 100, the third corner is worth (200, 100). Corners given out
        // of order would match the wrong positions and distort each measure.
        m->Plan = Homographie::DeQuatrePoints(pixels, {{{0, 0}, {largeur, 0}, {largeur, hauteur}, {0, hauteur}}});
        if (!m->Plan) {
            throw ErreurUsage{"--plan : trois des coins sont alignés"};
        }
        // The plane's own scale near the origin, for the resolution and the uncertainty.
        const PointPixel o = m->Clic[2];
        const auto a0 = m->Plan->Applique({static_cast<double>(o.x), static_cast<double>(o.y)});
        const auto a1 = m->Plan->Applique({o.x + 1.0, static_cast<double>(o.y)});
        // The two points are one pixel apart on the origin's row, so their distance in the plane
        // is the size of a pixel there. In a slanted view that size changes from place to place,
        // hence a local value. If either point has no image in the plane, the model keeps its
        // factors.
        if (a0 && a1) {
            m->FacteurX = std::hypot(a1->x - a0->x, a1->y - a0->y);
            m->FacteurY = -m->FacteurX;
            // The power of ten at or just below the size of a pixel: 0.25 has a logarithm of about
            // -0.6, rounded down to -1, which gives 0.1.
            m->Resolution = std::pow(10.0, std::floor(std::log10(m->FacteurX)));
        }
    }
    // Here fond is the start frame; the still background is fondFilm.
    const auto fond = d.image(*premiere);
    if (!fond) {
        std::cerr << "movanu-cli : image " << *premiere << " illisible\n";
        return kErreurFichier;
    }
    // Row 0 is the target clicked, at the time of its frame; the time origin is 0.
    m->Points[1][0] = p;
    // tempsImage counts in milliseconds, the model in seconds.
    m->Temps[0] = d.tempsImage(*premiere) / 1000;
    CourseChrono course(*fond, *fondFilm, 1, p, sousPixel);
    // Debut receives the model with row 0 as its start, so the point and its time must be filled
    // in before.
    course.Debut(*m, 0);
    const int dernier = d.infos().images - 1;
    plateforme::LectureEnAvance lecture(d, *premiere + 1, dernier);
    int n = 0;
    int illisibles = 0;
    std::shared_ptr<const ImageRvb> image;
    while (lecture.suivante(n, image)) {
        if (image) {
            // Unlike in chrono, Pas gets the model, to record the positions found. An unreadable
            // frame skips this call and leaves a gap in the times.
            course.Pas(*image, d.tempsImage(n) / 1000, m.get());
        } else {
            ++illisibles;
        }
        progression("suivi", n, dernier, *premiere);
    }
    if (!bilanImages("suivi", illisibles, dernier - *premiere)) {
        return kErreurFichier;
    }
    TableVideo t = m->Table();
    std::error_code ec;
    const auto absolu = std::filesystem::absolute(video, ec);
    // When the absolute path cannot be worked out, the path as typed is used.
    t.cheminVideo = ec ? video : absolu.string();
    if (texte) {
        std::cout << FichierTableVideo(t, "suivi.txt", c.separateur);
    } else {
        const auto moi = std::filesystem::read_symlink("/proc/self/exe", ec);
        // The header names the movanu program that sits beside this executable:
        // /opt/bin/movanu-cli gives /opt/bin/movanu. If the link cannot be read, the bare name is
        // used.
        EnTeteTransfert e{ec ? std::string("movanu") : (moi.parent_path() / "movanu").string(), true, "", {}, c.separateur};
        std::cout << TexteVideo(e, t);
    }
    std::cerr << "suivi : " << m->NbreLignes << " lignes\n";
    // The time of the loss is in seconds and is multiplied by 1000 to compare it with frame times:
    // a loss at 1.5 s is looked up at 1500.
    if (const std::optional<double> perdue = course.PerdueDepuis()) {
        // The rows found before are written; the run did not follow its target to the end.
        const int depuis = DerniereImageAvant(d.infos().images, [&d](int i) { return d.tempsImage(i); }, *perdue * 1000);
        std::cerr << "suivi : cible perdue à partir de l'image " << depuis << " (t = " << FormatNombre(*perdue, c.separateur)
                  << " s) : plus aucun changement de sa couleur près de sa dernière place\n";
        // The table is already printed; this status lets a script tell a partial track from a full
        // one.
        return kReponseIncomplete;
    }
    return kSucces;
}

} // namespace

// The functions above are local to this file and are reached through the pointers in this table.
std::vector<Commande> CommandesChrono()
{
    return {
        {"chrono", "chrono FICHIER SORTIE.bmp [--debut N]   chronophotographie de l'image N (0) à la fin", chrono},
        {"suivi",
            "suivi FICHIER --image N --cible X,Y [--echelle X1,Y1,X2,Y2,LONGUEUR | --plan X1,Y1,...,X4,Y4,LARGEUR,HAUTEUR]\n"
            "        [--origine X,Y] [--axe hd|bd|hg|bg] [--axes ANGLE] [--texte] [--sous-pixel]   suit la cible cliquée en (X, Y) sur\n"
            "        l'image N jusqu'à la fin ; --sous-pixel : positions au centième de pixel et leur écart-type\n"
            "        (colonne sigma) ; --plan : les coins d'un rectangle connu du plan du mouvement filmé de biais,\n"
            "        dans l'ordre où on en fait le tour, les positions mesurées dans ce plan ; --axes : l'axe x tourné\n"
            "        de ANGLE degrés (sens trigonométrique), le long d'un plan incliné",
            suivi},
    };
}

} // namespace movanu::cli
