// Chronophotography and target tracking on pictures made here: the changed-pixel threshold, the
// ball at each of its places, the target colour, the search box and the rows of a tracking run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "video/Chronophotographie.h"
#include "video/ControleurPointage.h"
#include "video/CourseChrono.h"

using namespace movanu;

namespace {

ImageRvb uni(int l, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    ImageRvb i(l, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            std::uint8_t* p = i.pixel(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    return i;
}

void disque(ImageRvb& i, double cx, double cy, double rayon, CouleurRvb c)
{
    for (int y = 0; y < i.hauteur; ++y) {
        for (int x = 0; x < i.largeur; ++x) {
            if (std::hypot(x - cx, y - cy) <= rayon) {
                std::uint8_t* p = i.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(c.r);
                p[1] = static_cast<std::uint8_t>(c.g);
                p[2] = static_cast<std::uint8_t>(c.b);
            }
        }
    }
}

bool sombre(const ImageRvb& i, int x, int y)
{
    return i.pixel(x, y)[0] < 100;
}

} // namespace

TEST(Chronophotographie, BalleAChacuneDeSesPlacesEtSeuil)
{
    // A dark ball crossing a light background over 10 frames.
    const ImageRvb fond = uni(200, 60, 230, 230, 230);
    Chronophotographie c(fond);
    for (int n = 1; n < 10; ++n) {
        ImageRvb image = fond;
        disque(image, 10 + 20 * n, 30, 6, {20, 20, 20});
        c.Compose(image, std::nullopt);
    }
    for (int n = 1; n < 10; ++n) {
        EXPECT_TRUE(sombre(c.Image(), 10 + 20 * n, 30)) << n;
    }
    EXPECT_FALSE(sombre(c.Image(), 20, 30)); // between two places
    EXPECT_FALSE(sombre(c.Image(), 10, 30)); // the first frame is the background itself

    // Later frames win where places overlap.
    Chronophotographie recouvre(fond);
    ImageRvb a = fond;
    disque(a, 100, 30, 10, {20, 20, 20});
    ImageRvb b = fond;
    disque(b, 105, 30, 10, {0, 0, 200});
    recouvre.Compose(a, std::nullopt);
    recouvre.Compose(b, std::nullopt);
    EXPECT_EQ(recouvre.Image().pixel(102, 30)[2], 200);
    EXPECT_EQ(recouvre.Image().pixel(92, 30)[0], 20);

    // Still: the first frame. A change of 64 in each channel (192) is not copied; 65 (195) is.
    Chronophotographie seuil(fond);
    seuil.Compose(fond, std::nullopt);
    EXPECT_EQ(seuil.Image().rvb, fond.rvb);
    ImageRvb change = fond;
    std::uint8_t* p64 = change.pixel(5, 5);
    p64[0] = p64[1] = p64[2] = 230 - 64;
    std::uint8_t* p65 = change.pixel(6, 5);
    p65[0] = p65[1] = p65[2] = 230 - 65;
    seuil.Compose(change, std::nullopt);
    EXPECT_EQ(seuil.Image().pixel(5, 5)[0], 230);
    EXPECT_EQ(seuil.Image().pixel(6, 5)[0], 165);
}

TEST(Chronophotographie, CouleurCibleEtTolerances)
{
    // 3 x 3 average with the remainder dropped: red 100 x 8 + 104 = 904 -> 100 (100.4).
    ImageRvb i = uni(10, 10, 100, 0, 9);
    i.pixel(4, 4)[0] = 104;
    i.pixel(3, 3)[1] = 17; // 17 / 9 = 1.9 -> 1
    EXPECT_EQ(CouleurMoyenne(i, 4, 4), (CouleurRvb{100, 1, 9}));

    // Target (200, 40, 40): a changed pixel (190, 50, 45) is at 25 and found; (170, 60, 60) at 70
    // is found by no pass.
    const ImageRvb fond = uni(200, 200, 0, 200, 200);
    const CouleurRvb cible{200, 40, 40};
    for (const auto& [couleur, trouve] : {std::pair{CouleurRvb{190, 50, 45}, true}, std::pair{CouleurRvb{170, 60, 60}, false}}) {
        Chronophotographie c(fond);
        ImageRvb image = fond;
        disque(image, 100, 100, 3, couleur);
        const auto r = c.Compose(image, RechercheCible{{98, 100}, cible});
        ASSERT_EQ(r.has_value(), trouve);
        if (trouve) {
            EXPECT_EQ(r->distance, 25);
            EXPECT_EQ(r->position, (PointPixel{100, 97})); // the first nearest pixel, row by row
            const CibleAffinee a = c.Affine(image, *r, cible);
            EXPECT_EQ(a.brute, (PointPixel{100, 97}));
            EXPECT_EQ(a.centre, (PointPixel{100, 100}));
            EXPECT_EQ(a.pixels, 29);
            EXPECT_NEAR(a.xFin, 100, 1e-9);
            EXPECT_NEAR(a.yFin, 100, 1e-9);
        }
    }

    // Beyond a fifth of the width from the search centre: not found.
    Chronophotographie c(fond);
    ImageRvb image = fond;
    disque(image, 160, 100, 3, {200, 40, 40}); // from x = 157 to 163
    EXPECT_FALSE(c.Compose(image, RechercheCible{{117, 100}, cible}).has_value()); // 40 = 200 div 5
    EXPECT_TRUE(c.Compose(image, RechercheCible{{118, 100}, cible}).has_value());
}

TEST(CourseChrono, SuiviLignesCibleCacheeEtZoom)
{
    // A red disc moving 16 pixels a frame (clear of where it starts) on a grey background, hidden in frames 5 and 6, and 80
    // pixels to the side in frame 9 (beyond the search box): no rows for those.
    const ImageRvb fond = uni(320, 240, 128, 128, 128);
    auto position = [](int n) { return n == 9 ? PointPixel{40 + 16 * 8 + 80, 120} : PointPixel{40 + 16 * n, 120}; };
    auto image = [&](int n) {
        ImageRvb i = fond;
        if (n != 5 && n != 6) {
            disque(i, position(n).x, position(n).y, 6, {220, 30, 30});
        }
        return i;
    };
    for (const int zoom : {1, 2}) {
        auto m = std::make_unique<ModeleVideo>();
        m->OuvreVideo(320, 240);
        m->VideoOuverte = true;
        ImageRvb premiere = image(0);
        CourseChrono course(premiere, zoom, PointPixel{40 * zoom, 120 * zoom});
        EXPECT_EQ(course.CouleurCible, (CouleurRvb{220, 30, 30}));
        m->Points[1][0] = {40, 120};
        m->Temps[0] = 0.4;
        course.Debut(*m, 0);
        std::vector<int> lignes;
        for (int n = 1; n <= 10; ++n) {
            if (course.Pas(image(n), 0.4 + 0.04 * n, m.get())) {
                lignes.push_back(n);
            }
        }
        EXPECT_EQ(lignes, (std::vector<int>{1, 2, 3, 4, 7, 8, 10})) << zoom;
        ASSERT_EQ(m->NbreLignes, 8);
        for (int r = 1; r < m->NbreLignes; ++r) {
            const int n = lignes[static_cast<std::size_t>(r - 1)];
            EXPECT_NEAR(m->Points[1][static_cast<std::size_t>(r)].x, position(n).x, 1) << zoom << " " << n;
            EXPECT_NEAR(m->Points[1][static_cast<std::size_t>(r)].y, 120, 1);
            EXPECT_DOUBLE_EQ(m->Temps[static_cast<std::size_t>(r)], 0.4 + 0.04 * n);
        }
        EXPECT_EQ(m->Table().lignes[0].t, 0.4); // the target's own frame, time origin 0
        EXPECT_EQ(course.Image().largeur, 320 * zoom);
        // Two frames hidden and one too far are passing misses; gone for the last five frames of
        // the run, the target is lost from the first of them, and the rows found stay.
        EXPECT_FALSE(course.PerdueDepuis().has_value());
        for (int n = 11; n < 11 + CourseChrono::kManquantesPerte; ++n) {
            EXPECT_FALSE(course.PerdueDepuis().has_value()) << n;
            course.Pas(fond, 0.4 + 0.04 * n, m.get());
        }
        ASSERT_TRUE(course.PerdueDepuis().has_value());
        EXPECT_DOUBLE_EQ(*course.PerdueDepuis(), 0.4 + 0.04 * 11);
        EXPECT_EQ(m->NbreLignes, 8);
    }
}

TEST(Chronophotographie, BalleVisibleDesLaPremiereImageAChaquePlace)
{
    // A dark ball of radius 12 moving 8 pixels a frame, in view from frame 0: against the first
    // frame its first places would be painted over; against the film's still background every
    // place shows, the last frame winning where places overlap, and the rest is the first frame.
    const ImageRvb decor = uni(240, 60, 230, 230, 230);
    std::vector<ImageRvb> film;
    for (int n = 0; n < 20; ++n) {
        ImageRvb i = decor;
        disque(i, 30 + 8 * n, 30, 12, {20, 20, 20});
        film.push_back(std::move(i));
    }
    const ImageRvb fond = FondDuFilm(
        [&](int n) { return std::make_shared<const ImageRvb>(film[static_cast<std::size_t>(n)]); }, 0, 19);
    EXPECT_EQ(ImagesDuFond(0, 19), (std::vector<int>{0, 2, 5, 7, 10, 12, 14, 17, 19}));
    EXPECT_EQ(fond.rvb, decor.rvb); // no frame's ball survives the median
    CourseChrono course(film[0], fond, 1, std::nullopt);
    for (int n = 1; n < 20; ++n) {
        course.Pas(film[static_cast<std::size_t>(n)], 0.04 * n, nullptr);
    }
    for (int n = 0; n < 20; ++n) {
        EXPECT_TRUE(sombre(course.Image(), 30 + 8 * n - 11, 30)) << n; // each place's left edge
    }
    EXPECT_FALSE(sombre(course.Image(), 30 + 8 * 19 + 13, 30));
    EXPECT_FALSE(sombre(course.Image(), 100, 5));
}

TEST(CourseChrono, SousPixelSurFondTextureAChaqueZoom)
{
    // A red disc with smoothed edges moving 2.37 pixels a frame over a textured grey scene, with a
    // still disc of the same red 3 pixels beside its path: positions within 0.2 pixel RMS, and
    // within 0.3 pixel each, at zoom 1 and 2; row 0 is refined too.
    const int L = 320;
    const int H = 200;
    auto texture = [](int x, int y) { return 128 + 50 * std::sin(x / 7.0) * std::cos(y / 5.0); };
    auto image = [&](int n) {
        ImageRvb i(L, H);
        const double cx = 60 + 2.37 * n;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < L; ++x) {
                const double a = std::clamp(10.5 - std::hypot(x - cx, y - 100.0), 0.0, 1.0);
                const double b = std::clamp(10.5 - std::hypot(x - 160.0, y - 76.0), 0.0, 1.0);
                const double c = std::max(a, b);
                const double f = texture(x, y);
                std::uint8_t* p = i.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(std::lround(f * (1 - c) + 220 * c));
                p[1] = static_cast<std::uint8_t>(std::lround(f * (1 - c) + 30 * c));
                p[2] = static_cast<std::uint8_t>(std::lround(f * (1 - c) + 30 * c));
            }
        }
        return i;
    };
    std::vector<ImageRvb> film;
    for (int n = 0; n < 40; ++n) {
        film.push_back(image(n));
    }
    const ImageRvb fond = FondDuFilm(
        [&](int n) { return std::make_shared<const ImageRvb>(film[static_cast<std::size_t>(n)]); }, 0, 39);
    for (const int zoom : {1, 2}) {
        auto m = std::make_unique<ModeleVideo>();
        m->OuvreVideo(L, H);
        m->Points[1][0] = {60, 100};
        CourseChrono course(film[0], fond, zoom, PointPixel{60 * zoom, 100 * zoom}, true);
        course.Debut(*m, 0);
        for (int n = 1; n < 40; ++n) {
            course.Pas(film[static_cast<std::size_t>(n)], 0.04 * n, m.get());
        }
        ASSERT_EQ(m->NbreLignes, 40) << zoom;
        ASSERT_TRUE(m->PositionsFines);
        double somme = 0;
        for (int r = 0; r < 40; ++r) {
            const PositionFine& f = m->Fines[static_cast<std::size_t>(r)];
            const double e = std::hypot(f.x - (60 + 2.37 * r), f.y - 100);
            EXPECT_LE(e, 0.3) << zoom << " " << r;
            EXPECT_GT(f.sigma, 0);
            somme += e * e;
        }
        EXPECT_LE(std::sqrt(somme / 40), 0.2) << zoom;
        // The table sends them to the hundredth, with their sigma.
        const TableVideo t = m->Table();
        EXPECT_TRUE(t.colonneEcartType);
        EXPECT_NEAR(t.lignes[10].x[0].value(), (m->Fines[10].x - m->OrigineX) * m->FacteurX, 1e-12);
    }
}

// Tracking asked by the window: the disc leaves after frame 2, and the run that ends at the last
// frame says from when its target was lost, with the rows found before.
TEST(CourseChrono, LaFenetreDitQuandLaCibleEstPerdue)
{
    const ImageRvb fond = uni(320, 240, 128, 128, 128);
    auto image = [&](int n) {
        ImageRvb i = fond;
        if (n < 3) {
            disque(i, 40 + 16 * n, 120, 6, {220, 30, 30});
        }
        return i;
    };
    auto temps = [](int n) { return 0.5 + 0.04 * n; };
    auto m = std::make_unique<ModeleVideo>();
    ControleurPointage c(*m);
    c.NouvelleVideo(320, 240);
    m->VideoOuverte = true;
    ASSERT_TRUE(c.Chrono(true, std::string("suivi.bmp")).messages.size() >= 1); // "Cliquer sur la cible à suivre"
    ASSERT_TRUE(c.ClicImage({40, 120}, temps(0), false).lanceCourse);
    ConsignePointage r = c.LanceCourse(std::make_unique<CourseChrono>(image(0), ImageRvb(), 1, PointPixel{40, 120}), 0, false);
    for (int n = 1; n <= 10 && r.avance; ++n) {
        const ImageRvb i = image(n);
        r = c.PasCourse(&i, temps(n), n == 10);
    }
    EXPECT_FALSE(c.EnCourse());
    ASSERT_TRUE(r.ciblePerdue.has_value());
    EXPECT_DOUBLE_EQ(*r.ciblePerdue, temps(3));
    EXPECT_EQ(m->NbreLignes, 3);
    EXPECT_TRUE(r.chronophotographie != nullptr);
}

// Whole-pixel tracking of a smooth-edged disc at sub-pixel places: each row is the film pixel
// nearest its centre, so the mean error is nil (the box's ends halved leaned -0.5 pixel).
TEST(CourseChrono, PixelsEntiersSansBiais)
{
    const int L = 320;
    const int H = 200;
    auto image = [&](double cx, double cy) {
        ImageRvb i = uni(L, H, 128, 128, 128);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < L; ++x) {
                const double c = std::clamp(10.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
                std::uint8_t* p = i.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(std::lround(128 + 92 * c));
                p[1] = static_cast<std::uint8_t>(std::lround(128 - 98 * c));
                p[2] = p[1];
            }
        }
        return i;
    };
    for (const int zoom : {1, 2}) {
        auto m = std::make_unique<ModeleVideo>();
        m->OuvreVideo(L, H);
        CourseChrono course(image(60, 100), uni(L, H, 128, 128, 128), zoom, PointPixel{60 * zoom, 100 * zoom});
        m->Points[1][0] = {60, 100};
        course.Debut(*m, 0);
        double ex = 0;
        double ey = 0;
        for (int k = 1; k <= 40; ++k) {
            const double cx = 60 + 2.37 * k;
            const double cy = 100 + 0.13 * k;
            ASSERT_TRUE(course.Pas(image(cx, cy), 0.04 * k, m.get())) << k;
            const PointPixel p = m->Points[1][static_cast<std::size_t>(m->NbreLignes - 1)];
            EXPECT_LE(std::abs(p.x - cx), 0.6) << zoom << " " << k;
            EXPECT_LE(std::abs(p.y - cy), 0.6) << zoom << " " << k;
            ex += p.x - cx;
            ey += p.y - cy;
        }
        EXPECT_LT(std::abs(ex / 40), 0.1) << zoom;
        EXPECT_LT(std::abs(ey / 40), 0.1) << zoom;
    }
}

// A ball passing behind a post that hides from a quarter to all of it: the centre of what is seen
// lies off the ball's, and the uncertainty given says so, so that the true place is within three
// times it (plus a tenth of a pixel) on every row; rows where the ball is whole keep a small one.
TEST(CourseChrono, IncertitudeDuneCibleEnPartieCachee)
{
    const int L = 320;
    const int H = 200;
    const int poteauDebut = 150;
    const int poteauFin = 166;
    auto image = [&](double cx, double cy) {
        ImageRvb i = uni(L, H, 60, 60, 60);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < L; ++x) {
                std::uint8_t* p = i.pixel(x, y);
                if (x >= poteauDebut && x < poteauFin) {
                    p[0] = p[1] = p[2] = 110; // the post, in front
                    continue;
                }
                const double c = std::clamp(9.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
                p[0] = static_cast<std::uint8_t>(std::lround(60 + 170 * c));
                p[1] = static_cast<std::uint8_t>(std::lround(60 + 140 * c));
                p[2] = static_cast<std::uint8_t>(std::lround(60 + 20 * c));
            }
        }
        return i;
    };
    ImageRvb fond = uni(L, H, 60, 60, 60);
    for (int y = 0; y < H; ++y) {
        for (int x = poteauDebut; x < poteauFin; ++x) {
            std::uint8_t* p = fond.pixel(x, y);
            p[0] = p[1] = p[2] = 110;
        }
    }
    auto m = std::make_unique<ModeleVideo>();
    m->OuvreVideo(L, H);
    CourseChrono course(image(100, 100), fond, 1, PointPixel{100, 100}, true);
    m->Points[1][0] = {100, 100};
    course.Debut(*m, 0);
    int enPartie = 0;
    double pireRapport = 0;
    for (int k = 1; k <= 45; ++k) {
        const double cx = 100 + 2.13 * k;
        const double cy = 100 + 0.07 * k;
        if (!course.Pas(image(cx, cy), 0.04 * k, m.get())) {
            continue; // wholly hidden: no row
        }
        const PositionFine f = m->Fines[static_cast<std::size_t>(m->NbreLignes - 1)];
        const double erreur = std::hypot(f.x - cx, f.y - cy);
        EXPECT_LE(erreur, 3 * f.sigma + 0.1) << k << " : " << erreur << " pour sigma " << f.sigma;
        pireRapport = std::max(pireRapport, erreur / (3 * f.sigma + 0.1));
        const double bord = std::min(std::abs(cx - poteauDebut), std::abs(cx - poteauFin));
        if (erreur > 1) {
            ++enPartie;
        }
        if (bord > 11 && cx < poteauDebut) {
            EXPECT_LT(f.sigma, 0.3) << k; // whole: as precise as ever
        }
    }
    EXPECT_GE(enPartie, 4); // the post did shift some rows
}
