/*
 * Keeps the sound window's state and decides from it which controls act. Requests such as
 * ecoute(), stop() and enregistre() check the state first, and the window then reports real events
 * through charge(), enregistrementDemarre(), enregistrementFini() or lectureFinie(). A recording
 * sets the displayed sound aside when it starts, then either replaces it or brings it back. An
 * empty `fichier_` means no sound is on screen, and `sauve_` counts only when there is one.
 */
#include "sound/ControleurSon.h"

#include <utility>

namespace movanu {

namespace {

// The ending phase counts as recording, so opening and loading stay refused until
// enregistrementFini().
bool enregistrement(ActiviteSon a)
{
    return a == ActiviteSon::Enregistrement || a == ActiviteSon::FinEnregistrement;
}

} // namespace

ControleurSon::ControleurSon(std::string travail)
    : travail_(std::move(travail))
{ }

CommandesSon ControleurSon::commandes() const
{
    CommandesSon c;
    const bool enreg = enregistrement(activite_);
    c.ouvrirActif = !enreg;
    c.enregistrer = !enreg;
    c.modeActif = !enreg;
    c.ecouter = sonCharge() && activite_ == ActiviteSon::Aucune;
    c.stop = activite_ == ActiviteSon::Lecture || activite_ == ActiviteSon::Enregistrement;
    c.plotvexa = sonCharge();
    c.donnees = sonCharge();
    c.wav = enregistrementNonSauve();
    c.stereo = sonCharge() && stereo_;
    c.selection = sonCharge();
    c.spectre = sonCharge();
    // With one or two channels `c.voies` stays 0, which also makes changeVoie() refuse.
    if (sonCharge() && voies_ > 2) {
        c.voies = voies_;
        c.voie = voie_;
        c.voieActive = activite_ == ActiviteSon::Aucune;
    }
    return c;
}

bool ControleurSon::ouvre(bool abandonAccepte) const
{
    return !enregistrement(activite_) && (abandonAccepte || !enregistrementNonSauve());
}

bool ControleurSon::ecoute()
{
    if (!commandes().ecouter) {
        return false;
    }
    activite_ = ActiviteSon::Lecture;
    return true;
}

bool ControleurSon::stop()
{
    // Playback ends here at once, but a recording only moves to its ending phase. A second Stop
    // during that phase returns false.
    if (activite_ == ActiviteSon::Lecture) {
        activite_ = ActiviteSon::Aucune;
        return true;
    }
    if (activite_ == ActiviteSon::Enregistrement) {
        activite_ = ActiviteSon::FinEnregistrement;
        return true;
    }
    return false;
}

bool ControleurSon::enregistre(bool remplacementAccepte)
{
    if (enregistrement(activite_) || (enregistrementNonSauve() && !remplacementAccepte)) {
        return false;
    }
    // The state is not yet Enregistrement: enregistrementDemarre() sets it once the device runs.
    // If the device fails, the window is left idle with its sound still loaded.
    activite_ = ActiviteSon::Aucune; // playback stops before the device is tried
    return true;
}

bool ControleurSon::mode() const
{
    return !enregistrement(activite_);
}

bool ControleurSon::selectionne() const
{
    return sonCharge();
}

bool ControleurSon::exporte() const
{
    return sonCharge();
}

bool ControleurSon::sauveWav() const
{
    return sonCharge(); // offered for a recording, and a copy of any sound does no harm
}

std::string ControleurSon::questionOuvrir(const std::string& fichier) const
{
    if (!enregistrementNonSauve() || fichier == travail_) {
        return {};
    }
    return "L'enregistrement affiché n'a pas été sauvé. L'abandonner pour ouvrir %1 ?";
}

void ControleurSon::charge(const std::string& fichier, bool stereo, int voies, int voie, long fech, int bits)
{
    if (enregistrement(activite_) || fichier.empty()) {
        return;
    }
    // An unknown rate leaves both settings alone. Otherwise a size other than 8 becomes 16, so 24
    // bits gives 16.
    if (fech > 0) {
        FechEnregistrement = fech;
        BitsEnregistrement = bits == 8 ? 8 : 16;
    }
    fichier_ = fichier;
    // Loading the working file marks its sound as unsaved, which keeps the question about losing
    // it active.
    sauve_ = fichier != travail_;
    stereo_ = stereo;
    voies_ = voies;
    voie_ = voie;
    activite_ = ActiviteSon::Aucune;
}

bool ControleurSon::changeVoie(int voie) const
{
    const CommandesSon c = commandes();
    return c.voieActive && voie >= 0 && voie < c.voies && voie != c.voie;
}

void ControleurSon::chargeRate()
{
    if (enregistrement(activite_)) {
        return;
    }
    fichier_.clear();
    sauve_ = true;
    stereo_ = false;
    voies_ = 1;
    voie_ = 0;
    activite_ = ActiviteSon::Aucune;
}

void ControleurSon::enregistrementDemarre()
{
    // Call this once per recording: a second call would replace the remembered sound with the
    // empty one set below.
    fichierAvant_ = fichier_;
    sauveAvant_ = sauve_;
    stereoAvant_ = stereo_;
    fichier_.clear();
    sauve_ = true;
    stereo_ = false;
    activite_ = ActiviteSon::Enregistrement;
}

void ControleurSon::enregistrementFini(bool garde, bool stereo)
{
    // Accepts both phases, as the device can end a recording without Stop having been pressed.
    if (!enregistrement(activite_)) {
        return;
    }
    activite_ = ActiviteSon::Aucune;
    if (garde) {
        fichier_ = travail_;
        sauve_ = false;
        stereo_ = stereo;
        voies_ = 1; // a recording has one channel or two
        voie_ = 0;
    } else {
        // The channel count and choice need no restoring, because the start left them untouched
        // and loading is refused meanwhile.
        fichier_ = fichierAvant_;
        sauve_ = sauveAvant_;
        stereo_ = stereoAvant_;
    }
    fichierAvant_.clear();
}

void ControleurSon::lectureFinie()
{
    if (activite_ == ActiviteSon::Lecture) {
        activite_ = ActiviteSon::Aucune;
    }
}

bool ControleurSon::nomDeSauvegarde(const std::string& fichier) const
{
    return !fichier.empty() && fichier != travail_ && fichier != fichierEnCours();
}

void ControleurSon::sauve(const std::string& fichier)
{
    // The name is checked again here, so a refused name leaves the recording marked as unsaved.
    if (!sonCharge() || !nomDeSauvegarde(fichier)) {
        return;
    }
    fichier_ = fichier;
    sauve_ = true;
}

} // namespace movanu
