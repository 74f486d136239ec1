/*
 * Draws eleven 32 x 32 cursor pictures pixel by pixel and hands them out as a list or by number.
 * Each picture starts transparent in nouveau, then a Toile bound to its pixel array adds circles,
 * segments and letters; later strokes overwrite earlier ones, so drawing order matters.
 * DessinsCurseurs builds the set once, DessinCurseurNumero searches it, and SansInversion derives
 * a copy without inverted pixels.
 */
#include "common/Curseurs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace movanu {

int CibleCourante = crCibleNoire;

namespace {

using Pixels = std::array<PixelCurseur, kTailleCurseur * kTailleCurseur>;

class Toile {
public:
    explicit Toile(DessinCurseur& d)
        : p_(d.pixels)
    { }

    void point(int x, int y, PixelCurseur c)
    {
        // Clipping here lets shapes run over the edge: the widened cross in cibleRonde reaches
        // column -1, where y * 32 + x would land in the row above.
        if (x >= 0 && y >= 0 && x < kTailleCurseur && y < kTailleCurseur) {
            p_[static_cast<std::size_t>(y * kTailleCurseur + x)] = c;
        }
    }

    // Alternating black and white pixels stay visible on any background.
    void pointAlterne(int x, int y) { point(x, y, ((x + y) & 1) ? PixelCurseur::Blanc : PixelCurseur::Noir); }

    // Walks one octant from (r, 0) to the diagonal and mirrors each point eight ways. Mirrored
    // points coincide on the axes and the diagonal, so tracer must set a pixel, not toggle it.
    template <typename F> void cercle(int cx, int cy, int r, F&& tracer)
    {
        // Midpoint circle: every octant point once.
        int x = r;
        int y = 0;
        int err = 1 - r;
        while (x >= y) {
            const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
            for (const auto& q : pts) {
                tracer(cx + q[0], cy + q[1]);
            }
            ++y;
            // A negative err keeps x, otherwise x steps inward. For r = 7, err runs -6, -3, 2, -3,
            // 6 and the octant is (7,0), (7,1), (7,2), (6,3), (6,4), (5,5).
            if (err < 0) {
                err += 2 * y + 1;
            } else {
                --x;
                err += 2 * (y - x) + 1;
            }
        }
    }

    template <typename F> void segment(int x0, int y0, int x1, int y1, F&& tracer)
    {
        int dx = std::abs(x1 - x0);
        int dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1;
        int sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            tracer(x0, y0);
            if (x0 == x1 && y0 == y1) {
                break;
            }
            // Both tests use the error from before this step, so x and y may advance together.
            // From (0,0) to (2,1), err starts at 1 and the pixels are (0,0), (1,1), (2,1).
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // 3 x 5 glyphs, enlarged twice so that they read at cursor size.
    void glyphe(char g, int x, int y, PixelCurseur c)
    {
        const char* lignes = motif(g);
        for (int j = 0; j < 5; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (lignes[j * 3 + i] == '#') {
                    for (int a = 0; a < 2; ++a) {
                        for (int b = 0; b < 2; ++b) {
                            point(x + 2 * i + a, y + 2 * j + b, c);
                        }
                    }
                }
            }
        }
    }

    // A glyph edged in white so that black lettering reads on a dark picture.
    void glypheBorde(char g, int x, int y)
    {
        // The 8 x 12 white box leaves one pixel around the 6 x 10 glyph; drawn second, it would
        // cover the letter.
        for (int j = -1; j <= 10; ++j) {
            for (int i = -1; i <= 6; ++i) {
                point(x + i, y + j, PixelCurseur::Blanc);
            }
        }
        glyphe(g, x, y, PixelCurseur::Noir);
    }

private:
    // Fifteen characters, row by row, '#' for a set cell. glyphe reads all fifteen unchecked, so a
    // new string must have that length; an unknown character gives a blank glyph.
    static const char* motif(char g)
    {
        switch (g) {
        case '0': return "####.##.##.####";
        case '1': return ".#.##..#..#.###";
        case '2': return "###..#####..###";
        case '3': return "###..####..####";
        case '4': return "#.##.####..#..#";
        case '5': return "####..###..####";
        case 't': return ".#.###.#..#..##";
        case '=': return "...###...###...";
        case 'O': return "####.##.##.####";
        default: return "...............";
        }
    }

    Pixels& p_;
};

DessinCurseur nouveau(int numero, std::string_view nom, int hx, int hy)
{
    DessinCurseur d;
    d.numero = numero;
    d.nom = nom;
    d.pointChaudX = hx;
    d.pointChaudY = hy;
    d.pixels.fill(PixelCurseur::Transparent);
    return d;
}

// Circle and cross in alternating pixels, centred on the hot spot of cursors 1 to 5.
void cibleAlternee(Toile& t, int cx, int cy)
{
    auto alt = [&](int x, int y) { t.pointAlterne(x, y); };
    t.cercle(cx, cy, 7, alt);
    t.segment(cx - 11, cy, cx - 3, cy, alt);
    t.segment(cx + 3, cy, cx + 11, cy, alt);
    t.segment(cx, cy - 11, cx, cy - 3, alt);
    t.segment(cx, cy + 3, cx, cy + 11, alt);
    t.point(cx, cy, PixelCurseur::Inverse);
}

// numero must be 1 to 5: it indexes noms and becomes the single digit drawn at the lower right.
DessinCurseur cibleNumerotee(int numero)
{
    static constexpr std::string_view noms[] = {"CIBLE1", "CIBLE2", "CIBLE3", "CIBLE4", "CIBLE5"};
    DessinCurseur d = nouveau(numero, noms[numero - 1], 15, 16);
    Toile t(d);
    cibleAlternee(t, 15, 16);
    t.glypheBorde(static_cast<char>('0' + numero), 23, 20);
    return d;
}

enum class Style { Noire, Blanche, Inversee };

// Large circle, small circle and cross around (15, 15).
DessinCurseur cibleRonde(int numero, std::string_view nom, Style style)
{
    DessinCurseur d = nouveau(numero, nom, 15, 15);
    Toile t(d);
    const int c = 15;
    auto dessine = [&](PixelCurseur couleur, int epaisseur) {
        auto trace = [&](int x, int y) {
            for (int a = -epaisseur; a <= epaisseur; ++a) {
                for (int b = -epaisseur; b <= epaisseur; ++b) {
                    // An epaisseur of 0 stamps one pixel, 1 a plus shape of five, which widens the
                    // stroke by a pixel on each side.
                    if (std::abs(a) + std::abs(b) <= epaisseur) {
                        t.point(x + a, y + b, couleur);
                    }
                }
            }
        };
        t.cercle(c, c, 12, trace);
        t.cercle(c, c, 4, trace);
        t.segment(c - 15, c, c - 6, c, trace);
        t.segment(c + 6, c, c + 15, c, trace);
        t.segment(c, c - 15, c, c - 6, trace);
        t.segment(c, c + 6, c, c + 15, trace);
    };
    switch (style) {
    case Style::Noire:
        // The wide stroke in the opposite colour goes first and the thin one on top, leaving a
        // one-pixel edge; swapped, the edge would hide the line.
        dessine(PixelCurseur::Blanc, 1);
        dessine(PixelCurseur::Noir, 0);
        break;
    case Style::Blanche:
        dessine(PixelCurseur::Noir, 1);
        dessine(PixelCurseur::Blanc, 0);
        // Small black-edged ring marks the centre on light pictures.
        t.cercle(c, c, 2, [&](int x, int y) { t.point(x, y, PixelCurseur::Noir); });
        t.cercle(c, c, 1, [&](int x, int y) { t.point(x, y, PixelCurseur::Blanc); });
        break;
    case Style::Inversee: dessine(PixelCurseur::Inverse, 0); break;
    }
    t.point(c, c, PixelCurseur::Inverse);
    return d;
}

DessinCurseur cibleMove()
{
    DessinCurseur d = nouveau(crCibleMove, "CIBLEMOVE", 15, 15);
    Toile t(d);
    auto inv = [&](int x, int y) { t.point(x, y, PixelCurseur::Inverse); };
    const int c = 15;
    t.cercle(c, c, 3, inv);
    t.segment(c - 14, c, c - 5, c, inv);
    t.segment(c + 5, c, c + 14, c, inv);
    t.segment(c, c - 14, c, c - 5, inv);
    t.segment(c, c + 5, c, c + 14, inv);
    // Each k adds a bar of 2k + 1 pixels one step back from the tip: on the left arm, k = 1 fills
    // column 2, rows 14 to 16, and k = 4 column 5, rows 11 to 19.
    for (int k = 1; k <= 4; ++k) { // arrowheads
        t.segment(c - 14 + k, c - k, c - 14 + k, c + k, inv);
        t.segment(c + 14 - k, c - k, c + 14 - k, c + k, inv);
        t.segment(c - k, c - 14 + k, c + k, c - 14 + k, inv);
        t.segment(c - k, c + 14 - k, c + k, c + 14 - k, inv);
    }
    return d;
}

DessinCurseur origine()
{
    DessinCurseur d = nouveau(crOrigine, "ORIGINE", 14, 14);
    Toile t(d);
    auto inv = [&](int x, int y) { t.point(x, y, PixelCurseur::Inverse); };
    const int c = 14;
    t.segment(0, c, 30, c, inv);
    t.segment(c, 1, c, 31, inv);
    for (int k = 1; k <= 3; ++k) {
        t.point(30 - k, c - k, PixelCurseur::Inverse); // x arrow
        t.point(30 - k, c + k, PixelCurseur::Inverse);
        t.point(c - k, 1 + k, PixelCurseur::Inverse); // y arrow
        t.point(c + k, 1 + k, PixelCurseur::Inverse);
    }
    t.glyphe('O', 3, 18, PixelCurseur::Inverse);
    return d;
}

DessinCurseur origineTemps()
{
    DessinCurseur d = nouveau(crOrigineTemps, "ORIGINETEMPS", 0, 0);
    Toile t(d);
    cibleAlternee(t, 15, 12);
    // The letter boxes start at columns 4, 12 and 20 and are 8 wide, so they join without overlap.
    // Drawn after the target, they cover the foot of its cross from row 19.
    t.glypheBorde('t', 5, 20);
    t.glypheBorde('=', 13, 20);
    t.glypheBorde('0', 21, 20);
    return d;
}

} // namespace

const std::array<DessinCurseur, 11>& DessinsCurseurs()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid.
    static const std::array<DessinCurseur, 11> dessins{
        cibleRonde(crCibleNoire, "CIBLENOIRE", Style::Noire),
        cibleMove(),
        cibleRonde(crCibleBlanche, "CIBLEBLANCHE", Style::Blanche),
        cibleRonde(crCibleNormale, "CIBLENORMALE", Style::Inversee),
        cibleNumerotee(1),
        cibleNumerotee(2),
        cibleNumerotee(3),
        cibleNumerotee(4),
        cibleNumerotee(5),
        origine(),
        origineTemps(),
    };
    return dessins;
}

const DessinCurseur* DessinCurseurNumero(int numero)
{
    // The array is not in number order (cursor 9 comes second), hence the search. crCross has no
    // picture here and gives nullptr.
    for (const auto& d : DessinsCurseurs()) {
        if (d.numero == numero) {
            return &d;
        }
    }
    return nullptr;
}

DessinCurseur SansInversion(const DessinCurseur& dessin)
{
    DessinCurseur d = dessin;
    for (int y = 0; y < kTailleCurseur; ++y) {
        for (int x = 0; x < kTailleCurseur; ++x) {
            if (dessin.at(x, y) != PixelCurseur::Inverse) {
                continue;
            }
            d.pixels[static_cast<std::size_t>(y * kTailleCurseur + x)] = PixelCurseur::Noir;
            for (int j = std::max(0, y - 1); j <= std::min(kTailleCurseur - 1, y + 1); ++j) {
                for (int i = std::max(0, x - 1); i <= std::min(kTailleCurseur - 1, x + 1); ++i) {
                    auto& voisin = d.pixels[static_cast<std::size_t>(j * kTailleCurseur + i)];
                    // Only pixels clear in the source turn white; black, white and inverted
                    // neighbours are not whitened. A lone inverted pixel at (0, 0) becomes black
                    // with three white neighbours, the loop bounds cutting off row and column -1.
                    if (dessin.at(i, j) == PixelCurseur::Transparent && voisin == PixelCurseur::Transparent) {
                        voisin = PixelCurseur::Blanc;
                    }
                }
            }
        }
    }
    return d;
}

} // namespace movanu
