// How the second video window steps through a film: by frame number when the film counts its
// frames, otherwise by a fixed duration; when measuring must end; what its status bar shows.
#pragma once

#include <string>

#include "video/ComposantFilm.h"

namespace movanu {

class NavigationFilm {
public:
    bool ModeImage = false;
    double DureeImage = 0.04; // s
    int Pas = 1; // frames per step: 2 with "1 trame sur 2"

    // After opening, and when "1 trame sur 2" changes.
    void Initialise(const ComposantFilm& film, bool uneTrameSurDeux);

    // False when the film ignored the step (nothing before the first frame or after the last).
    bool ImageSuivante(ComposantFilm& film) const;
    bool ImagePrecedente(ComposantFilm& film) const;
    // The row just completed is on the last frame: no step can follow.
    bool Termine(const ComposantFilm& film) const;

    // Status panels 0 and 1: "1240 ms" and "n°=31" (empty when stepping by time).
    static std::string TexteTemps(double position);
    std::string TexteNumero(const ComposantFilm& film) const;
};

} // namespace movanu
