// The eleven measuring cursors, as pictures that any toolkit can turn into a cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace movanu {

enum NumeroCurseur : int {
    crCross = -3, // the toolkit's own cross ("Curseur croix")
    crCible1 = 1,
    crCible2 = 2,
    crCible3 = 3,
    crCible4 = 4,
    crCible5 = 5,
    crCibleNoire = 6,
    crCibleBlanche = 7,
    crCibleNormale = 8,
    crCibleMove = 9,
    crOrigine = 10,
    crOrigineTemps = 11,
};

// The pointing cursor shared by every pointing window.
extern int CibleCourante;

enum class PixelCurseur : std::uint8_t { Transparent, Noir, Blanc, Inverse };

inline constexpr int kTailleCurseur = 32;

struct DessinCurseur {
    int numero = 0;
    std::string_view nom; // resource name, e.g. "CIBLENOIRE"
    int pointChaudX = 0;
    int pointChaudY = 0;
    std::array<PixelCurseur, kTailleCurseur * kTailleCurseur> pixels{};

    PixelCurseur at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kTailleCurseur + x)]; }
};

// The eleven pictures in loading order: CIBLENOIRE, CIBLEMOVE, CIBLEBLANCHE, CIBLENORMALE,
// CIBLE1 to CIBLE5, ORIGINE, ORIGINETEMPS.
const std::array<DessinCurseur, 11>& DessinsCurseurs();

// The picture of cursor `numero`, or nullptr.
const DessinCurseur* DessinCurseurNumero(int numero);

// The picture as a display without inverting cursors shows it (X11 makes an inverted pixel
// transparent, Wayland has no such pixel): each inverted pixel turns black and the clear pixels
// around it white, so the shape reads on dark and light pictures alike.
DessinCurseur SansInversion(const DessinCurseur& dessin);

} // namespace movanu
