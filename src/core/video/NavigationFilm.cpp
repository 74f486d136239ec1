/*
 * Steps a film by frame number or by time, a choice made once by Initialise and then followed by
 * the stepping, ending and display methods. Initialise must therefore run before them, and again
 * when the step changes.
 */
#include "video/NavigationFilm.h"

#include <cmath>

namespace movanu {

void NavigationFilm::Initialise(const ComposantFilm& film, bool uneTrameSurDeux)
{
    const unsigned n = film.NombreImages();
    ModeImage = n > 0;
    Pas = uneTrameSurDeux ? 2 : 1;
    // 250 frames over 10 s with a step of 2 give 0.08 s per step.
    DureeImage = ModeImage ? film.Longueur() / n * Pas : 0.04 * Pas;
}

bool NavigationFilm::ImageSuivante(ComposantFilm& film) const
{
    return ModeImage ? film.AllerImage(static_cast<long>(film.NumeroImage) + Pas) : film.AllerTemps(film.Position + DureeImage);
}

bool NavigationFilm::ImagePrecedente(ComposantFilm& film) const
{
    return ModeImage ? film.AllerImage(static_cast<long>(film.NumeroImage) - Pas) : film.AllerTemps(film.Position - DureeImage);
}

bool NavigationFilm::Termine(const ComposantFilm& film) const
{
    if (ModeImage) {
        // Frames count from 0: with 250 frames and a step of 2, frame 248 ends the measurement
        // since 250 exceeds 249.
        return static_cast<long>(film.NumeroImage) + Pas > static_cast<long>(film.NombreImages()) - 1;
    }
    // The small margin keeps rounding in the summed times from ending one step early.
    return film.Position + DureeImage > film.Longueur() + 1e-9;
}

std::string NavigationFilm::TexteTemps(double position)
{
    return std::to_string(std::llround(position * 1000)) + " ms";
}

std::string NavigationFilm::TexteNumero(const ComposantFilm& film) const
{
    return ModeImage ? "n°=" + std::to_string(film.NumeroImage) : std::string();
}

} // namespace movanu
