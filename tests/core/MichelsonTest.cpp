// The fringe tracker's model: the 3 x 3 reading, the pointing rules, the run and its time axis,
// and the fringe count from two signals in quadrature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "michelson/ModeleMichelson.h"

using namespace movanu;

TEST(ModeleMichelson, LectureDeNeufPixels)
{
    auto m = std::make_unique<ModeleMichelson>();
    std::vector<std::uint8_t> image(320 * 240, 16);
    EXPECT_DOUBLE_EQ(m->IntensitePoint(image.data(), 160, 120), 0);
    std::fill(image.begin(), image.end(), 255);
    EXPECT_NEAR(m->IntensitePoint(image.data(), 160, 120), 1.017, 0.0005);
    EXPECT_DOUBLE_EQ(m->IntensitePoint(image.data(), 1, 1), (2295 - 144) / 2115.0);
    // Only the 3 x 3 block counts, rows of LargeurImage bytes.
    std::fill(image.begin(), image.end(), 16);
    image[120 * 320 + 161] = 16 + 90;
    image[121 * 320 + 159] = 16 + 45;
    EXPECT_DOUBLE_EQ(m->IntensitePoint(image.data(), 160, 120), 135 / 2115.0);
}

TEST(ModeleMichelson, PointsSaisisEtMarges)
{
    auto m = std::make_unique<ModeleMichelson>();
    m->Connecte(320, 240);
    EXPECT_EQ(m->PointNa, (PointMichelson{160, 120}));
    EXPECT_EQ(m->PointLaser, (PointMichelson{80, 60}));
    m->PointLaser = {168, 120};
    EXPECT_EQ(m->Saisit(160, 128, true), 0); // 8 pixels from Na, far from Laser
    EXPECT_EQ(m->Saisit(165, 120, true), 2); // 5 from Na, 3 from Laser
    EXPECT_EQ(m->Saisit(165, 120, false), 1); // one point: the laser is not there
    EXPECT_EQ(m->Saisit(164, 120, true), 1); // a tie: Na
    // A release 3 pixels from the edge leaves the point where the last move put it.
    m->Saisit(160, 120, false);
    m->Deplace(300, 200, 320, 240);
    m->Deplace(317, 200, 320, 240); // too near the edge: not taken
    m->Relache(317, 200, 320, 240);
    EXPECT_EQ(m->PointNa, (PointMichelson{300, 200}));
    EXPECT_EQ(m->ModePoint, 0);
}

TEST(ModeleMichelson, AxeEtenduTous256EtArretA65001)
{
    auto m = std::make_unique<ModeleMichelson>();
    std::vector<std::uint8_t> image(320 * 240, 100);
    m->Debut();
    EXPECT_DOUBLE_EQ(m->Temps[256], 76.8); // the first axis, before any frame
    int etendu = 0;
    for (int i = 0; i < 257; ++i) {
        const auto s = m->Mesure(image.data(), i * 0.04, false);
        etendu += s.axeEtendu;
        EXPECT_EQ(s.axeEtendu, i == 256) << i;
    }
    EXPECT_EQ(etendu, 1);
    EXPECT_EQ(m->NbPointsAxe, 512);
    EXPECT_NEAR(m->Temps[512], 512 * 0.04, 1e-9); // about 20.5 s
    EXPECT_NEAR(m->EchelleX(1024), 50, 1e-9);
    EXPECT_EQ(m->XTemps(10.24, m->EchelleX(1024)), 512);
    EXPECT_EQ(ModeleMichelson::YIntensite(0.25, 200), 150);

    for (int i = 257; i < ModeleMichelson::kMesuresMax - 1; ++i) {
        ASSERT_FALSE(m->Mesure(image.data(), i * 0.04, false).plein) << i;
    }
    EXPECT_TRUE(m->Mesure(image.data(), 2600, false).plein);
    EXPECT_EQ(m->NbMesures, 65001);
    EXPECT_EQ(m->NbPointsAxe, 65000);
    EXPECT_TRUE(m->Mesure(image.data(), 2601, false).plein); // nothing written past the arrays
    EXPECT_EQ(m->NbMesures, 65001);
}

namespace {

// Two points a quarter of a fringe apart: cos and sin of the phase, each with its own gain and
// level as two places of a camera picture give them, and a little noise.
struct Signaux {
    std::vector<double> a, b, tours;
};

Signaux signaux(const std::vector<double>& tours)
{
    Signaux s;
    s.tours = tours;
    unsigned graine = 7;
    for (const double t : tours) {
        graine = graine * 1103515245 + 12345;
        const double bruit = ((graine >> 16) % 1000 / 1000.0 - 0.5) * 0.01;
        const double phase = 2 * std::numbers::pi * t;
        s.a.push_back(0.45 + 0.3 * std::cos(phase) + bruit);
        s.b.push_back(0.6 + 0.15 * std::sin(phase) - bruit);
    }
    return s;
}

} // namespace

TEST(CompteFranges, AvanceRetourEtCasVides)
{
    // 12.25 fringes forward at 0.05 fringe a frame, then 5 back: +7.25 in all.
    std::vector<double> tours;
    for (int i = 0; i <= 245; ++i) {
        tours.push_back(0.05 * i);
    }
    for (int i = 1; i <= 100; ++i) {
        tours.push_back(12.25 - 0.05 * i);
    }
    const Signaux s = signaux(tours);
    const std::vector<double> c = CompteFranges(s.a, s.b);
    ASSERT_EQ(c.size(), tours.size());
    EXPECT_NEAR(c[245], 12.25, 0.03);
    EXPECT_NEAR(c.back(), 7.25, 0.03);
    for (std::size_t i = 0; i < c.size(); i += 17) {
        EXPECT_NEAR(c[i], tours[i], 0.04) << i;
    }
    // The other direction counts negative.
    const Signaux r = signaux({0, -0.1, -0.2, -0.3, -0.4, -0.5, -0.6, -0.7, -0.8, -0.9, -1.0, -1.1, -1.2});
    EXPECT_NEAR(CompteFranges(r.a, r.b).back(), -1.2, 0.05);

    EXPECT_TRUE(CompteFranges({}, {}).empty());
    EXPECT_EQ(CompteFranges({0.5, 0.5, 0.5}, {0.1, 0.2, 0.3}), (std::vector<double>{0, 0, 0}));
}

// When a count cannot be trusted it says why instead: a still mirror (noise only), two points on
// the same phase, a motion faster than a quarter of a fringe a frame.
TEST(CompteFranges, QuadratureBruitEtRepliement)
{
    // A still mirror: each point's own ±0.005 of noise on a still level.
    Signaux calme;
    unsigned graine = 11;
    auto bruit = [&] {
        graine = graine * 1103515245 + 12345;
        return ((graine >> 16) % 1000 / 1000.0 - 0.5) * 0.01;
    };
    for (int i = 0; i < 500; ++i) {
        calme.a.push_back(0.45 + bruit());
        calme.b.push_back(0.6 + bruit());
    }
    const AnalyseDesFranges c = AnalyseFranges(calme.a, calme.b);
    EXPECT_TRUE(c.bruitSeul);
    EXPECT_LT(std::abs(c.compte.back()), 0.1);
    EXPECT_EQ(c.avertissement(), "Pas de franges à compter : les deux signaux ne varient pas plus que le bruit");

    std::vector<double> tours;
    for (int i = 0; i <= 200; ++i) {
        tours.push_back(0.05 * i);
    }
    const Signaux s = signaux(tours);
    const AnalyseDesFranges bon = AnalyseFranges(s.a, s.b);
    EXPECT_NEAR(bon.dephasage, 90, 5);
    EXPECT_TRUE(bon.avertissement().empty());
    EXPECT_NEAR(bon.compte.back(), 10, 0.03);

    // Both points on the same phase: the same signal twice.
    const AnalyseDesFranges meme = AnalyseFranges(s.a, s.a);
    EXPECT_TRUE(meme.horsQuadrature);
    EXPECT_NEAR(meme.dephasage, 0, 1);
    EXPECT_EQ(meme.compte.back(), 0);
    EXPECT_EQ(meme.avertissement().rfind("Points trop loin de la quadrature (déphasage 0°)", 0), 0u) << meme.avertissement();

    // 0.55 fringe a frame forward reads as 0.45 back: flagged, not counted.
    std::vector<double> vite;
    for (int i = 0; i <= 100; ++i) {
        vite.push_back(0.55 * i);
    }
    const Signaux v = signaux(vite);
    const AnalyseDesFranges rapide = AnalyseFranges(v.a, v.b);
    EXPECT_GT(rapide.pasTropGrands, 90);
    EXPECT_EQ(rapide.invalideDepuis, 1);
    EXPECT_EQ(rapide.compte[0], 0);
    EXPECT_TRUE(std::isnan(rapide.compte.back())); // unknown, never a wrong number
    EXPECT_EQ(rapide.avertissement().rfind("Comptage impossible à partir de l'image 1 :", 0), 0u) << rapide.avertissement();
}

// A webcam's automatic gain drifting 30 % over the record, noise, and steps up to 0.3 fringe a
// frame (a quarter of a fringe is no limit for points in quadrature): the count holds to 0.05
// fringe. Then a passage too fast for the frame rate: the count stops there, unknown after.
TEST(CompteFranges, GainQuiDeriveEtPassageTropRapide)
{
    std::vector<double> tours{0};
    for (int i = 1; i <= 400; ++i) {
        tours.push_back(tours.back() + (i % 40 < 20 ? 0.05 : 0.3) * (i <= 300 ? 1 : -1));
    }
    Signaux s;
    unsigned graine = 3;
    for (std::size_t i = 0; i < tours.size(); ++i) {
        graine = graine * 1103515245 + 12345;
        const double bruit = ((graine >> 16) % 1000 / 1000.0 - 0.5) * 0.02;
        const double gain = 1 - 0.3 * static_cast<double>(i) / static_cast<double>(tours.size());
        const double phase = 2 * std::numbers::pi * tours[i];
        s.a.push_back(gain * (0.45 + 0.3 * std::cos(phase)) + bruit);
        s.b.push_back(gain * (0.6 + 0.15 * std::sin(phase)) - bruit);
    }
    const AnalyseDesFranges a = AnalyseFranges(s.a, s.b);
    EXPECT_TRUE(a.avertissement().empty()) << a.avertissement();
    EXPECT_NEAR(a.compte[300], tours[300], 0.05);
    EXPECT_NEAR(a.compte.back(), tours.back(), 0.05);

    // The same record, then 0.6 fringe a frame for ten frames (it reads as 0.4 back).
    for (int i = 0; i < 10; ++i) {
        const double t = tours.back() + 0.6;
        tours.push_back(t);
        s.a.push_back(0.7 * (0.45 + 0.3 * std::cos(2 * std::numbers::pi * t)));
        s.b.push_back(0.7 * (0.6 + 0.15 * std::sin(2 * std::numbers::pi * t)));
    }
    const AnalyseDesFranges b = AnalyseFranges(s.a, s.b);
    EXPECT_EQ(b.invalideDepuis, 401);
    EXPECT_NEAR(b.compte[400], tours[400], 0.05);
    EXPECT_TRUE(std::isnan(b.compte[401]));
    EXPECT_TRUE(std::isnan(b.compte.back()));
}

// A mirror still for two seconds but trembling (0.1 fringe at 7 Hz, 30 frames a second), then
// 12.5 fringes forward, with the gain drifting 30 % and points 60 degrees apart: the trembling
// travels many fringes back and forth without spanning one, and must not be taken for the fringes
// that set each signal's extremes.
TEST(CompteFranges, MiroirQuiTrembleAvantDeBouger)
{
    Signaux s;
    std::vector<double> tours;
    unsigned graine = 5;
    const int n = 420;
    for (int i = 0; i < n; ++i) {
        const double t = i / 30.0;
        const double u = std::clamp((t - 2) / 10, 0.0, 1.0);
        const double tour = 12.5 * (1 - std::cos(std::numbers::pi * u)) / 2 + 0.1 * std::sin(2 * std::numbers::pi * 7 * t);
        tours.push_back(tour);
        graine = graine * 1103515245 + 12345;
        const double bruit = ((graine >> 16) % 1000 / 1000.0 - 0.5) * 0.02;
        const double gain = 1 + 0.3 * i / n;
        s.a.push_back(gain * (0.45 + 0.3 * std::cos(2 * std::numbers::pi * tour)) + bruit);
        s.b.push_back(gain * (0.45 + 0.3 * std::cos(2 * std::numbers::pi * tour - std::numbers::pi / 3)) - bruit);
    }
    const AnalyseDesFranges a = AnalyseFranges(s.a, s.b);
    ASSERT_TRUE(a.avertissement().empty()) << a.avertissement();
    const double sens = a.compte.back() > 0 ? 1 : -1;
    for (int i = 0; i < n; ++i) {
        ASSERT_NEAR(sens * a.compte[static_cast<std::size_t>(i)], tours[static_cast<std::size_t>(i)] - tours[0], 0.05) << i;
    }
}

// Less than a fringe, and points not exactly a quarter of a fringe apart: the ellipse the two
// signals trace gives the phase all the same.
TEST(CompteFranges, QuartDeFrangeEtDephasageImparfait)
{
    std::vector<double> quart;
    for (int i = 0; i <= 25; ++i) {
        quart.push_back(0.01 * i);
    }
    Signaux q;
    for (const double t : quart) {
        const double phase = 2 * std::numbers::pi * t;
        q.a.push_back(0.45 + 0.3 * std::cos(phase));
        q.b.push_back(0.6 + 0.15 * std::sin(phase));
    }
    const AnalyseDesFranges a = AnalyseFranges(q.a, q.b);
    EXPECT_TRUE(a.avertissement().empty()) << a.avertissement();
    EXPECT_NEAR(a.compte.back(), 0.25, 0.03);

    // 60° instead of 90°, over three fringes and back one.
    Signaux s;
    std::vector<double> tours;
    for (int i = 0; i <= 150; ++i) {
        tours.push_back(i <= 120 ? 0.025 * i : 3 - 0.025 * (i - 120));
    }
    for (const double t : tours) {
        const double phase = 2 * std::numbers::pi * t;
        s.a.push_back(0.45 + 0.3 * std::cos(phase));
        s.b.push_back(0.6 + 0.15 * std::sin(phase + std::numbers::pi / 6));
    }
    const AnalyseDesFranges b = AnalyseFranges(s.a, s.b);
    EXPECT_NEAR(b.dephasage, 60, 2);
    EXPECT_NEAR(b.compte[120], 3, 0.02);
    EXPECT_NEAR(b.compte.back(), 2.25, 0.02);
}

TEST(ModeleMichelson, TableAvecColonneDesFranges)
{
    auto m = std::make_unique<ModeleMichelson>();
    std::vector<std::uint8_t> image(320 * 240, 16);
    m->Debut();
    m->PointLaser = {100, 100};
    for (int i = 0; i < 3; ++i) {
        m->Mesure(image.data(), 0.5 * i, true);
    }
    const TableMichelson un = m->Table(false, true);
    EXPECT_FALSE(un.franges); // one point: no count
    ASSERT_EQ(un.lignes.size(), 3U);
    EXPECT_DOUBLE_EQ(un.lignes[2].t, 1.0);
    EnTeteTransfert e;
    e.programme = "/opt/movanu/movanu";
    e.commentaire = "anneaux";
    e.separateur = '.';
    const std::string texte = TexteMichelson(e, m->Table(true, true));
    EXPECT_NE(texte.find("t\tNa\tLaser\tFranges\r\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("temps\tIntensité lampe spectrale\tIntensité laser\tfranges comptées\r\n"), std::string::npos);
    EXPECT_NE(texte.find("&3 COULEUR\r\n0\r\n255\r\n32768\r\n"), std::string::npos);
    const std::string sans = TexteMichelson(e, m->Table(true, false));
    EXPECT_EQ(sans.find("Franges"), std::string::npos);
    EXPECT_NE(sans.find("&2 COULEUR\r\n0\r\n255\r\n"), std::string::npos);
}

// The figure of two signals: a quarter of a fringe apart, a circle and 90°; 60° apart, a tilted
// ellipse and 60°; the same signal twice, a line.
TEST(Lissajous, DephasageEtEllipse)
{
    std::vector<double> tours;
    for (int i = 0; i <= 100; ++i) {
        tours.push_back(0.02 * i);
    }
    const Signaux s = signaux(tours);
    const FigureLissajous q = Lissajous(s.a, s.b);
    ASSERT_TRUE(q.ellipse);
    EXPECT_EQ(q.x.size(), tours.size());
    EXPECT_NEAR(q.dephasage, 90, 3);
    EXPECT_NEAR(q.A, 1, 0.05);
    EXPECT_NEAR(q.B, 1, 0.05);
    Signaux d;
    for (const double t : tours) {
        d.a.push_back(0.45 + 0.3 * std::cos(2 * std::numbers::pi * t));
        d.b.push_back(0.6 + 0.15 * std::sin(2 * std::numbers::pi * t + std::numbers::pi / 6));
    }
    EXPECT_NEAR(Lissajous(d.a, d.b).dephasage, 60, 2);
    EXPECT_FALSE(Lissajous(s.a, s.a).ellipse && std::abs(Lissajous(s.a, s.a).dephasage - 90) < 45);
    EXPECT_TRUE(Lissajous({}, {}).x.empty());
}
