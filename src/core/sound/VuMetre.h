// The input level meter of the recording dialog: the level of each 4096-byte buffer and a peak
// hold over the last ones (about 1.5 to 1.9 s of sound in every mode).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace movanu {

class VuMetre {
public:
    static constexpr std::size_t kTailleTampon = 4096;

    // A new mode: history length (16 for 8 bits, 32 for 16 bits) div (44100 div Fech), history cleared.
    void choisitMode(int Fech, bool son8Bits);

    // Level of one buffer, 0 to 128: for 8 bits the largest (byte - 128) from 0, so only positive
    // swings count; for 16 bits the largest absolute sample div 256.
    static int Niveau(const std::uint8_t* donnees, std::size_t taille, bool son8Bits);

    // Takes a buffer: stores its level as the newest of the history and returns the peak hold (the
    // largest of the level and the older entries).
    int ajoute(const std::uint8_t* donnees, std::size_t taille);

    int NbHisto() const { return NbHisto_; }
    int niveau() const { return Historique_[static_cast<std::size_t>(NbHisto_)]; }
    bool son8Bits() const { return Son8Bits_; }

private:
    std::array<int, 33> Historique_{};
    int NbHisto_ = 4;
    bool Son8Bits_ = true;
};

} // namespace movanu
