// The digitizer window's rules over generated sequences of user actions, without a window: load,
// the axes dialog (accepted, refused or cancelled, with one to three series), measure, stop, series
// up and down, RàZ, undo, delete, extraction, presses and releases anywhere in the panel, Enter,
// zoom, the overview dragged, handles placed. After every action: every recorded point belongs to a
// series in use and lies on the picture, so it is drawn, listed and sent; nothing changes a point
// but the user's own edit; the table's header names the calibration in force; a refused command
// changes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "image/ControleurBitmap.h"

using namespace movanu;

namespace {

constexpr int kPanelL = 800;
constexpr int kPanelH = 600;

enum class Geste {
    Charge,
    EchelleAcceptee,
    EchelleInchangee, // the dialog opened on the calibration in force, OK at once
    EchelleRefusee, // a zero length
    EchelleAnnulee,
    Mesurer,
    Stop,
    RaZ,
    Defaire,
    Effacer,
    Extraire,
    Serie,
    Clic, // press and release at two positions (the same, or a drag)
    Entree,
    Zoom,
    Vue,
    Repere,
    Extraits, // the extraction's result handed in
};

struct Action {
    Geste g = Geste::Stop;
    int a = 0, b = 0, c = 0, d = 0;
};

using Series = std::array<std::vector<PointImage>, ModeleBitmap::kSeries>;

Series points(const ControleurBitmap& c)
{
    Series s;
    for (int k = 1; k <= ModeleBitmap::kSeries; ++k) {
        for (int i = 0; i < c.Modele().Nombre(k); ++i) {
            s[static_cast<std::size_t>(k - 1)].push_back(c.Modele().Point(k, i));
        }
    }
    return s;
}

struct Instantane {
    Series pts;
    int etat, serie, series;
    ReglagesEchelle reglages;
    CommandesBitmap commandes;
    bool extraction;
    bool operator==(const Instantane&) const = default;
};

Instantane instantane(const ControleurBitmap& c)
{
    return {points(c), c.Modele().Etat, c.Modele().SerieCourante, c.Modele().NbreSerie, c.Reglages(), c.Commandes(),
        c.ExtractionDemandee()};
}

// Plays one action as the window's handler would; false when the command was refused.
bool joue(ControleurBitmap& c, const Action& x, ControleurBitmap::Reponse& r)
{
    switch (x.g) {
    case Geste::Charge:
        c.NouvelleImage(100 + x.a % 1200, 80 + x.b % 900, x.c % 4 == 0 ? "Twain" : "/tmp/graphe.png", kPanelL, kPanelH);
        return true;
    case Geste::EchelleAcceptee: {
        if (!c.Commandes().echelle) {
            return false;
        }
        ReglagesEchelle r2 = c.Reglages();
        r2.ModeAxes = x.a % 3;
        r2.NbreSerie = 1 + x.b % 3;
        r2.LongueurY = 1 + x.c % 20;
        r2.nomY = "U" + std::to_string(x.d % 5);
        r2.uniteY = "V";
        r2.LogY = x.d % 7 == 0;
        r2.OrigineY = r2.LogY ? 0.5 : 0;
        c.Echelle(r2);
        return true;
    }
    case Geste::EchelleInchangee:
        if (!c.Commandes().echelle) {
            return false;
        }
        c.Echelle(c.Reglages());
        return true;
    case Geste::EchelleRefusee: {
        if (!c.Commandes().echelle) {
            return false;
        }
        ReglagesEchelle r2 = c.Reglages();
        r2.LongueurY = 0;
        r2.NbreSerie = 1;
        c.Echelle(r2); // refused: the dialog stays open, nothing applies
        return false;
    }
    case Geste::EchelleAnnulee:
        if (!c.Commandes().echelle) {
            return false;
        }
        c.Echelle(std::nullopt);
        return true;
    case Geste::Mesurer: return c.Mesurer(x.a % 2 == 0); // the question answered yes or no
    case Geste::Stop: return c.Stop();
    case Geste::RaZ: return c.RaZ(x.a % 2 == 0);
    case Geste::Defaire: return c.Defaire();
    case Geste::Effacer: return c.Effacer();
    case Geste::Extraire: return c.Extraire();
    case Geste::Serie: return c.ChoisitSerie(x.a % 5);
    case Geste::Clic: {
        int vx = x.a % (kPanelL + 40) - 20;
        int vy = x.b % (kPanelH + 40) - 20;
        // A third of the clicks land on a mark already there (of any series), as users click on
        // the data marks an extraction ran along.
        const ModeleBitmap& m = c.Modele();
        if (const int s = x.b % m.NbreSerie + 1; x.c % 3 == 0 && m.Nombre(s) > 0) {
            const PointImage& p = m.Point(s, x.a % m.Nombre(s));
            const PointImage d = m.Decalage();
            vx = static_cast<int>(p.x * m.Zoom - d.x) + x.d % 5 - 2;
            vy = static_cast<int>(p.y * m.Zoom - d.y) + x.c % 5 - 2;
        }
        // A third of the presses hold Ctrl, to move a point of the current series.
        c.Appui(vx, vy, x.d % 3 == 0);
        // Half the clicks release where they pressed, the others after a drag.
        r = x.c % 2 ? c.Relache(vx, vy) : c.Relache(vx + x.d % 60 - 30, vy + x.c % 60 - 30);
        return true;
    }
    case Geste::Entree:
        r = c.Entree(x.a % (kPanelL + 40) - 20, x.b % (kPanelH + 40) - 20);
        return true;
    case Geste::Zoom: {
        static constexpr double zooms[] = {0.125, 0.25, 1.0 / 3, 0.5, 1, 2, 3, 8, 9};
        c.Zoom(zooms[x.a % 9], x.b % kPanelL, x.c % kPanelH, kPanelL, kPanelH);
        return true;
    }
    case Geste::Vue: c.DeplaceVue(x.a % 200 - 100, x.b % 200 - 100, 0.2, kPanelL, kPanelH); return true;
    case Geste::Repere:
        if (c.MesureEnCours() || !c.ImageChargee()) {
            return false;
        }
        c.PoseRepere(3 + x.a % 5, {x.b % 1400 - 50, x.c % 1000 - 50});
        return true;
    case Geste::Extraits: {
        std::vector<PointImage> p;
        for (int i = 0; i < 1 + x.a % 30; ++i) {
            p.push_back({x.b % 1400 - 50 + i, x.c % 1000 - 50});
        }
        const bool acte = c.Commandes().extraire;
        c.AjoutePointsExtraits(p);
        return acte;
    }
    }
    return false;
}

// The points may change only as the action says.
void verifieEdition(const Action& x, const ControleurBitmap::Reponse& r, const Instantane& avant, const ControleurBitmap& c)
{
    const Series apres = points(c);
    const auto s = static_cast<std::size_t>(avant.serie - 1);
    const auto autresInchangees = [&](std::size_t sauf) {
        for (std::size_t k = 0; k < apres.size(); ++k) {
            if (k != sauf) {
                RC_ASSERT(apres[k] == avant.pts[k]);
            }
        }
    };
    switch (x.g) {
    case Geste::Charge:
    case Geste::Mesurer:
    case Geste::RaZ:
        for (const auto& serie : apres) {
            RC_ASSERT(serie.empty());
        }
        return;
    case Geste::EchelleAcceptee:
        // Series kept keep their points; those dropped go.
        for (std::size_t k = 0; k < apres.size(); ++k) {
            RC_ASSERT(apres[k] == (static_cast<int>(k) < c.Modele().NbreSerie ? avant.pts[k] : std::vector<PointImage>{}));
        }
        return;
    case Geste::Defaire:
        autresInchangees(s);
        RC_ASSERT(apres[s].size() < avant.pts[s].size());
        RC_ASSERT(std::equal(apres[s].begin(), apres[s].end(), avant.pts[s].begin()));
        return;
    case Geste::Extraits:
        autresInchangees(s);
        RC_ASSERT(std::equal(avant.pts[s].begin(), avant.pts[s].end(), apres[s].begin()));
        return;
    case Geste::Clic:
    case Geste::Entree:
        switch (r.issue) {
        case ControleurBitmap::Issue::Enregistre:
        case ControleurBitmap::Issue::FinDeMesure:
            autresInchangees(s);
            RC_ASSERT(apres[s].size() == avant.pts[s].size() + 1);
            RC_ASSERT(std::equal(avant.pts[s].begin(), avant.pts[s].end(), apres[s].begin()));
            return;
        case ControleurBitmap::Issue::Deplace: {
            // Only on purpose (Ctrl), and only a point of the current series.
            RC_ASSERT(x.g == Geste::Clic && x.d % 3 == 0);
            autresInchangees(s);
            int changes = 0;
            for (std::size_t k = 0; k < apres.size(); ++k) {
                RC_ASSERT(apres[k].size() == avant.pts[k].size());
                for (std::size_t i = 0; i < apres[k].size(); ++i) {
                    changes += apres[k][i] != avant.pts[k][i];
                }
            }
            RC_ASSERT(changes <= 1);
            return;
        }
        case ControleurBitmap::Issue::Efface: {
            std::size_t total = 0, totalAvant = 0;
            for (std::size_t k = 0; k < apres.size(); ++k) {
                total += apres[k].size();
                totalAvant += avant.pts[k].size();
            }
            RC_ASSERT(total + 1 == totalAvant);
            return;
        }
        default: RC_ASSERT(apres == avant.pts); return;
        }
    default: RC_ASSERT(apres == avant.pts); return;
    }
}

void verifieInvariants(const ControleurBitmap& c)
{
    const ModeleBitmap& m = c.Modele();
    RC_ASSERT(m.NbreSerie >= 1 && m.NbreSerie <= 3);
    RC_ASSERT(m.SerieCourante >= 1 && m.SerieCourante <= m.NbreSerie);
    int lignes = 0;
    for (int s = 1; s <= ModeleBitmap::kSeries; ++s) {
        if (s > m.NbreSerie) {
            RC_ASSERT(m.Nombre(s) == 0); // a point there would be neither drawn nor sent
        }
        for (int i = 0; i < m.Nombre(s); ++i) {
            const PointImage p = m.Point(s, i);
            RC_ASSERT(p.x >= 0 && p.y >= 0 && p.x < m.Largeur && p.y < m.Hauteur);
        }
        lignes = std::max(lignes, m.Nombre(s));
    }
    const CommandesBitmap k = c.Commandes();
    RC_ASSERT(k.stop == c.MesureEnCours());
    RC_ASSERT(!(k.stop && k.mesurer));
    RC_ASSERT(!c.ExtractionDemandee() || m.Etat == 1);
    RC_ASSERT(k.seriesMax == m.NbreSerie);
    RC_ASSERT(!k.plotvexa || c.NombreDePoints() > 0);

    // Every point is listed, under a header that names the calibration in force.
    const ReglagesEchelle r = c.Reglages();
    const TableauBitmap t = c.Tableau(',');
    const std::size_t parSerie = m.XPresent() ? 2 : 1;
    RC_ASSERT(t.entetes.size() == 1 + parSerie * static_cast<std::size_t>(m.NbreSerie));
    RC_ASSERT(t.entetes.back() == r.nomY + std::to_string(m.NbreSerie) + "(" + r.uniteY + ")");
    RC_ASSERT(t.lignes.size() == static_cast<std::size_t>(lignes));
    // Every point is sent with its own values.
    const TableBitmap e = c.Transfert();
    RC_ASSERT(e.lignes.size() == static_cast<std::size_t>(lignes));
    RC_ASSERT(e.series == m.NbreSerie);
    RC_ASSERT(e.symboleY == r.nomY);
    const std::size_t debut = e.colonneTemps ? 1 : 0;
    for (int s = 1; s <= m.NbreSerie; ++s) {
        const std::size_t cy = debut + static_cast<std::size_t>(s) * parSerie - 1;
        for (int i = 0; i < lignes; ++i) {
            const auto& cellule = e.lignes[static_cast<std::size_t>(i)][cy];
            const auto& affichee = t.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(s) * parSerie];
            if (i < m.Nombre(s)) {
                RC_ASSERT(cellule.has_value());
                RC_ASSERT(*cellule == m.ValeursPixel(m.Point(s, i).x, m.Point(s, i).y).y);
                RC_ASSERT(!affichee.empty());
            } else {
                RC_ASSERT(!cellule.has_value());
                RC_ASSERT(affichee.empty());
            }
        }
    }
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::g, gen::weightedElement<Geste>({{1, Geste::Charge}, {2, Geste::EchelleAcceptee},
                                                    {1, Geste::EchelleInchangee}, {1, Geste::EchelleRefusee}, {1, Geste::EchelleAnnulee},
                                                    {3, Geste::Mesurer}, {2, Geste::Stop}, {1, Geste::RaZ}, {2, Geste::Defaire},
                                                    {2, Geste::Effacer}, {1, Geste::Extraire}, {3, Geste::Serie}, {12, Geste::Clic},
                                                    {2, Geste::Entree}, {2, Geste::Zoom}, {1, Geste::Vue}, {2, Geste::Repere},
                                                    {1, Geste::Extraits}})),
            gen::set(&Action::a, gen::inRange(0, 100000)), gen::set(&Action::b, gen::inRange(0, 100000)),
            gen::set(&Action::c, gen::inRange(0, 100000)), gen::set(&Action::d, gen::inRange(0, 100000)));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesBitmap, LesReglesTiennentSurToutEnchainement, (const std::vector<Action>& actions))
{
    ControleurBitmap c;
    // Most sequences start on a picture with its axes, as the user finds the window after "Charger".
    c.NouvelleImage(640, 480, "/tmp/graphe.png", kPanelL, kPanelH);
    c.Echelle(c.Reglages());
    for (const Action& x : actions) {
        const Instantane avant = instantane(c);
        ControleurBitmap::Reponse r;
        const int pointsAvant = c.NombreDePoints();
        if (!joue(c, x, r)) {
            RC_ASSERT(instantane(c) == avant); // a refused command changes nothing
            continue;
        }
        // Points go by "Mesurer" or "RàZ" only with the user's yes.
        if ((x.g == Geste::Mesurer || x.g == Geste::RaZ) && pointsAvant > 0) {
            RC_ASSERT(x.a % 2 == 0);
        }
        verifieEdition(x, r, avant, c);
        verifieInvariants(c);
        if (x.g == Geste::EchelleInchangee) {
            RC_ASSERT(c.Reglages() == avant.reglages); // OK on what the dialog shows changes nothing
        }
    }
}

// What the generated sequences found in the window: "RàZ" with three series left the current
// series at 3 with the count at 1, and a later series longer than the first lost its last points
// in the table and the transfer.
TEST(ControleurBitmap, SeriesApresRaZEtSerieLaPlusLongue)
{
    ControleurBitmap c;
    c.NouvelleImage(400, 300, "g.png", 800, 600);
    ReglagesEchelle r = c.Reglages();
    r.NbreSerie = 3;
    r.ModeAxes = 1;
    ASSERT_FALSE(c.Echelle(r));
    ASSERT_TRUE(c.Mesurer());
    ASSERT_TRUE(c.ChoisitSerie(2));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Relache(10 + 20 * i, 50).issue, ControleurBitmap::Issue::Enregistre);
    }
    ASSERT_TRUE(c.ChoisitSerie(1));
    for (int i = 0; i < 3; ++i) {
        c.Relache(10 + 20 * i, 100);
    }
    EXPECT_EQ(c.Tableau(',').lignes.size(), 4u);
    ASSERT_EQ(c.Transfert().lignes.size(), 4u);
    EXPECT_TRUE(c.Transfert().lignes[3][3].has_value()); // t, x1, y1, x2: series 2's fourth point
    EXPECT_FALSE(c.Transfert().lignes[3][1].has_value());
    // Fewer series in the dialog: the third goes with its points, the current one follows.
    ASSERT_TRUE(c.ChoisitSerie(3));
    c.Relache(300, 200);
    ASSERT_TRUE(c.Stop());
    r.NbreSerie = 2;
    ASSERT_FALSE(c.Echelle(r));
    EXPECT_EQ(c.Modele().SerieCourante, 2);
    EXPECT_EQ(c.Modele().Nombre(3), 0);
    EXPECT_FALSE(c.RaZ()); // points on hand: not without the user's yes
    ASSERT_TRUE(c.RaZ(true));
    EXPECT_EQ(c.Commandes().seriesMax, 1);
    EXPECT_FALSE(c.ChoisitSerie(3));
    EXPECT_EQ(c.Modele().SerieCourante, 1);
    // Outside the picture (400 x 300 at magnification 1 in an 800 x 600 panel): nothing, by click or key.
    ASSERT_TRUE(c.Mesurer());
    EXPECT_EQ(c.Relache(500, 100).issue, ControleurBitmap::Issue::HorsImage);
    EXPECT_EQ(c.Entree(100, 350).issue, ControleurBitmap::Issue::HorsImage);
    EXPECT_EQ(c.NombreDePoints(), 0);
    // Stopped (a transfer stops measuring), the last point can still be taken back.
    c.Relache(100, 100);
    c.Relache(120, 100);
    ASSERT_TRUE(c.Stop());
    ASSERT_TRUE(c.Defaire());
    EXPECT_EQ(c.NombreDePoints(), 1);
}
