// The rules of the fringe-tracking window: which control acts in which state, and what the data on
// hand are. The window asks before acting and shows what `commandes()` says; the camera's answers
// come in through `connexion` and `deconnexion`.
//
// Disconnected -> (connection made) preview -> (still picture taken, "Début") acquisition ->
// ("Stop", a disconnection, the window closing, the device lost) preview or disconnected, with the
// frames measured kept and sendable until the next "Début".
#pragma once

#include <cstddef>
#include <vector>

namespace movanu {

enum class EtatMichelson { Deconnecte, Apercu, Acquisition };

// What the window's controls do now (enabled or not), and the connection button's caption.
struct CommandesMichelson {
    bool reglages = false; // "Réglages": still picture and device settings
    bool debut = false;
    bool stop = false;
    bool plotvexa = false;
    bool deuxPoints = true; // the "Deux points de mesure" box can change
    bool deplacerPoints = true; // the measuring points can be dragged (not during a run: its columns would mix places)
    bool boutonDeconnexion = false; // the connection button reads "Déconnexion"
};

class ControleurMichelson {
public:
    EtatMichelson etat() const { return etat_; }
    CommandesMichelson commandes() const;

    // The device answered a connection request.
    void connexion(bool reussie);
    // The user, the window closing or the device itself ended the connection; a run ends first and
    // its frames stay. False when there was no connection.
    bool deconnexion();
    // "Réglages" took the still picture on which the points are placed: only outside a run.
    bool imageFixe();
    // A measuring point dragged (which starts the preview's figure again: its frames were read
    // elsewhere), and "Plotvexa": whether they act now.
    bool deplacePoint();
    bool envoi() const { return commandes().plotvexa; }
    // "Début": a new run, whose columns (one or two points) are fixed now; the previous run's frames
    // are dropped.
    bool debut(bool deuxPoints);
    bool stop();
    // A frame measured; only during a run.
    bool mesure();

    int mesures() const { return mesures_; }
    // The columns of the frames on hand: those fixed when their run began.
    bool deuxPointsDuRun() const { return deuxPoints_; }

    // The two points' levels on a frame of the preview (outside a run), for the figure they trace:
    // the last `kApercuMax` frames (ten seconds or so, enough for a fringe or two passed by hand)
    // read at the points where they are now, since the last run began or ended.
    static constexpr std::size_t kApercuMax = 300;
    void apercu(double na, double laser);
    const std::vector<double>& apercuNa() const { return apercuNa_; }
    const std::vector<double>& apercuLaser() const { return apercuLaser_; }

private:
    EtatMichelson etat_ = EtatMichelson::Deconnecte;
    bool imageFixe_ = false;
    bool deuxPoints_ = false;
    int mesures_ = 0;
    std::vector<double> apercuNa_;
    std::vector<double> apercuLaser_;
};

} // namespace movanu
