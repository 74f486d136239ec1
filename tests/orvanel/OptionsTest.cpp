#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "orvanel/core/Emplacement.h"
#include "orvanel/core/ImageIni.h"
#include "orvanel/core/Options.h"

using namespace orvanel;

namespace {

std::string ecrit(const Options& o, const std::string& depart = "")
{
    ImageIni ini;
    ini.chargeTexte(depart);
    EcritOptions(ini, o);
    return ini.texte();
}

// What Orvanel saves over an existing file: read, `change` applied by the user, written back.
std::string sauve(const std::string& depart, const std::function<void(Options&)>& change)
{
    ImageIni ini;
    ini.chargeTexte(depart);
    Options lues;
    LitOptions(ini, lues, [](const std::string&) { return true; });
    Options o = lues;
    change(o);
    EcritChangements(ini, lues, o);
    return ini.texte();
}

std::string remplace(std::string s, const std::string& avant, const std::string& apres)
{
    const auto p = s.find(avant);
    EXPECT_NE(p, std::string::npos) << avant;
    if (p != std::string::npos) {
        s.replace(p, avant.size(), apres);
    }
    return s;
}

Options lit(
    const std::string& texte, const FichierExiste& existe = [](const std::string&) { return true; })
{
    ImageIni ini;
    ini.chargeTexte(texte);
    Options o;
    LitOptions(ini, o, existe);
    return o;
}

std::string golden(const std::string& nom)
{
    std::ifstream f(std::string(ORVANEL_DONNEES) + "/" + nom, std::ios::binary);
    std::ostringstream t;
    t << f.rdbuf();
    return t.str();
}

} // namespace

TEST(OrvanelIni, FichierAbsentOuVideEcritToutAvecLesDefauts)
{
    const std::string defauts = ecrit(Options{});
    EXPECT_EQ(defauts, golden("defauts.ini"));
    EXPECT_EQ(ecrit(lit("")), defauts);
    EXPECT_EQ(ecrit(lit("\xff\xfe garbage \0 [[[")), defauts);
}

TEST(OrvanelIni, AllerRetourGardeCeQueLUtilisateurNAPasTouche)
{
    const std::string depart = golden("utilisateur.ini");
    Options o = lit(depart);
    EXPECT_EQ(o.TaillePoint, 7);
    EXPECT_EQ(o.CouleurExp, 33); // "Exp" is read after "Exp."
    EXPECT_EQ(o.CouleursPage[3], Rvb(1, 2, 3));
    EXPECT_EQ(o.CouleurAxe, 255);
    EXPECT_EQ(o.NbrePointsDerivee, 7);
    EXPECT_EQ(o.DegreLissage, 3);
    // Saved untouched, the file is the same bytes; the one change the user makes changes its line.
    EXPECT_EQ(sauve(depart, [](Options&) {}), depart);
    // (A file Orvanel changes is marked as the common one, once.)
    EXPECT_EQ(sauve(depart, [](Options& x) { x.Grille = false; }),
        remplace(depart, "Grille=1", "Grille=0") + "\n\n[Plotvexa]\nUsers=1\n");
}

// Files as users have them (written on Windows, by hand, by an editor): an untouched save gives
// back every byte; a changed option changes its own line only, in the file's own encoding and
// line ends; a key the file lacks goes into its section, a section it lacks at the end.
TEST(OrvanelIni, AllerRetourOctetPourOctet)
{
    const std::string latin1 = "[D\xe9riv\xe9" "e]\r\nNombre=9\r\nDegr\xe9=2\r\n\r\n[Fonte]\r\nTaille=9\r\n";
    struct Cas {
        const char* nom;
        std::string depart;
        std::function<void(Options&)> change;
        std::string attendu; // empty: the same bytes
    } cas[] = {
        {"Latin-1 et CRLF", latin1, [](Options&) {}, ""},
        {"Latin-1 : une option changée", latin1, [](Options& o) { o.Grille = false; },
            latin1 + "\r\n\r\n[Graphe]\r\nGrille=0\r\n\r\n\r\n[Plotvexa]\r\nUsers=1\r\n"},
        {"Latin-1 : la section accentuée", latin1, [](Options& o) { NbrePointsMoins(o); },
            remplace(latin1, "Nombre=9", "Nombre=7") + "\r\n\r\n[Plotvexa]\r\nUsers=1\r\n"},
        {"BOM, blancs, lignes sans =, commentaires",
            "\xEF\xBB\xBF; réglages du lycée\n[Graphe]\n  Grille = 1  \nligne sans égal\n\n\n[Plotvexa]\nUsers=1\nMenus = -1",
            [](Options&) {}, ""},
        {"BOM : une option changée, dernière ligne sans fin",
            "\xEF\xBB\xBF[Graphe]\n  Grille = 1  \nligne sans égal\n[Plotvexa]\nUsers=1\nMenus = -1",
            [](Options& o) {
                o.MenusPermis = 5;
                o.Grille = false;
            },
            "\xEF\xBB\xBF[Graphe]\n  Grille = 0  \nligne sans égal\n[Plotvexa]\nUsers=1\nMenus = 5"},
        {"clé absente ajoutée dans sa section", "[Graphe]\nGrille=1\n\n[Point]\nTaille=4\n",
            [](Options& o) { o.Ellipse = true; }, "[Graphe]\nGrille=1\nEllipse=1\n\n[Point]\nTaille=4\n\n\n[Plotvexa]\nUsers=1\n"},
        {"programmes changés à leur place", "[Acquisition]\n0=/opt/a\n[Point]\nTaille=4\n[Plotvexa]\nUsers=1\n",
            [](Options& o) { AjouteProgramme(o, "/opt/b"); },
            "[Acquisition]\n0=/opt/a\n1=/opt/b\n[Point]\nTaille=4\n[Plotvexa]\nUsers=1\n"},
    };
    for (const auto& c : cas) {
        const std::string obtenu = sauve(c.depart, c.change);
        EXPECT_EQ(obtenu, c.attendu.empty() ? c.depart : c.attendu) << c.nom;
    }
    // The Latin-1 file is read as such: "[Dérivée] Nombre=9" is 9 (shown as 9, not 5).
    const Options o = lit(latin1);
    EXPECT_EQ(o.NbrePointsDerivee, 9);
    EXPECT_EQ(o.DegreLissage, 2);
    EXPECT_EQ(o.IndexFonteEcran, 0);
}

TEST(OrvanelIni, TaillesDePolice)
{
    struct {
        int lue;
        int indexEcran;
        int ecrite;
    } cas[] = {{9, 0, 8}, {11, 1, 10}, {14, 1, 10}, {12, 1, 10}, {8, 0, 8}, {-3, 1, 10}, {7, 1, 10}};
    for (const auto& c : cas) {
        const Options o = lit("[Fonte]\nTaille=" + std::to_string(c.lue) + "\n[Impression]\nFonte=12\n");
        EXPECT_EQ(o.IndexFonteEcran, c.indexEcran) << c.lue;
        EXPECT_NE(ecrit(o).find("[Fonte]\nTaille=" + std::to_string(c.ecrite) + "\n"), std::string::npos) << c.lue;
        EXPECT_EQ(o.IndexFonteImpression, 2);
    }
}

TEST(OrvanelIni, ValeursAberrantesBornees)
{
    const Options o
        = lit("[Point]\nTaille=999999\n[Format]\nChiffres=-5\n[Graphe]\nTracePoint=abc\nYmaxBitmap=99999999999999999999\n"
              "[Impression]\nCopies=0\n[PenStyle]\nC2=9\n[PointStyle]\nO3=-1\n[Dérivée]\nNombre=4\nDegré=7\n[Color]\nNom=-1\n");
    EXPECT_EQ(o.TaillePoint, 20);
    EXPECT_EQ(o.Chiffres, 3);
    EXPECT_EQ(o.TracePoint, 1);
    EXPECT_EQ(o.YmaxBitmap, 360);
    EXPECT_EQ(o.Copies, 1);
    EXPECT_EQ(o.StylesLignePage[2], 4);
    EXPECT_EQ(o.StylesPointCourbe[3], 0);
    EXPECT_EQ(o.DegreLissage, 3);
    EXPECT_EQ(o.NbrePointsDerivee, 5); // odd, and at least the cubic minimum
    EXPECT_EQ(o.CouleurNom, -1); // colours are written back as they were
}

TEST(OrvanelIni, MenusEcritsAvecLeurSigne)
{
    for (const char* valeur : {"-1", "-2", "2147483647", "0"}) {
        const Options o = lit(std::string("[Plotvexa]\nMenus=") + valeur + "\n");
        EXPECT_NE(ecrit(o).find(std::string("\nMenus=") + valeur + "\n"), std::string::npos) << valeur;
    }
}

TEST(OrvanelIni, OptionsPermisesInverseEtSectionsUtf8)
{
    Options o = lit("[GRAPHE]\nOptionsPermises=0\n[dérivée]\nDegré=1\nNombre=3\n");
    EXPECT_TRUE(o.BlocageOptions);
    EXPECT_EQ(o.DegreLissage, 1);
    EXPECT_EQ(o.NbrePointsDerivee, 3);
    const std::string t = ecrit(o, "[GRAPHE]\nOptionsPermises=0\n");
    EXPECT_NE(t.find("[GRAPHE]\nOptionsPermises=0\n"), std::string::npos);
    EXPECT_NE(t.find("Users=1"), std::string::npos);
}

TEST(OrvanelRegles, PointsDeLaDerivee)
{
    Options o;
    o.NbrePointsDerivee = 3;
    o.DegreLissage = 1;
    ChoisitDegre(o, 2); // "&Cubique" with 3 points
    EXPECT_EQ(o.NbrePointsDerivee, 5);
    NbrePointsMoins(o);
    EXPECT_EQ(o.NbrePointsDerivee, 5); // never below the cubic minimum
    for (int i = 0; i < 6; ++i) {
        NbrePointsPlus(o);
    }
    EXPECT_EQ(o.NbrePointsDerivee, 11);
    ChoisitDegre(o, 0);
    for (int i = 0; i < 6; ++i) {
        NbrePointsMoins(o);
    }
    EXPECT_EQ(o.NbrePointsDerivee, 3);
}

TEST(OrvanelRegles, ModulesProgrammesEtRepertoires)
{
    EXPECT_EQ(kModulesPhysique, 2147471359u);
    EXPECT_EQ(kModulesBiochimie, 2147432446u);

    Options o;
    for (const char* p : {"/opt/j", "/opt/B", "/opt/a", "/opt/i", "/opt/C", "/opt/h", "/opt/g", "/opt/F", "/opt/e", "/opt/D"}) {
        EXPECT_TRUE(AjouteProgramme(o, p));
    }
    EXPECT_FALSE(AjouteProgramme(o, "/opt/a"));
    EXPECT_EQ(o.ProgrammesAcq.front(), "/opt/a");
    EXPECT_EQ(o.ProgrammesAcq[1], "/opt/B"); // sorted without regard to case, case kept
    ASSERT_TRUE(AjouteProgramme(o, "/opt/k")); // the 11th: the last in alphabetical order goes
    EXPECT_EQ(o.ProgrammesAcq.size(), 10u);
    EXPECT_EQ(o.ProgrammesAcq.back(), "/opt/k");
    EXPECT_EQ(std::count(o.ProgrammesAcq.begin(), o.ProgrammesAcq.end(), "/opt/j"), 0);
    EnleveProgramme(o, 0);
    EXPECT_EQ(o.ProgrammesAcq.front(), "/opt/B");

    const Options lu = lit(
        "[Acquisition]\n0=/bin/existe\n1=/plus/la\n2=/bin/existe\n", [](const std::string& p) { return p == "/bin/existe"; });
    EXPECT_EQ(lu.ProgrammesAcq, std::vector<std::string>{"/bin/existe"});
    const std::string t = ecrit(lu, "[Acquisition]\n0=/bin/existe\n1=/plus/la\n");
    EXPECT_NE(t.find("[Acquisition]\n0=/bin/existe\n\n"), std::string::npos);

    EXPECT_EQ(RepertoireDataAEcrire("Mes documents", "/home/p/Documents"), "");
    EXPECT_EQ(RepertoireDataAEcrire("/home/p/Documents", "/home/p/Documents"), "");
    EXPECT_EQ(RepertoireDataAEcrire("/srv/donnees", "/home/p/Documents"), "/srv/donnees");
}

// One NUL byte spoils its own line only: every later section is read, and writing back without a
// change keeps every other key (before, everything after the byte was replaced by defaults).
TEST(OrvanelIni, OctetNulGateSaLigneSeulement)
{
    const std::string depart = golden("utilisateur.ini");
    std::string abime = depart;
    const auto ligne = abime.find("XmaxBitmap=800");
    ASSERT_NE(ligne, std::string::npos);
    abime[ligne + 5] = '\0';
    const Options o = lit(abime);
    EXPECT_EQ(o.TaillePoint, 7);
    EXPECT_EQ(o.CouleurExp, 33);
    EXPECT_EQ(o.NbrePointsDerivee, 7);
    EXPECT_EQ(o.DegreLissage, 3);
    const std::string reecrit = ecrit(o, abime);
    std::istringstream lignes(ecrit(lit(depart), depart)); // the same file, undamaged, written back
    for (std::string l; std::getline(lignes, l);) {
        if (!l.empty() && l.find("XmaxBitmap") == std::string::npos) {
            EXPECT_NE(reecrit.find(l), std::string::npos) << l;
        }
    }
}

// Plotvexa found as Movanu finds it, and the common file beside it or under /etc.
TEST(OrvanelEmplacement, DossierDePlotvexaEtFichierCommun)
{
    const std::string dossier = ::testing::TempDir() + "orvanel-emplacement";
    std::filesystem::create_directories(dossier);
    const std::string reglages = dossier + "/movanu.INI";
    const std::string registre = dossier + "/registre.ini";
    std::ofstream(reglages) << "[Repertoire]\nPlotvexa=/opt/lanceur\n";
    std::ofstream(registre) << "[Software\\Plotvexa]\nPath=/srv/vieux/plotvexa\n[Software\\Plotvexa\\Plotvexa]\nPath=/srv/registre/plotvexa\n";
    struct {
        std::set<std::string> presents;
        std::string attendu;
    } cas[] = {
        {{"/o/plotvexa", "/opt/lanceur/plotvexa", "/srv/registre/plotvexa", "/usr/bin/plotvexa"}, "/o"},
        {{"/opt/lanceur/plotvexa", "/srv/registre/plotvexa", "/usr/bin/plotvexa"}, "/opt/lanceur"},
        {{"/srv/registre/plotvexa", "/srv/vieux/plotvexa", "/usr/bin/plotvexa"}, "/srv/registre"}, // the later key wins
        {{"/usr/bin/plotvexa", "/usr/local/bin/plotvexa"}, "/usr/local/bin"}, // PATH in its order
        {{"plotvexa"}, ""}, // the empty PATH entry (current folder) is not searched
        {{}, ""},
    };
    for (const auto& c : cas) {
        SourcesEmplacement s{"/o", {dossier + "/absent.INI", reglages}, registre, ":/usr/local/bin::/usr/bin"};
        EXPECT_EQ(DossierPlotvexa(s, [&](const std::string& p) { return c.presents.count(p) > 0; }), c.attendu);
    }
    EXPECT_EQ(FichierCommun("/home/prof/plotvexa"), "/home/prof/plotvexa/plotvexa.ini");
    EXPECT_EQ(FichierCommun("/usr/bin"), "/etc/plotvexa.ini");
    EXPECT_EQ(FichierCommun("/opt/plotvexa/", "/tmp/etc"), "/tmp/etc/plotvexa.ini");
    EXPECT_FALSE(DossierSysteme("/usrlocal"));
    EXPECT_TRUE(DossierSysteme("/bin"));
}
