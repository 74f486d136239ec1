// The pointing of a video, without a window: what a press, a move, a release, a button or a key
// does to the measurement, and what the window must then show or do (prompt, cursor, step to the
// next frame, end of measuring, ask the scale length). Both video windows drive one of these.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ImageRvb.h"
#include "video/CourseChrono.h"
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
    // A later point of a row on another frame than its first point's: refused.
    bool autreImage = false;
    bool recule = false; // one frame back (after an undo)
    // Nothing was done: ask this, and call again with the answer when it is yes.
    std::optional<std::string> question;
    std::vector<std::string> messages; // shown one after the other
    bool choisitFichierChrono = false; // ask where the chronophotograph goes, then call again with it
    bool arreteLecture = false; // the film stops playing (a run starts on the frame shown)
    // Build the run on the frame shown (its background, its target) and hand it to LanceCourse.
    bool lanceCourse = false;
    bool tableChangee = false;
    bool mesuresChangees = false; // "Mesures" went down or up by the user's own click
    bool mobilesChanges = false; // the number of mobiles changed: the box shows it
    // The run is over with its picture: write it to CheminChrono.
    std::shared_ptr<const ImageRvb> chronophotographie;
    // The tracking that ended had lost its target for good from this time (s, the film's own).
    std::optional<double> ciblePerdue;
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
    bool MesureEnfonce = false; // "Mesures" shows pressed
    bool ChronoEnfonce = false; // "Chrono" shows pressed
    bool Suivi = false; // the run asked tracks a target
    bool SuiviParMesures = false; // started by "Mesures": released, it ends without a picture
    std::string CheminChrono; // where the run's picture goes
    std::string CheminSuiviParDefaut; // for a tracking started by "Mesures"
    bool Elastique = false; // the scale's rubber band follows the mouse
    // A scale end at this many pixels (|dx| + |dy|) or fewer from its start is refused; 0 accepts all.
    int EcartMinimalEchelle = 0;

    // During a run (a target to click, or a chronophotography or tracking under way) only the button
    // that started it acts, and it stops the run: nothing else may move the film or change the
    // measurement under it.
    static BoutonsVideo Boutons(const ModeleVideo& m, bool mesureEnfonce, EtatPointage etat, bool chronoEnfonce = false);
    static bool Permis(const BoutonsVideo& b, CommandeVideo c);
    BoutonsVideo Boutons() const { return Boutons(m_, MesureEnfonce, Etat, ChronoEnfonce); }
    bool Permis(CommandeVideo c) const { return Permis(Boutons(), c); }
    // A pixel of the film's frame: nothing is recorded past its last row or column.
    bool DansImage(PointPixel p) const;

    // Opening another film clears the rows: when there are some, the question to ask first.
    std::optional<std::string> QuestionAutreVideo() const;
    // A film opened: no rows, nothing pressed, any run dropped.
    void NouvelleVideo(int largeur, int hauteur);

    // The buttons. Each does nothing when its control does not act. A question comes back when
    // rows would be erased: call again with effacementAccepte once the user said yes.
    ConsignePointage Mesures(bool automatique, bool effacementAccepte = false);
    // Without a file the answer asks for one; with it, the run is asked.
    ConsignePointage Chrono(bool automatique, const std::optional<std::string>& fichier = std::nullopt,
        bool effacementAccepte = false);
    ConsignePointage RaZ(bool accepte);
    ConsignePointage ChangeMobiles(int n);
    // The rows went to Plotvexa: measuring stops.
    ConsignePointage Envoye();
    // A release on the picture at this frame pixel, on the frame shown at `temps` s.
    ConsignePointage ClicImage(PointPixel image, double temps, bool derniereImage);
    // The run asked is built on the frame shown; it starts there.
    ConsignePointage LanceCourse(std::unique_ptr<CourseChrono> course, double origineTemps, bool derniereImage);
    // The run's next frame, shown at `temps` s (null: none could be read).
    ConsignePointage PasCourse(const ImageRvb* image, double temps, bool derniereImage);
    // The run stops without its picture (nothing to compose it from).
    ConsignePointage AbandonneCourse();
    // The window closes: a chronophotography in progress keeps its picture.
    ConsignePointage Ferme();
    const CourseChrono* Course() const { return course_.get(); }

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

    // Measuring by clicks starts (the rows are cleared) or stops.
    ConsignePointage DebutMesure();
    ConsignePointage FinMesure();
    ConsignePointage Origine(); // nothing with a moving origin
    ConsignePointage Echelle();
    void Enfonce(PointPixel image);
    // A move at view position (vx, vy) with the picture shown at `g`: a drag of more than 4 view
    // pixels from the scale's start draws it to its end.
    ConsignePointage Deplace(int vx, int vy, const Grossissement& g, bool bouton);
    ConsignePointage Relache(PointPixel image, bool derniereImage);
    // Records the point of the measurement (a click, or Enter under the pointer): only while
    // measuring, and only on the picture.
    ConsignePointage Enregistre(PointPixel image, bool derniereImage);
    ConsignePointage Defaire();

private:
    ConsignePointage repos() const;
    ConsignePointage demarreSuivi();
    // The run ends; `avecImage`: its picture comes back to be written.
    ConsignePointage finitCourse(bool avecImage);
    ModeleVideo& m_;
    std::unique_ptr<CourseChrono> course_;
};

} // namespace movanu
