// The second video window's stepping on fake sources: a counted 250-frame, 10-second film and a
// film whose source cannot number its frames. The scale end refused when too near its start.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "video/ComposantFilm.h"
#include "video/ControleurPointage.h"
#include "video/NavigationFilm.h"
#include "video/TempsImages.h"

using namespace movanu;

namespace {

// Frames at 40 ms; each 2 x 1 picture carries its number in its first byte.
class SourceFactice : public SourceImages {
public:
    SourceFactice(int images, bool compte)
        : images_(images)
    {
        infos_.images = compte ? images : 0;
        infos_.dureeMs = images * 40;
        infos_.largeur = 2;
        infos_.hauteur = 1;
    }
    bool ouvre(const std::string&, std::string&) override { return ouverte_ = true; }
    void ferme() override { ouverte_ = false; }
    bool ouverte() const override { return ouverte_; }
    const InfosVideo& infos() const override { return infos_; }
    double tempsImage(int n) const override { return n * 40.0; }
    int imageAuTemps(double ms) const override
    {
        if (infos_.images > 0) {
            return SourceImages::imageAuTemps(ms);
        }
        return std::min(static_cast<int>(ms / 40 + 1e-6), images_ - 1);
    }
    std::shared_ptr<const ImageRvb> image(int n) override
    {
        auto i = std::make_shared<ImageRvb>(2, 1);
        i->rvb[0] = static_cast<std::uint8_t>(n);
        return i;
    }

private:
    int images_;
    InfosVideo infos_;
    bool ouverte_ = false;
};

int numeroAffiche(const ComposantFilm& f)
{
    return f.Image()->rvb[0];
}

} // namespace

TEST(NavigationFilm, FilmCompteParNumeroJusquALaFin)
{
    SourceFactice s(250, true);
    std::string e;
    s.ouvre("", e);
    ComposantFilm film(s);
    film.Initialise();
    NavigationFilm nav;
    nav.Initialise(film, false);
    EXPECT_TRUE(nav.ModeImage);
    EXPECT_DOUBLE_EQ(nav.DureeImage, 0.04);
    EXPECT_EQ(nav.TexteNumero(film), "n°=0");

    // Pressing "Mesures" at 1.24 s: rows from there step by one frame.
    ASSERT_TRUE(film.AllerTemps(1.24));
    EXPECT_EQ(film.NumeroImage, 31u);
    EXPECT_EQ(NavigationFilm::TexteTemps(film.Position), "1240 ms");
    EXPECT_TRUE(nav.ImageSuivante(film));
    EXPECT_EQ(numeroAffiche(film), 32);
    EXPECT_DOUBLE_EQ(film.Position, 1.28);
    EXPECT_TRUE(nav.ImagePrecedente(film));
    EXPECT_EQ(film.NumeroImage, 31u);

    // To the last frame: each step one frame, then nothing more and measuring ends.
    int pas = 0;
    while (!nav.Termine(film)) {
        ASSERT_TRUE(nav.ImageSuivante(film));
        ++pas;
    }
    EXPECT_EQ(pas, 249 - 31);
    EXPECT_EQ(film.NumeroImage, 249u);
    EXPECT_EQ(numeroAffiche(film), 249);
    EXPECT_EQ(nav.TexteNumero(film), "n°=249");
    EXPECT_FALSE(nav.ImageSuivante(film)); // past the end: ignored
    EXPECT_EQ(film.NumeroImage, 249u);
    EXPECT_FALSE(film.AllerImage(250));
    EXPECT_FALSE(film.AllerTemps(10.5));

    // "1 trame sur 2": two frames a step, and the end one step sooner.
    nav.Initialise(film, true);
    EXPECT_DOUBLE_EQ(nav.DureeImage, 0.08);
    ASSERT_TRUE(film.AllerImage(246));
    EXPECT_FALSE(nav.Termine(film));
    EXPECT_TRUE(nav.ImageSuivante(film));
    EXPECT_EQ(numeroAffiche(film), 248);
    EXPECT_TRUE(nav.Termine(film));
    EXPECT_TRUE(nav.ImagePrecedente(film));
    EXPECT_EQ(film.NumeroImage, 246u);
}

TEST(NavigationFilm, FilmSansNombreDImagesParTemps)
{
    SourceFactice s(100, false);
    std::string e;
    s.ouvre("", e);
    ComposantFilm film(s);
    film.Initialise();
    NavigationFilm nav;
    nav.Initialise(film, false);
    EXPECT_FALSE(nav.ModeImage);
    EXPECT_DOUBLE_EQ(nav.DureeImage, 0.04);
    EXPECT_EQ(nav.TexteNumero(film), ""); // no "n°="
    EXPECT_FALSE(film.AllerImage(3)); // no numbering

    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(nav.ImageSuivante(film));
        EXPECT_NEAR(film.Position, 0.04 * i, 1e-9);
        EXPECT_EQ(numeroAffiche(film), i) << i;
    }
    EXPECT_EQ(NavigationFilm::TexteTemps(film.Position), "400 ms");
    EXPECT_TRUE(nav.ImagePrecedente(film));
    EXPECT_EQ(numeroAffiche(film), 9);

    // Near the end: the step beyond the length is ignored and ends the measurement.
    ASSERT_TRUE(film.AllerTemps(3.96));
    EXPECT_FALSE(nav.Termine(film));
    EXPECT_TRUE(nav.ImageSuivante(film));
    EXPECT_NEAR(film.Position, 4.0, 1e-9);
    EXPECT_EQ(numeroAffiche(film), 99);
    EXPECT_TRUE(nav.Termine(film));
    EXPECT_FALSE(nav.ImageSuivante(film));
    EXPECT_FALSE(film.AllerTemps(-0.04));
}

TEST(ControleurPointage, FinDEchelleTropProcheRedemandee)
{
    auto m = std::make_unique<ModeleVideo>();
    m->OuvreVideo(320, 240);
    m->VideoOuverte = true;
    ControleurPointage c(*m);
    c.EcartMinimalEchelle = 7;
    c.Echelle();
    c.Enfonce({100, 100});
    c.Relache({100, 100}, false);
    ASSERT_EQ(c.Etat, EtatPointage::FinEchelle);
    // 5 pixels away (3 + 2): refused, the end moves to the start + (16, 16), the end is asked again.
    c.Enfonce({103, 102});
    ConsignePointage r = c.Relache({103, 102}, false);
    EXPECT_TRUE(r.tropProches);
    EXPECT_FALSE(r.demandeLongueur);
    EXPECT_EQ(c.Etat, EtatPointage::FinEchelle);
    EXPECT_EQ(m->Clic[4], (PointPixel{116, 116}));
    // 8 pixels away: accepted.
    c.Enfonce({104, 104});
    r = c.Relache({104, 104}, false);
    EXPECT_FALSE(r.tropProches);
    EXPECT_TRUE(r.demandeLongueur);
    EXPECT_EQ(c.Etat, EtatPointage::Repos);
}

// Which frame a time names, on a phone's uneven times (ms): the slider's and player's rule (the
// last frame started) and the decoder's (a frame's own start, to a quarter of its duration).
TEST(TempsImages, DerniereImageAvantEtImageQuiCommenceA)
{
    const std::vector<double> t = {0, 33.3, 66.8, 100, 140, 141.5, 300};
    const auto temps = [&](int i) { return t[static_cast<std::size_t>(i)]; };
    const int n = static_cast<int>(t.size());
    struct {
        double ms;
        int derniere;
        int exacte;
    } cas[] = {
        {-10, 0, -1}, // before the first: the first is shown, none starts there
        {-5, 0, 0}, // within a quarter of frame 0's duration
        {0, 0, 0},
        {0.9, 0, 0}, // within 1 ms
        {33.2, 0, 1}, // just before frame 1's start: still frame 0 on screen, but it names frame 1
        {33.3, 1, 1},
        {50, 1, -1},
        {66.8, 2, 2},
        {75, 2, 2}, // a quarter of 33.2 ms: 8.3 ms
        {79, 2, -1},
        {140.4, 4, 4}, // two frames 1.5 ms apart: each keeps its own start
        {141.5, 5, 5},
        {299, 5, 6},
        {300, 6, 6},
        {1e9, 6, -1},
        {std::nan(""), 0, -1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(DerniereImageAvant(n, temps, c.ms), c.derniere) << c.ms;
        EXPECT_EQ(ImageQuiCommenceA(t, c.ms), c.exacte) << c.ms;
    }
    EXPECT_EQ(DerniereImageAvant(0, temps, 10), -1);
    EXPECT_EQ(ImageQuiCommenceA({}, 10), -1);
}
