// The intensity profile along a line: orientation, parallel lines, trimming, normalisation, scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "optics/ModeleProfil.h"

using namespace movanu;

namespace {

ImageRvb image(int w, int h, const std::function<int(int, int)>& gris)
{
    ImageRvb i(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = i.pixel(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(gris(x, y));
        }
    }
    return i;
}

// A window large enough to show a 200 x 100 picture at zoom 1... 4.
std::unique_ptr<ModeleProfil> profil(ImageRvb i, bool jpeg = false, int largeur = 600, int hauteur = 400)
{
    auto p = std::make_unique<ModeleProfil>();
    p->NouvelleImage(std::move(i), "/images/essai.bmp", jpeg, largeur, hauteur);
    return p;
}

} // namespace

TEST(Profil, BlancUniformeDonneExactementUn)
{
    auto p = profil(image(200, 100, [](int, int) { return 255; }));
    EXPECT_EQ(p->Zoom, 2); // min(2 * 600 / 200 / 3, 400 / 100) = 2
    EXPECT_EQ(p->Tolerance, 4);
    EXPECT_EQ(p->PointOrigine, (PointProfil{100, 50}));
    EXPECT_EQ(p->PointDirection, (PointProfil{160, 50}));
    EXPECT_EQ(p->DebutEchelle, (PointProfil{40, 75}));
    EXPECT_TRUE(p->SelonX);
    EXPECT_TRUE(p->Parallele);
    EXPECT_EQ(p->DebutProfil, -100);
    EXPECT_EQ(p->FinProfil, 99);
    const double e = 0.01 / 120; // the scale segment: 120 pixels for 1 cm
    for (int i = p->DebutProfil; i <= p->FinProfil; ++i) {
        ASSERT_EQ(p->Intensite(i), 1.0) << i;
        ASSERT_DOUBLE_EQ(p->Distance(i), i * e) << i;
    }
    EXPECT_EQ(p->NombreSatures(), 200); // white is saturated: flagged, counted
    const TableOptique t = p->Table();
    EXPECT_EQ(t.x.size(), 200u);
    EXPECT_EQ(t.nomImage, "/images/essai.bmp");
}

TEST(Profil, OrientationsParallelesEtBornes)
{
    auto p = profil(image(200, 100, [](int, int) { return 200; }));
    p->TypeEchelle = 1; // "Pixel"
    p->DimPixel = 1.4e-05;
    // 45 degrees, walked along x: each step is e * sqrt(2).
    p->PointOrigine = {50, 50};
    p->PointDirection = {60, 60};
    p->CalculeProfil();
    EXPECT_TRUE(p->SelonX);
    EXPECT_FALSE(p->Parallele);
    EXPECT_DOUBLE_EQ(p->Distance(1), 1.4e-05 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(p->Distance(-3), -3 * 1.4e-05 * std::sqrt(2.0));
    // Steep: walked along y.
    p->PointDirection = {52, 70};
    p->CalculeProfil();
    EXPECT_FALSE(p->SelonX);
    EXPECT_DOUBLE_EQ(p->Distance(10), 10 * 1.4e-05 * std::sqrt(1 + 1 / (10.0 * 10.0)));
    // "Pixel": a 100-pixel horizontal walk spans 1.4e-03 m.
    p->PointDirection = {90, 50};
    p->CalculeProfil();
    EXPECT_DOUBLE_EQ(p->Distance(100), 1.4e-03);
    EXPECT_NEAR(p->Intensite(0), 600.0 / 765, 1e-12);
    // Averaging: m lines each side, divided by 765 (2m + 1).
    p->Moyenne = 3;
    p->CalculeProfil();
    EXPECT_NEAR(p->Intensite(10), 600.0 / 765, 1e-12);
    EXPECT_EQ(p->DebutProfil, -47);
    EXPECT_EQ(p->FinProfil, 147);
    // m = 2 on the line y = 1: the line at y = -1 lies outside; the four inside are averaged.
    p->Moyenne = 2;
    p->PointOrigine = {50, 1};
    p->PointDirection = {90, 1};
    p->CalculeProfil();
    EXPECT_EQ(p->DebutProfil, -48);
    EXPECT_EQ(p->FinProfil, 148);
    EXPECT_NEAR(p->Intensite(-48), 600.0 / 765, 1e-12);
    EXPECT_NEAR(p->Intensite(148), 600.0 / 765, 1e-12);
    EXPECT_EQ(p->LignesMin(), 4);
}

TEST(Profil, ZerosAuxExtremitesRetires)
{
    // Black left of x = 20 and from x = 180 on.
    auto p = profil(image(200, 100, [](int x, int) { return x < 20 || x >= 180 ? 0 : 255; }));
    EXPECT_EQ(p->DebutProfil, -80);
    EXPECT_EQ(p->FinProfil, 79);
    // An origin in the black part: the zeros from index 0 on stay.
    p->PointOrigine = {10, 50};
    p->PointDirection = {60, 50};
    p->CalculeProfil();
    EXPECT_EQ(p->DebutProfil, 0);
    EXPECT_EQ(p->Intensite(0), 0);
    EXPECT_EQ(p->Intensite(10), 1);
}

TEST(Profil, PoigneesAimantsEtEchelle)
{
    auto p = profil(image(200, 100, [](int, int) { return 100; }));
    // View positions are picture positions times the zoom (2).
    EXPECT_EQ(p->RepereSouris(200, 100), 1);
    EXPECT_EQ(p->RepereSouris(320, 101), 2);
    EXPECT_EQ(p->RepereSouris(80, 150), 3);
    EXPECT_EQ(p->RepereSouris(250, 250), 0);
    // Shift while dragging the direction snaps the line by moving the origin.
    p->Saisie = 2;
    p->DeplaceRepere(300, 140, true); // picture (150, 70): closer to horizontal
    EXPECT_EQ(p->PointDirection, (PointProfil{150, 70}));
    EXPECT_EQ(p->PointOrigine, (PointProfil{100, 70}));
    p->DeplaceRepere(210, 60, true); // (105, 30): vertical
    EXPECT_EQ(p->PointOrigine, (PointProfil{105, 70}));
    // Too close to an edge of the view: ignored.
    p->DeplaceRepere(5, 60, false);
    EXPECT_EQ(p->PointDirection, (PointProfil{105, 30}));
    // The origin drags the whole line along.
    p->Saisie = 1;
    p->DeplaceRepere(100, 100, false);
    EXPECT_EQ(p->PointOrigine, (PointProfil{50, 50}));
    EXPECT_EQ(p->PointDirection, (PointProfil{50, 10}));
    // A scale segment whose ends meet keeps the previous scale.
    const double avant = p->MetresParPixel();
    p->FinEchelle = p->DebutEchelle;
    EXPECT_EQ(p->MetresParPixel(), avant);
    // The scale box: mantissa and unit, read back with either separator.
    EXPECT_EQ(p->AfficheEchelle().libelle, "Longueur de l'échelle");
    EXPECT_EQ(p->AfficheEchelle().texte, "10.000");
    EXPECT_EQ(p->AfficheEchelle().code, 1);
    p->LitEchelle("2,5", 1, ',');
    EXPECT_DOUBLE_EQ(p->LongueurEchelle, 0.0025);
    p->TypeEchelle = 1;
    EXPECT_EQ(p->AfficheEchelle().libelle, "Dimension du pixel");
    EXPECT_EQ(p->AfficheEchelle().texte, "14.000");
    EXPECT_EQ(p->AfficheEchelle().code, 2);
    p->LitEchelle("illisible", 2, '.');
    EXPECT_DOUBLE_EQ(p->DimPixel, 1e-6);
}

// Fringes (1 + cos(2 pi x / P)) / 2: maxima P pixels apart, and their distance in metres.
TEST(Profil, FrangesDePeriodeConnue)
{
    const int P = 25;
    auto p = profil(image(400, 100, [&](int x, int) {
        return static_cast<int>(std::lround(255 * (1 + std::cos(2 * std::numbers::pi * x / P)) / 2));
    }));
    p->TypeEchelle = 1;
    p->DimPixel = 2e-05;
    p->Moyenne = 5;
    p->CalculeProfil();
    std::vector<int> maxima;
    for (int i = p->DebutProfil + 1; i < p->FinProfil; ++i) {
        if (p->Intensite(i) > p->Intensite(i - 1) && p->Intensite(i) >= p->Intensite(i + 1) && p->Intensite(i) > 0.9) {
            maxima.push_back(i);
        }
    }
    ASSERT_GE(maxima.size(), 10u);
    for (std::size_t k = 1; k < maxima.size(); ++k) {
        EXPECT_EQ(maxima[k] - maxima[k - 1], P);
        EXPECT_NEAR(p->Distance(maxima[k]) - p->Distance(maxima[k - 1]), P * 2e-05, 1e-15);
    }
}

// A large JPEG shown reduced is read at full resolution, as the same picture in BMP: handles in
// picture pixels, grabbed within a few screen pixels.
TEST(Profil, JpegReduitLuEnPleineResolution)
{
    const auto gris = [](int x, int y) { return (x / 7 + y / 5) % 2 ? 240 : 20; };
    // 1200 x 800 in a 600 x 400 window: zoom 1/3.
    auto jpeg = profil(image(1200, 800, gris), true);
    auto bmp = profil(image(1200, 800, gris), false);
    EXPECT_DOUBLE_EQ(jpeg->Zoom, 1.0 / 3);
    EXPECT_EQ(jpeg->PointOrigine, (PointProfil{600, 400}));
    EXPECT_EQ(jpeg->RepereSouris(200 + 5, 133.3), 1);
    for (auto* p : {jpeg.get(), bmp.get()}) {
        p->Moyenne = 10;
        p->CalculeProfil();
    }
    ASSERT_EQ(jpeg->DebutProfil, bmp->DebutProfil);
    ASSERT_EQ(jpeg->FinProfil, bmp->FinProfil);
    for (int i = jpeg->DebutProfil; i <= jpeg->FinProfil; ++i) {
        ASSERT_EQ(jpeg->Intensite(i), bmp->Intensite(i)) << i;
    }
    // Lines 390 to 410, adjacent: at x = 600 + i, the mean of 21 rows.
    for (int i : {-590, -17, 0, 5, 589}) {
        double somme = 0;
        for (int y = 390; y <= 410; ++y) {
            somme += gris(600 + i, y) * 3;
        }
        EXPECT_DOUBLE_EQ(jpeg->Intensite(i), somme / (765.0 * 21)) << i;
    }
    // One picture pixel at a time from the keyboard, though one screen pixel is three.
    ASSERT_TRUE(jpeg->DecaleRepere(1, 1, 0));
    EXPECT_EQ(jpeg->PointOrigine, (PointProfil{601, 400}));
    EXPECT_EQ(jpeg->PointDirection, (PointProfil{961, 400}));
    EXPECT_FALSE(jpeg->DecaleRepere(2, 1200 - 961, 0)); // out of the picture: refused
    EXPECT_EQ(jpeg->PointDirection, (PointProfil{961, 400}));
}

// A band of 2m + 1 lines running past the picture's edge averages the lines inside: a white
// picture reads 1 everywhere, and the status can say how many lines were used.
TEST(Profil, BandeAuBordDeLImage)
{
    struct Cas {
        const char* nom;
        PointProfil origine, direction;
        int m;
        int lignes; // fewest lines used; -1: some, fewer than 2m + 1
    };
    for (const Cas& c : {Cas{"horizontale au bord haut", {100, 1}, {150, 1}, 2, 4}, Cas{"horizontale au bord bas", {100, 98}, {150, 98}, 10, 12},
             Cas{"verticale au bord gauche", {0, 50}, {0, 80}, 3, 4}, Cas{"verticale au bord droit", {199, 50}, {199, 10}, 5, 6},
             Cas{"oblique près du coin", {3, 3}, {60, 40}, 10, -1}, Cas{"loin des bords", {100, 50}, {150, 50}, 10, 21}}) {
        auto p = profil(image(200, 100, [](int, int) { return 255; }));
        p->PointOrigine = c.origine;
        p->PointDirection = c.direction;
        p->Moyenne = c.m;
        p->CalculeProfil();
        ASSERT_LE(p->DebutProfil, p->FinProfil) << c.nom;
        if (c.lignes < 0) {
            EXPECT_GE(p->LignesMin(), 1) << c.nom;
            EXPECT_LT(p->LignesMin(), 2 * c.m + 1) << c.nom;
        } else {
            EXPECT_EQ(p->LignesMin(), c.lignes) << c.nom;
        }
        for (int i = p->DebutProfil; i <= p->FinProfil; ++i) {
            ASSERT_DOUBLE_EQ(p->Intensite(i), 1.0) << c.nom << " " << i;
        }
        EXPECT_EQ(p->Table().x.size(), static_cast<std::size_t>(p->FinProfil - p->DebutProfil + 1)) << c.nom;
    }
}

// A small picture shown large: a handle is grabbed a few screen pixels away. A steep line samples
// the origin's column as often as the others. Dragging a horizontal line's origin against the
// right edge leaves it horizontal.
TEST(Profil, PetiteImageLigneRaideEtBord)
{
    auto petite = profil(image(40, 30, [](int, int) { return 100; }));
    EXPECT_EQ(petite->Zoom, 10);
    EXPECT_EQ(petite->RepereSouris(20 * 10 + 5, 15 * 10 - 2), 1);

    // Grey encodes the column: 2x.
    auto p = profil(image(200, 100, [](int x, int) { return 2 * x; }));
    p->PointOrigine = {50, 50};
    p->PointDirection = {52, 60}; // slope 5
    p->CalculeProfil();
    int dansLaColonne = 0;
    for (int i = p->DebutProfil; i <= p->FinProfil; ++i) {
        dansLaColonne += std::lround(p->Intensite(i) * 765 / 6) == 50;
    }
    EXPECT_EQ(dansLaColonne, 5);

    p->PointOrigine = {100, 50};
    p->PointDirection = {160, 50};
    p->Saisie = 1;
    p->DeplaceRepere(195 * p->Zoom, 50 * p->Zoom, false);
    EXPECT_EQ(p->PointDirection.y, p->PointOrigine.y);
    EXPECT_EQ(p->PointDirection.x, 199);
    EXPECT_EQ(p->PointOrigine.x, 139);
}

TEST(Profil, IntensiteLineaire)
{
    auto p = profil(image(200, 100, [](int x, int) { return x < 100 ? 128 : 255; }));
    p->Lineaire = true;
    p->CalculeProfil();
    EXPECT_NEAR(p->Intensite(-50), 0.21586, 1e-5); // sRGB 128 is a fifth of the light of 255
    EXPECT_DOUBLE_EQ(p->Intensite(50), 1.0);
    EXPECT_EQ(p->NombreSatures(), 100);
    EXPECT_FALSE(p->Sature(-50));
    EXPECT_TRUE(p->Sature(50));
}

TEST(Profil, GammaDUneCamera)
{
    auto p = profil(image(200, 100, [](int x, int) { return x < 100 ? 128 : 64; }));
    p->Lineaire = true;
    p->Gamma = 2.2;
    p->CalculeProfil();
    EXPECT_NEAR(p->Intensite(-50), std::pow(128 / 255.0, 2.2), 1e-12);
    EXPECT_NEAR(p->Intensite(50), std::pow(64 / 255.0, 2.2), 1e-12);
    p->Lineaire = false; // the power only applies to the linear intensity
    p->CalculeProfil();
    EXPECT_DOUBLE_EQ(p->Intensite(50), 64 / 255.0);
}

// A 16-bit picture is read at its own depth: faint light keeps its value, and only the top of the
// 16-bit range is saturation (its 8-bit reduction reads 255 from 65408 up).
TEST(Profil, SeizeBitsLusEntiers)
{
    ImageProfonde d;
    d.largeur = 200;
    d.hauteur = 100;
    for (int y = 0; y < d.hauteur; ++y) {
        for (int x = 0; x < d.largeur; ++x) {
            const int v = x < 100 ? 300 + y : x < 150 ? 65500 : 65535;
            d.rvb.insert(d.rvb.end(), 3, static_cast<std::uint16_t>(v));
        }
    }
    ImageRvb reduite = image(200, 100, [](int x, int y) { return x < 100 ? (300 + y) / 257 : 255; });
    auto p = std::make_unique<ModeleProfil>();
    p->NouvelleImage(std::move(reduite), "/images/seize.png", false, 600, 400, d);
    p->PointOrigine = {100, 50};
    p->PointDirection = {160, 50};
    p->Moyenne = 2;
    p->CalculeProfil();
    EXPECT_DOUBLE_EQ(p->Intensite(-50), 350 / 65535.0); // rows 48..52: 348..352
    EXPECT_DOUBLE_EQ(p->Intensite(20), 65500 / 65535.0);
    EXPECT_EQ(p->NombreSatures(), p->FinProfil - 49); // columns 150 and up
    EXPECT_FALSE(p->Sature(49));
    EXPECT_TRUE(p->Sature(50));
    EXPECT_EQ(p->SeuilSature(0), 65535);
    p->Lineaire = true; // the sRGB curve on the 16-bit value itself
    p->CalculeProfil();
    EXPECT_NEAR(p->Intensite(-50), 350 / 65535.0 / 12.92, 1e-15);
}

// A JPEG codes a clipped area back a few levels under 255: the level where the top of the
// histogram rises again, and nothing when it only thins out.
TEST(Profil, PlateauDEcretageJpeg)
{
    struct Cas {
        const char* nom;
        bool jpeg;
        int haut; // the unclipped half reaches this
        bool plateau; // the other half: 251..255 as a JPEG leaves a clipped area, else as the first
        int seuil;
        int satures;
    };
    const Cas cas[] = {
        {"JPEG écrêté", true, 240, true, 251, 100},
        {"même image sans perte", false, 240, true, 255, 20},
        {"JPEG sans écrêtage jusqu'à 252", true, 252, false, 255, 0},
        {"JPEG écrêté, lumière jusqu'à 247", true, 247, true, 251, 100},
    };
    for (const Cas& c : cas) {
        auto p = profil(image(200, 100, [&](int x, int y) {
            if (x < 100 || !c.plateau) {
                return (x % 100) * c.haut / 99; // each level a few columns, thinning to the top
            }
            return 251 + (x + y) % 5;
        }), c.jpeg);
        p->CalculeProfil();
        EXPECT_EQ(p->SeuilSature(0), c.seuil) << c.nom;
        EXPECT_EQ(p->NombreSatures(), c.satures) << c.nom;
    }
}
