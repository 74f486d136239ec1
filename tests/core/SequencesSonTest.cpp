// The sound window's rules over generated sequences of user and device events, each one controller
// call as the window makes it (with the answer to the question it asks), against a small file
// system and a recorder that writes where the controller says. After every event: the sound on
// screen has its file, with the content that was loaded; "Stop" shows whenever something plays or
// records; a recording ends only by Stop, closing, the device or the size limit, and what it
// captured is on screen; a recording not saved goes only when the user gives it up; the next
// recording takes the last sound's rate and sample size; a refused control changes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sound/ControleurSon.h"
#include "sound/ReglagesSon.h"

using namespace movanu;

namespace {

enum class Evenement {
    Ouvre, // "Ouvrir" on file `valeur` (0–2 sounds, 3 a damaged file, 4 a missing one, 5 the working
           // file); an even `valeur` answers yes to giving up a recording not saved
    Ecoute,
    FinLecture, // the sink played the stretch out (no loop)
    Stop,
    Enregistre, // `valeur` odd: the device refuses to start; 4 or 5: no to replacing a recording not saved
    Bloc, // the input delivers samples
    PeripheriquePerdu,
    LimiteTaille,
    Mode,
    SauveWav, // as file `valeur` (4 or more: the working file)
    Exporte,
    Selectionne,
    Quitte,
};

struct Action {
    Evenement e = Evenement::Stop;
    int valeur = 0;
};

void showValue(const Action& a, std::ostream& os)
{
    static const char* const noms[] = {"Ouvre", "Ecoute", "FinLecture", "Stop", "Enregistre", "Bloc", "PeripheriquePerdu",
        "LimiteTaille", "Mode", "SauveWav", "Exporte", "Selectionne", "Quitte"};
    os << noms[static_cast<int>(a.e)] << "(" << a.valeur << ")";
}

const char* const kTravail = "/tmp/movanu.wav";

struct Fenetre {
    ControleurSon c{kTravail};
    std::map<std::string, int> disque; // file → content number (0: damaged)
    int prochainContenu = 100;
    int affiche = -1; // content of the sound on screen
    std::optional<int> capte; // content the recorder is writing; bytes in `octets`
    int octets = 0;
    bool arretDemande = false;

    Fenetre()
    {
        disque["/sons/a.wav"] = 1;
        disque["/sons/b.wav"] = 2;
        disque["/sons/c.wav"] = 3;
        disque["/sons/abime.wav"] = 0;
    }

    static std::string nom(int v)
    {
        static const char* const noms[] = {"/sons/a.wav", "/sons/b.wav", "/sons/c.wav", "/sons/abime.wav", "/sons/absent.wav", kTravail};
        return noms[v % 6];
    }
    // Each content's rate and sample size (24 bits for odd ones).
    static long fech(int contenu) { return 8000 + 1000L * contenu; }
    static int bits(int contenu) { return contenu % 2 == 1 ? 24 : contenu % 4 == 0 ? 8 : 16; }

    void charge(const std::string& f)
    {
        const auto it = disque.find(f);
        if (it == disque.end()) {
            return; // missing: the sound on screen stays
        }
        if (it->second == 0) {
            c.chargeRate();
            affiche = -1;
            return;
        }
        c.charge(f, it->second % 2 == 0, 1, 0, fech(it->second), bits(it->second));
        affiche = it->second;
    }

    // The recorder's end: what it wrote goes over the working file only when there is something.
    void finEnregistrement()
    {
        const bool garde = octets > 0;
        if (garde) {
            disque[kTravail] = *capte;
            disque.erase(c.fichierEnCours());
        }
        capte.reset();
        octets = 0;
        arretDemande = false;
        c.enregistrementFini(garde);
        if (garde) {
            charge(kTravail);
        } else if (c.sonCharge()) {
            affiche = disque.at(c.fichier());
        }
    }

    // Whether the event was taken (a refused control must leave everything as it was).
    bool joue(const Action& a)
    {
        switch (a.e) {
        case Evenement::Ouvre:
            if (!c.ouvre(c.questionOuvrir(nom(a.valeur)).empty() || a.valeur % 2 == 0)) {
                return false;
            }
            charge(nom(a.valeur));
            return true;
        case Evenement::Ecoute: return c.ecoute();
        case Evenement::FinLecture:
            c.lectureFinie();
            return true;
        case Evenement::Stop:
            if (!c.stop()) {
                return false;
            }
            arretDemande = capte.has_value();
            return true;
        case Evenement::Enregistre:
            if (!c.enregistre(!c.enregistrerDemandeRemplacement() || a.valeur < 4)) {
                return false;
            }
            if (a.valeur % 2 == 1) {
                return true; // the device is tried before any file is touched
            }
            capte = prochainContenu++;
            octets = 0;
            disque[c.fichierEnCours()] = *capte;
            c.enregistrementDemarre();
            return true;
        case Evenement::Bloc:
            if (capte) {
                ++octets;
                if (arretDemande) {
                    finEnregistrement();
                }
            }
            return true;
        case Evenement::PeripheriquePerdu:
        case Evenement::LimiteTaille:
            if (capte) {
                finEnregistrement();
            } else {
                c.lectureFinie();
            }
            return true;
        case Evenement::Mode: return c.mode();
        case Evenement::SauveWav: {
            const std::string cible = a.valeur >= 4 ? std::string(kTravail) : "/sons/sauve" + std::to_string(a.valeur) + ".wav";
            if (!c.sauveWav() || !c.nomDeSauvegarde(cible)) {
                return false;
            }
            disque[cible] = disque.at(c.fichier());
            c.sauve(cible);
            return true;
        }
        case Evenement::Exporte: return c.exporte();
        case Evenement::Selectionne: return c.selectionne();
        case Evenement::Quitte:
            // Closing ends playback and stops a recording, which is then kept.
            if (c.stop()) {
                arretDemande = capte.has_value();
            }
            if (capte) {
                finEnregistrement();
            }
            return true;
        }
        return false;
    }
};

struct Etat {
    std::string fichier;
    ActiviteSon activite;
    bool nonSauve;
    bool operator==(const Etat&) const = default;
};

Etat etat(const ControleurSon& c)
{
    return {c.fichier(), c.activite(), c.enregistrementNonSauve()};
}

} // namespace

namespace rc {
template <>
struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::e, gen::element(Evenement::Ouvre, Evenement::Ecoute, Evenement::FinLecture,
                                                           Evenement::Stop, Evenement::Enregistre, Evenement::Bloc, Evenement::Bloc,
                                                           Evenement::PeripheriquePerdu, Evenement::LimiteTaille, Evenement::Mode,
                                                           Evenement::SauveWav, Evenement::Exporte, Evenement::Selectionne,
                                                           Evenement::Quitte)),
            gen::set(&Action::valeur, gen::inRange(0, 6)));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesSon, LesReglesTiennentSurToutEnchainement, (const std::vector<Action>& actions))
{
    Fenetre f;
    for (const Action& a : actions) {
        const Etat avant = etat(f.c);
        const bool enregistrait = f.c.activite() == ActiviteSon::Enregistrement || f.c.activite() == ActiviteSon::FinEnregistrement;
        const int octetsAvant = f.octets;
        const bool nonSauve = f.c.enregistrementNonSauve();
        const std::string fichierAvant = f.c.fichier();
        const bool pris = f.joue(a);
        // A recording that only the working file holds leaves the screen on "Ouvrir" only when the
        // user gave it up.
        if ((a.e == Evenement::Ouvre && nonSauve && a.valeur % 2 == 1 && a.valeur != 5)
            || (a.e == Evenement::Enregistre && nonSauve && a.valeur >= 4)) {
            RC_ASSERT(f.c.enregistrementNonSauve());
            RC_ASSERT(f.c.fichier() == fichierAvant);
        }
        if (!pris) {
            RC_ASSERT(etat(f.c) == avant);
        }
        const CommandesSon k = f.c.commandes();
        const ActiviteSon act = f.c.activite();
        const bool enregistre = act == ActiviteSon::Enregistrement || act == ActiviteSon::FinEnregistrement;

        // The sound on screen has its file, holding what was loaded.
        if (f.c.sonCharge()) {
            RC_ASSERT(f.disque.count(f.c.fichier()) == 1u);
            RC_ASSERT(f.disque.at(f.c.fichier()) == f.affiche);
            RC_ASSERT(!enregistre);
        }
        RC_ASSERT(k.stop == (act == ActiviteSon::Lecture || act == ActiviteSon::Enregistrement));
        RC_ASSERT(k.ecouter == (f.c.sonCharge() && act == ActiviteSon::Aucune));
        RC_ASSERT(!k.ouvrirActif == enregistre);
        RC_ASSERT(!k.modeActif == enregistre);
        RC_ASSERT(k.wav == f.c.enregistrementNonSauve());
        RC_ASSERT(k.spectre == f.c.sonCharge() && k.plotvexa == f.c.sonCharge());
        RC_ASSERT(enregistre == f.capte.has_value());

        if (enregistrait && !enregistre) {
            // Only these end a recording; what it captured is the sound on screen.
            RC_ASSERT(a.e == Evenement::Stop || a.e == Evenement::Bloc || a.e == Evenement::Quitte
                || a.e == Evenement::PeripheriquePerdu || a.e == Evenement::LimiteTaille);
            const int captes = octetsAvant + (a.e == Evenement::Bloc ? 1 : 0);
            if (captes > 0) {
                RC_ASSERT(f.c.fichier() == std::string(kTravail));
                RC_ASSERT(f.c.enregistrementNonSauve());
            }
        }
        // The next recording has the rate and sample size of the last sound loaded (16 bits for any
        // wider).
        if (f.affiche > 0) {
            RC_ASSERT(f.c.FechEnregistrement == Fenetre::fech(f.affiche));
            RC_ASSERT(f.c.BitsEnregistrement == (Fenetre::bits(f.affiche) == 8 ? 8 : 16));
        }
        // The working file is never replaced by a recording that captured nothing: its content
        // is always one a recording kept.
        if (f.disque.count(kTravail)) {
            RC_ASSERT(f.disque.at(kTravail) >= 100);
        }
    }
}

// A failed second recording leaves the first on screen and on disk; a saved recording is not
// offered for saving again, and cannot be saved over the working file.
TEST(ControleurSon, EnregistrementRateGardeLePrecedent)
{
    Fenetre f;
    f.joue({Evenement::Enregistre, 0});
    f.joue({Evenement::Bloc, 0});
    f.joue({Evenement::Stop, 0});
    f.joue({Evenement::Bloc, 0});
    ASSERT_EQ(f.c.fichier(), kTravail);
    EXPECT_TRUE(f.c.commandes().wav);
    EXPECT_FALSE(f.c.nomDeSauvegarde(kTravail));

    f.joue({Evenement::Enregistre, 1}); // refused by the device
    EXPECT_EQ(f.c.fichier(), kTravail);
    f.joue({Evenement::Enregistre, 0});
    f.joue({Evenement::PeripheriquePerdu, 0}); // nothing captured
    EXPECT_EQ(f.c.fichier(), kTravail);
    EXPECT_EQ(f.disque.at(kTravail), 100);
    EXPECT_TRUE(f.c.commandes().wav);

    EXPECT_TRUE(f.joue({Evenement::SauveWav, 1}));
    EXPECT_EQ(f.c.fichier(), "/sons/sauve1.wav");
    EXPECT_FALSE(f.c.commandes().wav);
}

// The sound window's settings: read back as written, and a rate or size the window cannot use is
// brought into range.
TEST(ReglagesSon, LectureEcritureEtValeursHorsLimites)
{
    FichierIni ini("");
    EcritReglagesSon(ini, {22050, 8, 3});
    const ReglagesSon r = LitReglagesSon(ini);
    EXPECT_EQ(r.fech, 22050);
    EXPECT_EQ(r.bits, 8);
    EXPECT_EQ(r.mode, 3);
    EcritReglagesSon(ini, {0, 24, 0});
    EXPECT_EQ(LitReglagesSon(ini).fech, 1);
    EXPECT_EQ(LitReglagesSon(ini).bits, 16);
    EXPECT_EQ(LitReglagesSon(FichierIni("")).fech, 11025);
}
