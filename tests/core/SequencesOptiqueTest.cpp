// The intensity window's rules over generated sequences of user actions, each one controller call as
// the window makes it: pictures loaded or refused, the scale box and its type, the band, the linear
// intensity, the handles by mouse and arrow keys, the webcam connected, lost and giving frames.
// After every action: what would be saved or sent is the profile of the picture shown with the
// settings shown; the arrows move a handle by one picture pixel or not at all; a refused file, or a
// frame while a handle is held, changes nothing; the buttons act only with a picture.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "optics/ControleurOptique.h"

using namespace movanu;

namespace {

enum class Geste {
    Charge, // a picture of `valeur` (its size and light)
    Refuse,
    Echelle, // the box's text and unit from `valeur`, `oui`: "Pixel" ticked
    Moyenne,
    Lineaire,
    Enfonce,
    Glisse,
    Relache,
    Survole,
    Fleche,
    Connecte,
    Deconnecte,
    Trame, // a webcam frame, at the announced size when `oui`
    Affine, // the double click on a scale end, then the end placed
};

const char* const kGestes[] = {"Charge", "Refuse", "Echelle", "Moyenne", "Lineaire", "Enfonce", "Glisse", "Relache",
    "Survole", "Fleche", "Connecte", "Deconnecte", "Trame", "Affine"};

struct Action {
    Geste geste = Geste::Survole;
    int valeur = 0;
    bool oui = false;
};

void showValue(const Action& a, std::ostream& os)
{
    os << kGestes[static_cast<int>(a.geste)] << "(" << a.valeur << (a.oui ? ", oui" : ", non") << ")";
}

// A fringe pattern with a clipped band, sized from v.
ImageRvb image(int v)
{
    const int l = 40 + v % 50;
    const int h = 30 + (v / 50) % 40;
    ImageRvb i(l, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            std::uint8_t* p = i.pixel(x, y);
            const double s = 0.5 + 0.5 * std::cos(0.4 * x + 0.05 * y + v);
            p[0] = static_cast<std::uint8_t>(std::min(255.0, 300 * s));
            p[1] = static_cast<std::uint8_t>(200 * s);
            p[2] = static_cast<std::uint8_t>(40 + 100 * s);
        }
    }
    return i;
}

const char* const kTextes[] = {"0.02", "14", "7.5", "1", "250", "0.5"};

struct Essai {
    ControleurOptique c;
    int largeurCamera = 0;
    int hauteurCamera = 0;

    double vue(int v, bool enX) const
    {
        const double n = enX ? c.Profil.LargeurAff : c.Profil.HauteurAff;
        return n > 0 ? std::fmod(v * 0.73, n + 20) - 10 : v;
    }

    void agit(const Action& a)
    {
        switch (a.geste) {
        case Geste::Charge: c.ImageChargee(image(a.valeur), "franges.png", false, 120 + a.valeur % 300, 100 + a.valeur % 200); break;
        case Geste::Refuse: c.ImageRefusee("Format incorrect"); break;
        case Geste::Echelle: c.ChangeEchelle(kTextes[a.valeur % 6], a.valeur / 6 % 3, a.oui, '.'); break;
        case Geste::Moyenne: c.ChangeMoyenne(a.valeur % 6); break;
        case Geste::Lineaire: c.ChangeLineaire(a.oui, a.valeur % 3 == 0 ? 2.2 : 0); break;
        case Geste::Enfonce:
            if (a.oui && c.Profil.ImagePresente()) {
                // On a handle, as users aim.
                const PointProfil& h = a.valeur % 4 == 0 ? c.Profil.PointOrigine
                    : a.valeur % 4 == 1                  ? c.Profil.PointDirection
                    : a.valeur % 4 == 2                  ? c.Profil.DebutEchelle
                                                         : c.Profil.FinEchelle;
                c.Enfonce(c.Profil.VueX(h.x) + 0.5, c.Profil.VueY(h.y) + 0.5);
            } else {
                c.Enfonce(vue(a.valeur, true), vue(a.valeur / 7, false));
            }
            break;
        case Geste::Glisse: c.Glisse(vue(a.valeur, true), vue(a.valeur / 7, false), a.oui); break;
        case Geste::Relache: c.Relache(vue(a.valeur, true), vue(a.valeur / 7, false), a.oui); break;
        case Geste::Survole: c.Survole(vue(a.valeur, true), vue(a.valeur / 7, false)); break;
        case Geste::Fleche: {
            static const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            c.Fleche(d[a.valeur % 4][0], d[a.valeur % 4][1]);
            break;
        }
        case Geste::Connecte:
            largeurCamera = 32 + a.valeur % 40;
            hauteurCamera = 24 + a.valeur % 30;
            c.CameraConnectee(largeurCamera, hauteurCamera, 200, 150);
            break;
        case Geste::Deconnecte: c.CameraDeconnectee(a.oui ? "" : "Webcam débranchée"); break;
        case Geste::Trame: {
            ImageRvb i = image(a.valeur);
            if (a.oui && largeurCamera > 0) {
                i = ImageRvb(largeurCamera, hauteurCamera);
                for (std::size_t k = 0; k < i.rvb.size(); ++k) {
                    i.rvb[k] = static_cast<std::uint8_t>((k * 7 + static_cast<std::size_t>(a.valeur)) % 256);
                }
            }
            c.ImageWebcam(std::move(i));
            break;
        }
        case Geste::Affine:
            if (const int n = c.ExtremiteAAffiner(); n != 0) {
                c.ExtremiteAffinee(n, {a.valeur % 97, a.valeur % 61});
            }
            break;
        }
    }
};

// The profile of the picture shown, recomputed from scratch with the settings shown.
TableOptique recalcule(const ControleurOptique& c)
{
    ModeleProfil m = c.Profil;
    const EcranOptique& e = c.Ecran();
    m.TypeEchelle = e.pixel ? 1 : 0;
    m.LitEchelle(e.echelle.texte, e.echelle.code, '.');
    m.Moyenne = e.moyenne;
    m.Lineaire = e.lineaire;
    m.Gamma = e.gamma;
    m.CalculeProfil();
    return m.Table();
}

struct Photo {
    std::vector<std::uint8_t> pixels;
    std::vector<double> x;
    std::vector<double> intensite;
    PointProfil o, d, e1, e2;
    bool operator==(const Photo&) const = default;
};

Photo photo(const ControleurOptique& c)
{
    const TableOptique t = c.Profil.Table();
    const auto& rvb = c.Profil.ImagePleine.rvb;
    return {std::vector<std::uint8_t>(rvb.begin(), rvb.end()), t.x, t.intensite, c.Profil.PointOrigine, c.Profil.PointDirection,
        c.Profil.DebutEchelle, c.Profil.FinEchelle};
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::geste,
                                      gen::weightedElement<Geste>({{2, Geste::Charge}, {1, Geste::Refuse}, {3, Geste::Echelle},
                                          {2, Geste::Moyenne}, {1, Geste::Lineaire}, {4, Geste::Enfonce}, {3, Geste::Glisse},
                                          {4, Geste::Relache}, {2, Geste::Survole}, {4, Geste::Fleche}, {1, Geste::Connecte},
                                          {1, Geste::Deconnecte}, {2, Geste::Trame}, {1, Geste::Affine}})),
            gen::set(&Action::valeur, gen::inRange(0, 5000)), gen::set(&Action::oui, gen::arbitrary<bool>()));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesOptique, CeQuiEstEnvoyeEstCeQuiEstMontre, (const std::vector<Action>& actions))
{
    Essai f;
    for (const Action& a : actions) {
        const Photo avant = photo(f.c);
        const int saisieAvant = f.c.Profil.Saisie;
        const int derniere = f.c.Profil.DerniereSaisie;
        const PointProfil reperes[] = {{}, f.c.Profil.PointOrigine, f.c.Profil.PointDirection, f.c.Profil.DebutEchelle,
            f.c.Profil.FinEchelle};
        f.agit(a);
        const ControleurOptique& c = f.c;
        const EcranOptique& e = c.Ecran();
        // The buttons act only with a picture to read.
        RC_ASSERT(e.plotvexa == c.Profil.ImagePresente());
        RC_ASSERT(e.sauver == c.Profil.ImagePresente());
        // What is saved or sent is the profile shown, with the scale, band and curve shown; while a
        // handle is dragged the curve follows it.
        if (c.Profil.ImagePresente()) {
            const TableOptique t = c.Profil.Table();
            const TableOptique r = recalcule(c);
            RC_ASSERT(t.x.size() == r.x.size());
            for (std::size_t i = 0; i < t.x.size(); ++i) {
                RC_ASSERT(std::abs(t.x[i] - r.x[i]) <= 1e-9 * std::abs(r.x[i]) + 1e-15);
                RC_ASSERT(t.intensite[i] == r.intensite[i]);
            }
        }
        // A refused file, or a frame while a handle is held, changes nothing.
        if (a.geste == Geste::Refuse || (a.geste == Geste::Trame && saisieAvant != 0)) {
            RC_ASSERT(photo(c) == avant);
        }
        // An arrow moves the handle last placed by one picture pixel, or nothing.
        if (a.geste == Geste::Fleche && derniere != 0 && saisieAvant == 0) {
            const PointProfil apres[] = {{}, c.Profil.PointOrigine, c.Profil.PointDirection, c.Profil.DebutEchelle, c.Profil.FinEchelle};
            const PointProfil& p = apres[derniere];
            const PointProfil& q = reperes[derniere];
            RC_ASSERT(std::abs(p.x - q.x) + std::abs(p.y - q.y) <= 1);
        }
        // The handles stay on the picture.
        if (c.Profil.ImagePresente()) {
            for (const PointProfil& p : {c.Profil.PointOrigine, c.Profil.PointDirection, c.Profil.DebutEchelle, c.Profil.FinEchelle}) {
                RC_ASSERT(p.x >= 0 && p.y >= 0 && p.x < c.Profil.LargeurImage && p.y < c.Profil.HauteurImage);
            }
        }
    }
}

TEST(ReglagesOptique, LectureEcriture)
{
    FichierIni ini("");
    ReglagesOptique r;
    r.longueurEchelle = 0.02;
    r.dimPixel = 7.5e-6;
    r.typeEchelle = 1;
    r.moyenne = 3;
    r.filtreEnregistrer = 1;
    r.lineaire = true;
    r.gamma = 2.2;
    EcritReglagesOptique(ini, r);
    const ReglagesOptique l = LitReglagesOptique(ini);
    EXPECT_DOUBLE_EQ(l.longueurEchelle, 0.02);
    EXPECT_DOUBLE_EQ(l.dimPixel, 7.5e-6);
    EXPECT_EQ(l.typeEchelle, 1);
    EXPECT_EQ(l.moyenne, 3);
    EXPECT_EQ(l.filtreEnregistrer, 1);
    EXPECT_TRUE(l.lineaire);
    EXPECT_EQ(l.gamma, 2.2);
    // A controller made from them shows them.
    const ControleurOptique c(l);
    EXPECT_TRUE(c.Ecran().pixel);
    EXPECT_EQ(c.Ecran().moyenne, 3);
    EXPECT_TRUE(c.Ecran().lineaire);
}
