// video-info and image: what Movanu finds in a video, and one frame of it as a BMP file.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>

#include "Commandes.h"
#include "common/ImageRvb.h"
#include "platform/video/DecodeurFfms.h"
#include "video/ModeleVideo.h"

namespace movanu::cli {

namespace {

// Judges by the name alone, ignoring case: "Film.AVI" gives ".avi" and true. A dot in a folder
// name does no harm, as "a.b/film" gives ".b/film", which doesn't match.
bool estAvi(const std::string& chemin)
{
    const auto point = chemin.find_last_of('.');
    if (point == std::string::npos) {
        return false;
    }
    std::string ext = chemin.substr(point);
    // tolower is undefined for negative values, which bytes of accented letters can be when char
    // is signed; hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".avi";
}

bool ouvre(plateforme::DecodeurFfms& d, const std::string& chemin)
{
    std::string erreur;
    if (!d.ouvre(chemin, erreur)) {
        std::cerr << "movanu-cli : " << erreur << '\n';
        return false;
    }
    return true;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, with
// a point in any locale: 0.04 gives "0.04". The longest double fits well within 32 bytes, so the
// result code needs no test.
std::string court(double v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

int videoInfo(const Contexte& c)
{
    ExigeArguments(c, 1, 1);
    plateforme::DecodeurFfms d;
    if (!ouvre(d, c.arguments[0])) {
        return kErreurFichier;
    }
    Cadence k;
    // The rate is worked out from the frame count and the duration in milliseconds, so the video
    // must be open first. On failure nothing has been printed yet, and a script never gets half of
    // the list.
    if (!LitCadence(d.infos().images, d.infos().dureeMs, k)) {
        std::cerr << "movanu-cli : durée nulle, cadence introuvable : " << c.arguments[0] << '\n';
        return kErreurFichier;
    }
    // For a name ending in .avi the codec label comes from IdentifieCodec, which is given the
    // path; for others it is the decoder's own name.
    std::cout << "images/s=" << k.ImagesParSeconde << '\n'
              << "images=" << d.infos().images << '\n'
              << "duree=" << court(k.DureeTotale) << '\n'
              << "taille=" << d.infos().largeur << 'x' << d.infos().hauteur << '\n'
              << "taille-stockee=" << d.infos().largeurStockee << 'x' << d.infos().hauteurStockee << '\n'
              << "pixel=" << d.infos().aspectNum << ':' << d.infos().aspectDen << '\n'
              << "codec=" << (estAvi(c.arguments[0]) ? IdentifieCodec(c.arguments[0]).libelle : d.infos().codec) << '\n';
    return kSucces;
}

int image(const Contexte& c)
{
    ExigeArguments(c, 3, 3);
    // Read before the video is opened: a malformed number is a usage error, whereas a well-formed
    // one past the end is refused by OuvreVideo with the file status.
    const int n = LitNumeroImage(c.arguments[1]);
    plateforme::DecodeurFfms d;
    if (!OuvreVideo(d, c.arguments[0], n)) {
        return kErreurFichier;
    }
    auto img = d.image(n);
    // A number within range doesn't ensure a picture: the decoder can still fail on that frame.
    if (!img) {
        std::cerr << "movanu-cli : image " << n << " illisible\n";
        return kErreurFichier;
    }
    std::string raison;
    if (!EcritBmp24(c.arguments[2], *img, &raison)) {
        std::cerr << "movanu-cli : impossible d'écrire " << c.arguments[2] << " : " << raison << ".\n";
        return kErreurFichier;
    }
    return kSucces;
}

} // namespace

int LitNumeroImage(const std::string& t)
{
    int n = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be a number: "12a" stops at the "a", so r.ptr falls short of the end.
    // "+5" is refused because from_chars takes no plus sign, a value too large for int sets r.ec,
    // and "-1" is read but fails n < 0.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || n < 0) {
        throw ErreurUsage{"numéro d'image incorrect : " + t};
    }
    return n;
}

// On false the reason is already on stderr, so callers only return their status. Frames count from
// 0: with 10 images, 9 is the last accepted and 10 is refused. A negative number isn't tested
// here; LitNumeroImage has ruled it out for the image command.
bool OuvreVideo(plateforme::DecodeurFfms& d, const std::string& chemin, int image)
{
    if (!ouvre(d, chemin)) {
        return false;
    }
    if (image >= d.infos().images) {
        std::cerr << "movanu-cli : la vidéo n'a que " << d.infos().images << " images\n";
        return false;
    }
    return true;
}

std::vector<Commande> CommandesVideo()
{
    // Each entry gives the word typed, the usage text and the function to run. The usage text is
    // printed both in the general list and by "COMMANDE --help".
    return {
        {"video-info", "video-info FICHIER           cadence, nombre d'images, durée, taille affichée et stockée, forme du pixel, codec", videoInfo},
        {"image", "image FICHIER N SORTIE.bmp    image N (à partir de 0) en BMP 24 bits", image},
    };
}

} // namespace movanu::cli
