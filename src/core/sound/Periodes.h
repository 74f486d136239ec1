// Measuring a period on the sound plot: the selection cursors snapped to rising zero crossings of
// the first channel, the whole periods between them and the frequency they give.
#pragma once

#include <cstdint>
#include <string>

namespace movanu {

class TTamponSon;

struct Periodes {
    bool trouve = false; // false: fewer than two crossings in the sound
    std::int32_t debut = 0; // frames at (just after) the crossings
    std::int32_t fin = 0;
    int nombre = 0; // whole periods between the two
    double frequence = 0; // Hz, from the crossings interpolated between samples
};

// Rising crossings are counted with a hysteresis of a twentieth of the sound's peak, so that noise
// around zero does not add periods. Each cursor goes to the crossing nearest to it; when both
// meet the same one, the end moves to the next crossing.
Periodes CalePassagesParZero(
    const TTamponSon& son, std::int32_t NbEchantillons, std::uint32_t Fech, std::int32_t debut, std::int32_t fin);

// "12 périodes entre les curseurs : 440.00 Hz", or why there is none.
std::string TextePeriodes(const Periodes& p);

} // namespace movanu
