// Plotvexa's default settings as Orvanel edits them, with the rules of reading and writing
// Plotvexa's INI file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvanel {

class ImageIni;

using Couleur = std::int32_t; // red + 256 x green + 65536 x blue

inline constexpr std::uint32_t kTousLesModules = 2147483647u;
inline constexpr const char* kMesDocuments = "Mes documents";
inline constexpr int kProgrammesMax = 10;
inline constexpr std::array<int, 3> MiniPoints{3, 3, 5};
inline constexpr std::array<int, 3> TaillesFonte{8, 10, 12};

struct Options {
    // Fenêtres
    int Disposition = 0; // 0 to 3
    // Calcul
    bool UniteSI = false;
    bool AngleEnDegre = false;
    int NbrePointsDerivee = 5; // odd, 3 to 11
    int DegreLissage = 2; // 1 linear, 2 parabolic, 3 cubic
    int OrdreLissage = 3; // 3 to 7
    bool Variance = false;
    // Graphique
    bool Grille = true;
    bool Ellipse = false;
    bool ZeroGradue = false;
    int TracePoint = 1; // 0 to 2
    int TaillePoint = 3; // 1 to 20
    bool EcranBold = false;
    bool BlocageOptions = false; // the check box; the file holds the opposite ("OptionsPermises")
    // Affichage
    int Chiffres = 4; // 3 to 7
    int IndexFonteEcran = 1; // into TaillesFonte; the screen group only offers 8 and 10
    bool GraduationPi = false;
    bool Italique = false;
    bool MilliKilo = false;
    Couleur CouleurNom = 0;
    Couleur CouleurExp = 0;
    Couleur CouleurComm = 255;
    Couleur CouleurUnite = 255;
    Couleur CouleurResultat = 16711680;
    Couleur CouleurNonExp = 8421504;
    Couleur CouleurIncert = 16711680; // no control: written back as read
    Couleur CouleurBoucle = 255; // no control: written back as read
    Couleur CouleurAxe = 0;
    // Imprimante
    bool GraduationCm = false;
    bool Permute = false;
    bool Monochrome = false;
    int WidthAxe = 1;
    int WidthGrad = 1;
    int WidthCourbe = 1; // 1 to 5
    int Copies = 1; // 1 to 36
    bool ImpressionBold = false;
    bool GridPrint = true;
    bool PbMemoire = false;
    int IndexFonteImpression = 1;
    // Modélisation
    bool BandeConfiance = false;
    bool AfficheCorrel = false;
    bool Levenberg = false;
    bool AjusteAutoLin = false;
    bool AjusteAutoGr = false;
    bool Chi2 = false;
    // Acquisition
    bool DataTrie = false;
    bool SaveCfgAcq = true;
    bool DataModif = false;
    std::vector<std::string> ProgrammesAcq; // sorted without regard to case, no duplicates, at most 10
    // Fichiers, répertoires
    int XmaxBitmap = 640; // 100 to 4000
    int YmaxBitmap = 360; // 100 to 1000
    std::string RepertoireData; // empty: the user's "Mes documents"
    std::string RepertoireGroupe;
    // Préférences
    std::uint32_t MenusPermis = kTousLesModules;

    // Curve colours and styles.
    std::array<Couleur, 17> CouleursPage{};
    std::array<std::uint8_t, 17> StylesLignePage{};
    std::array<std::uint8_t, 17> StylesPointPage{};
    std::array<Couleur, 7> CouleursCourbe{}; // 1 to 6 used
    std::array<std::uint8_t, 7> StylesLigneCourbe{};
    std::array<std::uint8_t, 7> StylesPointCourbe{};
    std::array<Couleur, 9> CouleursModele{}; // index -4 to 4 stored at +4
    Couleur CouleurTangente = 0;
    std::uint8_t StyleTangente = 0;
    Couleur CouleurReticule = 0;
    std::uint8_t StyleReticule = 0;

    Options();

    Couleur& CouleurModele(int indice) { return CouleursModele[static_cast<std::size_t>(indice + 4)]; }
    Couleur CouleurModele(int indice) const { return CouleursModele[static_cast<std::size_t>(indice + 4)]; }
};

// Windows colour from components.
constexpr Couleur Rvb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

using FichierExiste = std::function<bool(const std::string& chemin)>;

// Reads every key (missing ones keep their value), normalising and clamping to the controls' ranges.
void LitOptions(const ImageIni& ini, Options& o, const FichierExiste& existe);

// Writes every key in the order Plotvexa's own writer uses.
void EcritOptions(ImageIni& ini, const Options& o);

// Writes only what differs between `lues` (the options as read from `ini`) and `o`: every line of
// the file the user did not change stays byte for byte.
void EcritChangements(ImageIni& ini, const Options& lues, const Options& o);

// Derivative spin rules.
void NbrePointsPlus(Options& o);
void NbrePointsMoins(Options& o);
void ChoisitDegre(Options& o, int indexDegre); // 0 linear, 1 parabolic, 2 cubic

// Module presets.
inline constexpr std::uint32_t kModulesPhysique = kTousLesModules & ~((1u << 12) | (1u << 13));
inline constexpr std::uint32_t kModulesBiochimie = kTousLesModules & ~((1u << 0) | (1u << 11) | (1u << 14) | (1u << 15));

// Adds a program (at most 10: the last in alphabetical order makes room); false when already listed.
bool AjouteProgramme(Options& o, const std::string& chemin);
void EnleveProgramme(Options& o, std::size_t position);

// "Mes documents" (the words or the documents folder itself) is stored as an empty directory.
std::string RepertoireDataAEcrire(const std::string& texte, const std::string& dossierDocuments);

// Font size as read: (v div 2) x 2, and 10 outside 8 to 12.
int NormaliseFonte(long v);

} // namespace orvanel
