// The intensity window's rules, without a window: the picture (a file or the webcam's frames), the
// handles moved by the mouse and the arrow keys, the scale, the band averaged and the intensity
// curve, and what the window shows (buttons, scale box, status). Every input is one call; the
// profile is recomputed with the settings shown, so that what is saved or sent is what is shown.
#pragma once

#include <string>

#include "common/FichierIni.h"
#include "optics/ModeleProfil.h"

namespace movanu {

// Kept from one session to the next (section "Optique").
struct ReglagesOptique {
    double longueurEchelle = 0.01;
    double dimPixel = 1.4e-05;
    int typeEchelle = 0; // 0 "Echelle", 1 "Pixel"
    int moyenne = 0;
    int filtreEnregistrer = 0;
    int filtreOuvrir = 0;
    bool lineaire = false;
    double gamma = 0; // the curve undone: 0 sRGB, else a plain power
};
ReglagesOptique LitReglagesOptique(const FichierIni& ini);
void EcritReglagesOptique(FichierIni& ini, const ReglagesOptique& r);

enum class CurseurOptique { Defaut, Deplacer, Main };

// What the window shows.
struct EcranOptique {
    bool plotvexa = false; // there is a picture to read
    bool sauver = false;
    bool enregistrer = false;
    bool reglagesWebcam = false;
    bool connectee = false; // "Déconnexion" instead of "Connexion"
    bool pixel = false; // "Pixel" ticked, else "Echelle"
    ModeleProfil::Echelle echelle; // the scale box
    int moyenne = 0;
    bool lineaire = false;
    // The status bar: the profile's remarks, else an indication (a hint, a reason).
    bool horsImage = false; // no point of the line lies in the picture
    int lignesAuBord = 0; // near the edge the mean is over these lines only (0: never fewer)
    int lignesVoulues = 1; // 2m + 1
    int satures = 0;
    int seuilSature = 255; // the level from which a sample counts as saturated
    bool plateauJpeg = false; // that level is a JPEG's plateau, below the top of the range
    bool profonde = false; // read at 16 bits a channel
    double gamma = 0;
    std::string indication;
    CurseurOptique curseur = CurseurOptique::Defaut;
};

class ControleurOptique {
public:
    explicit ControleurOptique(const ReglagesOptique& r = {});

    ModeleProfil Profil;
    const EcranOptique& Ecran() const { return ecran_; }
    ReglagesOptique Reglages() const;
    int FiltreEnregistrer = 0;
    int FiltreOuvrir = 0;

    // A picture read from a file, for a free area of the window this large. The webcam, if
    // connected, gives way to it: true asks the window to disconnect it.
    // `profonde`: the picture's own samples when deeper than 8 bits.
    bool ImageChargee(
        ImageRvb image, const std::string& nom, bool jpeg, int largeurLibre, int hauteurLibre, ImageProfonde profonde = {});
    // A file that could not be read: the picture on hand stays.
    void ImageRefusee(const std::string& raison);

    // The scale box (its text and unit), and which of "Echelle" and "Pixel" is ticked.
    void ChangeEchelle(const std::string& texte, int unite, bool pixel, char separateur);
    void ChangeMoyenne(int lignes);
    // The intensity made linear or not, and the curve undone (0: sRGB; else a power, from
    // `kGammaMin` to `kGammaMax`).
    void ChangeLineaire(bool lineaire, double gamma = 0);
    static constexpr double kGammaMin = 0.2;
    static constexpr double kGammaMax = 5;
    // A power within that range, else 0 (sRGB).
    static double GammaAdmis(double gamma) { return gamma >= kGammaMin && gamma <= kGammaMax ? gamma : 0; }

    // The mouse on the picture, in view pixels.
    void Enfonce(double x, double y);
    void Survole(double x, double y); // no button held: the hint and cursor of the handle under it
    void Glisse(double x, double y, bool aligne);
    void Relache(double x, double y, bool aligne);
    // An arrow key with no button held: the handle last placed moves one picture pixel. False when
    // the key is not the handles' (none placed, or the move would leave the picture).
    bool Fleche(int dx, int dy);
    // The double click on a scale end of a reduced picture: which end to place at full resolution
    // (3 or 4), or 0.
    int ExtremiteAAffiner() const;
    void ExtremiteAffinee(int n, PointProfil p);

    // The webcam: connected (its frame size) or not (with the reason when it went by itself), and
    // each frame it gives. A frame is taken only while no handle is held, and at the size announced.
    void CameraConnectee(int largeur, int hauteur, int largeurLibre, int hauteurLibre);
    void CameraDeconnectee(const std::string& raison);
    bool ImageWebcam(ImageRvb image);

    // Before sending: the reason there is nothing to send, or empty.
    std::string RienAEnvoyer() const;

private:
    void calcule(); // the profile with the settings shown, and the status that goes with it
    void metAJour();
    void remarques(bool avec); // the profile's remarks, or none
    EcranOptique ecran_;
    bool connectee_ = false;
};

} // namespace movanu
