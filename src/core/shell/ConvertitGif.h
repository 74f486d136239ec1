// GIF to BMP conversion used by the image tools.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "common/ImageRvb.h"

namespace movanu {

enum class EtapeProgres { Debut, EnCours, Fin };

using ProgresImage = std::function<void(EtapeProgres etape, int pourcent)>;

class ErreurImage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes the first picture of a GIF file; reports progress by rows. Throws ErreurImage.
ImageRvb LitGif(const std::string& chemin, const ProgresImage& progres);

// Largest picture read, in pixels (a screen claimed by the header counts).
inline constexpr long kPixelsGifMax = 100L * 1000 * 1000;

// Same from bytes in memory (used by the fuzzer, with a smaller limit).
ImageRvb LitGifMemoire(
    const unsigned char* donnees, std::size_t taille, const ProgresImage& progres, long pixelsMax = kPixelsGifMax);

// Loads `nomFichier` with its extension replaced by ".gif" and writes it with ".bmp",
// overwriting; afterwards `nomFichier` names the BMP file. Throws ErreurImage; the name may then
// already end in ".gif".
void ConvertitGif(std::string& nomFichier, const ProgresImage& progres);

// `nom` with its extension (after the last dot of the file name) replaced by `extension`.
std::string ChangeExtension(const std::string& nom, const std::string& extension);

} // namespace movanu
