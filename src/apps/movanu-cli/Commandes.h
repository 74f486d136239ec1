// Subcommands of movanu-cli. Each subsystem adds its own table in its own file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movanu {
struct ImageRvb;
struct ImageProfonde;
namespace plateforme {
class DecodeurFfms;
}
} // namespace movanu

namespace movanu::cli {

inline constexpr int kSucces = 0;
// The command ran but could not answer for all of it (a target lost, no pitch): said on standard error.
inline constexpr int kReponseIncomplete = 1;
inline constexpr int kErreurConversion = 2;
inline constexpr int kErreurFichier = 3;
inline constexpr int kErreurUsage = 64;

// Thrown for bad arguments: main prints the usage text and exits with 64.
struct ErreurUsage {
    std::string message;
};

struct Contexte {
    char separateur = '.'; // the locale's, or --sep
    std::vector<std::string> arguments; // after the subcommand name and the options
};

struct Commande {
    std::string_view nom;
    std::string_view usage;
    int (*execute)(const Contexte&);
};

std::vector<Commande> CommandesNombres();
std::vector<Commande> CommandesTransfert();
std::vector<Commande> CommandesVideo();
std::vector<Commande> CommandesChrono();
std::vector<Commande> CommandesSon();
std::vector<Commande> CommandesOptique();
std::vector<Commande> CommandesImage();
std::vector<Commande> CommandesMichelson();

// The program's version ("2.66").
const char* VersionMovanu();

// All tables, in the order the usage text lists them.
std::vector<Commande> ToutesLesCommandes();

// Reads a number written in the C locale ("1.5", "-2e-3", "+4"); throws ErreurUsage.
double LitArgumentNumerique(const std::string& texte);

// `attendus` numbers separated by commas, the value of `option` ("1,2.5"); throws ErreurUsage.
std::vector<double> LitNombres(const std::string& texte, std::size_t attendus, const char* option);

// A frame number (0, 1, ...); throws ErreurUsage.
int LitNumeroImage(const std::string& texte);

// Opens the video and checks that it has frame `image`; false after saying why on the error output.
bool OuvreVideo(plateforme::DecodeurFfms& d, const std::string& chemin, int image);

// Reads a picture with Qt's image plug-ins; false after saying why on the error output.
// `profonde`, `avecPertes`: the picture's deeper samples and whether its coding loses detail.
bool LitImage(const std::string& chemin, ImageRvb& rvb, ImageProfonde* profonde = nullptr, bool* avecPertes = nullptr);

// The value after option `c.arguments[i]`, moving `i` on to it; ErreurUsage when there is none.
const std::string& ValeurOption(const Contexte& c, std::size_t& i);

// The exact argument count or ErreurUsage.
void ExigeArguments(const Contexte& c, std::size_t minimum, std::size_t maximum);

// Prints a value with 17 significant digits and a full stop.
std::string Texte17(double v);

} // namespace movanu::cli
