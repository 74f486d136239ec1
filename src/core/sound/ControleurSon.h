// The sound window's one state (nothing loaded, a sound, playing, recording, a recording ending)
// and the rules of its controls: which are shown, which act, which file holds the sound on screen
// and where a recording goes. The window asks it before acting and shows what it says.
#pragma once

#include <string>
#include <utility>

namespace movanu {

enum class ActiviteSon { Aucune, Lecture, Enregistrement, FinEnregistrement };

// What the window shows. Hidden controls keep their place, so nothing moves under the pointer.
struct CommandesSon {
    bool ouvrirActif = true;
    bool enregistrer = true;
    bool ecouter = false;
    bool stop = false;
    bool modeActif = true;
    bool plotvexa = false;
    bool donnees = false; // the text export
    bool wav = false; // "Enregistrer .WAV": a recording not yet saved
    bool stereo = false;
    bool selection = false; // the cursors and the period snap act
    bool spectre = false;
    // The channel chooser of a file of three channels or more: their count (0: no chooser) and
    // the one drawn (from 0); it acts while nothing plays.
    int voies = 0;
    int voie = 0;
    bool voieActive = false;
};

class ControleurSon {
public:
    // `travail`: the recordings' working file.
    explicit ControleurSon(std::string travail = {});

    ActiviteSon activite() const { return activite_; }
    // The file of the sound on screen; empty when none is (nothing loaded, or recording).
    const std::string& fichier() const { return fichier_; }
    bool sonCharge() const { return !fichier_.empty(); }
    // The sound on screen is a recording that only the working file holds.
    bool enregistrementNonSauve() const { return sonCharge() && !sauve_; }
    const std::string& travail() const { return travail_; }
    void changeTravail(std::string travail) { travail_ = std::move(travail); }
    // Where a recording writes while it runs: never the working file, which may hold the
    // recording on screen until the new one has something in it.
    std::string fichierEnCours() const { return travail_ + ".partiel"; }
    CommandesSon commandes() const;

    // Each returns whether the control acts now; when it does not, nothing changed.
    // Opening another file: refused while recording, and while a recording that only the working
    // file holds is on screen, unless the user gave it up (`abandonAccepte`, the answer to the
    // question the window asks then).
    bool ouvre(bool abandonAccepte = false) const;
    bool ouvrirDemandeAbandon() const { return enregistrementNonSauve(); }
    bool ecoute();
    bool stop();
    // Stops playback: the device is tried next. A recording that only the working file holds is
    // replaced only when the user gave it up (`remplacementAccepte`, the answer to the question
    // asked when enregistrerDemandeRemplacement()).
    bool enregistre(bool remplacementAccepte = false);
    bool enregistrerDemandeRemplacement() const { return enregistrementNonSauve(); }
    // The question "Ouvrir" asks before opening `fichier`, or empty: none when nothing would be lost
    // (the recording that just ended is the working file itself).
    std::string questionOuvrir(const std::string& fichier) const;
    // The next recording's rate and sample size: the last sound loaded's (16 bits for any wider),
    // or the settings' until one is.
    long FechEnregistrement = 11025;
    int BitsEnregistrement = 16;
    bool mode() const;
    bool selectionne() const;
    bool exporte() const;
    bool sauveWav() const;

    // What the window reports back.
    // A file was read: `stereo` tells whether it has two channels; of three or more, `voies`
    // is their count and `voie` the one read; `fech` and `bits` its rate and sample size (0: unknown).
    void charge(const std::string& fichier, bool stereo, int voies = 1, int voie = 0, long fech = 0, int bits = 0);
    // Another channel of the file on screen: whether the window reads it now.
    bool changeVoie(int voie) const;
    // A file existed but could not be read: the window is empty.
    void chargeRate();
    // The device started: the window counts as empty until the recording ends.
    void enregistrementDemarre();
    // The recording ended (by Stop, the device, the size limit or the window closing). `garde`:
    // something was captured and moved to the working file, which the window then loads;
    // otherwise the sound that was on screen before comes back.
    void enregistrementFini(bool garde, bool stereo = false);
    void lectureFinie();
    // Can the recording on screen be saved as `fichier`? Not over the files recordings write.
    bool nomDeSauvegarde(const std::string& fichier) const;
    // The recording on screen was saved to `fichier`.
    void sauve(const std::string& fichier);

private:
    std::string travail_;
    std::string fichier_;
    bool sauve_ = true;
    bool stereo_ = false;
    int voies_ = 1;
    int voie_ = 0;
    ActiviteSon activite_ = ActiviteSon::Aucune;
    // The sound on screen when a recording started, back if it captures nothing.
    std::string fichierAvant_;
    bool sauveAvant_ = true;
    bool stereoAvant_ = false;
};

} // namespace movanu
