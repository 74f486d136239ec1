// The video windows' rules over generated sequences of user actions, each one controller call as
// the window makes it (a click, a key, a button, a dialog's answer, a frame shown), on a small film
// of a red disc whose frames have uneven times, with a real tracking run. The harness only plays
// the film and the user: it shows the frames the controller asks for and answers its questions.
// After every action: each recorded time is the time of the frame shown when it was recorded, times
// strictly increase, every point lies on the picture, rows come only from a click, a key or a
// tracking step and go only by the user's own act or an accepted question, and a control that does
// not act changes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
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
    ChronoAuto,
    ClicImage, // a release at picture pixel `valeur`, maybe off the film's frame
    Entree, // Enter with the pointer there
    Defaire,
    Echelle,
    Origine,
    RaZ,
    Mobiles, // the number of mobiles set to 1 + valeur % 6 (6 is refused)
    Envoi, // the rows sent to Plotvexa
    Ouvre,
    Ferme,
    Boucle, // the event loop runs: a running run takes its next frame
};

const char* const kGestes[] = {"Avance", "Recule", "Saut", "Mesures", "MesuresAuto", "Chrono", "ChronoAuto",
    "ClicImage", "Entree", "Defaire", "Echelle", "Origine", "RaZ", "Mobiles", "Envoi", "Ouvre", "Ferme", "Boucle"};

struct Action {
    Geste geste = Geste::Boucle;
    int valeur = 0;
    bool oui = true; // the answer to a question, or a file chosen
};

void showValue(const Action& a, std::ostream& os)
{
    os << kGestes[static_cast<int>(a.geste)] << "(" << a.valeur << (a.oui ? ", oui" : ", non") << ")";
}

constexpr int kImages = 30;
constexpr int kLargeur = 64;
constexpr int kHauteur = 48;

// Frame times with a variable rate, as phones make them.
double tempsImage(int n)
{
    return 0.5 + 0.04 * n + 0.01 * (n % 3);
}

// Off the frame too: past the last column or row, and left of or above the first.
PointPixel pixel(int v)
{
    return {v % (kLargeur + 8) - 4, (v / (kLargeur + 8)) % (kHauteur + 8) - 4};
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

// The film and the user around the controller: frames shown when asked, questions answered.
struct Fenetre {
    std::unique_ptr<ModeleVideo> m = std::make_unique<ModeleVideo>();
    ControleurPointage c{*m};
    int montree = 0; // the frame on display
    bool pasAttendu = false; // a run asked for its next frame
    std::vector<int> imageDeLigne; // the frame shown when each row was recorded

    Fenetre()
    {
        c.NouvelleVideo(kLargeur, kHauteur);
        montre(0);
    }
    bool derniere() const { return montree >= kImages - 1; }
    void montre(int n)
    {
        montree = std::clamp(n, 0, kImages - 1);
        m->TempsCourant = tempsImage(montree);
    }

    // What the window carries out of an answer.
    void realise(const ConsignePointage& r)
    {
        if (r.avance) {
            montre(montree + 1);
            pasAttendu = c.Etat == EtatPointage::Chrono;
        }
        if (r.recule) {
            montre(montree - 1);
        }
        if (r.lanceCourse && c.Etat == EtatPointage::ChronoPret) {
            std::optional<PointPixel> cible;
            if (c.Suivi) {
                cible = m->Clic[7];
            }
            realise(c.LanceCourse(std::make_unique<CourseChrono>(image(montree), ImageRvb(), 1, cible), tempsImage(montree), derniere()));
        }
    }

    // A question answered yes calls again with the answer; no leaves everything as it is.
    template <typename F> void demande(F&& appel, bool oui)
    {
        ConsignePointage r = appel(false);
        if (r.question) {
            if (!oui) {
                return;
            }
            r = appel(true);
        }
        realise(r);
    }

    void agit(const Action& a)
    {
        // Disabled widgets send nothing: the film's controls act only when the controller enables them.
        const BoutonsVideo b = c.Boutons();
        switch (a.geste) {
        case Geste::Avance:
            if (b.lecture) {
                montre(montree + 1);
            }
            break;
        case Geste::Recule:
            if (b.lecture) {
                montre(montree - 1);
            }
            break;
        case Geste::Saut:
            if (b.lecture) {
                montre(a.valeur);
            }
            break;
        case Geste::Mesures:
        case Geste::MesuresAuto: {
            const bool automatique = a.geste == Geste::MesuresAuto;
            demande([&](bool oui) { return c.Mesures(automatique, oui); }, a.oui);
            break;
        }
        case Geste::Chrono:
        case Geste::ChronoAuto: {
            const bool automatique = a.geste == Geste::ChronoAuto;
            ConsignePointage r = c.Chrono(automatique);
            if (r.choisitFichierChrono) {
                if (a.valeur % 4 == 0) {
                    break; // the file dialog cancelled
                }
                demande([&](bool oui) { return c.Chrono(automatique, std::string("course.bmp"), oui); }, a.oui);
                break;
            }
            realise(r);
            break;
        }
        case Geste::ClicImage: {
            PointPixel p = pixel(a.valeur);
            if (c.Etat == EtatPointage::Cible && a.oui) {
                p = place(montree); // on the disc
            }
            realise(c.ClicImage(p, tempsImage(montree), derniere()));
            break;
        }
        case Geste::Entree: realise(c.Enregistre(pixel(a.valeur), derniere())); break;
        case Geste::Defaire: realise(c.Defaire()); break;
        case Geste::Echelle: realise(c.Echelle()); break;
        case Geste::Origine: realise(c.Origine()); break;
        case Geste::RaZ: demande([&](bool oui) { return c.RaZ(oui); }, a.oui); break;
        case Geste::Mobiles: realise(c.ChangeMobiles(1 + a.valeur % 6)); break;
        case Geste::Envoi:
            if (b.plotvexa) {
                realise(c.Envoye());
            }
            break;
        case Geste::Ouvre:
            if (b.ouvrir && (!c.QuestionAutreVideo() || a.oui)) {
                c.NouvelleVideo(kLargeur, kHauteur);
                montre(0);
            }
            break;
        case Geste::Ferme: realise(c.Ferme()); break;
        case Geste::Boucle:
            if (pasAttendu) {
                pasAttendu = false;
                const ImageRvb i = image(montree);
                realise(c.PasCourse(&i, tempsImage(montree), derniere()));
            }
            break;
        }
    }
};

struct Photo {
    int montree;
    int lignes;
    int mobiles;
    EtatPointage etat;
    bool mesure;
    bool chrono;
    bool operator==(const Photo&) const = default;
};

Photo photo(const Fenetre& f)
{
    return {f.montree, f.m->NbreLignes, f.m->NbrePoints, f.c.Etat, f.c.MesureEnfonce, f.c.ChronoEnfonce};
}

std::optional<CommandeVideo> commande(Geste g)
{
    switch (g) {
    case Geste::Avance:
    case Geste::Recule:
    case Geste::Saut: return CommandeVideo::Navigation;
    case Geste::Mesures:
    case Geste::MesuresAuto: return CommandeVideo::Mesures;
    case Geste::Chrono:
    case Geste::ChronoAuto: return CommandeVideo::Chrono;
    case Geste::Defaire: return CommandeVideo::Defaire;
    case Geste::Echelle: return CommandeVideo::Echelle;
    case Geste::Origine: return CommandeVideo::Origine;
    case Geste::RaZ: return CommandeVideo::RaZ;
    case Geste::Mobiles: return CommandeVideo::Mobiles;
    case Geste::Envoi: return CommandeVideo::Envoi;
    case Geste::Ouvre: return CommandeVideo::Ouvrir;
    default: return std::nullopt;
    }
}

bool surLImage(PointPixel p)
{
    return p.x >= 0 && p.y >= 0 && p.x < kLargeur && p.y < kHauteur;
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::geste,
                                      gen::weightedElement<Geste>({{6, Geste::Avance}, {3, Geste::Recule},
                                          {2, Geste::Saut}, {3, Geste::Mesures}, {2, Geste::MesuresAuto},
                                          {2, Geste::Chrono}, {2, Geste::ChronoAuto}, {8, Geste::ClicImage},
                                          {4, Geste::Entree}, {2, Geste::Defaire}, {1, Geste::Echelle},
                                          {1, Geste::Origine}, {1, Geste::RaZ}, {1, Geste::Mobiles}, {1, Geste::Envoi},
                                          {1, Geste::Ouvre}, {1, Geste::Ferme}, {8, Geste::Boucle}})),
            gen::set(&Action::valeur, gen::inRange(0, (kLargeur + 8) * (kHauteur + 8))),
            gen::set(&Action::oui, gen::weightedElement<bool>({{3, true}, {1, false}})));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesPointage, CeQuiEstEnregistreEstCeQuiEtaitMontre, (const std::vector<Action>& actions))
{
    Fenetre f;
    for (const Action& a : actions) {
        const Photo avant = photo(f);
        const std::optional<CommandeVideo> k = commande(a.geste);
        const bool permis = !k || f.c.Permis(*k);
        const int lignesAvant = f.m->NbreLignes;
        f.agit(a);
        const ModeleVideo& m = *f.m;
        const bool cibleCliquee = a.geste == Geste::ClicImage && avant.etat == EtatPointage::Cible && f.c.Etat != avant.etat;
        if (cibleCliquee) {
            f.imageDeLigne.clear(); // tracking starts a new measurement at the target
        }
        if (m.NbreLignes > lignesAvant || cibleCliquee) {
            f.imageDeLigne.resize(static_cast<std::size_t>(m.NbreLignes), avant.montree); // before the step that follows
        }
        f.imageDeLigne.resize(static_cast<std::size_t>(m.NbreLignes));
        // A control that does not act changes nothing.
        if (!permis) {
            RC_ASSERT(photo(f) == avant);
        }
        // Rows come from a click, a key or a tracking step only.
        if (m.NbreLignes > lignesAvant) {
            RC_ASSERT(a.geste == Geste::ClicImage || a.geste == Geste::Entree || a.geste == Geste::Boucle);
        }
        // They go only by the user's own act, or a question answered yes.
        if (m.NbreLignes < lignesAvant) {
            const bool question = a.geste == Geste::RaZ || a.geste == Geste::Ouvre || a.geste == Geste::Mesures
                || a.geste == Geste::MesuresAuto || a.geste == Geste::Chrono || a.geste == Geste::ChronoAuto;
            // The target of a tracking the user confirmed starts its rows again.
            RC_ASSERT(a.geste == Geste::Defaire || (question && a.oui) || cibleCliquee);
        }
        // Every point recorded lies on the picture; every time is its frame's, and times increase.
        for (int i = 0; i < m.NbreLignes; ++i) {
            const auto r = static_cast<std::size_t>(i);
            for (int p = m.OrigineMobile ? 0 : 1; p <= m.NbrePoints; ++p) {
                RC_ASSERT(surLImage(m.Points[static_cast<std::size_t>(p)][r]));
            }
            RC_ASSERT(m.Temps[r] == tempsImage(f.imageDeLigne[r]));
            if (i > 0) {
                RC_ASSERT(m.Temps[r] > m.Temps[r - 1]);
            }
        }
        // Measuring by clicks shows "Mesures" pressed.
        if (f.c.Etat == EtatPointage::Mesure) {
            RC_ASSERT(f.c.MesureEnfonce);
        }
        // During a run nothing but the button that started it (or closing) changes what is measured
        // or shown.
        const bool course = ControleurPointage::EnCourse(avant.etat);
        if (course && commande(a.geste) != CommandeVideo::Mesures && commande(a.geste) != CommandeVideo::Chrono
            && a.geste != Geste::Boucle && a.geste != Geste::ClicImage && a.geste != Geste::Ferme) {
            RC_ASSERT(photo(f) == avant);
        }
        // During a run the film moves only by the run's own steps.
        if (f.c.EnCourse() && avant.etat == f.c.Etat && a.geste != Geste::Boucle && a.geste != Geste::ClicImage) {
            RC_ASSERT(f.montree == avant.montree);
        }
        // "Stop" is always reachable: a run can be ended by the button that started it.
        if (f.c.EnCourse()) {
            RC_ASSERT(f.c.Permis(CommandeVideo::Mesures) || f.c.Permis(CommandeVideo::Chrono));
        }
    }
}
