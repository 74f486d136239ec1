/*
 * Checks the shell layer against real files: the INI file that remembers folders, the choice of
 * help file, the translation tables, and the conversion of GIF pictures to BMP. Tests that touch
 * the disk create their own temporary folder, write the input there, call the code and look at
 * what comes back. GIF input is produced with giflib, or from hand-written bytes where the file
 * has to be broken or unusual.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "common/FichierIni.h"
#include "shell/ConvertitGif.h"
#include "shell/Dictionnaire.h"
#include "shell/Langues.h"
#include "shell/Repertoires.h"

using namespace movanu;
using movanu::test::DossierTemporaire;

TEST(Repertoires, NomDuFichierIni)
{
    // Without an extension .INI is appended; an existing one is replaced. The dot in the folder
    // v2.6 must not count as the start of an extension.
    EXPECT_EQ(NomFichierIniPour("/opt/movanu/bin/movanu"), "/opt/movanu/bin/movanu.INI");
    EXPECT_EQ(NomFichierIniPour("/opt/v2.6/movanu.exe"), "/opt/v2.6/movanu.INI");
}

TEST(Repertoires, AllerRetourEtAutresSectionsConservees)
{
    DossierTemporaire d;
    const std::string ini = d / "movanu.INI";
    // The file does not exist yet: reading it gives the default values, not an error.
    EXPECT_EQ(LitRepertoires(ini), Repertoires{});
    movanu::test::ecrisFichier(ini, "[Wav]\nFech=11025\n[REPERTOIRE]\nAvi=/videos\nWav=/sons\n");
    Repertoires r = LitRepertoires(ini);
    EXPECT_EQ(r.RepertoireAvi, "/videos");
    EXPECT_EQ(r.RepertoireWav, "/sons");
    EXPECT_EQ(r.RepertoireOptique, "");
    r.RepertoireWav.clear(); // a cancelled folder dialog clears the default
    r.RepertoirePlotvexa = "/opt/plotvexa";
    ASSERT_TRUE(EcritRepertoires(ini, r));
    EXPECT_EQ(LitRepertoires(ini), r);
    FichierIni relu(ini);
    EXPECT_EQ(relu.ReadString("Wav", "Fech", ""), "11025");
    // The section was written as REPERTOIRE and is found as Repertoire, so case is ignored. The
    // cleared entry keeps its key, with an empty value.
    EXPECT_TRUE(relu.ValueExists("Repertoire", "Wav"));
    // Keys already in the file keep their place and the new ones follow.
    EXPECT_EQ(relu.Cles("Repertoire"), (std::vector<std::string>{"Avi", "Wav", "Mecanique", "Optique", "Plotvexa"}));
}

TEST(Repertoires, FichierCorrompuOuDossierInaccessible)
{
    DossierTemporaire d;
    // The data starts with a NUL, so its length has to be given: 13 bytes and the literal's
    // terminator.
    movanu::test::ecrisFichier(d / "c.INI", std::string("\x00\x01garbage\xff[[[", 14));
    EXPECT_EQ(LitRepertoires(d / "c.INI"), Repertoires{});
    EXPECT_FALSE(EcritRepertoires(d / "pas/de/dossier/x.INI", Repertoires{}));
}

TEST(Langues, FichierAideSelonLaLangue)
{
    // Language -1 defers to the start of the locale name, with movanu.hlp as the fallback. The
    // other values win over the locale: 2 stays Spanish under fr_FR, and 0 ignores "en".
    struct {
        int langue;
        const char* locale;
        const char* aide;
    } cas[] = {{-1, "en_US.UTF-8", "movanuEng.hlp"}, {-1, "es_ES", "movanuSpan.hlp"}, {-1, "fr_FR", "movanu.hlp"},
        {-1, "de_DE", "movanu.hlp"}, {-1, "C", "movanu.hlp"}, {2, "fr_FR", "movanuSpan.hlp"}, {3, "de", "movanuEng.hlp"},
        {1, "en_GB", "movanu.hlp"}, {0, "en", "movanu.hlp"}};
    for (const auto& c : cas) {
        EXPECT_EQ(FichierAide(c.langue, c.locale), c.aide) << c.langue << " " << c.locale;
    }
}

TEST(Dictionnaire, LitLanguesEtTraductions)
{
    Dictionnaire d;
    EXPECT_EQ(d.chargeLangues("# langues\n1\tFrançais\r\n2\tEspañol\n3\tEnglish\nmauvais\n"), 1);
    EXPECT_EQ(d.langues().size(), 3u);
    EXPECT_EQ(d.langues()[1].nom, "Español");
    EXPECT_EQ(d.erreur(), "language.txt, ligne 5 : ligne incorrecte");
    EXPECT_EQ(d.chargeTraductions("orphelin\tx\n[3]\nQuitter\tQuit\nA\\tB\\nC\tTab\\\\\n[x]\n[2]\nQuitter\tSalir\n"), 2);
    d.choisitLangue(3);
    EXPECT_EQ(d.traduit("Quitter"), "Quit");
    EXPECT_EQ(d.traduit("A\tB\nC"), "Tab\\");
    EXPECT_EQ(d.traduit("Inconnu"), "Inconnu");
    d.choisitLangue(2);
    EXPECT_EQ(d.traduit("Quitter"), "Salir");
    // With no language chosen, the key itself comes back, as for an unknown key.
    d.choisitLangue(-1);
    EXPECT_EQ(d.traduit("Quitter"), "Quitter");
}

namespace {

// A 4 x 3 GIF: red, green, blue, white columns; rows written interlaced or not.
void ecrisGif(const std::string& chemin, bool entrelace)
{
    int erreur = 0;
    GifFileType* g = EGifOpenFileName(chemin.c_str(), false, &erreur);
    ASSERT_NE(g, nullptr);
    GifColorType couleurs[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* palette = GifMakeMapObject(4, couleurs);
    EGifPutScreenDesc(g, 4, 3, 2, 0, palette);
    EGifPutImageDesc(g, 0, 0, 4, 3, entrelace, nullptr);
    // The three rows are identical, so the order in which an interlaced file stores them cannot
    // change the expected pixels.
    GifPixelType ligne[4] = {0, 1, 2, 3};
    for (int y = 0; y < 3; ++y) {
        EGifPutLine(g, ligne, 4);
    }
    EGifCloseFile(g, &erreur);
    // giflib copied the palette into the file's own structure, so this one still has to be freed
    // here.
    GifFreeMapObject(palette);
}

} // namespace

TEST(ConvertitGif, ExtensionsEtProgres)
{
    DossierTemporaire d;
    ecrisGif(d / "image.gif", false);
    // The file on disk is image.gif: the conversion must find it despite the upper-case extension,
    // then leave the BMP's name in nom.
    std::string nom = d / "image.GIF";
    std::vector<std::pair<EtapeProgres, int>> etapes;
    ConvertitGif(nom, [&](EtapeProgres e, int p) { etapes.emplace_back(e, p); });
    EXPECT_EQ(nom, d / "image.bmp");
    const std::string bmp = movanu::test::litFichier(nom);
    // A 54-byte header, then 3 rows of 4 pixels of 3 bytes; 12 is a multiple of 4, so rows need no
    // padding.
    ASSERT_EQ(bmp.size(), 54u + 3 * 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
    // Bottom row first, BGR order: red pixel = 00 00 FF.
    EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 2]), 255);
    EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 3 + 1]), 255);
    ASSERT_GE(etapes.size(), 3u);
    EXPECT_EQ(etapes.front().first, EtapeProgres::Debut);
    EXPECT_EQ(etapes.back(), std::make_pair(EtapeProgres::Fin, 100));
}

TEST(ConvertitGif, ImageEntrelaceeEtFichierMajuscule)
{
    DossierTemporaire d;
    ecrisGif(d / "PHOTO.GIF", true);
    std::string nom = d / "PHOTO.GIF";
    ConvertitGif(nom, nullptr);
    EXPECT_EQ(nom, d / "PHOTO.bmp");
    ImageRvb relu = LitGif(d / "PHOTO.GIF", nullptr);
    EXPECT_EQ(relu.pixel(2, 1)[2], 255);
}

TEST(ConvertitGif, EchecsRemontentAvecLeNomEnGif)
{
    DossierTemporaire d;
    // The extension is changed to .gif before the read is tried, and nom keeps that name when the
    // exception leaves the function.
    std::string nom = d / "absent.bmp";
    EXPECT_THROW(ConvertitGif(nom, nullptr), ErreurImage);
    EXPECT_EQ(nom, d / "absent.gif");
    movanu::test::ecrisFichier(d / "faux.gif", "GIF89a pas vraiment");
    nom = d / "faux.gif";
    EXPECT_THROW(ConvertitGif(nom, nullptr), ErreurImage);
    // A complete screen descriptor whose 0x80 flag announces a palette, cut off just where the
    // palette should start.
    const unsigned char tronque[] = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, 0x80, 0, 0};
    EXPECT_THROW(LitGifMemoire(tronque, sizeof tronque, nullptr), ErreurImage);
}

// Outside input: a tiny file claiming a huge screen is refused before any allocation; a picture
// with no palette is refused rather than shown white; the reasons are in French.
TEST(ConvertitGif, EcranDemesureSansPaletteEtRaisonsEnFrancais)
{
    DossierTemporaire d;
    // The screen size is free but the image is a single pixel, so the file stays tiny whatever it
    // claims.
    auto ecrit = [&](const std::string& nom, int largeur, int hauteur) {
        int erreur = 0;
        GifFileType* g = EGifOpenFileName((d / nom).c_str(), false, &erreur);
        GifColorType couleurs[2] = {{0, 0, 0}, {255, 255, 255}};
        ColorMapObject* p = GifMakeMapObject(2, couleurs);
        EGifPutScreenDesc(g, largeur, hauteur, 1, 0, p);
        EGifPutImageDesc(g, 0, 0, 1, 1, false, nullptr);
        GifPixelType pixel[1] = {1};
        EGifPutLine(g, pixel, 1);
        EGifCloseFile(g, &erreur);
        GifFreeMapObject(p);
        return d / nom;
    };
    auto raison = [](const std::string& chemin) {
        try {
            LitGif(chemin, nullptr);
        } catch (const ErreurImage& e) {
            return std::string(e.what());
        }
        return std::string("lu");
    };
    EXPECT_NE(raison(ecrit("immense.gif", 10000, 10000)).find("dépasse de loin"), std::string::npos);
    // No palette at all, written by hand (the library's writer wants one): one pixel, index 0.
    const unsigned char sansPalette[] = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2,
        2, 0x44, 0x01, 0, 0x3B};
    movanu::test::ecrisFichier(d / "sans_palette.gif", std::string(reinterpret_cast<const char*>(sansPalette), sizeof sansPalette));
    EXPECT_EQ(raison(d / "sans_palette.gif"), "Fichier GIF illisible : aucune palette de couleurs");
    // A screen larger than its image is accepted when the size is reasonable.
    EXPECT_EQ(raison(ecrit("petit.gif", 4, 3)), "lu");
    movanu::test::ecrisFichier(d / "faux.gif", "PNG pas un gif du tout");
    EXPECT_EQ(raison(d / "faux.gif"), "Fichier GIF illisible : ce n'est pas un fichier GIF");
}
