/*
 * Keeps a player's place in a film and moves it by frame number or by time. The source speaks
 * milliseconds and this class seconds, so times are converted at each crossing. A refused move
 * changes nothing; an accepted one updates the index, the number and the position first, then
 * calls Presente with the old values.
 */
#include "video/ComposantFilm.h"

#include <algorithm>

namespace movanu {

void ComposantFilm::Initialise()
{
    indice_ = 0;
    NumeroImage = 0;
    Position = source_.ouverte() ? source_.tempsImage(0) / 1000 : 0;
}

double ComposantFilm::Longueur() const
{
    return source_.ouverte() ? static_cast<double>(source_.infos().dureeMs) / 1000 : 0;
}

unsigned ComposantFilm::NombreImages() const
{
    // A negative count from the source becomes 0, which the other methods read as "not numbered".
    return source_.ouverte() ? static_cast<unsigned>(std::max(source_.infos().images, 0)) : 0;
}

bool ComposantFilm::AllerImage(long n)
{
    const unsigned total = NombreImages();
    if (total == 0 || n < 0 || n >= static_cast<long>(total)) {
        return false;
    }
    // Saved before the fields are overwritten, for the callback.
    const double t0 = Position;
    const unsigned n0 = NumeroImage;
    indice_ = static_cast<int>(n);
    NumeroImage = static_cast<unsigned>(n);
    Position = source_.tempsImage(indice_) / 1000;
    if (Presente) {
        Presente(t0, n0);
    }
    return true;
}

bool ComposantFilm::AllerTemps(double t)
{
    // A hair of tolerance: steps of a frame's duration add up to the length in floating point.
    if (!source_.ouverte() || t < -1e-9 || t > Longueur() + 1e-9) {
        return false;
    }
    const int i = source_.imageAuTemps(std::max(t, 0.0) * 1000);
    if (i < 0) {
        return false;
    }
    const double t0 = Position;
    const unsigned n0 = NumeroImage;
    indice_ = i;
    // Keeps the time asked for, not the frame's own; a value such as -1e-10 let through by the
    // tolerance becomes 0.
    Position = std::max(t, 0.0);
    // Without numbering, NumeroImage stays as it was and only indice_ follows the film.
    if (NombreImages() > 0) {
        NumeroImage = static_cast<unsigned>(i);
    }
    if (Presente) {
        Presente(t0, n0);
    }
    return true;
}

double ComposantFilm::TempsImage() const
{
    // A source that cannot number its frames knows only the time asked for.
    return NombreImages() > 0 ? source_.tempsImage(indice_) / 1000 : Position;
}

std::shared_ptr<const ImageRvb> ComposantFilm::Image() const
{
    return source_.ouverte() ? source_.image(indice_) : nullptr;
}

} // namespace movanu
