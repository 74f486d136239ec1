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
    EXPECT_EQ(compte(crCibleNormale, PixelCurseur::Noir) + compte(crCibleNormale, PixelCurseur::Blanc), 0);
    EXPECT_EQ(compte(crOrigine, PixelCurseur::Noir), 0);
    // Digit cursors: alternating target plus a black digit.
    EXPECT_GT(compte(crCible3, PixelCurseur::Noir), 20);
    EXPECT_EQ(CibleCourante, crCibleNoire);
}
