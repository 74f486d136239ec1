/*
 * Turns the inputs of the intensity window (settings, mouse, arrow keys, pictures, webcam frames)
 * into changes of `Profil`, and keeps in `ecran_` a copy of what the window must show. An input
 * that alters the picture, a handle or a setting edits `Profil` first, then runs `calcule`, which
 * recomputes the profile and refreshes `ecran_`. Since `calcule` empties the indication, a message
 * has to be set after it. Two handle numbers link the mouse and the keys: `Saisie` is the handle
 * being dragged, `DerniereSaisie` the one last released, which the arrows then move.
 */
#include "optics/ControleurOptique.h"

#include <algorithm>
#include <utility>


namespace movanu {

namespace {
const char* const kSection = "Optique";
}

// Reads the settings over the defaults of `ReglagesOptique`, bringing the scale type, the band and
// the gamma back into their ranges, because the ini file can be edited by hand. The two lengths
// and the two filter numbers are taken as they are read.
ReglagesOptique LitReglagesOptique(const FichierIni& ini)
{
    ReglagesOptique r;
    r.longueurEchelle = ini.ReadFloat(kSection, "Echelle", r.longueurEchelle);
    r.dimPixel = ini.ReadFloat(kSection, "Pixel", r.dimPixel);
    // Only 1 selects "Pixel"; another number, such as 2, falls back to 0, "Echelle".
    r.typeEchelle = ini.ReadInteger(kSection, "TypeEchelle", 0) == 1 ? 1 : 0;
    r.moyenne = std::clamp(static_cast<int>(ini.ReadInteger(kSection, "Moyenne", 0)), 0, 128);
    r.filtreEnregistrer = static_cast<int>(ini.ReadInteger(kSection, "FilterSave", 0));
    r.filtreOuvrir = static_cast<int>(ini.ReadInteger(kSection, "FilterOpen", 0));
    r.lineaire = ini.ReadBool(kSection, "Lineaire", false);
    // A power outside 0.2 to 5 becomes 0, so 6 is read as sRGB rather than cut to 5.
    r.gamma = ControleurOptique::GammaAdmis(ini.ReadFloat(kSection, "Gamma", 0));
    return r;
}

void EcritReglagesOptique(FichierIni& ini, const ReglagesOptique& r)
{
    ini.WriteFloat(kSection, "Echelle", r.longueurEchelle);
    ini.WriteFloat(kSection, "Pixel", r.dimPixel);
    ini.WriteInteger(kSection, "TypeEchelle", r.typeEchelle);
    ini.WriteInteger(kSection, "Moyenne", r.moyenne);
    ini.WriteInteger(kSection, "FilterSave", r.filtreEnregistrer);
    ini.WriteInteger(kSection, "FilterOpen", r.filtreOuvrir);
    ini.WriteBool(kSection, "Lineaire", r.lineaire);
    ini.WriteFloat(kSection, "Gamma", r.gamma);
}

ControleurOptique::ControleurOptique(const ReglagesOptique& r)
    : FiltreEnregistrer(r.filtreEnregistrer)
    , FiltreOuvrir(r.filtreOuvrir)
{
    Profil.LongueurEchelle = r.longueurEchelle;
    Profil.DimPixel = r.dimPixel;
    Profil.TypeEchelle = r.typeEchelle;
    Profil.Moyenne = r.moyenne;
    Profil.Lineaire = r.lineaire;
    Profil.Gamma = r.gamma;
    // No profile is computed here; only the buttons and boxes are made to agree with the settings
    // just copied.
    metAJour();
}

ReglagesOptique ControleurOptique::Reglages() const
{
    ReglagesOptique r;
    r.longueurEchelle = Profil.LongueurEchelle;
    r.dimPixel = Profil.DimPixel;
    r.typeEchelle = Profil.TypeEchelle;
    r.moyenne = Profil.Moyenne;
    r.lineaire = Profil.Lineaire;
    r.gamma = Profil.Gamma;
    r.filtreEnregistrer = FiltreEnregistrer;
    r.filtreOuvrir = FiltreOuvrir;
    return r;
}

bool ControleurOptique::ImageChargee(
    ImageRvb image, const std::string& nom, bool jpeg, int largeurLibre, int hauteurLibre, ImageProfonde profonde)
{
    const bool deconnecte = connectee_;
    // Cleared before `calcule`, which copies it to the screen state; from here on `ImageWebcam`
    // also refuses frames still on their way.
    connectee_ = false;
    Profil.NouvelleImage(std::move(image), nom, jpeg, largeurLibre, hauteurLibre, std::move(profonde));
    calcule();
    return deconnecte;
}

void ControleurOptique::ImageRefusee(const std::string& raison)
{
    // The profile's remarks come before the indication in the status bar, so they are switched off
    // to let the reason show. The next `calcule` brings them back.
    remarques(false);
    ecran_.indication = raison;
}

void ControleurOptique::ChangeEchelle(const std::string& texte, int unite, bool pixel, char separateur)
{
    // The box is read in the type it was showing; then the other type is shown if ticked.
    Profil.LitEchelle(texte, unite, separateur);
    Profil.TypeEchelle = pixel ? 1 : 0;
    calcule();
}

void ControleurOptique::ChangeMoyenne(int lignes)
{
    // Half-width of the band: 128 at most, hence 2 x 128 + 1 = 257 lines.
    Profil.Moyenne = std::clamp(lignes, 0, 128);
    calcule();
}

void ControleurOptique::ChangeLineaire(bool lineaire, double gamma)
{
    Profil.Lineaire = lineaire;
    Profil.Gamma = GammaAdmis(gamma);
    calcule();
}

void ControleurOptique::Enfonce(double x, double y)
{
    if (!Profil.ImagePresente()) {
        return;
    }
    if (Profil.Saisie != 0) {
        // The release of the last drag was lost (a dialog took the mouse): that drag ends here.
        Profil.Saisie = 0;
        calcule();
    }
    Profil.Saisie = Profil.RepereSouris(x, y);
    // A press away from the handles also releases the arrow keys from the handle last placed.
    if (Profil.Saisie == 0) {
        Profil.DerniereSaisie = 0;
    }
}

void ControleurOptique::Survole(double x, double y)
{
    if (!Profil.ImagePresente()) {
        return;
    }
    const int r = Profil.RepereSouris(x, y);
    ecran_.curseur = r == 1 || r == 3 || r == 4 ? CurseurOptique::Deplacer : r == 2 ? CurseurOptique::Main : CurseurOptique::Defaut;
    // Indexed by the handle number, so `RepereSouris` must stay within 0 to 4; a new handle needs
    // its entry here.
    static const char* const hints[] = {"", "Origine des coordonnées", "Direction", "Echelle", "Echelle"};
    remarques(false);
    ecran_.indication = (r == 3 || r == 4) && Profil.Zoom < 1 ? "Echelle ; double-clic pour agrandir" : hints[r];
}

void ControleurOptique::Glisse(double x, double y, bool aligne)
{
    if (Profil.ImagePresente() && Profil.Saisie != 0) {
        // The curve follows the drag (the profile of one line costs far less than a screen frame).
        Profil.DeplaceRepere(x, y, aligne);
        calcule();
    }
}

void ControleurOptique::Relache(double x, double y, bool aligne)
{
    if (!Profil.ImagePresente()) {
        return;
    }
    Profil.DeplaceRepere(x, y, aligne);
    // Copied before `Saisie` is zeroed, otherwise the arrow keys would have no handle to move.
    Profil.DerniereSaisie = Profil.Saisie;
    Profil.Saisie = 0;
    calcule();
    // The arrow key hint is given only when no remark on the profile is waiting, and after
    // `calcule`, which has just renewed those flags and emptied the indication.
    if (Profil.DerniereSaisie != 0 && !ecran_.horsImage && ecran_.lignesAuBord == 0 && ecran_.satures == 0) {
        ecran_.indication = "Flèches : déplacer ce repère d'un pixel de l'image";
    }
}

bool ControleurOptique::Fleche(int dx, int dy)
{
    // The arrows act between drags only: a handle must have been released, and none may be held.
    if (Profil.DerniereSaisie == 0 || Profil.Saisie != 0 || !Profil.ImagePresente() || (dx == 0 && dy == 0)) {
        return false;
    }
    if (Profil.DecaleRepere(Profil.DerniereSaisie, dx, dy)) {
        calcule();
    }
    return true;
}

int ControleurOptique::ExtremiteAAffiner() const
{
    // At a zoom of 1 or more the picture is not reduced, so there is nothing to refine; otherwise
    // only the scale ends, 3 and 4, qualify.
    if (Profil.Zoom >= 1 || (Profil.DerniereSaisie != 3 && Profil.DerniereSaisie != 4)) {
        return 0;
    }
    return Profil.DerniereSaisie;
}

void ControleurOptique::ExtremiteAffinee(int n, PointProfil p)
{
    if (n != 3 && n != 4) {
        return;
    }
    // Keeps the point on a pixel: in a picture 640 wide, x = 700 becomes 639. The inner `max`
    // keeps the upper bound from falling to -1 when the width is 0, as `std::clamp` needs bounds
    // in order.
    p.x = std::clamp(p.x, 0, std::max(Profil.LargeurImage - 1, 0));
    p.y = std::clamp(p.y, 0, std::max(Profil.HauteurImage - 1, 0));
    (n == 3 ? Profil.DebutEchelle : Profil.FinEchelle) = p;
    calcule();
}

void ControleurOptique::CameraConnectee(int largeur, int hauteur, int largeurLibre, int hauteurLibre)
{
    connectee_ = true;
    // An image of the announced size stands in until the first frame, and gives the size that
    // `ImageWebcam` compares frames with.
    Profil.NouvelleImage(ImageRvb(largeur, hauteur), "Webcam", false, largeurLibre, hauteurLibre);
    calcule();
}

void ControleurOptique::CameraDeconnectee(const std::string& raison)
{
    // The last frame stays on screen, to be read, saved or sent.
    connectee_ = false;
    metAJour();
    // With an empty reason, the remarks and indication on screen are left alone.
    if (!raison.empty()) {
        remarques(false);
        ecran_.indication = raison;
    }
}

bool ControleurOptique::ImageWebcam(ImageRvb image)
{
    if (!connectee_ || Profil.Saisie != 0 || image.largeur != Profil.LargeurImage || image.hauteur != Profil.HauteurImage) {
        return false; // a handle held: the frame stays
    }
    // Only the pixels are replaced, without `NouvelleImage`.
    Profil.ImagePleine = std::move(image);
    calcule();
    return true;
}

std::string ControleurOptique::RienAEnvoyer() const
{
    if (!Profil.ImagePresente()) {
        return "Pas d'image";
    }
    if (Profil.Table().x.empty()) {
        return "Aucun point de la ligne n'est dans l'image : rien à envoyer.";
    }
    return {};
}

void ControleurOptique::calcule()
{
    if (Profil.ImagePresente()) {
        Profil.CalculeProfil();
    }
    metAJour();
    // Without a picture the remarks are reset instead of being asked of the profile.
    remarques(Profil.ImagePresente());
    ecran_.indication.clear();
}

void ControleurOptique::remarques(bool avec)
{
    const int lignes = avec ? Profil.LignesMin() : 0;
    ecran_.horsImage = avec && lignes == 0;
    ecran_.lignesVoulues = 2 * Profil.Moyenne + 1;
    // The band runs past the picture's edge: the mean there is over fewer lines.
    ecran_.lignesAuBord = avec && lignes > 0 && lignes < ecran_.lignesVoulues ? lignes : 0;
    ecran_.satures = avec ? Profil.NombreSatures() : 0;
    // The lowest of the three channels' levels is shown: 250, 255 and 252 give 250, which for a
    // picture without deep samples also sets `plateauJpeg`.
    ecran_.seuilSature = std::min({Profil.SeuilSature(0), Profil.SeuilSature(1), Profil.SeuilSature(2)});
    ecran_.profonde = !Profil.Profonde.vide();
    ecran_.plateauJpeg = !ecran_.profonde && ecran_.seuilSature < 255;
}

// Copies the buttons and settings only. The remarks and the indication are left to `remarques` and
// the callers, so this can run without disturbing the status bar.
void ControleurOptique::metAJour()
{
    const bool image = Profil.ImagePresente();
    ecran_.plotvexa = image;
    ecran_.sauver = image;
    ecran_.enregistrer = image;
    ecran_.reglagesWebcam = connectee_;
    ecran_.connectee = connectee_;
    ecran_.pixel = Profil.TypeEchelle == 1;
    ecran_.echelle = Profil.AfficheEchelle();
    ecran_.moyenne = Profil.Moyenne;
    ecran_.lineaire = Profil.Lineaire;
    ecran_.gamma = Profil.Gamma;
}

} // namespace movanu
