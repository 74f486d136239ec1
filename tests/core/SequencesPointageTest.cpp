// The video windows' rules over generated sequences of user actions, without a window: a harness
// does what a window's handlers do (each one asks the controller whether its control acts), on a
// small film of a red disc whose frames have uneven times, with a real tracking run. After every
// action: each recorded time is the time of the frame shown when it was recorded, times strictly
// increase, rows come only from a click or a tracking step, and a disabled control changes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "video/Chronophotographie.h"
#include "video/ControleurPointage.h"
#include "video/CourseChrono.h"
#include "video/ModeleVideo.h"

using namespace movanu;

namespace {

enum class Geste {
    Avance,
    Recule,
    Saut, // the slider or a jump to frame `valeur`
    Mesures,
    MesuresAuto, // "Mesures" with "Mesures automatiques" ticked
    Chrono,
    ClicImage,
    Defaire,
    Echelle,
    Origine,
    RaZ,
    Ouvre,
    Ferme,
    Boucle, // the event loop runs: a running run takes its next frame
};

struct Action {
    Geste geste = Geste::Boucle;
    int valeur = 0;
};

constexpr int kImages = 30;
constexpr int kLargeur = 64;
constexpr int kHauteur = 48;

// Frame times with a variable rate, as phones make them.
double tempsImage(int n)
{
    return 0.5 + 0.04 * n + 0.01 * (n % 3);
}

PointPixel place(int n)
{
    return {8 + (n * 3) % 48, 24};
}

ImageRvb image(int n)
{
    ImageRvb i(kLargeur, kHauteur);
    for (int y = 0; y < kHauteur; ++y) {
        for (int x = 0; x < kLargeur; ++x) {
            std::uint8_t* p = i.pixel(x, y);
            const bool disque = std::hypot(x - place(n).x, y - place(n).y) <= 3;
            p[0] = disque ? 220 : 120;
            p[1] = disque ? 30 : 120;
            p[2] = disque ? 30 : 120;
        }
    }
    return i;
}

// What a video window holds and does, reduced to its rules.
struct Fenetre {
    std::unique_ptr<ModeleVideo> m = std::make_unique<ModeleVideo>();
    ControleurPointage c{*m};
    int montree = 0; // the frame on display
    bool mesure = false; // "Mesures" pressed
    bool chrono = false; // "&Chrono" pressed
    bool suiviParMesures = false;
    std::unique_ptr<CourseChrono> course;
    std::vector<int> imageDeLigne; // the frame shown when each row was recorded

    Fenetre()
    {
        m->OuvreVideo(kLargeur, kHauteur);
    }
    bool permis(CommandeVideo k) const { return c.Permis(k, mesure, chrono); }
    bool derniere() const { return montree >= kImages - 1; }
    void montre(int n) { montree = std::clamp(n, 0, kImages - 1); }

    void finCourse()
    {
        course.reset();
        c.FinCourse();
        chrono = false;
        mesure = false;
        suiviParMesures = false;
    }
    void enregistreLigne() { imageDeLigne.resize(static_cast<std::size_t>(m->NbreLignes), montree); }

    void agit(const Action& a)
    {
        switch (a.geste) {
        case Geste::Avance:
            if (permis(CommandeVideo::Navigation)) {
                montre(montree + 1);
            }
            break;
        case Geste::Recule:
            if (permis(CommandeVideo::Navigation)) {
                montre(montree - 1);
            }
            break;
        case Geste::Saut:
            if (permis(CommandeVideo::Navigation)) {
                montre(a.valeur);
            }
            break;
        case Geste::Mesures:
            if (!permis(CommandeVideo::Mesures)) {
                break;
            }
            if (suiviParMesures) {
                finCourse(); // released: the rows found stay
                c.FinMesure();
            } else if (!mesure) {
                mesure = true;
                c.DebutMesure();
                imageDeLigne.clear();
            } else {
                mesure = false;
                c.FinMesure();
            }
            break;
        case Geste::MesuresAuto:
            if (permis(CommandeVideo::Mesures) && !mesure) {
                mesure = true;
                suiviParMesures = true;
                c.DemandeCible();
            }
            break;
        case Geste::Chrono:
            if (!permis(CommandeVideo::Chrono)) {
                break;
            }
            if (chrono) {
                finCourse();
            } else {
                chrono = true;
                c.DemandeChrono();
                demarre(std::nullopt);
            }
            break;
        case Geste::ClicImage: {
            const PointPixel p{a.valeur % kLargeur, (a.valeur / kLargeur) % kHauteur};
            if (c.Etat == EtatPointage::Cible) {
                // The target is the disc on the frame shown, whatever the click.
                c.CibleCliquee(place(montree), tempsImage(montree));
                imageDeLigne.assign(1, montree);
                demarre(place(montree));
            } else if (c.Etat == EtatPointage::Mesure) {
                m->TempsCourant = tempsImage(montree);
                const int avant = m->NbreLignes;
                const ConsignePointage r = c.Enregistre(p, derniere());
                if (m->NbreLignes > avant) {
                    enregistreLigne();
                }
                if (r.finMesure) {
                    mesure = false;
                }
                if (r.avance) {
                    montre(montree + 1);
                }
            } else if (!c.EnCourse()) {
                c.Enfonce(p);
                const ConsignePointage r = c.Relache(p, derniere());
                if (r.demandeLongueur) {
                    m->LongueurEchelle = 1;
                    m->CalculeEchelle();
                }
            }
            break;
        }
        case Geste::Defaire:
            if (permis(CommandeVideo::Defaire)) {
                c.Defaire();
                imageDeLigne.resize(static_cast<std::size_t>(m->NbreLignes));
                montre(montree - 1);
            }
            break;
        case Geste::Echelle:
            if (permis(CommandeVideo::Echelle)) {
                c.Echelle();
            }
            break;
        case Geste::Origine:
            if (permis(CommandeVideo::Origine)) {
                c.Origine();
            }
            break;
        case Geste::RaZ:
            if (permis(CommandeVideo::RaZ)) {
                m->RaZ();
                imageDeLigne.clear();
            }
            break;
        case Geste::Ouvre:
            if (permis(CommandeVideo::Ouvrir)) {
                m->OuvreVideo(kLargeur, kHauteur);
                c.Etat = EtatPointage::Repos;
                mesure = false;
                montree = 0;
                imageDeLigne.clear();
            }
            break;
        case Geste::Ferme:
            if (c.EnCourse()) {
                finCourse();
            }
            break;
        case Geste::Boucle:
            if (c.Etat == EtatPointage::Chrono && course) {
                montre(montree + 1);
                const int avant = m->NbreLignes;
                course->Pas(image(montree), tempsImage(montree), course->Suivi() ? m.get() : nullptr);
                if (m->NbreLignes > avant) {
                    enregistreLigne();
                }
                if (derniere()) {
                    finCourse();
                }
            }
            break;
        }
    }

    void demarre(std::optional<PointPixel> cible)
    {
        course = std::make_unique<CourseChrono>(image(montree), ImageRvb(), 1, cible);
        if (!c.DebutCourse()) {
            return;
        }
        if (cible) {
            course->Debut(*m, tempsImage(montree));
        }
        if (derniere()) {
            finCourse();
        }
    }
};

struct Photo {
    int montree;
    int lignes;
    EtatPointage etat;
    bool mesure;
    bool chrono;
    bool operator==(const Photo&) const = default;
};

Photo photo(const Fenetre& f)
{
    return {f.montree, f.m->NbreLignes, f.c.Etat, f.mesure, f.chrono};
}

std::optional<CommandeVideo> commande(Geste g)
{
    switch (g) {
    case Geste::Avance:
    case Geste::Recule:
    case Geste::Saut: return CommandeVideo::Navigation;
    case Geste::Mesures:
    case Geste::MesuresAuto: return CommandeVideo::Mesures;
    case Geste::Chrono: return CommandeVideo::Chrono;
    case Geste::Defaire: return CommandeVideo::Defaire;
    case Geste::Echelle: return CommandeVideo::Echelle;
    case Geste::Origine: return CommandeVideo::Origine;
    case Geste::RaZ: return CommandeVideo::RaZ;
    case Geste::Ouvre: return CommandeVideo::Ouvrir;
    default: return std::nullopt;
    }
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::geste,
                                      gen::weightedElement<Geste>({{6, Geste::Avance}, {3, Geste::Recule},
                                          {2, Geste::Saut}, {3, Geste::Mesures}, {2, Geste::MesuresAuto},
                                          {2, Geste::Chrono}, {8, Geste::ClicImage}, {2, Geste::Defaire},
                                          {1, Geste::Echelle}, {1, Geste::Origine}, {1, Geste::RaZ}, {1, Geste::Ouvre},
                                          {1, Geste::Ferme}, {8, Geste::Boucle}})),
            gen::set(&Action::valeur, gen::inRange(0, kLargeur * kHauteur)));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesPointage, CeQuiEstEnregistreEstCeQuiEtaitMontre, (const std::vector<Action>& actions))
{
    Fenetre f;
    for (const Action& a : actions) {
        const Photo avant = photo(f);
        const std::optional<CommandeVideo> k = commande(a.geste);
        const bool permis = !k || f.permis(*k);
        const int lignesAvant = f.m->NbreLignes;
        f.agit(a);
        const ModeleVideo& m = *f.m;
        // A disabled control does nothing.
        if (!permis) {
            RC_ASSERT(photo(f) == avant);
        }
        // Rows come from a click or a tracking step only (or go with undo, RàZ, a new film or a new
        // measurement).
        if (m.NbreLignes > lignesAvant) {
            RC_ASSERT(a.geste == Geste::ClicImage || a.geste == Geste::Boucle || a.geste == Geste::Chrono);
        }
        // Every recorded time is its frame's, and times increase.
        RC_ASSERT(f.imageDeLigne.size() >= static_cast<std::size_t>(m.NbreLignes));
        for (int i = 0; i < m.NbreLignes; ++i) {
            const auto r = static_cast<std::size_t>(i);
            RC_ASSERT(m.Temps[r] == tempsImage(f.imageDeLigne[r]));
            if (i > 0) {
                RC_ASSERT(m.Temps[r] > m.Temps[r - 1]);
            }
        }
        // During a run the film moves only by the run's own steps.
        if (f.c.EnCourse() && avant.etat == f.c.Etat && a.geste != Geste::Boucle && a.geste != Geste::ClicImage) {
            RC_ASSERT(f.montree == avant.montree);
        }
        // "Stop" is always reachable: a run can be ended by the button that started it.
        if (f.c.EnCourse()) {
            RC_ASSERT(f.permis(CommandeVideo::Mesures) || f.permis(CommandeVideo::Chrono));
        }
    }
}
