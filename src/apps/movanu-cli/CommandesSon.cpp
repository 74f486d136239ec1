// son-info and son-export: what Movanu reads in a WAV file, and the selection as Plotvexa or a
// spreadsheet would receive it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Commandes.h"
#include "sound/Hauteur.h"
#include "sound/Periodes.h"
#include "sound/Son.h"
#include "sound/Spectre.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

// Loads the file into t and leaves the details in r, which the caller keeps for the rate, the
// length and the default selection. A missing file and an unusable one get different messages, and
// an empty r.erreur is reported as a file without samples. voie is counted from 0.
bool charge(const std::string& chemin, TTamponSon& t, ResultatWav& r, int voie)
{
    r = ChargeWav(chemin, t, voie);
    if (r.fichierAbsent) {
        std::cerr << "movanu-cli : fichier introuvable : " << chemin << '\n';
        return false;
    }
    if (!r.ok) {
        std::cerr << "movanu-cli : " << (r.erreur.empty() ? std::string("Aucun échantillon dans le fichier") : r.erreur) << '\n';
        return false;
    }
    return true;
}

// The whole text must be an integer that fits in 32 bits. "12x" stops from_chars before the end,
// and "3000000000" sets r.ec to out of range, so both are refused.
std::int32_t entier(const std::string& t)
{
    std::int32_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        throw ErreurUsage{"nombre entier attendu : " + t};
    }
    return v;
}

// FICHIER [--debut N] [--fin M] and the command's own options, then the sound read and the
// selection checked (the whole sound when not given, or `selectionDefaut`).
struct SelectionSon {
    std::string fichier;
    // The buffer belongs to the selection and exists from its construction, so litSelection can
    // fill it through the pointer and the commands can use it as long as s lives.
    std::unique_ptr<TTamponSon> tampon = std::make_unique<TTamponSon>();
    ResultatWav r;
    // Sample indices, both included. Once litSelection has returned 0, 0 <= debut <= fin <
    // r.NbEchantillons holds, and the commands rely on it without testing again.
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    std::vector<std::string> drapeaux; // the flags given, among those the command takes
    // Left empty when --fmax is not given, and passed on as such to the spectrum table.
    std::optional<double> fmax;
    std::optional<double> pas; // ms
    FenetreSpectre fenetre = FenetreSpectre::Hann;
    std::optional<int> nombre; // harmonics
    int voie = 0; // of a file of three channels or more, from 0
    // The comparison is between texts, not addresses, as the list holds std::string. Options with
    // a value are stored in their own fields and not in the list, so a("--fmax") is false even
    // when --fmax was given.
    bool a(const char* drapeau) const { return std::find(drapeaux.begin(), drapeaux.end(), drapeau) != drapeaux.end(); }
};

// The second argument is the start of the error message, which lets --pas speak of a duration
// where --fmax speaks of a frequency. Zero is refused as well as negative values.
double reel(const std::string& t, const char* attendu = "fréquence positive attendue : ")
{
    const double v = LitArgumentNumerique(t);
    if (!std::isfinite(v) || v <= 0) {
        throw ErreurUsage{attendu + t};
    }
    return v;
}

// Names must match exactly, in lower case: "Hann" is an error. The list in the message is written
// by hand and has to follow the table.
FenetreSpectre fenetreNommee(const std::string& nom)
{
    const std::pair<const char*, FenetreSpectre> noms[] = {{"rectangle", FenetreSpectre::Rectangle}, {"hann", FenetreSpectre::Hann},
        {"hamming", FenetreSpectre::Hamming}, {"blackman-harris", FenetreSpectre::BlackmanHarris}, {"flat-top", FenetreSpectre::FlatTop}};
    for (const auto& [texte, fenetre] : noms) {
        if (nom == texte) {
            return fenetre;
        }
    }
    throw ErreurUsage{"fenêtre inconnue : " + nom + " (rectangle, hann, hamming, blackman-harris ou flat-top)"};
}

// --voie N, counted from 1 as the user counts channels.
int voieDemandee(const std::string& t)
{
    // Channel 1 on the command line becomes 0 here, and sonInfo adds the 1 back when it prints the
    // channel.
    const std::int32_t v = entier(t);
    if (v < 1) {
        throw ErreurUsage{"--voie attend un numéro de voie à partir de 1 : " + t};
    }
    return v - 1;
}

// Returns the exit status when the sound cannot be used (0 when it can).
int litSelection(const Contexte& c, const char* commande, std::initializer_list<const char*> drapeaux, bool selectionDefaut,
    SelectionSon& s)
{
    // Whatever is not recognised ends up in this list, file name included. An option the command
    // does not take, such as --pics given to son-info, makes it two entries long and leads to the
    // usage error below.
    std::vector<std::string> restants;
    // These stay optional until the file is read, because the default end depends on the number of
    // samples.
    std::optional<std::int32_t> debut;
    std::optional<std::int32_t> fin;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        // --debut, --fin and --voie are accepted by all the sound commands. As the last word,
        // without a value, they fail this test and are left among the unrecognised words.
        if ((a == "--debut" || a == "--fin") && i + 1 < c.arguments.size()) {
            (a == "--debut" ? debut : fin) = entier(c.arguments[++i]);
        } else if (a == "--voie" && i + 1 < c.arguments.size()) {
            s.voie = voieDemandee(c.arguments[++i]);
        } else if (std::find_if(drapeaux.begin(), drapeaux.end(), [&](const char* d) { return a == d; }) != drapeaux.end()) {
            // Only options in the caller's list get this far. Those with a value are handled one
            // by one; the final branch records the rest as plain flags, so a new option with a
            // value needs its own branch.
            if (a == "--fmax") {
                if (i + 1 >= c.arguments.size()) {
                    throw ErreurUsage{"--fmax attend une fréquence"};
                }
                s.fmax = reel(c.arguments[++i]);
            } else if (a == "--fenetre") {
                if (i + 1 >= c.arguments.size()) {
                    throw ErreurUsage{"--fenetre attend rectangle, hann, hamming, blackman-harris ou flat-top"};
                }
                s.fenetre = fenetreNommee(c.arguments[++i]);
            } else if (a == "--nombre") {
                if (i + 1 >= c.arguments.size()) {
                    throw ErreurUsage{"--nombre attend un nombre d'harmoniques"};
                }
                s.nombre = entier(c.arguments[++i]);
                // The bounds are checked before the file is loaded, so a wrong count is reported
                // even when the file is missing.
                if (*s.nombre < 1 || *s.nombre > 200) {
                    throw ErreurUsage{"--nombre : de 1 à 200 harmoniques"};
                }
            } else if (a == "--pas") {
                if (i + 1 >= c.arguments.size()) {
                    throw ErreurUsage{"--pas attend une durée en millisecondes"};
                }
                s.pas = reel(c.arguments[++i], "durée positive attendue (ms) : ");
            } else {
                s.drapeaux.push_back(a);
            }
        } else {
            restants.push_back(a);
        }
    }
    if (restants.size() != 1) {
        throw ErreurUsage{std::string(commande) + " attend un fichier"};
    }
    s.fichier = restants[0];
    // Loading comes after the whole command line, as --voie may follow the file name, and before
    // the selection, whose defaults come from the result.
    if (!charge(s.fichier, *s.tampon, s.r, s.voie)) {
        return kErreurFichier;
    }
    // With selectionDefaut the defaults are the DebutSel and FinSel found by the loading,
    // otherwise the whole sound: 1000 samples give 0 to 999. Each end has its own default, so
    // --debut can be given alone.
    s.debut = debut.value_or(selectionDefaut ? s.r.DebutSel : 0);
    s.fin = fin.value_or(selectionDefaut ? s.r.FinSel : s.r.NbEchantillons - 1);
    // Tested after the defaults are filled in, so a given end is also compared with a default one.
    // The end is included, which is why fin equal to the number of samples is already too far.
    if (s.debut < 0 || s.fin < s.debut || s.fin >= s.r.NbEchantillons) {
        std::cerr << "movanu-cli : sélection hors du son (0 à " << s.r.NbEchantillons - 1 << ")\n";
        return kErreurUsage;
    }
    return kSucces;
}

EnTeteTransfert enTete(const Contexte& c)
{
    std::error_code ec;
    // On Linux this link leads to the running program. The overload with an error code does not
    // throw, so where the link cannot be read the header falls back to the bare name "movanu".
    const auto moi = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The program named in the header is the one beside this one: /usr/bin/movanu-cli gives
    // /usr/bin/movanu.
    return {ec ? std::string("movanu") : (moi.parent_path() / "movanu").string(), true, "", {}, c.separateur};
}

int sonInfo(const Contexte& c)
{
    SelectionSon s;
    // The condition relies on kSucces being 0: any other status has already been explained to the
    // user and is returned as it is. The other sound commands start the same way.
    if (const int statut = litSelection(c, "son-info", {}, false, s)) {
        return statut;
    }
    // One key=value pair per line, for scripts to read by name. No --debut or --fin narrows these
    // figures: they describe the whole sound.
    std::cout << "fech=" << s.r.Fech << '\n'
              << "bits=" << s.r.bits << '\n'
              << "voies=" << s.r.voies << '\n'
              << "echantillons=" << s.r.NbEchantillons << '\n'
              << "tronque=" << Texte17(s.r.Tronque) << '\n'
              << "ecretes=" << ImagesEcretees(*s.tampon, s.r.NbEchantillons).size() << '\n';
    // A negative r.voie means there is no particular channel to report, and the line is then left
    // out.
    if (s.r.voie >= 0) {
        std::cout << "voie=" << s.r.voie + 1 << '\n';
    }
    return kSucces;
}

int sonExport(const Contexte& c)
{
    SelectionSon s;
    // This is the one command that asks for the selection found by the loading when none is given;
    // the others start from the whole sound.
    if (const int statut = litSelection(c, "son-export", {"--stereo", "--texte"}, true, s)) {
        return statut;
    }
    const bool stereo = s.a("--stereo");
    if (s.a("--texte")) {
        std::cout << FichierTableSon(TableFichierSon(*s.tampon, s.r.Fech, s.debut, s.fin, stereo), c.separateur);
    } else {
        Decimation dec;
        // CalculePas works out a sampling step from the rate and the selection, and the table for
        // Plotvexa is built with it. The text table above is given no step.
        CalculePas(s.r.Fech, s.debut, s.fin, dec);
        std::cout << TexteSon(enTete(c), TableTransfertSon(*s.tampon, s.r.Fech, s.debut, s.fin, dec.PasEch, stereo, s.fichier));
    }
    return kSucces;
}

// The cursors snapped to rising zero crossings inside the selection, as the Z key does.
int sonPeriodes(const Contexte& c)
{
    SelectionSon s;
    if (const int statut = litSelection(c, "son-periodes", {}, false, s)) {
        return statut;
    }
    // The search starts from the selection's two ends and returns new ones in p, leaving s
    // unchanged.
    const Periodes p = CalePassagesParZero(*s.tampon, s.r.NbEchantillons, s.r.Fech, s.debut, s.fin);
    // Finding no period is an answer and not a fault of the file, so the reason goes to stdout and
    // only the status tells it from a result.
    if (!p.trouve) {
        std::cout << TextePeriodes(p) << '\n';
        return 1;
    }
    std::cout << "debut=" << p.debut << '\n'
              << "fin=" << p.fin << '\n'
              << "periodes=" << p.nombre << '\n'
              << "frequence=" << Texte17(p.frequence) << '\n';
    return kSucces;
}

// The amplitude spectrum of the selection, as the sound window's "Spectre" shows and sends it.
int sonSpectre(const Contexte& c)
{
    SelectionSon s;
    if (const int statut = litSelection(c, "son-spectre", {"--texte", "--pics", "--fmax", "--fenetre"}, false, s)) {
        return statut;
    }
    // Each flag chooses a different output for the same spectrum, so at most one of them can be
    // obeyed.
    if (s.a("--pics") && s.a("--texte")) {
        throw ErreurUsage{"--texte et --pics ne vont pas ensemble"};
    }
    // litSelection accepts a selection of a single sample, since both ends are included, but a
    // spectrum needs at least two.
    if (s.fin == s.debut) {
        std::cerr << "movanu-cli : une sélection de deux échantillons au moins est nécessaire\n";
        return kErreurUsage;
    }
    // --fmax plays no part in this computation. It is handed to the table builders below, while
    // the peaks are taken from the spectrum as computed.
    const Spectre spectre = CalculeSpectre(*s.tampon, s.r.Fech, s.debut, s.fin, s.fenetre);
    if (s.a("--pics")) {
        std::cout << TextePics(Pics(spectre));
    } else if (s.a("--texte")) {
        // The text table is built without a file name (nullopt), whereas the one for Plotvexa
        // receives it. The pitch and harmonics commands make the same distinction.
        std::cout << FichierTableSpectre(TableDuSpectre(spectre, std::nullopt, s.fmax), c.separateur);
    } else {
        std::cout << TexteSpectre(enTete(c), TableDuSpectre(spectre, s.fichier, s.fmax));
    }
    return kSucces;
}

// The fundamental frequency every --pas milliseconds (10 by default), voiced frames only.
int sonHauteur(const Contexte& c)
{
    SelectionSon s;
    if (const int statut = litSelection(c, "son-hauteur", {"--texte", "--pas"}, false, s)) {
        return statut;
    }
    ReglagesHauteur reglages;
    // --pas is in milliseconds and the setting in seconds: 20 becomes 0.02. Without the option the
    // setting keeps its own default.
    if (s.pas) {
        reglages.pas = *s.pas / 1000;
    }
    const std::vector<PointHauteur> points = SuitHauteur(*s.tampon, s.r.Fech, s.debut, s.fin, reglages);
    // The median serves here only as a test: it is empty when no frame has a pitch, and a table
    // would then have nothing to show.
    if (!FrequenceMediane(points)) {
        std::cerr << "movanu-cli : aucune hauteur : le son n'est périodique nulle part dans la sélection\n";
        return 1;
    }
    if (s.a("--texte")) {
        std::cout << FichierTableHauteur(TableDeHauteur(points, std::nullopt), c.separateur);
    } else {
        std::cout << TexteHauteur(enTete(c), TableDeHauteur(points, s.fichier));
    }
    return kSucces;
}

// The harmonics of the selection's note: k, f_k, A_k, A_k / A_1 and the deviation from k f1.
int sonHarmoniques(const Contexte& c)
{
    SelectionSon s;
    if (const int statut = litSelection(c, "son-harmoniques", {"--texte", "--fenetre", "--nombre"}, false, s)) {
        return statut;
    }
    // The pitch is followed with the default settings and reduced to one frequency, which stands
    // for the whole selection. Without it there is no f1 to place the multiples, so the command
    // stops before computing a spectrum.
    const std::optional<double> f1 = FrequenceMediane(SuitHauteur(*s.tampon, s.r.Fech, s.debut, s.fin));
    if (!f1) {
        std::cerr << "movanu-cli : pas d'harmoniques : le son n'est périodique nulle part dans la sélection\n";
        return 1;
    }
    // The spectrum covers the same samples as the pitch search, so the harmonics looked for belong
    // to the note just found. --fenetre affects this step and not f1.
    const Spectre spectre = CalculeSpectre(*s.tampon, s.r.Fech, s.debut, s.fin, s.fenetre);
    // The default of 12 is also written in the help text below, and the two have to agree.
    const std::vector<Harmonique> h = Harmoniques(spectre, *f1, s.nombre.value_or(12));
    if (s.a("--texte")) {
        std::cout << FichierTableHarmoniques(TableDesHarmoniques(h, std::nullopt), c.separateur);
    } else {
        std::cout << TexteHarmoniques(enTete(c), TableDesHarmoniques(h, s.fichier));
    }
    return kSucces;
}

} // namespace

// Each entry ties a command name and its help to one of the functions above. The help also states
// defaults set elsewhere, such as the Hann window in SelectionSon, and must follow them when they
// change.
std::vector<Commande> CommandesSon()
{
    return {
        {"son-info",
            "son-info FICHIER [--voie V]    fréquence, bits, voies, échantillons, troncature, échantillons à\n"
            "                               pleine échelle (écrêtés), et la voie lue d'un fichier de trois\n"
            "                               voies ou plus (--voie, 1 par défaut)",
            sonInfo},
        {"son-export",
            "son-export FICHIER [--debut N] [--fin M] [--voie V] [--stereo] [--texte] [--sep C]\n"
            "                               sélection vers Plotvexa, ou en fichier texte avec --texte",
            sonExport},
        {"son-periodes",
            "son-periodes FICHIER [--debut N] [--fin M] [--voie V]\n"
            "                               curseurs calés sur des passages par zéro, périodes et fréquence\n"
            "                               (statut 1 et la raison quand il n'y en a pas)",
            sonPeriodes},
        {"son-spectre",
            "son-spectre FICHIER [--debut N] [--fin M] [--voie V] [--fenetre F] [--fmax F] [--texte | --pics]\n"
            "                               [--sep C]  spectre d'amplitude (fenêtre hann par défaut, ou\n"
            "                               rectangle, hamming, blackman-harris, flat-top) vers Plotvexa, en\n"
            "                               fichier texte avec --texte, ou ses pics les plus forts avec --pics",
            sonSpectre},
        {"son-harmoniques",
            "son-harmoniques FICHIER [--debut N] [--fin M] [--voie V] [--fenetre F] [--nombre K] [--texte]\n"
            "                               [--sep C]  rang, fréquence, amplitude, amplitude relative et écart\n"
            "                               en cents des K premières harmoniques (12) de la note de la\n"
            "                               sélection, vers Plotvexa ou en texte (statut 1 sans hauteur)",
            sonHarmoniques},
        {"son-hauteur",
            "son-hauteur FICHIER [--debut N] [--fin M] [--voie V] [--pas MS] [--texte] [--sep C]\n"
            "                               fréquence fondamentale toutes les MS millisecondes (10) vers\n"
            "                               Plotvexa, ou en fichier texte avec --texte (statut 1 sans hauteur)",
            sonHauteur},
    };
}

} // namespace movanu::cli
