// son-info and son-export: what Movanu reads in a WAV file, and the selection as Plotvexa or a
// spreadsheet would receive it.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Commandes.h"
#include "sound/Periodes.h"
#include "sound/Son.h"
#include "sound/Spectre.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

bool charge(const std::string& chemin, TTamponSon& t, ResultatWav& r)
{
    r = ChargeWav(chemin, t);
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

std::int32_t entier(const std::string& t)
{
    std::int32_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        throw ErreurUsage{"nombre entier attendu : " + t};
    }
    return v;
}

int sonInfo(const Contexte& c)
{
    ExigeArguments(c, 1, 1);
    auto t = std::make_unique<TTamponSon>();
    ResultatWav r;
    if (!charge(c.arguments[0], *t, r)) {
        return kErreurFichier;
    }
    std::cout << "fech=" << r.Fech << '\n'
              << "bits=" << r.bits << '\n'
              << "voies=" << r.voies << '\n'
              << "echantillons=" << r.NbEchantillons << '\n'
              << "tronque=" << Texte17(r.Tronque) << '\n';
    return kSucces;
}

int sonExport(const Contexte& c)
{
    std::vector<std::string> restants;
    std::optional<std::int32_t> debut;
    std::optional<std::int32_t> fin;
    bool stereo = false;
    bool texte = false;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        if ((a == "--debut" || a == "--fin") && i + 1 < c.arguments.size()) {
            (a == "--debut" ? debut : fin) = entier(c.arguments[++i]);
        } else if (a == "--stereo") {
            stereo = true;
        } else if (a == "--texte") {
            texte = true;
        } else {
            restants.push_back(a);
        }
    }
    if (restants.size() != 1) {
        throw ErreurUsage{"son-export attend un fichier"};
    }
    auto t = std::make_unique<TTamponSon>();
    ResultatWav r;
    if (!charge(restants[0], *t, r)) {
        return kErreurFichier;
    }
    const std::int32_t d = debut.value_or(r.DebutSel);
    const std::int32_t f = fin.value_or(r.FinSel);
    if (d < 0 || f < d || f >= r.NbEchantillons) {
        std::cerr << "movanu-cli : sélection hors du son (0 à " << r.NbEchantillons - 1 << ")\n";
        return kErreurUsage;
    }
    if (texte) {
        std::cout << FichierTableSon(TableFichierSon(*t, r.Fech, d, f, stereo), c.separateur);
    } else {
        Decimation dec;
        CalculePas(r.Fech, d, f, dec);
        std::error_code ec;
        const auto moi = std::filesystem::read_symlink("/proc/self/exe", ec);
        EnTeteTransfert e{ec ? std::string("movanu") : (moi.parent_path() / "movanu").string(), true, "", {}, c.separateur};
        std::cout << TexteSon(e, TableTransfertSon(*t, r.Fech, d, f, dec.PasEch, stereo, restants[0]));
    }
    return kSucces;
}

// The cursors snapped to rising zero crossings inside the selection, as the Z key does.
int sonPeriodes(const Contexte& c)
{
    std::vector<std::string> restants;
    std::optional<std::int32_t> debut;
    std::optional<std::int32_t> fin;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        if ((a == "--debut" || a == "--fin") && i + 1 < c.arguments.size()) {
            (a == "--debut" ? debut : fin) = entier(c.arguments[++i]);
        } else {
            restants.push_back(a);
        }
    }
    if (restants.size() != 1) {
        throw ErreurUsage{"son-periodes attend un fichier"};
    }
    auto t = std::make_unique<TTamponSon>();
    ResultatWav r;
    if (!charge(restants[0], *t, r)) {
        return kErreurFichier;
    }
    const std::int32_t d = debut.value_or(0);
    const std::int32_t f = fin.value_or(r.NbEchantillons - 1);
    if (d < 0 || f < d || f >= r.NbEchantillons) {
        std::cerr << "movanu-cli : sélection hors du son (0 à " << r.NbEchantillons - 1 << ")\n";
        return kErreurUsage;
    }
    const Periodes p = CalePassagesParZero(*t, r.NbEchantillons, r.Fech, d, f);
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

double reel(const std::string& t)
{
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v) || v <= 0) {
        throw ErreurUsage{"fréquence positive attendue : " + t};
    }
    return v;
}

// The amplitude spectrum of the selection, as the sound window's "Spectre" shows and sends it.
int sonSpectre(const Contexte& c)
{
    std::vector<std::string> restants;
    std::optional<std::int32_t> debut;
    std::optional<std::int32_t> fin;
    std::optional<double> fmax;
    bool texte = false;
    bool pics = false;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        if ((a == "--debut" || a == "--fin") && i + 1 < c.arguments.size()) {
            (a == "--debut" ? debut : fin) = entier(c.arguments[++i]);
        } else if (a == "--fmax" && i + 1 < c.arguments.size()) {
            fmax = reel(c.arguments[++i]);
        } else if (a == "--texte") {
            texte = true;
        } else if (a == "--pics") {
            pics = true;
        } else {
            restants.push_back(a);
        }
    }
    if (restants.size() != 1) {
        throw ErreurUsage{"son-spectre attend un fichier"};
    }
    auto t = std::make_unique<TTamponSon>();
    ResultatWav r;
    if (!charge(restants[0], *t, r)) {
        return kErreurFichier;
    }
    const std::int32_t d = debut.value_or(0);
    const std::int32_t f = fin.value_or(r.NbEchantillons - 1);
    if (d < 0 || f <= d || f >= r.NbEchantillons) {
        std::cerr << "movanu-cli : sélection hors du son ou de moins de deux échantillons (0 à " << r.NbEchantillons - 1 << ")\n";
        return kErreurUsage;
    }
    const Spectre s = CalculeSpectre(*t, r.Fech, d, f);
    if (pics) {
        std::cout << TextePics(Pics(s));
    } else if (texte) {
        std::cout << FichierTableSpectre(TableDuSpectre(s, std::nullopt, fmax), c.separateur);
    } else {
        std::error_code ec;
        const auto moi = std::filesystem::read_symlink("/proc/self/exe", ec);
        EnTeteTransfert e{ec ? std::string("movanu") : (moi.parent_path() / "movanu").string(), true, "", {}, c.separateur};
        std::cout << TexteSpectre(e, TableDuSpectre(s, restants[0], fmax));
    }
    return kSucces;
}

} // namespace

std::vector<Commande> CommandesSon()
{
    return {
        {"son-info", "son-info FICHIER             fréquence, bits, voies, échantillons, troncature", sonInfo},
        {"son-export",
            "son-export FICHIER [--debut N] [--fin M] [--stereo] [--texte] [--sep C]\n"
            "                               sélection vers Plotvexa, ou en fichier texte avec --texte",
            sonExport},
        {"son-periodes",
            "son-periodes FICHIER [--debut N] [--fin M]\n"
            "                               curseurs calés sur des passages par zéro, périodes et fréquence\n"
            "                               (statut 1 et la raison quand il n'y en a pas)",
            sonPeriodes},
        {"son-spectre",
            "son-spectre FICHIER [--debut N] [--fin M] [--fmax F] [--texte | --pics] [--sep C]\n"
            "                               spectre d'amplitude (fenêtre de Hann) vers Plotvexa, en fichier\n"
            "                               texte avec --texte, ou ses pics les plus forts avec --pics",
            sonSpectre},
    };
}

} // namespace movanu::cli
