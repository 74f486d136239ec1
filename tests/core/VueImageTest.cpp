// The digitizer's view: magnification, the part of the picture shown, the overview and its drag,
// and the contrast curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "image/Contraste.h"
#include "image/ModeleBitmap.h"

using namespace movanu;

TEST(ZoomBitmap, NormalisationTextesEtLimites)
{
    const struct {
        double demande, zoom;
        const char* texte;
    } cas[] = {{1, 1, "Taille réelle"}, {2.6, 3, "Zoom X 3"}, {5, 5, "Zoom X 5"}, {0.5, 0.5, "Zoom / 2"},
        {0.3, 1.0 / 3, "Zoom / 3"}, {0.4, 0.5, "Zoom / 2"}, {1.05, 1, "Taille réelle"}, {0.125, 0.125, "Zoom / 8"}};
    for (const auto& c : cas) {
        const double z = ModeleBitmap::NormaliseZoom(c.demande);
        EXPECT_DOUBLE_EQ(z, c.zoom) << c.demande;
        EXPECT_EQ(ModeleBitmap::TexteZoom(z), c.texte) << c.demande;
    }
    ModeleBitmap m;
    m.InitImage(900, 600);
    m.Zoom = 8;
    EXPECT_FALSE(m.ZoomAvantPossible());
    EXPECT_TRUE(m.ZoomArrierePossible());
    m.Zoom = 0.125;
    EXPECT_TRUE(m.ZoomAvantPossible());
    EXPECT_FALSE(m.ZoomArrierePossible());
}

TEST(ZoomBitmap, LePointSousLeMenuResteEnPlaceDansLImage)
{
    ModeleBitmap m;
    m.InitImage(900, 600);
    m.AppliqueZoom(1, 0, 0, 440, 400); // a new picture fills the panel from its corner
    EXPECT_EQ(m.RectSource.Right, 440);
    EXPECT_EQ(m.RectSource.Bottom, 400);

    // "Zoom /3": the whole width, 300 view pixels; nothing to the left of the picture.
    m.AppliqueZoom(1.0 / 3, 220, 200, 440, 400);
    EXPECT_EQ(m.RectSource.Left, 0);
    EXPECT_EQ(m.RectSource.Right, 900);
    EXPECT_EQ(m.RectDest().Right, 300);
    EXPECT_EQ(m.RectDest().Bottom, 200);

    // Back to 1, then x3 at (220, 200): image point (220, 200) stays under the pointer.
    m.AppliqueZoom(1, 0, 0, 440, 400);
    m.AppliqueZoom(3, 220, 200, 440, 400);
    EXPECT_EQ(m.RectSource.Left, 147); // round(220 - 73.3)
    EXPECT_EQ(m.RectSource.Right, 147 + 147);
    const PointImage d = m.Decalage();
    EXPECT_NEAR(220 * m.Zoom + d.x, 220, m.Zoom);
    EXPECT_NEAR(200 * m.Zoom + d.y, 200, m.Zoom);

    // Near the right edge: the part moves left rather than leave a gap.
    m.AppliqueZoom(1, 0, 0, 440, 400);
    m.RectSource = {460, 0, 900, 400};
    m.AppliqueZoom(0.5, 430, 0, 440, 400); // q = 890, Left would be 30 with 870 pixels to show
    EXPECT_EQ(m.RectSource.Right, 900);
    EXPECT_EQ(m.RectSource.Left, 20);
    EXPECT_EQ(m.RectDest().Right, 440);
}

TEST(ZoomBitmap, GlisserLaVignetteJusquAuBord)
{
    ModeleBitmap m;
    m.InitImage(900, 600);
    const double s = m.EchelleVignette(300, 300); // 1/3
    EXPECT_DOUBLE_EQ(s, 1.0 / 3);
    m.AppliqueZoom(2, 0, 0, 440, 400); // 220 x 200 image pixels
    const RectangleVue v = m.RectVignette(s);
    EXPECT_EQ(v.Right, 73);
    EXPECT_EQ(v.Bottom, 67);

    m.DeplaceVue(1000, -50, s, 440, 400); // far past the right edge, above the top
    EXPECT_EQ(m.RectSource.Right, 900);
    EXPECT_EQ(m.RectSource.Left, 680);
    EXPECT_EQ(m.RectSource.Top, 0);
    EXPECT_EQ(m.RectSource.Bottom, 200);

    m.DeplaceVue(-10, 30, s, 440, 400);
    EXPECT_EQ(m.RectSource.Left, 650);
    EXPECT_EQ(m.RectSource.Top, 90);

    // A picture narrower than the panel stays whole.
    m.AppliqueZoom(0.25, 0, 0, 440, 400);
    m.DeplaceVue(40, 40, s, 440, 400);
    EXPECT_EQ(m.RectSource.Left, 0);
    EXPECT_EQ(m.RectSource.Right, 900);
    EXPECT_EQ(m.RectSource.Bottom, 600);
}

TEST(Contraste, Courbe)
{
    const CourbeContraste neutre = CalculeCourbeContraste(128, 0);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(neutre[static_cast<std::size_t>(v)], v);
    }
    const CourbeContraste depart = CalculeCourbeContraste(128, 8); // g = e^0.96 = 2.6117
    EXPECT_EQ(depart[128], 128);
    EXPECT_EQ(depart[138], 154); // 26.117 rounds to 26
    EXPECT_EQ(depart[100], 55); // -73.13 -> -73
    EXPECT_EQ(depart[0], 0);
    EXPECT_EQ(depart[255], 255);
    const CourbeContraste forte = CalculeCourbeContraste(50, 25); // g = 20.09
    EXPECT_EQ(forte[50], 128);
    EXPECT_EQ(forte[51], 148);
    EXPECT_EQ(forte[44], 7); // -120.5 -> -121 (half away from zero)
    EXPECT_EQ(forte[0], 0);
    EXPECT_EQ(NiveauSousPosition(100, 200), 127);
    EXPECT_EQ(PositionDuNiveau(128, 200), 100);
    EXPECT_EQ(NiveauSousPosition(250, 200), 255);
}

TEST(Contraste, ImageAvecPasDeLigneEtNoirsGardes)
{
    // Two rows of three pixels, the destination padded to 12 bytes a row like a QImage.
    const std::vector<std::uint8_t> source{0, 0, 0, 10, 20, 30, 0, 0, 1, 255, 255, 255, 128, 128, 128, 0, 0, 0};
    for (const int reference : {128, 0}) {
        const CourbeContraste c = CalculeCourbeContraste(reference, 8);
        std::vector<std::uint8_t> destination(24, 0xEE);
        AppliqueContraste(c, source.data(), 9, destination.data(), 12, 3, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const std::uint8_t* s = &source[static_cast<std::size_t>(y * 9 + x * 3)];
                const std::uint8_t* d = &destination[static_cast<std::size_t>(y * 12 + x * 3)];
                const bool noir = s[0] == 0 && s[1] == 0 && s[2] == 0;
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(d[k], noir ? 0 : c[s[k]]) << reference << " " << x << "," << y;
                }
            }
            EXPECT_EQ(destination[static_cast<std::size_t>(y * 12 + 9)], 0xEE); // padding untouched
        }
    }
    // With the reference at 0, a channel at 0 of a coloured pixel goes up to 128; black stays.
    const CourbeContraste c = CalculeCourbeContraste(0, 8);
    EXPECT_EQ(c[0], 128);
}

// A picture large enough to be shared out in bands between threads: every row, including those at
// the bands' borders, gets the curve, as a single pass would give it.
TEST(Contraste, BandesSurPlusieursFils)
{
    const int largeur = 1000;
    const int hauteur = 601; // rows that do not divide evenly between the bands
    std::vector<std::uint8_t> source(static_cast<std::size_t>(largeur) * hauteur * 3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<std::uint8_t>((i * 7919) % 251 + 1);
    }
    const CourbeContraste c = CalculeCourbeContraste(100, 12);
    std::vector<std::uint8_t> destination(source.size() + static_cast<std::size_t>(hauteur) * 4, 0);
    AppliqueContraste(c, source.data(), largeur * 3, destination.data(), largeur * 3 + 4, largeur, hauteur);
    int faux = 0;
    for (int y = 0; y < hauteur; ++y) {
        for (int k = 0; k < largeur * 3; ++k) {
            faux += destination[static_cast<std::size_t>(y * (largeur * 3 + 4) + k)] != c[source[static_cast<std::size_t>(y * largeur * 3 + k)]];
        }
    }
    EXPECT_EQ(faux, 0);
}
