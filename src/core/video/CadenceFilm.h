// The frame rate of a film read from its frames' own times: a constant rate, or none.
#pragma once

#include <string>

#include "video/SourceImages.h"

namespace movanu {

struct CadenceFilm {
    double imagesParSeconde = 0; // the mean rate
    bool variable = false; // some frame lasts more than 1 % away from the mean
    // The rate the "images/s" box can show (1 to 100, a whole number): 0 when it cannot.
    int entiere = 0;
};

CadenceFilm LitCadenceFilm(const SourceImages& source);

// What the box cannot say, in a few words: "film : 240 images/s", "film : cadence variable"; empty
// when the box shows the film's rate.
std::string TexteCadenceHorsBoite(const CadenceFilm& c);

} // namespace movanu
