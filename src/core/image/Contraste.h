// The contrast curve of the digitizer: each colour channel value v becomes
// round(g·(v − reference)) + 128, clamped to 0..255, with g = e^(3·position/25). Pure black stays
// black (it marks what the user drew, and the frame's lines on scans).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace movanu {

using CourbeContraste = std::array<std::uint8_t, 256>;

inline constexpr int kPositionGammaMax = 25;

CourbeContraste CalculeCourbeContraste(int niveauReference, int positionGamma);

// Passes rows of RGB pixels (three bytes each) through the curve. Source and destination may have
// different row lengths in bytes (a QImage pads its rows to four bytes).
void AppliqueContraste(const CourbeContraste& courbe, const std::uint8_t* source, std::size_t pasSource,
    std::uint8_t* destination, std::size_t pasDestination, int largeur, int hauteur);

// The reference level under a position of the reference box, and back (integer divisions).
int NiveauSousPosition(int x, int largeurBoite);
int PositionDuNiveau(int niveau, int largeurBoite);

} // namespace movanu
