// A whole pointing run of a video through the controller, with no window: the scale by a drag and
// by two clicks, the origin, two mobiles with a partial row, undo, a moving origin, the end of the
// film, and the rules of the buttons.
#include <gtest/gtest.h>

#include <memory>

#include "video/BlocVivant.h"
#include "video/ControleurPointage.h"
#include "video/ReglagesVideo.h"
#include "video/TableauPointage.h"

using namespace movanu;

namespace {

struct Essai {
    std::unique_ptr<ModeleVideo> m = std::make_unique<ModeleVideo>(); // fixed arrays: too big for the stack
    ControleurPointage c{*m};
    Essai()
    {
        m->OuvreVideo(320, 240);
        m->VideoOuverte = true;
    }
};

// The window records each row on a later frame than the last: its time moves on.
ConsignePointage enregistre(ControleurPointage& c, ModeleVideo& m, PointPixel p, bool derniere)
{
    m.TempsCourant = 0.04 * (m.NbreLignes + 1);
    return c.Enregistre(p, derniere);
}

} // namespace

TEST(ControleurPointage, EchelleOrigineDeuxMobilesEtDefaire)
{
    Essai e;
    ModeleVideo& m = *e.m;
    ControleurPointage& c = e.c;

    // Two clicks: the start shows at once, the end asks the length.
    ConsignePointage r = c.Echelle();
    EXPECT_EQ(c.Etat, EtatPointage::DebutEchelle);
    EXPECT_EQ(r.curseur, CurseurPointage::Cible);
    c.Enfonce({10, 10});
    r = c.Relache({10, 10}, false);
    EXPECT_EQ(c.Etat, EtatPointage::FinEchelle);
    EXPECT_FALSE(c.Elastique);
    EXPECT_TRUE(r.redessine);
    EXPECT_EQ(*r.invite, "Fin de l'échelle|Cliquer sur la fin de l'échelle");
    c.Enfonce({110, 10});
    r = c.Relache({110, 10}, false);
    EXPECT_TRUE(r.demandeLongueur);
    EXPECT_EQ(c.Etat, EtatPointage::Repos);

    // A drag: 4 view pixels are not yet a drag (at zoom 2), 5 are; the release asks the length.
    c.Echelle();
    c.Enfonce({50, 200});
    r = c.Deplace(102, 402, 2, true);
    EXPECT_EQ(c.Etat, EtatPointage::DebutEchelle);
    r = c.Deplace(105, 400, 2, true);
    EXPECT_EQ(c.Etat, EtatPointage::FinEchelle);
    EXPECT_TRUE(c.Elastique);
    EXPECT_TRUE(r.redessine);
    EXPECT_EQ(*r.invite, "Glisser jusqu'à la fin de l'échelle");
    r = c.Relache({250, 200}, false);
    EXPECT_TRUE(r.demandeLongueur);
    EXPECT_FALSE(c.Elastique);
    EXPECT_EQ(m.Clic[3], (PointPixel{50, 200}));
    EXPECT_EQ(m.Clic[4], (PointPixel{250, 200}));
    m.LongueurEchelle = 2; // 200 pixels for 2 m
    ASSERT_TRUE(m.CalculeEchelle());

    // The origin.
    r = c.Origine();
    EXPECT_EQ(r.curseur, CurseurPointage::Origine);
    c.Enfonce({50, 220});
    r = c.Relache({50, 220}, false);
    EXPECT_EQ(c.Etat, EtatPointage::Repos);
    EXPECT_EQ(r.curseur, CurseurPointage::Defaut);
    EXPECT_EQ(m.OrigineX, 50);
    EXPECT_EQ(m.OrigineY, 220);

    // Two mobiles: a partial row shows mobile 1 before mobile 2 is clicked.
    m.NbrePoints = 2;
    r = c.DebutMesure();
    EXPECT_EQ(*r.invite, InvitePremierPoint(2, 1));
    r = enregistre(c, m, {60, 200}, false);
    EXPECT_EQ(r.mobilePartiel, 1);
    EXPECT_FALSE(r.avance);
    EXPECT_EQ(*r.invite, InviteIemePoint(2, 1));
    EXPECT_DOUBLE_EQ(m.XEnMetres(1, 0), 0.1);
    EXPECT_DOUBLE_EQ(m.YEnMetres(1, 0), 0.2);
    r = enregistre(c, m, {70, 190}, false);
    EXPECT_TRUE(r.avance);
    EXPECT_EQ(m.NbreLignes, 1);
    EXPECT_EQ(*r.invite, InvitePremierPoint(2, 2));
    // Frame 2: mobile 1; mobile 2 clicked once the film went back a frame is refused (a row is
    // one instant); then undo: the row is dropped and frame 2 starts again.
    enregistre(c, m, {80, 180}, false);
    m.TempsCourant = 0.04;
    r = c.Enregistre({85, 185}, false);
    EXPECT_TRUE(r.autreImage);
    EXPECT_EQ(m.NbreLignes, 1);
    EXPECT_EQ(m.PointCourant, 2);
    r = c.Defaire();
    EXPECT_EQ(m.NbreLignes, 0);
    EXPECT_EQ(*r.invite, InvitePremierPoint(2, 1));
    EXPECT_EQ(m.PointCourant, 1);

    // The buttons while measuring and after.
    BoutonsVideo b = ControleurPointage::Boutons(m, true, c.Etat);
    EXPECT_FALSE(b.echelle);
    EXPECT_FALSE(b.origine);
    EXPECT_FALSE(b.defaire); // no row left
    EXPECT_TRUE(b.vignette);
    for (int i = 0; i < 4; ++i) {
        enregistre(c, m, {60 + i, 200}, false);
        enregistre(c, m, {70 + i, 190}, false);
    }
    b = ControleurPointage::Boutons(m, true, c.Etat);
    EXPECT_TRUE(b.defaire);
    EXPECT_TRUE(b.plotvexa);
    EXPECT_FALSE(b.raz); // not while measuring
    // The last frame: the row completes and measuring ends there.
    enregistre(c, m, {90, 170}, true);
    r = enregistre(c, m, {95, 165}, true);
    EXPECT_TRUE(r.finMesure);
    EXPECT_FALSE(r.avance);
    EXPECT_EQ(c.Etat, EtatPointage::Repos);
    EXPECT_EQ(m.NbreLignes, 5);
    b = ControleurPointage::Boutons(m, false, c.Etat);
    EXPECT_TRUE(b.raz);
    EXPECT_TRUE(b.echelle);
    EXPECT_FALSE(b.vignette);
}

TEST(ControleurPointage, OrigineMobile)
{
    Essai e;
    ModeleVideo& m = *e.m;
    ControleurPointage& c = e.c;
    m.Clic[3] = {0, 100};
    m.Clic[4] = {100, 100};
    m.LongueurEchelle = 1;
    ASSERT_TRUE(m.CalculeEchelle());
    m.ChangeOrigineMobile(true, false);
    EXPECT_FALSE(c.Origine().invite); // no fixed origin to click
    ConsignePointage r = c.DebutMesure();
    EXPECT_EQ(r.curseur, CurseurPointage::Origine);
    EXPECT_EQ(*r.invite, "Origine du point n°1");
    // Each row: its origin, then the mobile, measured from that origin.
    r = enregistre(c, m, {100, 100}, false);
    EXPECT_EQ(r.curseur, CurseurPointage::Cible);
    EXPECT_EQ(*r.invite, InvitePremierPoint(1, 1));
    r = enregistre(c, m, {150, 50}, false);
    EXPECT_TRUE(r.avance);
    EXPECT_EQ(r.curseur, CurseurPointage::Origine);
    EXPECT_EQ(*r.invite, InviteOrigine(2));
    EXPECT_DOUBLE_EQ(m.XEnMetres(1, 0), 0.5);
    EXPECT_DOUBLE_EQ(m.YEnMetres(1, 0), 0.5);
    enregistre(c, m, {10, 10}, false);
    enregistre(c, m, {20, 10}, false);
    EXPECT_DOUBLE_EQ(m.XEnMetres(1, 1), 0.1);
    r = c.Defaire();
    EXPECT_EQ(*r.invite, InviteOrigine(2));
    EXPECT_EQ(m.NbreLignes, 1);
}

TEST(TableauPointage, EntetesLignesEtLignePartielle)
{
    Essai e;
    ModeleVideo& m = *e.m;
    m.Clic[3] = {0, 100};
    m.Clic[4] = {100, 100};
    m.Clic[2] = {0, 200};
    m.LongueurEchelle = 1;
    ASSERT_TRUE(m.CalculeEchelle());
    TableauPointage t = ContenuTableau(m, false, ',');
    EXPECT_EQ(t.entetes, (std::vector<std::string>{"t(s)", "x(m)", "y(m)"}));
    EXPECT_TRUE(t.lignes.empty());

    m.NbrePoints = 2;
    e.c.DebutMesure();
    enregistre(e.c, m, {50, 150}, false);
    t = ContenuTableau(m, true, ',');
    EXPECT_EQ(t.entetes, (std::vector<std::string>{"t(s)", "x1(m)", "y1(m)", "x2(m)", "y2(m)"}));
    ASSERT_EQ(t.lignes.size(), 1U); // the partial row: mobile 1 only
    EXPECT_EQ(t.lignes[0][1], "0,5");
    EXPECT_EQ(t.lignes[0][2], "0,5");
    EXPECT_EQ(t.lignes[0][3], "");
    EXPECT_TRUE(ContenuTableau(m, false, ',').lignes.empty()); // not while measuring: no partial row
    enregistre(e.c, m, {100, 100}, false);
    t = ContenuTableau(m, true, ',');
    ASSERT_EQ(t.lignes.size(), 1U);
    EXPECT_EQ(t.lignes[0][3], "1");
    EXPECT_EQ(MobileDeColonne(0), 0);
    EXPECT_EQ(MobileDeColonne(3), 2);
    EXPECT_EQ(MobileDeColonne(4), 2);

    // A moving origin alone fills no cell.
    m.ChangeOrigineMobile(true, false);
    e.c.DebutMesure();
    enregistre(e.c, m, {0, 200}, false);
    EXPECT_TRUE(ContenuTableau(m, true, ',').lignes.empty());
}

TEST(BlocVivant, BlocSousLePointeurEtDifference)
{
    ImageRvb image(100, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.pixel(x, y)[0] = static_cast<std::uint8_t>(x);
            image.pixel(x, y)[1] = static_cast<std::uint8_t>(y);
            image.pixel(x, y)[2] = 7;
        }
    }
    const ImageRvb b = BlocVivant(image, 50, 40, 1);
    ASSERT_EQ(b.largeur, kCoteBloc);
    EXPECT_EQ(b.pixel(0, 0)[0], 30);
    EXPECT_EQ(b.pixel(0, 0)[1], 20);
    EXPECT_EQ(b.pixel(40, 40)[0], 70);
    EXPECT_EQ(b.pixel(40, 40)[1], 60);
    const ImageRvb z = BlocVivant(image, 100, 80, 2); // magnified twice: view (100, 80) is pixel (50, 40)
    EXPECT_EQ(z.pixel(20, 20)[0], 50);
    EXPECT_EQ(z.pixel(0, 0)[0], 40);
    const ImageRvb bord = BlocVivant(image, 5, 5, 1); // clamped at the frame's corner
    EXPECT_EQ(bord.pixel(0, 0)[0], 0);
    EXPECT_EQ(bord.pixel(30, 30)[0], 15);

    // The difference is turned half a turn: block pixel (0, 0) shows at (40, 40).
    const ImageRvb d = DifferenceBlocs(b, bord, false);
    EXPECT_EQ(d.pixel(40, 40)[0], 255 - 30);
    EXPECT_EQ(d.pixel(40, 40)[2], 255);
    EXPECT_EQ(DifferenceBlocs(b, bord, true).pixel(40, 40)[0], 30);
    EXPECT_EQ(DifferenceBlocs(b, ImageRvb(), false).pixel(3, 3)[1], 255); // no reference yet
}

TEST(Grossissement, PixelSousLePointeurAChaqueGrossissement)
{
    // floor(view / magnification), the same way for every click, move and drawing.
    struct Cas {
        Grossissement g;
        int vue;
        int image;
    };
    for (const Cas& c : {Cas{{1, 1}, 7, 7}, Cas{{2, 1}, 5, 2}, Cas{{5, 1}, 4, 0}, Cas{{5, 1}, 5, 1}, Cas{{1, 2}, 5, 10},
             Cas{{1, 3}, 0, 0}, Cas{{1, 4}, 1, 4}, Cas{{1, 3}, -1, -3}, Cas{{2, 1}, -1, -1}}) {
        EXPECT_EQ(c.g.versImage(c.vue), c.image) << c.g.zoom << "/" << c.g.reduction << " " << c.vue;
    }
    // A frame pixel's corner, and the view size of a frame, partly shown pixels included.
    EXPECT_EQ(Grossissement(3, 1).versVue(10), 30);
    EXPECT_EQ(Grossissement(1, 2).versVue(11), 5);
    EXPECT_EQ(Grossissement(1, 3).tailleVue(1080), 360);
    EXPECT_EQ(Grossissement(1, 4).tailleVue(1081), 271);
    // Fitting: the largest of 1, 1/2 ... 1/8; in 1006 x 538 (a laptop's room for the picture) a
    // 720p film takes 1/2, a portrait phone film 1/4, a 4K portrait one 1/8.
    EXPECT_EQ(Grossissement::Ajuste(640, 480, 1006, 538), Grossissement(1, 1));
    EXPECT_EQ(Grossissement::Ajuste(768, 576, 1006, 538), Grossissement(1, 2));
    EXPECT_EQ(Grossissement::Ajuste(1280, 720, 1006, 538), Grossissement(1, 2));
    EXPECT_EQ(Grossissement::Ajuste(1920, 1080, 1006, 538), Grossissement(1, 3));
    EXPECT_EQ(Grossissement::Ajuste(1080, 1920, 1006, 538), Grossissement(1, 4));
    EXPECT_EQ(Grossissement::Ajuste(2160, 3840, 1006, 538), Grossissement(1, 8));
    EXPECT_EQ(Grossissement(1, 8).tailleVue(3840), 480);
    // Ctrl++ and Ctrl+- step along the magnifications offered, and stop at their ends.
    EXPECT_EQ(Grossissement(1, 4).Voisin(2), Grossissement(1, 2));
    EXPECT_EQ(Grossissement(1, 2).Voisin(1), Grossissement(1, 1));
    EXPECT_EQ(Grossissement(5, 1).Voisin(1), Grossissement(5, 1));
    EXPECT_EQ(Grossissement(1, 8).Voisin(-1), Grossissement(1, 8));
    EXPECT_EQ(Grossissement(1, 4).Voisin(-1), Grossissement(1, 5));
    // A drag from the scale's start at 1/2 (frame pixel 100 is at view 50) counts past 4 view pixels.
    ModeleVideo* m = new ModeleVideo();
    std::unique_ptr<ModeleVideo> garde(m);
    m->OuvreVideo(800, 600);
    ControleurPointage c(*m);
    c.Echelle();
    c.Enfonce({100, 100});
    EXPECT_EQ(c.Deplace(54, 50, Grossissement(1, 2), true).invite, std::nullopt);
    EXPECT_TRUE(c.Deplace(55, 50, Grossissement(1, 2), true).invite.has_value());
}
