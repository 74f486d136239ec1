// The image digitizer's model: calibration, values, hit tests, recording, handle drops, table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "image/ExtractionCourbe.h"
#include "image/ModeleBitmap.h"
#include "image/TrameScan.h"

using namespace movanu;

namespace {

std::unique_ptr<ModeleBitmap> exemple()
{
    // Origin (100, 200), X vector (100, 200)-(300, 200) for 10, Y vector (100, 200)-(100, 100) for 5.
    auto m = std::make_unique<ModeleBitmap>();
    m->InitImage(400, 400);
    m->ModeAxes = 1;
    m->PointsAxes[3] = m->PointsAxes[4] = m->PointsAxes[6] = {100, 200};
    m->PointsAxes[5] = {300, 200};
    m->PointsAxes[7] = {100, 100};
    m->LongueurX = 10;
    m->LongueurY = 5;
    EXPECT_FALSE(m->CalculEchelle());
    return m;
}

} // namespace

TEST(ModeleBitmap, ExempleDeCalibrationLectureEtTransfert)
{
    auto m = exemple();
    const auto v = m->ValeursPixel(200, 150);
    ASSERT_TRUE(v.x);
    EXPECT_DOUBLE_EQ(*v.x, 5);
    EXPECT_DOUBLE_EQ(v.y, 2.5);
    // The readout of the pixel under the mouse (view = image at zoom 1, plus half a pixel).
    EXPECT_EQ(m->TexteX(200.5, 150.5, "X", "m", '.'), "X=5m");
    EXPECT_EQ(m->TexteY(200.5, 150.5, "Y", "m", '.'), "Y=2.5m");
    EXPECT_EQ(m->PasX, 0.01); // 10^floor(log10 0.05)
    EXPECT_DOUBLE_EQ(m->ArrondiY(2.5049), 2.5);
    // Recorded and sent unrounded; a point above the origin is positive.
    m->DebutMesure();
    for (const auto& p : {PointImage{200, 150}, PointImage{100, 180}, PointImage{150, 250}}) {
        m->EnregistrePoint(p.x, p.y);
    }
    const TableBitmap t = m->Table("t", "s", "X", "m", "Y", "m");
    ASSERT_EQ(t.lignes.size(), 3u);
    EXPECT_EQ(t.lignes[0], (std::vector<Cellule>{0.0, 5.0, 2.5}));
    EXPECT_DOUBLE_EQ(*t.lignes[1][2], 1.0);
    EXPECT_DOUBLE_EQ(*t.lignes[2][2], -2.5);
    EXPECT_FALSE(t.orthonorme);
    const std::string texte = TexteBitmap({"/usr/bin/movanu", true, "", {}, '.'}, t);
    EXPECT_NE(texte.find("t\tX\tY\r\ns\tm\tm\r\n0\t5\t2.5\r\n"), std::string::npos) << texte;
}

TEST(ModeleBitmap, ImageNeuveOrthonormee)
{
    ModeleBitmap m;
    m.InitImage(640, 480);
    EXPECT_EQ(m.PointsAxes[3], (PointImage{320, 240}));
    EXPECT_EQ(m.PointsAxes[5], (PointImage{480, 240}));
    EXPECT_EQ(m.PointsAxes[7], (PointImage{320, 120}));
    const auto o = m.ValeursPixel(320, 240);
    EXPECT_EQ(*o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_GT(m.ValeursPixel(320, 200).y, 0); // y counts upwards
    EXPECT_DOUBLE_EQ(*m.ValeursPixel(440, 240).x, 1.0); // mode 2: the X scale is the Y vector's
}

TEST(ModeleBitmap, SeriesBoutonsEtFinDeMesure)
{
    auto m = exemple();
    m->NbreSerie = 2;
    m->DebutMesure();
    m->EnregistrePoint(10, 10);
    m->EnregistrePoint(20, 10);
    EXPECT_FALSE(m->TransfertPossible()); // two points do not enable the transfer
    EXPECT_EQ(m->EnregistrePoint(30, 10), ModeleBitmap::Enregistrement::Enregistre);
    EXPECT_TRUE(m->TransfertPossible());
    m->SerieCourante = 2;
    EXPECT_FALSE(m->DefairePossible());
    EXPECT_FALSE(m->Defaire()); // undo on an empty series does nothing
    m->EnregistrePoint(10, 50);
    m->EnregistrePoint(20, 50);
    // A later series with fewer points leaves its cells empty, the line structure kept.
    TableBitmap t = m->Table("t", "s", "X", "m", "Y", "m");
    ASSERT_EQ(t.lignes.size(), 3u);
    EXPECT_EQ(t.lignes[2].size(), 5u);
    EXPECT_FALSE(t.lignes[2][3]);
    EXPECT_FALSE(t.lignes[2][4]);
    EXPECT_EQ(m->EnregistrePoint(30, 50), ModeleBitmap::Enregistrement::FinDeMesure);
    EXPECT_EQ(m->Etat, 0);
    // Equal distances: the lower series wins.
    m->Point(2, 0) = {10, 14};
    m->Point(1, 0) = {10, 6};
    EXPECT_EQ(m->PointProche(10, 10), 0);
    EXPECT_EQ(m->SerieTrouvee, 1);
    // A press on a point and a release elsewhere moves it (the other rounding).
    m->Etat = 1;
    m->IndiceDeplace = m->PointProche(20.5, 50.5);
    EXPECT_EQ(m->SerieTrouvee, 2);
    EXPECT_EQ(m->EnregistrePoint(80.7, 90.2), ModeleBitmap::Enregistrement::Deplace);
    EXPECT_EQ(m->Point(2, 1), (PointImage{80, 90}));
    EXPECT_EQ(m->Nombre(2), 3);
    // Deleting: nothing within 10 pixels deletes nothing.
    EXPECT_FALSE(m->EffacePoint(300, 300));
    EXPECT_TRUE(m->EffacePoint(30, 10));
    EXPECT_EQ(m->Nombre(1), 2);
    EXPECT_FALSE(m->TransfertPossible());
}

TEST(ModeleBitmap, ReperesEtDepotOrthonorme)
{
    ModeleBitmap m;
    m.InitImage(400, 300); // O = Xs = Ys = (200, 150), Xe = (300, 150), Ye = (200, 75)
    EXPECT_EQ(m.RepereProche(200.5, 150.5), 3); // the origin comes first
    EXPECT_EQ(m.RepereProche(300, 152), 5);
    EXPECT_EQ(m.RepereProche(203, 78), 7);
    EXPECT_EQ(m.RepereProche(203, 80), 0); // 8 pixels away: out of reach
    EXPECT_EQ(m.RepereProche(250, 250), 0);
    const RectangleVue vue{0, 0, 400, 300};
    // End of X dragged to the right: the Y vector takes its length, upwards.
    ASSERT_FALSE(m.FinDeplacementRepere(5, 340, 170, vue));
    EXPECT_EQ(m.PointsAxes[5], (PointImage{340, 170}));
    EXPECT_EQ(m.PointsAxes[4], (PointImage{200, 170}));
    EXPECT_EQ(m.PointsAxes[6].y, 170);
    EXPECT_EQ(m.PointsAxes[7], (PointImage{200, 30}));
    // End of Y dragged down: the vector keeps pointing down, X keeps its sense and takes the length.
    ASSERT_FALSE(m.FinDeplacementRepere(7, 250, 250, vue));
    EXPECT_EQ(m.PointsAxes[6], (PointImage{250, 170}));
    EXPECT_EQ(m.PointsAxes[4], (PointImage{250, 170}));
    EXPECT_EQ(m.PointsAxes[5], (PointImage{330, 170}));
    // Start of X moved: Y starts there too.
    ASSERT_FALSE(m.FinDeplacementRepere(4, 100, 100, vue));
    EXPECT_EQ(m.PointsAxes[6], (PointImage{100, 100}));
    EXPECT_EQ(m.PointsAxes[5].y, 100);
    EXPECT_EQ(m.PointsAxes[7].x, 100);
    // Start of Y moved: X starts there too.
    ASSERT_FALSE(m.FinDeplacementRepere(6, 60, 200, vue));
    EXPECT_EQ(m.PointsAxes[4], (PointImage{60, 200}));
    EXPECT_EQ(m.PointsAxes[5].y, 200);
    // Dropped outside the picture: clamped to it.
    ASSERT_FALSE(m.FinDeplacementRepere(3, -50, 900, vue));
    EXPECT_EQ(m.PointsAxes[3], (PointImage{1, 299}));
}

TEST(ModeleBitmap, CalibrationNulleGardeLaPrecedente)
{
    auto m = exemple();
    const double echelle = m->EchelleX;
    m->PointsAxes[5] = m->PointsAxes[4];
    EXPECT_TRUE(m->CalculEchelle());
    EXPECT_EQ(m->EchelleX, echelle);
    m->PointsAxes[5] = {300, 200};
    m->LongueurY = 0;
    EXPECT_TRUE(m->CalculEchelle());
    EXPECT_DOUBLE_EQ(m->ValeursPixel(100, 150).y, 2.5);
    // A drop that would make a vector vanish leaves the frame where it was.
    m->LongueurY = 5;
    const auto avant = m->PointsAxes;
    m->ModeAxes = 1;
    EXPECT_TRUE(m->FinDeplacementRepere(7, 100.2, 200.4, {0, 0, 400, 400}));
    EXPECT_EQ(m->PointsAxes, avant);
}

// Beyond the original: a log-log graph. A power law y = 3 x^1.7 drawn over two decades each way
// reads back with its exponent.
TEST(ModeleBitmap, AxesLogarithmiques)
{
    ModeleBitmap m;
    m.InitImage(500, 500);
    m.ModeAxes = 1;
    // x from 1 (pixel 50) to 100 (pixel 450); y from 1 (pixel 450) to 1000 (pixel 50).
    m.PointsAxes[3] = m.PointsAxes[4] = m.PointsAxes[6] = {50, 450};
    m.PointsAxes[5] = {450, 450};
    m.PointsAxes[7] = {50, 50};
    m.LogX = m.LogY = true;
    m.OrigineX = 1;
    m.LongueurX = 100;
    m.OrigineY = 1;
    m.LongueurY = 1000;
    ASSERT_FALSE(m.CalculEchelle());
    auto pixel = [](double x, double y) {
        return PointImage{static_cast<int>(std::lround(50 + 200 * std::log10(x))),
            static_cast<int>(std::lround(450 - 400.0 / 3 * std::log10(y)))};
    };
    const PointImage a = pixel(2, 3 * std::pow(2, 1.7));
    const PointImage b = pixel(40, 3 * std::pow(40, 1.7));
    const auto va = m.ValeursPixel(a.x, a.y);
    const auto vb = m.ValeursPixel(b.x, b.y);
    const double exposant = std::log(vb.y / va.y) / std::log(*vb.x / *va.x);
    EXPECT_NEAR(exposant, 1.7, 0.017);
    EXPECT_NEAR(*m.ValeursPixel(450, 450).x, 100, 1e-9);
    m.OrigineY = 0;
    EXPECT_TRUE(m.CalculEchelle()); // a log axis needs values above 0
}

// Scanner frames: every shape the device announces is checked before a byte is read; the picture
// is assembled from whole rows, whatever the depth and the number of passes.
TEST(TrameScan, FormesRefuseesEtAssemblage)
{
    using F = TrameScan::Format;
    auto trame = [](F f, int pixels, int octetsLigne, int profondeur, std::vector<std::uint8_t> octets) {
        TrameScan t;
        t.format = f;
        t.pixelsParLigne = pixels;
        t.octetsParLigne = octetsLigne;
        t.profondeur = profondeur;
        t.octets = std::move(octets);
        return t;
    };
    // Rows shorter than their pixels, odd depths, empty shapes: refused with a reason.
    for (const TrameScan& t : {trame(F::Rvb, 10, 29, 8, {}), trame(F::Gris, 17, 2, 1, {}), trame(F::Rvb, 4, 23, 16, {}),
             trame(F::Gris, 4, 4, 12, {}), trame(F::Gris, 0, 4, 8, {}), trame(F::Gris, 4, -1, 8, {})}) {
        EXPECT_TRUE(DefautTrame(t).has_value()) << t.pixelsParLigne << " " << t.octetsParLigne << " " << t.profondeur;
        EXPECT_EQ(OctetsMaxTrame(t, 1000), 0);
    }
    // The cap counts pixels: line art (8 pixels a byte) and 16-bit colour both stop at 1000 pixels.
    EXPECT_EQ(OctetsMaxTrame(trame(F::Gris, 100, 13, 1, {}), 1000), 10 * 13);
    EXPECT_EQ(OctetsMaxTrame(trame(F::Rvb, 100, 600, 16, {}), 1000), 10 * 600);

    ImageRvb image;
    std::string erreur;
    // Line art, rows padded to 2 bytes, the last row cut: 2 rows of 10 pixels, set bits black.
    ASSERT_TRUE(AssembleScan({trame(F::Gris, 10, 2, 1, {0x80, 0x00, 0x00, 0x40, 0xFF})}, image, &erreur)) << erreur;
    EXPECT_EQ(image.largeur, 10);
    EXPECT_EQ(image.hauteur, 2);
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
    EXPECT_EQ(image.pixel(1, 0)[0], 255);
    EXPECT_EQ(image.pixel(9, 1)[1], 0);
    // Three passes of 16-bit samples: each channel from its pass.
    const std::vector<std::uint8_t> un{0x00, 0xFF, 0x00, 0x10};
    ASSERT_TRUE(AssembleScan({trame(F::Rouge, 2, 4, 16, un), trame(F::Vert, 2, 4, 16, {0, 0x80, 0, 0}), trame(F::Bleu, 2, 4, 16, un)},
        image, &erreur));
    EXPECT_EQ((std::array<int, 3>{image.pixel(0, 0)[0], image.pixel(0, 0)[1], image.pixel(0, 0)[2]}), (std::array<int, 3>{255, 128, 255}));
    EXPECT_EQ(image.pixel(1, 0)[0], 0x10);
    // Passes of different widths, or no whole row: no picture, and the one held is untouched.
    EXPECT_FALSE(AssembleScan({trame(F::Rouge, 2, 2, 8, {1, 2}), trame(F::Vert, 3, 3, 8, {1, 2, 3})}, image, &erreur));
    EXPECT_FALSE(AssembleScan({trame(F::Rvb, 2, 6, 8, {1, 2, 3})}, image, &erreur));
    EXPECT_EQ(erreur, "Le scanner n'a envoyé aucune image.");
    EXPECT_EQ(image.largeur, 2);
}

// The pixel under the pointer, at every zoom: a click anywhere in a magnified pixel (each quarter of
// it) records that pixel; at 1, odd columns too; reduced, the pixel at the view position.
TEST(ModeleBitmap, PixelSousLePointeurATousLesZooms)
{
    ModeleBitmap m;
    m.InitImage(4000, 3000);
    struct Cas {
        double zoom;
        int gauche;
        double vx;
        int attendu;
    };
    for (const Cas c : {Cas{8, 90, 80, 100}, {8, 90, 81.9, 100}, {8, 90, 85, 100}, {8, 90, 87.99, 100}, {8, 90, 88, 101},
             Cas{9, 0, 900, 100}, {9, 0, 903, 100}, {9, 0, 905, 100}, {9, 0, 908.9, 100}, Cas{1, 3387, 3, 3390},
             {1, 3387, 2, 3389}, Cas{0.25, 0, 10, 40}, {0.25, 0, 10.9, 43}}) {
        m.Zoom = c.zoom;
        m.RectSource = {c.gauche, c.gauche, 4000, 3000};
        EXPECT_EQ(m.PixelSous(c.vx, c.vx), (PointImage{c.attendu, c.attendu})) << c.zoom << " " << c.vx;
        m.DebutMesure();
        m.EnregistrePoint(c.vx, c.vx);
        EXPECT_EQ(m.Point(1, 0), (PointImage{c.attendu, c.attendu})) << c.zoom << " " << c.vx;
    }
    // A press and release on one spot measure no distance.
    m.Zoom = 9;
    m.RectSource = {0, 0, 4000, 3000};
    m.DebutLigne(905, 905);
    EXPECT_EQ(m.TexteDistance(905, 905, "m", ','), "distance=0m");
    // Dropping one handle at 1/4 leaves the others on their picture pixels.
    m.Zoom = 0.25;
    m.ModeAxes = 1;
    m.PointsAxes[3] = m.PointsAxes[4] = m.PointsAxes[6] = {401, 2599};
    m.PointsAxes[5] = {3603, 2599};
    m.PointsAxes[7] = {401, 199};
    const auto avant = m.PointsAxes;
    ASSERT_FALSE(m.FinDeplacementRepere(5, 950, 650, m.RectDest()).has_value());
    EXPECT_EQ(m.PointsAxes[5], (PointImage{3800, 2600}));
    for (int k : {3, 4, 6, 7}) {
        EXPECT_EQ(m.PointsAxes[static_cast<std::size_t>(k)], avant[static_cast<std::size_t>(k)]) << k;
    }
}

// Values at known pixels: a log axis anchored on its vector's two ends (the origin elsewhere), and
// oblique axes read along each axis (a point on the Y axis at 60° reads x = 0).
TEST(ModeleBitmap, AxesLogarithmiquesEtObliques)
{
    ModeleBitmap m;
    m.InitImage(600, 400);
    m.ModeAxes = 1;
    // Origin at x = 50; X vector from the tick "10" (x = 150) to "1000" (x = 350), log; Y linear.
    m.PointsAxes[3] = {50, 350};
    m.PointsAxes[4] = {150, 350};
    m.PointsAxes[5] = {350, 350};
    m.PointsAxes[6] = {50, 350};
    m.PointsAxes[7] = {50, 50};
    m.LogX = true;
    m.OrigineX = 10;
    m.LongueurX = 1000;
    m.OrigineY = 0;
    m.LongueurY = 30;
    ASSERT_FALSE(m.CalculEchelle().has_value());
    struct Cas {
        int px, py;
        double x, y;
    };
    for (const Cas c : {Cas{150, 350, 10, 0}, {250, 350, 100, 0}, {350, 350, 1000, 0}, {450, 200, 10000, 15}, {50, 50, 1, 30}}) {
        const auto v = m.ValeursPixel(c.px, c.py);
        EXPECT_NEAR(*v.x, c.x, 1e-9 * c.x) << c.px;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.px;
    }
    m.LongueurX = 10; // equal end values: no scale
    EXPECT_TRUE(m.CalculEchelle().has_value());

    // Linear axes, Y at 60° from X: 200 pixels along each is 10 units.
    m.LogX = false;
    m.OrigineX = 0;
    m.LongueurX = 10;
    m.LongueurY = 10;
    m.PointsAxes[3] = m.PointsAxes[4] = m.PointsAxes[6] = {100, 300};
    m.PointsAxes[5] = {300, 300};
    m.PointsAxes[7] = {200, 300 - 173}; // 200 px at 60° (173.2 up, 100 across)
    ASSERT_FALSE(m.CalculEchelle().has_value());
    for (const Cas c : {Cas{200, 127, 0, 10}, {150, 213, 0, 5}, {300, 300, 10, 0}, {400, 127, 10, 10}}) {
        const auto v = m.ValeursPixel(c.px, c.py);
        EXPECT_NEAR(*v.x, c.x, 0.05) << c.px << "," << c.py; // a pixel's worth
        EXPECT_NEAR(v.y, c.y, 0.05) << c.px << "," << c.py;
    }
    // Parallel axes give no scale.
    m.PointsAxes[7] = {500, 300};
    EXPECT_TRUE(m.CalculEchelle().has_value());
}

// A blue line y = 20 + x / 4, 3 rows thick, broken every 10 columns (a dashed line), with a short
// blue stroke higher up in the same columns (a legend sample), a red line crossing it over a grey
// grid, on white: the curve followed is the line, its gaps and its crossing skipped.
TEST(ExtractionCourbe, SuitLaCourbeParSaCouleur)
{
    ImageRvb image(200, 100);
    std::fill(image.rvb.begin(), image.rvb.end(), std::uint8_t{255});
    const auto pose = [&](int x, int y, std::array<std::uint8_t, 3> c) {
        std::copy(c.begin(), c.end(), image.rvb.begin() + (static_cast<std::ptrdiff_t>(y) * 200 + x) * 3);
    };
    for (int y = 0; y < 100; y += 10) {
        for (int x = 0; x < 200; ++x) {
            pose(x, y, {176, 176, 176}); // grid
        }
    }
    const std::array<std::uint8_t, 3> bleu{31, 119, 180};
    for (int x = 0; x < 200; ++x) {
        if (x % 10 == 7) {
            continue; // dashes
        }
        const int centre = 20 + x / 4;
        for (int y = centre - 1; y <= centre + 1; ++y) {
            pose(x, y, bleu);
        }
    }
    for (int x = 100; x < 130; ++x) {
        pose(x, 5, bleu); // legend sample, far from the curve
    }
    for (int y = 0; y < 100; ++y) {
        pose(150, y, {214, 39, 40}); // a red curve over it
        pose(151, y, {214, 39, 40});
    }
    ReglagesExtraction r;
    const CourbeExtraite c = ExtraitCourbe(image, r, std::array<int, 2>{40, 30});
    ASSERT_TRUE(c.raison.empty()) << c.raison;
    EXPECT_EQ(c.points.size(), 200u - 20u - 2u); // all but the 20 gaps and the 2 red columns
    for (const PointCourbe& p : c.points) {
        EXPECT_NEAR(p.y, 20 + static_cast<int>(p.x) / 4, 1e-9) << p.x;
        EXPECT_NE(static_cast<int>(p.x) % 10, 7);
    }
    EXPECT_EQ(c.points.front().x, 0);
    EXPECT_EQ(c.points.back().x, 199);
    // The same by its colour alone, one point every 5 columns, within a frame.
    r.couleur = bleu;
    r.pas = 5;
    r.cadre = std::array<int, 4>{20, 15, 180, 99};
    const CourbeExtraite parCouleur = ExtraitCourbe(image, r, std::nullopt);
    ASSERT_FALSE(parCouleur.points.empty());
    EXPECT_EQ(parCouleur.points.front().x, 20);
    EXPECT_LE(parCouleur.points.back().x, 180);
    for (const PointCourbe& p : parCouleur.points) {
        EXPECT_EQ(static_cast<int>(p.x) % 5, 0);
        EXPECT_NEAR(p.y, 20 + static_cast<int>(p.x) / 4, 1e-9);
    }
    // White is the background, not a curve.
    EXPECT_FALSE(ExtraitCourbe(image, ReglagesExtraction{}, std::array<int, 2>{3, 3}).raison.empty());
    EXPECT_TRUE(ExtraitCourbe(image, ReglagesExtraction{}, std::array<int, 2>{3, 3}).points.empty());
}

// Extracted points join the current series as one step: "Défaire" takes them back together, and a
// point clicked after them is undone alone; another series' undo is its own.
TEST(ExtractionCourbe, UneExtractionSeDefaitDUnCoup)
{
    ModeleBitmap m;
    m.InitImage(100, 80);
    m.DebutMesure();
    m.NbreSerie = 2;
    m.EnregistrePoint(10, 10);
    EXPECT_EQ(m.AjoutePointsExtraits({{20, 5}, {21, 6}, {22, 7}}), 3);
    EXPECT_EQ(m.Nombre(1), 4);
    EXPECT_EQ(m.Point(1, 3), (PointImage{22, 7}));
    m.SerieCourante = 2;
    m.EnregistrePoint(30, 30);
    m.EnregistrePoint(31, 31);
    ASSERT_TRUE(m.Defaire());
    EXPECT_EQ(m.Nombre(2), 1); // its own last point only
    m.SerieCourante = 1;
    ASSERT_TRUE(m.Defaire());
    EXPECT_EQ(m.Nombre(1), 3); // the extraction is no longer the last step here: one point
    EXPECT_EQ(m.AjoutePointsExtraits({{40, 5}, {41, 6}}), 2);
    ASSERT_TRUE(m.Defaire());
    EXPECT_EQ(m.Nombre(1), 3);
    ASSERT_TRUE(m.Defaire());
    EXPECT_EQ(m.Nombre(1), 2);
    // A full series takes what fits.
    std::vector<PointImage> beaucoup(static_cast<std::size_t>(ModeleBitmap::kPointsMax), PointImage{1, 1});
    EXPECT_EQ(m.AjoutePointsExtraits(beaucoup), ModeleBitmap::kPointsMax - 2);
    EXPECT_EQ(m.Nombre(1), ModeleBitmap::kPointsMax);
}

// Values resampled at the multiples of a step: interpolated between the points around each, none
// outside the curve's extent.
TEST(ExtractionCourbe, ReechantillonnageEnX)
{
    const std::vector<std::pair<double, double>> v{{0.13, 1.0}, {0.37, 3.0}, {-0.11, -1.0}, {0.52, 0.0}};
    const auto r = ReechantillonneEnX(v, 0.1);
    ASSERT_EQ(r.size(), 7u); // -0.1 ... 0.5
    EXPECT_NEAR(r[0].first, -0.1, 1e-12);
    EXPECT_NEAR(r[0].second, -1.0 + 2.0 * 0.01 / 0.24, 1e-12);
    EXPECT_NEAR(r[2].second, 1.0 - 2.0 * 0.03 / 0.24, 1e-12); // x = 0.1, between -0.11 and 0.13
    EXPECT_NEAR(r[5].second, 3.0 - 3.0 * 0.03 / 0.15, 1e-12); // x = 0.4
    EXPECT_NEAR(r[6].first, 0.5, 1e-12);
    EXPECT_TRUE(ReechantillonneEnX(v, 5).size() == 1u); // only 0
    EXPECT_TRUE(ReechantillonneEnX({}, 0.1).empty());
}
