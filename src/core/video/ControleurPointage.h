// The pointing of a video, without a window: what a press, a move, a release, a button or a key
// does to the measurement, and what the window must then show or do (prompt, cursor, step to the
// next frame, end of measuring, ask the scale length). Both video windows drive one of these.
#pragma once

#include <optional>
#include <string>

#include "video/Grossissement.h"
#include "video/ModeleVideo.h"

namespace movanu {

// The values index ModeleVideo::Clic: the pixel clicked in each state is kept there.
// Cible: the next click designates the target to track; ChronoPret: a chronophotography starts on
// the frame shown; Chrono: it goes on frame by frame.
enum class EtatPointage {
    Repos = 0,
    Mesure = 1,
    Origine = 2,
    DebutEchelle = 3,
    FinEchelle = 4,
    ChronoPret = 5,
    Chrono = 6,
    Cible = 7
};

enum class CurseurPointage { Inchange, Defaut, Origine, Cible };

struct ConsignePointage {
    std::optional<std::string> invite; // the prompt of the status bar, with its hint part
    CurseurPointage curseur = CurseurPointage::Inchange;
    bool redessine = false;
    bool avance = false; // one frame forward
    bool finMesure = false; // "Mesures" released by the program
    bool demandeLongueur = false; // the scale is drawn: ask its length
    bool tablePleine = false; // "Nombre maximal de lignes atteint"
    int mobilePartiel = 0; // k >= 1: row NbreLignes holds mobile k's first values, to show now
    bool defaireActif = false; // "Défaire" enabled after a record
    bool tropProches = false; // "Points trop proches": the scale's end is asked again
    // A new row on a frame not later than the last row's: refused (times must increase).
    bool imageDejaPassee = false;
};

// Which controls the window enables or shows.
struct BoutonsVideo {
    bool lecture = false; // player buttons, time, progress, slider
    bool echelleEdit = false;
    bool origineTemps = false;
    bool rafraichir = false;
    bool echelle = false;
    bool nombreMobiles = false;
    bool origine = false;
    bool mesure = false;
    bool plotvexa = false;
    bool raz = false;
    bool defaire = false;
    bool vignette = false; // the thumbnails of the first points
    bool chrono = false; // "&Chrono"
    bool ouvrir = false; // another film
};

// What a user can do to a video window, for the rules of which acts when.
enum class CommandeVideo {
    Navigation, // play, pause, steps, jumps, the slider
    Mesures,
    Chrono,
    Echelle,
    Origine,
    Defaire,
    RaZ,
    Ouvrir,
    Envoi,
    OrigineTemps,
    Mobiles,
};

class ControleurPointage {
public:
    explicit ControleurPointage(ModeleVideo& modele)
        : m_(modele)
    { }

    EtatPointage Etat = EtatPointage::Repos;
    bool Elastique = false; // the scale's rubber band follows the mouse
    // A scale end at this many pixels (|dx| + |dy|) or fewer from its start is refused; 0 accepts all.
    int EcartMinimalEchelle = 0;

    // During a run (a target to click, or a chronophotography or tracking under way) only the button
    // that started it acts, and it stops the run: nothing else may move the film or change the
    // measurement under it.
    static BoutonsVideo Boutons(const ModeleVideo& m, bool mesureEnfonce, EtatPointage etat, bool chronoEnfonce = false);
    static bool Permis(const BoutonsVideo& b, CommandeVideo c);
    bool Permis(CommandeVideo c, bool mesureEnfonce, bool chronoEnfonce) const
    {
        return Permis(Boutons(m_, mesureEnfonce, Etat, chronoEnfonce), c);
    }

    // The run of a chronophotography or a tracking.
    static bool EnCourse(EtatPointage e)
    {
        return e == EtatPointage::Cible || e == EtatPointage::ChronoPret || e == EtatPointage::Chrono;
    }
    bool EnCourse() const { return EnCourse(Etat); }
    // Tracking asked: the next click on the picture designates the target.
    ConsignePointage DemandeCible();
    // The target clicked on the frame shown at `temps` s: it is row 0, the run is ready to start.
    ConsignePointage CibleCliquee(PointPixel image, double temps);
    // A plain chronophotography asked: ready to start on the frame shown.
    void DemandeChrono() { Etat = EtatPointage::ChronoPret; }
    // The ready run starts; false when none was ready.
    bool DebutCourse();
    // The run is over (ended, stopped, or the window closed); measuring stops with it.
    ConsignePointage FinCourse();

    ConsignePointage DebutMesure(); // the window has asked before clearing rows
    ConsignePointage FinMesure();
    ConsignePointage Origine(); // nothing with a moving origin
    ConsignePointage Echelle();
    void Enfonce(PointPixel image);
    // A move at view position (vx, vy) with the picture shown at `g`: a drag of more than 4 view
    // pixels from the scale's start draws it to its end.
    ConsignePointage Deplace(int vx, int vy, const Grossissement& g, bool bouton);
    ConsignePointage Relache(PointPixel image, bool derniereImage);
    // Records the point of the measurement (a click, or Enter under the pointer).
    ConsignePointage Enregistre(PointPixel image, bool derniereImage);
    ConsignePointage Defaire();

private:
    ConsignePointage repos() const;
    ModeleVideo& m_;
};

} // namespace movanu
