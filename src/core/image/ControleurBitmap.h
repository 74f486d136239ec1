// The digitizer window's rules: what the pointer does in each state (handles, distance line,
// measuring, deleting, extraction), the series and their count, which command acts when, what the
// table shows and what is sent. The window shows its answers; it changes the points and the
// calibration only through here, so every recorded point is drawn, listed and sent, and the
// table's header always names the calibration in force.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/ModeleBitmap.h"
#include "image/ReglagesEchelle.h"
#include "transfer/Redacteurs.h"

namespace movanu {

struct CommandesBitmap {
    bool echelle = false;
    bool mesurer = false; // "Mesurer" shown (and acting)
    bool stop = false; // "Stop" shown (and acting)
    bool raz = false;
    bool defaire = false;
    bool effacer = false;
    bool extraire = false; // with its tolerance and step
    bool plotvexa = false;
    bool serieVisible = false;
    bool serie = false; // the current series can change
    int seriesMax = 1;
    bool enregistrerImage = false; // a scanned picture can be saved
    bool operator==(const CommandesBitmap&) const = default;
};

// The table as the window lists it: one column of reference values, then x (when present) and y
// of each series; one row per point of the longest series.
struct TableauBitmap {
    std::vector<std::string> entetes;
    std::vector<int> serieDeColonne; // 0 for the reference column
    std::vector<std::vector<std::string>> lignes;
    int ligneRecente = -1; // the newest point of the current series, kept in sight
};

class ControleurBitmap {
public:
    // What a press, a release or Enter did.
    enum class Issue {
        Rien,
        HorsImage, // while measuring, outside the picture: nothing recorded
        Enregistre,
        Deplace,
        FinDeMesure, // a later series reached the first one's count
        SeriePleine,
        Efface,
        RepereSaisi,
        RepereDepose,
        LigneCommencee, // the distance line, from the press
        LigneFinie,
        PointSaisi,
        CourbeDemandee, // extraction: `pixel` is the picture pixel clicked on the curve
    };
    struct Reponse {
        Issue issue = Issue::Rien;
        PointImage pixel;
        std::optional<std::string> erreur; // a handle dropped where it gives no scale
    };

    ControleurBitmap();

    const ModeleBitmap& Modele() const { return m_; }
    // The calibration in force, as the axes dialog opens on it.
    ReglagesEchelle Reglages() const;
    bool ImageChargee() const { return image_; }
    bool MesureEnCours() const;
    bool ExtractionDemandee() const { return extraction_; }
    bool LigneActive() const { return ligne_; }
    int NombreDePoints() const;
    CommandesBitmap Commandes() const;

    // Settings remembered from a previous session, before any picture (those the window did not
    // remember left as `Reglages()` gives them).
    void ReglagesDeDepart(const ReglagesEchelle& r);
    // A picture loaded or scanned ("Twain"): no point, one series, the calibration kept whole,
    // the handles placed anew, the whole picture at magnification 1 in the panel.
    void NouvelleImage(int largeur, int hauteur, const std::string& nomFichier, int largeurPanel, int hauteurPanel);
    // The axes dialog closed: accepted settings apply unless refused (the reason returned, nothing
    // changed). Accepted or not, measuring stops and the frame is recomputed.
    std::optional<std::string> Echelle(const std::optional<ReglagesEchelle>& accepte);
    // Both empty every series: with points on hand, only once the user accepted losing them
    // (`effacementAccepte`, the answer to the question the window asks when `EffacementADemander`).
    bool Mesurer(bool effacementAccepte = false);
    bool Stop();
    bool RaZ(bool effacementAccepte = false);
    bool EffacementADemander() const { return NombreDePoints() > 0; }
    bool Defaire();
    bool Effacer(); // the next click deletes the point under it
    bool Extraire(); // the next click takes a curve
    bool ChoisitSerie(int serie);
    int AjoutePointsExtraits(const std::vector<PointImage>& points);
    // A handle placed on a picture pixel (k: 3 origin, 4/5 X's start/end, 6/7 Y's).
    std::optional<std::string> PoseRepere(int k, PointImage pixel);

    // A press. While measuring, a plain press records a new point at its release; a point of the
    // current series is grabbed and moved only on purpose (`deplacer`: the window's Ctrl key).
    Reponse Appui(int vx, int vy, bool deplacer = false);
    Reponse Relache(int vx, int vy);
    Reponse Entree(int vx, int vy); // Enter or Space at the pointer

    void Zoom(double z, int px, int py, int largeurPanel, int hauteurPanel);
    void DeplaceVue(int dx, int dy, double echelleVignette, int largeurPanel, int hauteurPanel);

    TableauBitmap Tableau(char separateur) const;
    TableBitmap Transfert() const;

private:
    // The settings into the model and the names (no refusal checked), the series beyond the count emptied.
    void applique(const ReglagesEchelle& r);
    bool dansImage(int vx, int vy) const;
    Reponse pointe(int vx, int vy);
    void apresAction();

    ModeleBitmap m_;
    std::string nomT_ = "t", uniteT_ = "s", nomX_ = "X", uniteX_ = "m", nomY_ = "Y", uniteY_ = "m";
    bool image_ = false;
    bool echelleVue_ = false; // "Mesurer" appears once the axes dialog has been through
    bool extraction_ = false;
    bool ligne_ = false;
    int etatSauve_ = 0; // the state "Effacer" returns to
};

} // namespace movanu
