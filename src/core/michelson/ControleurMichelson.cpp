/*
 * Keeps the state of a fringe-tracking session, with its frame count and the preview levels. The
 * permitted controls are derived from that state in one place, and the requests for a still
 * picture, a run or a point move consult them before changing anything, so a refused request
 * leaves everything as it was. A first run needs a connection, then a still picture, then the
 * start; stopping keeps the still picture, so another run can follow at once.
 */
#include "michelson/ControleurMichelson.h"

namespace movanu {

CommandesMichelson ControleurMichelson::commandes() const
{
    CommandesMichelson c;
    // Not during a run: the still picture and the device's settings would stop or change it.
    c.reglages = etat_ == EtatMichelson::Apercu;
    c.debut = etat_ == EtatMichelson::Apercu && imageFixe_;
    c.stop = etat_ == EtatMichelson::Acquisition;
    c.plotvexa = etat_ != EtatMichelson::Acquisition && mesures_ > 0;
    c.deuxPoints = etat_ != EtatMichelson::Acquisition;
    c.deplacerPoints = etat_ != EtatMichelson::Acquisition;
    c.boutonDeconnexion = etat_ != EtatMichelson::Deconnecte;
    return c;
}

void ControleurMichelson::connexion(bool reussie)
{
    // A success reported while already connected is ignored, so it cannot break off a run or
    // discard the still picture.
    if (reussie && etat_ == EtatMichelson::Deconnecte) {
        etat_ = EtatMichelson::Apercu;
        imageFixe_ = false; // a new device, or the same one again: the picture is taken anew
    }
}

bool ControleurMichelson::deconnexion()
{
    if (etat_ == EtatMichelson::Deconnecte) {
        return false;
    }
    etat_ = EtatMichelson::Deconnecte;
    imageFixe_ = false;
    return true;
}

bool ControleurMichelson::imageFixe()
{
    if (!commandes().reglages) {
        return false;
    }
    imageFixe_ = true;
    return true;
}

bool ControleurMichelson::debut(bool deuxPoints)
{
    if (!commandes().debut) {
        return false;
    }
    etat_ = EtatMichelson::Acquisition;
    deuxPoints_ = deuxPoints;
    mesures_ = 0;
    apercuNa_.clear();
    apercuLaser_.clear();
    return true;
}

bool ControleurMichelson::deplacePoint()
{
    if (!commandes().deplacerPoints) {
        return false;
    }
    apercuNa_.clear();
    apercuLaser_.clear();
    return true;
}

void ControleurMichelson::apercu(double na, double laser)
{
    if (etat_ != EtatMichelson::Apercu) {
        return;
    }
    apercuNa_.push_back(na);
    apercuLaser_.push_back(laser);
    // Both lists grow and shrink together, so one index means the same frame in each; the 301st
    // frame pushes out the oldest.
    if (apercuNa_.size() > kApercuMax) {
        apercuNa_.erase(apercuNa_.begin());
        apercuLaser_.erase(apercuLaser_.begin());
    }
}

bool ControleurMichelson::stop()
{
    if (etat_ != EtatMichelson::Acquisition) {
        return false;
    }
    etat_ = EtatMichelson::Apercu;
    apercuNa_.clear(); // the preview starts again after the run's frames
    apercuLaser_.clear();
    return true;
}

bool ControleurMichelson::mesure()
{
    if (etat_ != EtatMichelson::Acquisition) {
        return false;
    }
    ++mesures_;
    return true;
}

} // namespace movanu
