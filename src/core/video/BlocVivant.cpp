/*
 * Cuts a fixed-size square out of a frame as it looks magnified, then compares two such squares
 * channel by channel. Both functions return a block of kCoteBloc pixels a side whatever they are
 * given, so the result has one size even for an empty frame.
 */
#include "video/BlocVivant.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace movanu {

ImageRvb BlocVivant(const ImageRvb& image, int vx, int vy, int zoom)
{
    ImageRvb bloc(kCoteBloc, kCoteBloc);
    if (image.largeur <= 0 || image.hauteur <= 0 || zoom <= 0) {
        return bloc;
    }
    for (int j = 0; j < kCoteBloc; ++j) {
        for (int i = 0; i < kCoteBloc; ++i) {
            // The centre of the block, i = 20, falls on vx. With vx = 100 and zoom 2, i = 0 reads
            // frame column 40 and i = 40 reads column 60; columns beyond the frame repeat its
            // edge.
            const int fx = std::clamp((vx + i - kCoteBloc / 2) / zoom, 0, image.largeur - 1);
            const int fy = std::clamp((vy + j - kCoteBloc / 2) / zoom, 0, image.hauteur - 1);
            std::memcpy(bloc.pixel(i, j), image.pixel(fx, fy), 3);
        }
    }
    return bloc;
}

ImageRvb DifferenceBlocs(const ImageRvb& vivant, const ImageRvb& reference, bool fondNoir)
{
    ImageRvb d(kCoteBloc, kCoteBloc);
    const bool pleins = vivant.largeur == kCoteBloc && vivant.hauteur == kCoteBloc && reference.largeur == kCoteBloc
        && reference.hauteur == kCoteBloc;
    for (int j = 0; j < kCoteBloc; ++j) {
        for (int i = 0; i < kCoteBloc; ++i) {
            // Pixel (0, 0) lands on (40, 40): the half turn.
            std::uint8_t* sortie = d.pixel(kCoteBloc - 1 - i, kCoteBloc - 1 - j);
            for (int c = 0; c < 3; ++c) {
                const int ecart = pleins ? std::abs(vivant.pixel(i, j)[c] - reference.pixel(i, j)[c]) : 0;
                sortie[c] = static_cast<std::uint8_t>(fondNoir ? ecart : 255 - ecart);
            }
        }
    }
    return d;
}

} // namespace movanu
