/*
 * Decodes the first picture of a GIF, from a file or from memory, into an RGB image, and can write
 * it out again as a 24-bit BMP. Both readers open the data through giflib and hand the handle to
 * decode, along with a pixel limit and the size of the data. decode walks the records in order,
 * remembers the transparent index met on the way, and paints the first image onto a background the
 * size of the GIF's screen. Failures leave as ErreurImage, and the handle closes itself as the
 * exception passes.
 */
#include "shell/ConvertitGif.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gif_lib.h>
#include <memory>

namespace movanu {

namespace {

// A read cursor over bytes owned by the caller, which must outlive the decoding. position stays
// between 0 and taille.
struct Memoire {
    const unsigned char* donnees;
    std::size_t taille;
    std::size_t position;
};

int litMemoire(GifFileType* gif, GifByteType* dest, int n)
{
    auto* m = static_cast<Memoire*>(gif->UserData);
    std::size_t reste = m->taille - m->position;
    // Near the end fewer bytes are delivered than asked for: with 2 left and 4 wanted, 2 are
    // copied and returned, which giflib reports as a read error. A negative request counts as 0.
    std::size_t k = std::min(reste, static_cast<std::size_t>(std::max(n, 0)));
    std::memcpy(dest, m->donnees + m->position, k);
    m->position += k;
    return static_cast<int>(k);
}

// Lets unique_ptr close the handle on each way out, including the exceptions thrown by echec. The
// result of closing is ignored, since a destructor has nobody to report it to.
struct Fermeture {
    void operator()(GifFileType* g) const
    {
        int erreur = 0;
        DGifCloseFile(g, &erreur);
    }
};

using GifPtr = std::unique_ptr<GifFileType, Fermeture>;

const char* raison(int code)
{
    switch (code) {
    case D_GIF_ERR_OPEN_FAILED: return "ouverture impossible";
    case D_GIF_ERR_READ_FAILED: return "lecture impossible";
    case D_GIF_ERR_NOT_GIF_FILE: return "ce n'est pas un fichier GIF";
    case D_GIF_ERR_NO_SCRN_DSCR: return "en-tête d'écran absent";
    case D_GIF_ERR_NO_IMAG_DSCR: return "en-tête d'image absent";
    case D_GIF_ERR_NO_COLOR_MAP: return "aucune palette de couleurs";
    case D_GIF_ERR_WRONG_RECORD: return "bloc de type inconnu";
    case D_GIF_ERR_DATA_TOO_BIG: return "plus de pixels que l'image n'en déclare";
    case D_GIF_ERR_NOT_ENOUGH_MEM: return "mémoire insuffisante";
    case D_GIF_ERR_IMAGE_DEFECT: return "image défectueuse";
    case D_GIF_ERR_EOF_TOO_SOON: return "fichier tronqué";
    default: return "erreur inconnue";
    }
}

[[noreturn]] void echec(int code)
{
    throw ErreurImage(std::string("Fichier GIF illisible : ") + raison(code));
}

// The most pixels `octets` bytes of GIF data can describe: each LZW code takes at least 3 bits and
// stands for at most 4096 pixels. A screen claimed far beyond that is refused before anything is
// allocated for it.
long pixelsPossibles(std::size_t octets)
{
    // 30 bytes allow 80 codes, so 327680 pixels. The calculation is done in double and capped at
    // 1e15 before it becomes a long, so a huge size cannot overflow.
    return static_cast<long>(std::min<double>(static_cast<double>(octets) * 8 / 3 * 4096, 1e15));
}

ImageRvb decode(GifFileType* gif, const ProgresImage& progres, long pixelsMax, std::size_t octets)
{
    const long largeur = gif->SWidth;
    const long hauteur = gif->SHeight;
    if (largeur <= 0 || hauteur <= 0 || largeur * hauteur > pixelsMax) {
        throw ErreurImage("Fichier GIF illisible : dimensions incorrectes");
    }
    if (largeur * hauteur > pixelsPossibles(octets)) {
        throw ErreurImage("Fichier GIF illisible : l'écran déclaré (" + std::to_string(largeur) + " × " + std::to_string(hauteur)
            + " pixels) dépasse de loin ce que contient le fichier");
    }
    // The picture is made when its first image arrives: a file without one costs nothing.
    ImageRvb image;
    GifColorType fond{255, 255, 255};
    // White stays the background when there is no global palette or the background index falls
    // outside it.
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        fond = gif->SColorMap->Colors[gif->SBackGroundColor];
    }
    if (progres) {
        progres(EtapeProgres::Debut, 0);
    }
    // Palette indices start at 0, so -1 matches no pixel until an extension names a transparent
    // one.
    int transparent = -1;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            echec(gif->Error);
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
                echec(gif->Error);
            }
            // ext[0] is the length of the block and the data starts at ext[1]. Its lowest bit says
            // whether ext[4] holds a transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) {
                transparent = ext[4];
            }
            // The remaining sub-blocks have to be read through to the end, or the next record type
            // would be read from the middle of this extension.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
                    echec(gif->Error);
                }
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                echec(gif->Error);
            }
            const GifImageDesc& d = gif->Image;
            // An image's own palette takes precedence over the global one.
            const ColorMapObject* palette = d.ColorMap ? d.ColorMap : gif->SColorMap;
            // The image has its own size, separate from the screen's, and the row buffer and row
            // order below are allocated from it.
            if (d.Width <= 0 || d.Height <= 0 || static_cast<long>(d.Width) * d.Height > pixelsMax) {
                throw ErreurImage("Fichier GIF illisible : dimensions incorrectes");
            }
            if (!palette || palette->ColorCount <= 0) {
                // Nothing tells the colours: no picture rather than a white one.
                echec(D_GIF_ERR_NO_COLOR_MAP);
            }
            // The result has the size of the screen, not of the image, which may cover only part
            // of it; what it leaves uncovered keeps the background colour.
            image = ImageRvb(static_cast<int>(largeur), static_cast<int>(hauteur));
            for (int y = 0; y < image.hauteur; ++y) {
                for (int x = 0; x < image.largeur; ++x) {
                    auto* p = image.pixel(x, y);
                    p[0] = fond.Red;
                    p[1] = fond.Green;
                    p[2] = fond.Blue;
                }
            }
            std::vector<GifPixelType> ligne(static_cast<std::size_t>(d.Width));
            // Interlaced pictures arrive in four passes.
            std::vector<int> ordre;
            ordre.reserve(static_cast<std::size_t>(d.Height));
            if (d.Interlace) {
                // A height of 10 gives the rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
                // ordre[i] is the row that the i-th decoded line belongs to.
                const int debut[4] = {0, 4, 2, 1};
                const int pas[4] = {8, 8, 4, 2};
                for (int passe = 0; passe < 4; ++passe) {
                    for (int y = debut[passe]; y < d.Height; y += pas[passe]) {
                        ordre.push_back(y);
                    }
                }
            } else {
                for (int y = 0; y < d.Height; ++y) {
                    ordre.push_back(y);
                }
            }
            int dernier = -1;
            for (std::size_t i = 0; i < ordre.size(); ++i) {
                // Lines that fall outside the screen are decoded too, because the compressed data
                // can only be read in sequence.
                if (DGifGetLine(gif, ligne.data(), d.Width) == GIF_ERROR) {
                    echec(gif->Error);
                }
                const int y = d.Top + ordre[i];
                if (y >= 0 && y < image.hauteur) {
                    for (int x = 0; x < d.Width; ++x) {
                        const int px = d.Left + x;
                        const int indice = ligne[static_cast<std::size_t>(x)];
                        // Skipped pixels show the background: those off the screen, the
                        // transparent ones, and those whose index the palette does not hold.
                        if (px < 0 || px >= image.largeur || indice == transparent || indice >= palette->ColorCount) {
                            continue;
                        }
                        const GifColorType& c = palette->Colors[indice];
                        auto* p = image.pixel(px, y);
                        p[0] = c.Red;
                        p[1] = c.Green;
                        p[2] = c.Blue;
                    }
                }
                // The height was checked above, so ordre is not empty. Progress is reported when
                // the whole percentage changes: 400 rows make 101 calls, not 400.
                int pourcent = static_cast<int>((i + 1) * 100 / ordre.size());
                if (progres && pourcent != dernier) {
                    progres(EtapeProgres::EnCours, pourcent);
                    dernier = pourcent;
                }
            }
            if (progres) {
                progres(EtapeProgres::Fin, 100);
            }
            return image; // only the first picture of an animation
        }
    } while (type != TERMINATE_RECORD_TYPE);
    // The end of the file was reached with no image on the way.
    throw ErreurImage("Fichier GIF illisible : aucune image");
}

} // namespace

ImageRvb LitGifMemoire(const unsigned char* donnees, std::size_t taille, const ProgresImage& progres, long pixelsMax)
{
    // Declared before the handle, so it is destroyed after it: giflib keeps its address as
    // UserData for litMemoire.
    Memoire m{donnees, taille, 0};
    int erreur = 0;
    GifPtr gif(DGifOpen(&m, litMemoire, &erreur));
    if (!gif) {
        echec(erreur);
    }
    return decode(gif.get(), progres, pixelsMax, taille);
}

ImageRvb LitGif(const std::string& chemin, const ProgresImage& progres)
{
    int erreur = 0;
    GifPtr gif(DGifOpenFileName(chemin.c_str(), &erreur));
    if (!gif) {
        // A file that cannot be opened is reported by its path; the other errors concern its
        // contents.
        if (erreur == D_GIF_ERR_OPEN_FAILED) {
            throw ErreurImage("Impossible d'ouvrir " + chemin);
        }
        echec(erreur);
    }
    std::error_code e;
    const auto octets = std::filesystem::file_size(chemin, e);
    // If the size cannot be read, 2^40 bytes are assumed. pixelsPossibles then reaches its cap of
    // 1e15, so an unknown size does not cause a refusal by itself.
    return decode(gif.get(), progres, kPixelsGifMax, e ? std::size_t{1} << 40 : static_cast<std::size_t>(octets));
}

std::string ChangeExtension(const std::string& nom, const std::string& extension)
{
    const auto barre = nom.find_last_of('/');
    const auto point = nom.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/photo" with ".bmp" becomes
    // "a.b/photo.bmp", while "photo.gif" becomes "photo.bmp". The extension is passed with its
    // dot.
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) {
        return nom + extension;
    }
    return nom.substr(0, point) + extension;
}

// nomFichier is both input and output: on return it names the BMP. If reading throws, it already
// carries the .gif extension.
void ConvertitGif(std::string& nomFichier, const ProgresImage& progres)
{
    const std::string original = nomFichier;
    nomFichier = ChangeExtension(nomFichier, ".gif");
    // File names are case-sensitive here: "photo.GIF" is read under its own name when no
    // "photo.gif" stands beside it.
    std::error_code ec;
    // With an error code passed, a failed test gives false instead of throwing, and the original
    // name is tried.
    const bool minuscule = std::filesystem::exists(nomFichier, ec);
    ImageRvb image = LitGif(minuscule ? nomFichier : original, progres);
    nomFichier = ChangeExtension(nomFichier, ".bmp");
    if (!EcritBmp24(nomFichier, image)) {
        throw ErreurImage("Impossible d'écrire " + nomFichier);
    }
}

} // namespace movanu
