// The recording modes offered by the recording dialog, and which one it selects.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace movanu {

struct TModeEnreg {
    std::string Libelle;
    bool Stereo = false;
    int Fech = 0;
    int NbBits = 0;
};

// The six candidates, in the order they are tried: 11025, 22050, 44100 Hz, each in 8 then 16 bits,
// mono, labelled "11025 Hz 8 bits".
const std::array<TModeEnreg, 6>& ModesCandidats();

struct ChoixModes {
    std::vector<TModeEnreg> Modes; // the candidates the device supports, in order
    int Selection = -1; // -1: none selected
};

// The supported candidates; the one matching `Fech` and `NbBits` is selected, else item `ModeEnreg`
// (an index past the last item selects the last one, a negative one none).
ChoixModes ChoisitModes(const std::function<bool(const TModeEnreg&)>& supporte, int Fech, int NbBits, int ModeEnreg);

} // namespace movanu
