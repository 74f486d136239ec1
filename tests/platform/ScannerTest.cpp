// Scans from SANE's test device (a real backend emulating a scanner), checked pixel for pixel
// against what the scanimage front end writes for the same settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/Scanner.h"

using namespace movanu;
using namespace movanu::plateforme;

namespace {

// SANE reads only this folder's dll.conf, which names the test backend alone.
const std::string kConfig = [] {
    const auto dossier = std::filesystem::temp_directory_path() / ("movanu-sane-" + std::to_string(getpid()));
    std::filesystem::create_directories(dossier);
    std::ofstream(dossier / "dll.conf") << "test\n";
    setenv("SANE_CONFIG_DIR", dossier.c_str(), 1);
    return dossier.string();
}();

struct Nettoyage {
    ~Nettoyage() { std::filesystem::remove_all(kConfig); }
} nettoyage;

// scanimage's picture as RGB (PNM: P4 bitmap, P5 grey, P6 colour; 16-bit samples big-endian).
// scanimage writes a padded row whole under a header giving the useful width: `perdus` pixels
// follow each row.
ImageRvb scanimage(const std::string& options, int perdus = 0)
{
    // Bounded: a front end that hangs fails this test instead of holding the whole run.
    const std::string commande = "timeout 60 scanimage -d test:0 --format=pnm " + options + " 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    EXPECT_TRUE(f);
    std::string donnees;
    char tampon[65536];
    for (std::size_t n; (n = fread(tampon, 1, sizeof tampon, f)) > 0;) {
        donnees.append(tampon, n);
    }
    pclose(f);
    std::size_t pos = 0;
    auto mot = [&] {
        while (pos < donnees.size() && (std::isspace(static_cast<unsigned char>(donnees[pos])) || donnees[pos] == '#')) {
            if (donnees[pos] == '#') {
                pos = donnees.find('\n', pos);
            } else {
                ++pos;
            }
        }
        const std::size_t debut = pos;
        while (pos < donnees.size() && !std::isspace(static_cast<unsigned char>(donnees[pos]))) {
            ++pos;
        }
        return donnees.substr(debut, pos - debut);
    };
    const std::string type = mot();
    const int l = std::stoi(mot());
    const int h = std::stoi(mot());
    const int maxi = type == "P4" ? 1 : std::stoi(mot());
    ++pos;
    ImageRvb r(l, h);
    const auto* o = reinterpret_cast<const unsigned char*>(donnees.data() + pos);
    const int canaux = type == "P6" ? 3 : 1;
    const int octets = maxi > 255 ? 2 : 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            for (int c = 0; c < 3; ++c) {
                std::uint8_t v = 0;
                if (type == "P4") {
                    const int ligne = (l + 7) / 8;
                    v = (o[y * ligne + x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
                } else {
                    v = o[((y * (l + perdus) + x) * canaux + (canaux == 3 ? c : 0)) * octets];
                }
                r.pixel(x, y)[c] = v;
            }
        }
    }
    return r;
}

// The test device keeps its settings from one scan to the next inside a process: each scan here
// states them all, the ones of the case last.
OptionsScan options(const std::string& mode, std::vector<std::pair<std::string, std::string>> cas)
{
    OptionsScan o{mode, 75,
        {{"depth", "8"}, {"hand-scanner", "no"}, {"ppl-loss", "0"}, {"read-return-value", "Default"}, {"read-limit", "no"},
            {"test-picture", "Color pattern"}}};
    if (mode == "Color") {
        o.autres.emplace_back("three-pass", "no");
    }
    o.autres.insert(o.autres.end(), cas.begin(), cas.end());
    return o;
}

ImageRvb numerise(const OptionsScan& o, std::string* erreur = nullptr)
{
    std::atomic<bool> annule{false};
    ImageRvb image;
    std::string e;
    const bool ok = Scanner::Numerise("test:0", o, nullptr, annule, image, &e);
    EXPECT_TRUE(ok) << e;
    if (erreur) {
        *erreur = e;
    }
    return image;
}

} // namespace

TEST(Scanner, AppareilsEtChoix)
{
    std::string erreur;
    const auto liste = Scanner::Appareils(&erreur);
    ASSERT_GE(liste.size(), 1U) << erreur;
    EXPECT_EQ(liste[0].nom, "test:0");
    ChoixScan choix;
    ASSERT_TRUE(Scanner::Choix("test:0", choix, &erreur)) << erreur;
    EXPECT_NE(std::find(choix.modes.begin(), choix.modes.end(), "Color"), choix.modes.end());
    EXPECT_EQ(choix.mode, "Gray");
    EXPECT_NE(std::find(choix.resolutions.begin(), choix.resolutions.end(), 75), choix.resolutions.end());
    EXPECT_FALSE(Scanner::Choix("aucun:9", choix, &erreur));
    EXPECT_NE(erreur.find("Impossible d'ouvrir le scanner aucun:9"), std::string::npos);
}

TEST(Scanner, ModesProfondeursEtPassesCommeScanimage)
{
    const struct {
        const char* mode;
        const char* profondeur;
        const char* passes;
    } cas[] = {{"Color", "8", "no"}, {"Color", "16", "no"}, {"Color", "8", "yes"}, {"Gray", "8", ""}, {"Gray", "1", ""}};
    for (const auto& c : cas) {
        OptionsScan o = options(c.mode, {{"depth", c.profondeur}});
        std::string ligne = std::string("--mode ") + c.mode + " --resolution 75 --test-picture 'Color pattern' --depth " + c.profondeur;
        if (*c.passes) {
            o.autres.emplace_back("three-pass", c.passes);
            ligne += std::string(" --three-pass=") + c.passes;
        }
        const ImageRvb nous = numerise(o);
        const ImageRvb eux = scanimage(ligne);
        ASSERT_GT(nous.largeur, 100) << ligne;
        EXPECT_EQ(nous.largeur, eux.largeur) << ligne;
        EXPECT_EQ(nous.hauteur, eux.hauteur) << ligne;
        EXPECT_TRUE(nous.rvb == eux.rvb) << ligne;
    }
}

TEST(Scanner, HauteurInconnueEtLignesRembourrees)
{
    // A hand scanner says -1 rows; a scanner may pad its rows beyond the pixels.
    const ImageRvb main = numerise(options("Color", {{"hand-scanner", "yes"}}));
    const ImageRvb mainRef = scanimage("--mode Color --resolution 75 --hand-scanner=yes --test-picture 'Color pattern'");
    EXPECT_EQ(main.hauteur, mainRef.hauteur);
    EXPECT_TRUE(main.rvb == mainRef.rvb);
    const ImageRvb perte = numerise(options("Color", {{"ppl-loss", "7"}}));
    const ImageRvb perteRef = scanimage("--mode Color --resolution 75 --ppl-loss 7 --test-picture 'Color pattern'", 7);
    EXPECT_EQ(perte.largeur, perteRef.largeur);
    EXPECT_TRUE(perte.rvb == perteRef.rvb);
}

TEST(Scanner, EchecsEtAnnulationEnFrancais)
{
    std::atomic<bool> annule{false};
    ImageRvb image(3, 3);
    std::string erreur;
    EXPECT_FALSE(Scanner::Numerise("test:0", options("Color", {{"read-return-value", "SANE_STATUS_JAMMED"}}), nullptr, annule, image, &erreur));
    EXPECT_EQ(erreur, "La numérisation a échoué : le papier est coincé.");
    EXPECT_EQ(image.largeur, 3); // the picture in place is kept
    EXPECT_FALSE(Scanner::Numerise("test:0", {"Sépia", 0, {}}, nullptr, annule, image, &erreur));
    EXPECT_EQ(erreur, "Le scanner refuse « Sépia » pour « mode ».");
    EXPECT_FALSE(Scanner::Numerise("test:0", {"", 0, {{"couleur-magique", "1"}}}, nullptr, annule, image, &erreur));
    EXPECT_EQ(erreur, "Le scanner n'a pas de réglage « couleur-magique ».");

    // Cancelled from the progress report, as the window's button does from the other thread.
    int appels = 0;
    EXPECT_FALSE(Scanner::Numerise("test:0", options("Color", {{"read-limit", "yes"}, {"read-limit-size", "4096"}}),
        [&](int) {
            if (++appels == 3) {
                annule = true;
            }
        },
        annule, image, &erreur));
    EXPECT_EQ(erreur, "Numérisation annulée.");
    EXPECT_EQ(appels, 3);
}
