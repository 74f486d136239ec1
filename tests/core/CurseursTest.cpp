/*
 * Checks the table of cursor drawings in three ways: its order and names, the hot spot and pixels
 * of each drawing, and the copies SansInversion makes for screens that cannot invert. The tests
 * reach drawings either by position through DessinsCurseurs or by number through
 * DessinCurseurNumero, and the two differ because the table is not sorted by number. No test here
 * changes the table or CibleCourante, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/Curseurs.h"

using namespace movanu;

TEST(Curseurs, OnzeDessinsDansLOrdreDeChargement)
{
    const auto& d = DessinsCurseurs();
    const int ordre[] = {6, 9, 7, 8, 1, 2, 3, 4, 5, 10, 11};
    const char* noms[] = {"CIBLENOIRE", "CIBLEMOVE", "CIBLEBLANCHE", "CIBLENORMALE", "CIBLE1", "CIBLE2", "CIBLE3", "CIBLE4",
        "CIBLE5", "ORIGINE", "ORIGINETEMPS"};
    // The bound is the table's own size, so ordre and noms need an entry for each drawing added. A
    // table that is too short passes this loop and is caught by the count of 11 in the next test.
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].numero, ordre[i]);
        EXPECT_EQ(d[i].nom, noms[i]);
    }
}

TEST(Curseurs, PointsChaudsEtDessinsDistincts)
{
    struct {
        int numero, x, y;
    } chauds[] = {{1, 15, 16}, {5, 15, 16}, {6, 15, 15}, {7, 15, 15}, {8, 15, 15}, {9, 15, 15}, {10, 14, 14}, {11, 0, 0}};
    for (const auto& c : chauds) {
        const DessinCurseur* d = DessinCurseurNumero(c.numero);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pointChaudX, c.x) << c.numero;
        EXPECT_EQ(d->pointChaudY, c.y) << c.numero;
    }
    // Keyed on the whole pixel array, so two identical drawings would merge and leave fewer than
    // 11.
    std::set<std::array<PixelCurseur, kTailleCurseur * kTailleCurseur>> differents;
    for (const auto& d : DessinsCurseurs()) {
        differents.insert(d.pixels);
    }
    EXPECT_EQ(differents.size(), 11u);
    EXPECT_EQ(DessinCurseurNumero(12), nullptr);
}

TEST(Curseurs, CouleursSelonLaCible)
{
    auto compte = [](int numero, PixelCurseur p) {
        int n = 0;
        for (auto q : DessinCurseurNumero(numero)->pixels) {
            n += q == p;
        }
        return n;
    };
    EXPECT_GT(compte(crCibleNoire, PixelCurseur::Noir), compte(crCibleNoire, PixelCurseur::Inverse));
    EXPECT_GT(compte(crCibleBlanche, PixelCurseur::Blanc), 0);
    // Counts cannot be negative, so a nil sum proves that both black and white are absent.
    EXPECT_EQ(compte(crCibleNormale, PixelCurseur::Noir) + compte(crCibleNormale, PixelCurseur::Blanc), 0);
    EXPECT_EQ(compte(crOrigine, PixelCurseur::Noir), 0);
    // Digit cursors: alternating target plus a black digit.
    EXPECT_GT(compte(crCible3, PixelCurseur::Noir), 20);
    EXPECT_EQ(CibleCourante, crCibleNoire);
}

// X11 shows an inverted pixel as clear: every cursor must keep a visible shape without them.
TEST(Curseurs, VisiblesSansInversion)
{
    for (const auto& original : DessinsCurseurs()) {
        const DessinCurseur d = SansInversion(original);
        int noirs = 0;
        int blancs = 0;
        for (int y = 0; y < kTailleCurseur; ++y) {
            for (int x = 0; x < kTailleCurseur; ++x) {
                const PixelCurseur p = d.at(x, y);
                ASSERT_NE(p, PixelCurseur::Inverse) << original.nom;
                noirs += p == PixelCurseur::Noir;
                blancs += p == PixelCurseur::Blanc;
                // Pixels that were transparent may change: the white edging is drawn there.
                if (original.at(x, y) == PixelCurseur::Inverse) {
                    EXPECT_EQ(p, PixelCurseur::Noir) << original.nom << " " << x << "," << y;
                } else if (original.at(x, y) != PixelCurseur::Transparent) {
                    EXPECT_EQ(p, original.at(x, y)) << original.nom; // drawn pixels are kept
                }
            }
        }
        EXPECT_GT(noirs, 20) << original.nom; // reads on a white picture
        EXPECT_GT(blancs, 20) << original.nom; // and on a black one
        EXPECT_EQ(d.pointChaudX, original.pointChaudX);
    }
    // The origin cursor: its axes become black, edged in white.
    const DessinCurseur o = SansInversion(*DessinCurseurNumero(crOrigine));
    // Row 14 is the hot spot's row, so (20, 14) lies on the horizontal axis; rows 13 and 15 are
    // its two edges.
    EXPECT_EQ(o.at(20, 14), PixelCurseur::Noir);
    EXPECT_EQ(o.at(20, 13), PixelCurseur::Blanc);
    EXPECT_EQ(o.at(20, 15), PixelCurseur::Blanc);
}
