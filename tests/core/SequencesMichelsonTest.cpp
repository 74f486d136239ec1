// The fringe window's rules over generated sequences of user and device events, without a window:
// a harness does what the window's handlers do (each asks the controller first) with a camera that
// may refuse to connect or drop out, and keeps the frames as the window's model does. After every
// event: "Stop" acts exactly during a run; "Début" only on a connected camera with its still
// picture; "Plotvexa" exactly when frames are on hand and no run goes on; the frames on hand are
// those of the last run, with the columns fixed at its start, whatever came after (Stop,
// disconnection, closing, the device lost, a new connection); a refused control changes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <tuple>
#include <vector>

#include "michelson/ControleurMichelson.h"

using namespace movanu;

namespace {

enum class Evenement {
    Connexion, // the connection button; `valeur` odd: the device refuses
    Reglages,
    CaseDeuxPoints, // the box, ticked or not
    Debut,
    Stop,
    Image, // the camera delivers a frame
    Plotvexa,
    Perte, // the device is unplugged
    Ferme, // the window closes (the launcher keeps it for the next opening)
};

struct Action {
    Evenement e = Evenement::Stop;
    int valeur = 0;
};

struct Fenetre {
    ControleurMichelson c;
    bool cameraConnectee = false;
    bool caseDeuxPoints = false;
    // The model's frames: how many, and the columns they were taken with.
    int images = 0;
    bool deuxPointsDesImages = false;
    int envois = 0;
    int envoyees = -1; // frames in the last table sent

    bool joue(const Action& a)
    {
        switch (a.e) {
        case Evenement::Connexion:
            if (c.commandes().boutonDeconnexion) {
                if (c.etat() == EtatMichelson::Acquisition) {
                    c.stop();
                }
                cameraConnectee = false;
                return c.deconnexion();
            }
            cameraConnectee = a.valeur % 2 == 0;
            c.connexion(cameraConnectee);
            return true;
        case Evenement::Reglages:
            return c.commandes().reglages && c.imageFixe();
        case Evenement::CaseDeuxPoints:
            if (!c.commandes().deuxPoints) {
                return false;
            }
            caseDeuxPoints = a.valeur % 2 == 0;
            return true;
        case Evenement::Debut:
            if (!c.debut(caseDeuxPoints)) {
                return false;
            }
            images = 0;
            deuxPointsDesImages = c.deuxPointsDuRun();
            return true;
        case Evenement::Stop: return c.stop();
        case Evenement::Image:
            if (!cameraConnectee || !c.mesure()) {
                return false;
            }
            ++images;
            return true;
        case Evenement::Plotvexa:
            if (!c.commandes().plotvexa) {
                return false;
            }
            ++envois;
            envoyees = images;
            return true;
        case Evenement::Perte:
        case Evenement::Ferme:
            if (!cameraConnectee && a.e == Evenement::Perte) {
                return false;
            }
            cameraConnectee = false;
            return c.deconnexion();
        }
        return false;
    }
};

auto etat(const Fenetre& f)
{
    const CommandesMichelson k = f.c.commandes();
    return std::make_tuple(f.c.etat(), f.c.mesures(), f.c.deuxPointsDuRun(), f.caseDeuxPoints, f.images, f.envois, k.reglages,
        k.debut, k.stop, k.plotvexa, k.deuxPoints, k.boutonDeconnexion);
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::e, gen::element(Evenement::Connexion, Evenement::Reglages,
                                                           Evenement::CaseDeuxPoints, Evenement::Debut, Evenement::Stop,
                                                           Evenement::Image, Evenement::Image, Evenement::Image,
                                                           Evenement::Plotvexa, Evenement::Perte, Evenement::Ferme)),
            gen::set(&Action::valeur, gen::inRange(0, 4)));
    }
};
} // namespace rc

RC_GTEST_PROP(SequencesMichelson, LesReglesTiennentSurToutEnchainement, (const std::vector<Action>& actions))
{
    Fenetre f;
    for (const Action& a : actions) {
        const auto avant = etat(f);
        const bool enCours = f.c.etat() == EtatMichelson::Acquisition;
        const int imagesAvant = f.images;
        const bool deuxAvant = f.deuxPointsDesImages;
        if (!f.joue(a)) {
            RC_ASSERT(etat(f) == avant);
        }
        const CommandesMichelson k = f.c.commandes();
        const EtatMichelson e = f.c.etat();
        RC_ASSERT(k.stop == (e == EtatMichelson::Acquisition));
        RC_ASSERT(!k.debut || (e == EtatMichelson::Apercu && f.cameraConnectee));
        RC_ASSERT(k.plotvexa == (e != EtatMichelson::Acquisition && f.images > 0));
        RC_ASSERT(k.deuxPoints == (e != EtatMichelson::Acquisition));
        RC_ASSERT(k.boutonDeconnexion == f.cameraConnectee);
        // During a run: neither the settings nor the points move; the run's columns stay one place's.
        RC_ASSERT(k.reglages == (f.cameraConnectee && e != EtatMichelson::Acquisition));
        RC_ASSERT(k.deplacerPoints == (e != EtatMichelson::Acquisition));
        // The controller counts the frames the model holds, with their own columns.
        RC_ASSERT(f.c.mesures() == f.images);
        RC_ASSERT(f.c.deuxPointsDuRun() == f.deuxPointsDesImages);
        if (a.e != Evenement::Debut) {
            // Only a new run drops frames; frames come only during a run, one at a time.
            RC_ASSERT(f.images == imagesAvant || (a.e == Evenement::Image && enCours && f.images == imagesAvant + 1));
        }
        if (a.e != Evenement::Debut) {
            RC_ASSERT(f.deuxPointsDesImages == deuxAvant);
        }
        if (a.e == Evenement::Plotvexa && f.envoyees >= 0) {
            RC_ASSERT(f.envoyees > 0);
        }
    }
}

// The window closed during a run and opened again: the run has ended with its frames, and the
// next connection starts in preview, not in a run the camera no longer feeds.
TEST(SequencesMichelson, FermeturePendantUneMesure)
{
    Fenetre f;
    for (const Action& a : {Action{Evenement::Connexion, 0}, Action{Evenement::Reglages, 0}, Action{Evenement::CaseDeuxPoints, 0},
             Action{Evenement::Debut, 0}, Action{Evenement::Image, 0}, Action{Evenement::Image, 0}, Action{Evenement::Ferme, 0}}) {
        f.joue(a);
    }
    EXPECT_EQ(f.c.etat(), EtatMichelson::Deconnecte);
    EXPECT_TRUE(f.c.commandes().plotvexa);
    EXPECT_EQ(f.c.mesures(), 2);
    f.joue({Evenement::Connexion, 0});
    EXPECT_EQ(f.c.etat(), EtatMichelson::Apercu);
    EXPECT_FALSE(f.c.commandes().stop);
    EXPECT_FALSE(f.c.commandes().debut); // the still picture is taken again first
    EXPECT_FALSE(f.joue({Evenement::Image, 0}));
    EXPECT_EQ(f.c.mesures(), 2);
    EXPECT_TRUE(f.c.deuxPointsDuRun());
}
