// The fringe window's rules over generated sequences of user and device events, each one controller
// call as the window makes it, with a camera that may refuse to connect or drop out; the harness
// keeps the frames as the window's model does. After every event, as a user would say it: a run
// can always be stopped; it starts only on a connected camera whose still picture was taken since
// it connected; during a run the points do not move and no still picture is taken; what is sent is
// the last run's frames with the columns fixed at its start, never an empty table, never during a
// run; those frames stay whatever came after (Stop, disconnection, closing, the device lost, a new
// connection) until the next run; a refused control changes nothing; the preview's figure shows
// only frames read at the points where they are now.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <ostream>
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
    DeplacePoint, // a measuring point dragged
};

struct Action {
    Evenement e = Evenement::Stop;
    int valeur = 0;
};

void showValue(const Action& a, std::ostream& os)
{
    static const char* const noms[] = {"Connexion", "Reglages", "CaseDeuxPoints", "Debut", "Stop", "Image", "Plotvexa",
        "Perte", "Ferme", "DeplacePoint"};
    os << noms[static_cast<int>(a.e)] << "(" << a.valeur << ")";
}

struct Fenetre {
    ControleurMichelson c;
    bool cameraConnectee = false;
    bool caseDeuxPoints = false;
    // The model's frames: how many, and the columns they were taken with.
    int images = 0;
    bool deuxPointsDesImages = false;
    int envois = 0;
    int envoyees = -1; // frames in the last table sent
    bool deuxPointsEnvoyes = false; // and its columns
    bool imageFixeDepuisConnexion = false;
    int deplacements = 0; // also where the points are: each preview frame carries it as its levels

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
            imageFixeDepuisConnexion = false;
            c.connexion(cameraConnectee);
            return true;
        case Evenement::Reglages:
            if (!cameraConnectee || !c.imageFixe()) {
                return false;
            }
            imageFixeDepuisConnexion = true;
            return true;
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
            if (cameraConnectee && c.etat() == EtatMichelson::Apercu) {
                c.apercu(deplacements, deplacements); // the window's preview, outside a run
            }
            if (!cameraConnectee || !c.mesure()) {
                return false;
            }
            ++images;
            return true;
        case Evenement::Plotvexa:
            if (!c.envoi()) {
                return false;
            }
            ++envois;
            envoyees = images;
            deuxPointsEnvoyes = deuxPointsDesImages;
            return true;
        case Evenement::DeplacePoint:
            if (!c.deplacePoint()) {
                return false;
            }
            ++deplacements;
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
    return std::make_tuple(f.c.etat(), f.c.mesures(), f.c.deuxPointsDuRun(), f.caseDeuxPoints, f.images, f.envois, f.deplacements,
        k.reglages, k.debut, k.stop, k.plotvexa, k.deuxPoints, k.boutonDeconnexion);
}

} // namespace

namespace rc {
template <> struct Arbitrary<Action> {
    static Gen<Action> arbitrary()
    {
        return gen::build<Action>(gen::set(&Action::e, gen::element(Evenement::Connexion, Evenement::Reglages,
                                                           Evenement::CaseDeuxPoints, Evenement::Debut, Evenement::Stop,
                                                           Evenement::Image, Evenement::Image, Evenement::Image,
                                                           Evenement::Plotvexa, Evenement::Perte, Evenement::Ferme,
                                                           Evenement::DeplacePoint)),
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
        const bool pris = f.joue(a);
        if (!pris) {
            RC_ASSERT(etat(f) == avant);
        }
        const bool court = f.c.etat() == EtatMichelson::Acquisition;
        // A run can always be stopped.
        if (court) {
            RC_ASSERT(f.c.commandes().stop);
        }
        // A run starts only on a connected camera whose still picture was taken since it connected.
        if (a.e == Evenement::Debut && pris) {
            RC_ASSERT(f.cameraConnectee && f.imageFixeDepuisConnexion);
        }
        // During a run the points stay and no still picture is taken; nothing is sent.
        if (enCours && pris) {
            RC_ASSERT(a.e != Evenement::DeplacePoint && a.e != Evenement::Reglages && a.e != Evenement::Plotvexa);
        }
        // What is sent is the last run's frames, with their own columns, and never nothing.
        if (a.e == Evenement::Plotvexa && pris) {
            RC_ASSERT(f.envoyees > 0);
            RC_ASSERT(f.envoyees == f.c.mesures());
            RC_ASSERT(f.deuxPointsEnvoyes == f.c.deuxPointsDuRun());
        }
        // The figure of the preview: frames read where the points are now, ten seconds at most.
        for (const std::vector<double>* v : {&f.c.apercuNa(), &f.c.apercuLaser()}) {
            RC_ASSERT(v->size() <= ControleurMichelson::kApercuMax);
            for (double lieu : *v) {
                RC_ASSERT(lieu == f.deplacements);
            }
        }
        // The controller counts the frames the model holds, with their own columns.
        RC_ASSERT(f.c.mesures() == f.images);
        RC_ASSERT(f.c.deuxPointsDuRun() == f.deuxPointsDesImages);
        if (a.e != Evenement::Debut) {
            // Only a new run drops frames; frames come only during a run, one at a time.
            RC_ASSERT(f.images == imagesAvant || (a.e == Evenement::Image && enCours && f.images == imagesAvant + 1));
            RC_ASSERT(f.deuxPointsDesImages == deuxAvant);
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
