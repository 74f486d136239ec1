/*
 * Pins down the tab-separated text meant for Plotvexa, from writing it to handing it over. Small
 * builders supply a header and tables; the writer tests compare the resulting text byte for byte,
 * and the reader tests give LitTexteTransfert either such text or damaged input that must yield a
 * located error. The channel tests replace the real link with LienEssai, whose journal makes the
 * order of calls comparable. The last tests use real files in a DossierTemporaire, and their
 * expected results depend on what has been written there so far.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "transfer/Envoi.h"
#include "transfer/LectureTransfert.h"
#include "transfer/Redacteurs.h"
#include "transfer/TexteTransfert.h"

using namespace movanu;
using movanu::test::DossierTemporaire;

namespace {

// Lines joined with CR LF, one after every line.
std::string crlf(std::initializer_list<const char*> lignes)
{
    std::string r;
    for (const char* l : lignes) {
        r += l;
        r += "\r\n";
    }
    return r;
}

// The decimal separator is fixed to a comma here, which is why the expected texts show 0,04. An
// empty parametre leaves the parameter lines out of the text.
EnTeteTransfert entete(bool nouveauFichier, std::vector<std::string> parametre = {})
{
    return {"/usr/bin/movanu", nouveauFichier, "chute libre", std::move(parametre), ','};
}

// Four rows 0.04 s apart. The expected uncertainties follow from these values: 2 pixels at 0.001 m
// per pixel give 0,002 for x, and the negative y scale must still give a positive 0,002. The
// 0,0004 expected for t is a hundredth of the time step.
TableVideo videoUnMobile()
{
    TableVideo t;
    t.mobiles = 1;
    for (int i = 0; i < 4; ++i) {
        t.lignes.push_back({0.04 * i, {0.1 * i}, {-0.05 * i}});
    }
    t.incertitudePixels = 2;
    t.metresParPixelX = 0.001;
    t.metresParPixelY = -0.001;
    t.cheminVideo = "/home/prof/chute.avi";
    return t;
}

TableSon sonStereo()
{
    TableSon t;
    t.fechEffective = 11025;
    t.stereo = true;
    // The samples sit at both ends of the signed 8-bit range. The second time, 1/11025 s, is small
    // enough to be written with an exponent and seven significant digits, 9,070295E-05.
    t.lignes = {{0, 12, -3}, {1.0 / 11025, -128, 127}};
    t.fichier = "/sons/la.wav";
    return t;
}

} // namespace

// In the expected texts, a header such as "&2 NOMX" announces how many lines belong to it, so a
// count that disagrees with the lines below it would break the format. The cases pair new files
// with new pages because the title line, and for video the naming blocks too, depend on that flag.
TEST(TexteTransfert, ExemplesParRedacteur)
{
    TableMichelson m1;
    // The third value is the laser reading. With one point it is left out of the row, although the
    // description line still names both intensities; m2 reuses the same row to show it written.
    m1.lignes = {{0.5, 0.25, 0}};
    TableMichelson m2 = m1;
    m2.deuxPoints = true;
    TableOptique o{{0.001, 0.002}, {0.5, 1}, "Webcam"};
    TableSon mono;
    mono.fechEffective = 22050;
    // Counterpart of the stereo time: 0.0001234567 also has seven significant digits but is just
    // large enough to be written without an exponent.
    mono.lignes = {{0.0001234567, 5}};
    TableBitmap b;
    b.series = 2;
    b.orthonorme = true;
    b.cheminImage = "/img/courbe.png";
    // The missing X2 must become an empty cell, giving "1,5", "2", "", "4" between tabs, so that
    // Y2 keeps its column.
    b.lignes = {{1.5, 2, std::nullopt, 4}};

    struct Cas {
        const char* nom;
        // The text is built inside the loop rather than while the array is initialised, so nom can
        // be attached to the comparison that fails.
        std::function<std::string()> texte;
        std::string attendu;
    } cas[] = {
        {"video, nouveau fichier", [] { return TexteVideo(entete(true), videoUnMobile()); },
            crlf({"/usr/bin/movanu", "Acquisition à partir de video", "chute libre", "t\tx\ty", "s\tm\tm", "0\t0\t0",
                "0,04\t0,1\t-0,05", "0,08\t0,2\t-0,1", "0,12\t0,3\t-0,15", "&4 INCERT", "0,0004\t0,002\t0,002",
                "0,0004\t0,002\t0,002", "0,0004\t0,002\t0,002", "0,0004\t0,002\t0,002", "&1 NOMX", "x", "&1 NOMY", "y",
                "&1 ORTHO", "1", "&1 FICHIER", "/home/prof/chute.avi"})},
        {"video, nouvelle page", [] { return TexteVideo(entete(false), videoUnMobile()); },
            crlf({"/usr/bin/movanu", "", "chute libre", "t\tx\ty", "s\tm\tm", "0\t0\t0", "0,04\t0,1\t-0,05", "0,08\t0,2\t-0,1",
                "0,12\t0,3\t-0,15", "&4 INCERT", "0,0004\t0,002\t0,002", "0,0004\t0,002\t0,002", "0,0004\t0,002\t0,002",
                "0,0004\t0,002\t0,002"})},
        {"video, deux mobiles et parametre",
            [] {
                TableVideo t;
                t.mobiles = 2;
                // The x values of both mobiles come first, then the y values, whereas the text
                // interleaves them as x1, y1, x2, y2. The second mobile has no position, so the
                // row ends in two empty cells: 0, 1, 2, "", "". With a single row there is no time
                // step, and the expected uncertainty on t is 0.
                t.lignes = {{0, {1, std::nullopt}, {2, std::nullopt}}};
                t.incertitudePixels = 1;
                t.metresParPixelX = t.metresParPixelY = 0.5;
                t.cheminVideo = "v.avi";
                return TexteVideo(entete(true, LignesParametre("g", "m/s²", "9,81", ',')), t);
            },
            crlf({"/usr/bin/movanu", "Acquisition à partir de video", "chute libre", "t\tx1\ty1\tx2\ty2", "s\tm\tm\tm\tm",
                "0\t1\t2\t\t", "", "g\t", "m/s²\t", "9,81\t", "&1 INCERT", "0\t0,5\t0,5\t0,5\t0,5", "&2 NOMX", "x1", "x2",
                "&2 NOMY", "y1", "y2", "&1 ORTHO", "1", "&1 FICHIER", "v.avi"})},
        {"intensite, nouvelle page", [o] { return TexteOptique(entete(false), o); },
            crlf({"/usr/bin/movanu", "", "chute libre", "x\tI", "m\t", "Distance\tIntensité relative", "0,001\t0,5", "0,002\t1",
                "&1 FICHIER", "Webcam"})},
        {"son stereo", [] { return TexteSon(entete(true), sonStereo()); },
            crlf({"/usr/bin/movanu", "Acquisition à fech=11025 Hz", "chute libre", "t\tsG\tsD", "s\t\t", "0\t12\t-3",
                "9,070295E-05\t-128\t127", "&2 NOMX", "t", "t", "&2 NOMY", "sG", "sD", "&2 LIGNE", "1", "1", "&1 ANALOG", "1",
                "&1 FICHIER", "/sons/la.wav"})},
        {"son mono, nouvelle page, enregistrement non sauve", [mono] { return TexteSon(entete(false), mono); },
            crlf({"/usr/bin/movanu", "", "chute libre", "t\ts", "s\t", "0,0001234567\t5", "&1 NOMX", "t", "&1 NOMY", "s",
                "&1 LIGNE", "1"})},
        {"michelson, un point", [m1] { return TexteMichelson(entete(true), m1); },
            crlf({"/usr/bin/movanu", "chute libre", "t\tNa", "s\t", "temps\tIntensité lampe spectrale\tIntensité laser",
                "0,5\t0,25", "&1 NOMX", "t", "&1 NOMY", "Na", "&1 COULEUR", "0", "&1 LIGNE", "1"})},
        {"michelson, deux points", [m2] { return TexteMichelson(entete(false), m2); },
            crlf({"/usr/bin/movanu", "chute libre", "t\tNa\tLaser", "s\t\t", "temps\tIntensité lampe spectrale\tIntensité laser",
                "0,5\t0,25\t0", "&2 NOMX", "t", "t", "&2 NOMY", "Na", "Laser", "&2 COULEUR", "0", "255", "&2 LIGNE", "1", "1"})},
        {"bitmap, deux series orthonormees", [b] { return TexteBitmap(entete(true), b); },
            crlf({"/usr/bin/movanu", "Lecture de bitmap", "chute libre", "X1\tY1\tX2\tY2", "m\tm\tm\tm", "1,5\t2\t\t4", "&2 NOMX",
                "X1", "X2", "&2 NOMY", "Y1", "Y2", "&2 ORTHO", "1", "1", "&1 FICHIER", "/img/courbe.png"})},
        {"chemin et commentaire sur une ligne",
            [] {
                EnTeteTransfert e = entete(false);
                // The format is read line by line, so a break inside a field would shift
                // everything after it. CR and LF are replaced one for one, hence the two spaces in
                // "deux  lignes" and the single one in "/a b.png".
                e.commentaire = "deux\r\nlignes";
                TableOptique t{{}, {}, "/a\nb.png"};
                return TexteOptique(e, t);
            },
            crlf({"/usr/bin/movanu", "", "deux  lignes", "x\tI", "m\t", "Distance\tIntensité relative", "&1 FICHIER",
                "/a b.png"})},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.texte(), c.attendu) << c.nom;
    }
}

TEST(TexteTransfert, ParametreIllisibleOuSansSymbole)
{
    // An empty list means no parameter is sent at all, whether the value is unreadable or the
    // symbol is missing.
    EXPECT_TRUE(LignesParametre("g", "m/s²", "neuf", ',').empty());
    EXPECT_TRUE(LignesParametre("", "m", "9,81", ',').empty());
    EXPECT_EQ(LignesParametre("L", "m", "12,5 cm", ','), std::vector<std::string>{}); // c is no prefix
    // The unit is removed from the typed text and the remaining m is taken as milli: 12,5 becomes
    // 0,0125. The leading empty string is the blank line that separates the parameter from the
    // data rows.
    EXPECT_EQ(LignesParametre("L", "m", "12,5 mm", ','), (std::vector<std::string>{"", "L\t", "m\t", "0,0125\t"}));
}

TEST(FichiersTable, VideoCsvOuTabulations)
{
    TableVideo t = videoUnMobile();
    t.mobiles = 2;
    t.lignes = {{0.5, {1.25, 2}, {3, 4.5}}};
    // The extension decides the layout, whatever its case: .CSV separates with commas and
    // therefore writes decimal points, even though a decimal comma is passed in. The .txt call
    // below uses tabs and honours that comma.
    EXPECT_EQ(FichierTableVideo(t, "/d/mesures.CSV", ','), crlf({"t,x1,y1,x2,y2", "s,m,m,m,m", "0.5,1.25,3,2,4.5"}));
    EXPECT_EQ(FichierTableVideo(t, "/d/mesures.txt", ','), crlf({"t\tx1\ty1\tx2\ty2", "s\tm\tm\tm\tm", "0,5\t1,25\t3\t2\t4,5"}));
    EXPECT_EQ(TexteVideoPressePapiers(t, '.'), crlf({"t\tx1\ty1\tx2\ty2", "s\tm\tm\tm\tm", "0.5\t1.25\t3\t2\t4.5"}));
    EXPECT_EQ(FichierTableOptique({{0.5}, {0.25}, ""}, ','), crlf({"x\tI", "m\t", "Distance\tIntensité relative", "0,5\t0,25"}));
    // The file spells out sonGauche and sonDroit, where the transfer text uses sG and sD.
    EXPECT_EQ(
        FichierTableSon(sonStereo(), '.'), crlf({"t\tsonGauche\tsonDroit", "s\t\t", "0\t12\t-3", "9.070295E-05\t-128\t127"}));
}

TEST(LectureTransfert, RelitChaqueRedacteur)
{
    TableMichelson m;
    m.deuxPoints = true;
    m.lignes = {{0.5, 0.25, 1}};
    const auto video = LitTexteTransfert(TexteVideo(entete(true, LignesParametre("g", "m/s²", "9,81", ',')), videoUnMobile()));
    // ASSERT rather than EXPECT, because the lines below dereference the optional page; on failure
    // the reader's own message is shown.
    ASSERT_TRUE(video.page) << video.erreur;
    EXPECT_EQ(video.page->titre, "Acquisition à partir de video");
    EXPECT_EQ(video.page->lignes.size(), 4u);
    ASSERT_TRUE(video.page->parametre);
    // The value stays text with its comma; it is not converted to a number.
    EXPECT_EQ(video.page->parametre->valeur, "9,81");
    // INCERT, NOMX, NOMY, ORTHO and FICHIER, in the order written, so the last one holds the video
    // path.
    ASSERT_EQ(video.page->blocs.size(), 5u);
    EXPECT_EQ(video.page->blocs.back().valeurs, std::vector<std::string>{"/home/prof/chute.avi"});

    const auto mich = LitTexteTransfert(TexteMichelson(entete(true), m));
    ASSERT_TRUE(mich.page) << mich.erreur;
    // Michelson text has no title line, so titre is absent. The sound page below does have that
    // line but leaves it blank, so its titre is present and empty. The reader must keep the two
    // apart.
    EXPECT_FALSE(mich.page->titre);
    EXPECT_EQ(mich.page->commentaire, "chute libre");
    EXPECT_EQ(mich.page->symboles, (std::vector<std::string>{"t", "Na", "Laser"}));
    ASSERT_TRUE(mich.page->descriptions);

    const auto son = LitTexteTransfert(TexteSon(entete(false), sonStereo()));
    ASSERT_TRUE(son.page) << son.erreur;
    EXPECT_EQ(son.page->titre, "");
    EXPECT_EQ(son.page->blocs.size(), 5u);
}

// Line numbers in the messages count from 1. The same stray NOMX gives two different errors:
// straight after the data it is taken for a row with too few values, but after a parameter block a
// row is no longer possible and a keyword header is expected.
TEST(LectureTransfert, ErreursClaires)
{
    struct {
        std::string texte;
        const char* debutErreur;
    } cas[] = {
        {"", "Texte trop court"},
        {crlf({"p", "titre", "c", "t\tx", "s\tm", "1\t2\t3"}), "Ligne 6 : 3 valeurs au lieu de 2"},
        {crlf({"p", "titre", "c", "t\tx", "s\tm", "1\t2", "3\tdeux"}), "Ligne 7 : « deux » n'est pas un nombre"},
        {crlf({"p", "titre", "c", "t\tx", "s\tm", "1\t2", "&5 NOMX", "x"}), "Ligne 7 : le bloc NOMX annonce 5 lignes"},
        {crlf({"p", "titre", "c", "t\tx", "s\tm", "1\t2", "NOMX"}), "Ligne 7 : 1 valeurs au lieu de 2"},
        {crlf({"p", "titre", "c", "t\tx", "s\tm", "1\t2", "", "g\t", "m\t", "9\t", "NOMX"}),
            "Ligne 11 : en-tête de mot-clé attendu"},
        {std::string("p\r\n\xff\r\nc\r\n"), "Le texte reçu n'est pas en UTF-8"},
        {crlf({"p", "a", "b\t", "c"}), "Aucune ligne de symboles"},
    };
    for (const auto& c : cas) {
        const auto r = LitTexteTransfert(c.texte);
        EXPECT_FALSE(r.page) << c.debutErreur;
        // rfind limited to position 0 is a prefix test, so a message may go on after the expected
        // beginning.
        EXPECT_EQ(r.erreur.rfind(c.debutErreur, 0), 0u) << r.erreur;
    }
}

namespace {

// Records the hand-over and answers as told.
class LienEssai : public LienPlotvexa {
public:
    bool tourne = false;
    bool lancement = true;
    int ouverturesReussiesApres = 0; // the open that succeeds first (1-based), 0 never
    bool accepte = true;
    std::vector<std::string> journal;

    void definitLien(const std::string& s, const std::string& t) override { journal.push_back("lien " + s + " " + t); }
    bool ouvreLien() override
    {
        ++ouvertures;
        journal.push_back("ouvre");
        // Succeeds from the chosen attempt onwards: with 2, the first open fails and the second
        // works.
        return ouverturesReussiesApres != 0 && ouvertures >= ouverturesReussiesApres;
    }
    bool executeCommande(const std::string& c) override
    {
        // Logged before answering, so a refused command still appears in the journal.
        journal.push_back("execute " + c);
        return accepte;
    }
    void fermeLien() override { journal.push_back("ferme"); }
    // Not logged, so the expected journals show no trace of this query.
    bool plotvexaTourne() override { return tourne; }
    bool lancePlotvexa() override
    {
        journal.push_back("lance");
        return lancement;
    }
    // Records the delay without sleeping, which keeps the retry scenarios instant.
    void attend(int ms) override { journal.push_back("attend " + std::to_string(ms)); }

private:
    int ouvertures = 0;
};

} // namespace

TEST(EnvoiePlotvexa, ScenariosDuCanal)
{
    using V = std::vector<std::string>;
    // Plotvexa is not running: it is launched and given 1500 ms before the first open. An empty
    // result means success, and false selects LOAD where true selects ADD.
    LienEssai premier;
    premier.ouverturesReussiesApres = 1;
    EXPECT_EQ(EnvoiePlotvexa(premier, false), "");
    EXPECT_EQ(premier.journal, (V{"lien Plotvexa ServeurDDE", "lance", "attend 1500", "ouvre", "execute CLIP|LOAD", "ferme"}));

    // Already running, so there is no launch. The first open fails, and the link is defined again
    // after 1000 ms before the second try.
    LienEssai dejaLa;
    dejaLa.tourne = true;
    dejaLa.ouverturesReussiesApres = 2;
    EXPECT_EQ(EnvoiePlotvexa(dejaLa, true), "");
    EXPECT_EQ(dejaLa.journal,
        (V{"lien Plotvexa ServeurDDE", "ouvre", "attend 1000", "lien Plotvexa ServeurDDE", "ouvre", "execute CLIP|ADD",
            "ferme"}));

    // A failed launch must skip the wait yet still close the link.
    LienEssai injoignable;
    injoignable.lancement = false;
    EXPECT_EQ(EnvoiePlotvexa(injoignable, false), "Impossible de lancer Plotvexa");
    EXPECT_EQ(injoignable.journal.back(), "ferme");
    EXPECT_EQ(std::count(injoignable.journal.begin(), injoignable.journal.end(), "attend 1500"), 0);

    LienEssai refus;
    refus.tourne = true;
    refus.ouverturesReussiesApres = 1;
    refus.accepte = false;
    EXPECT_EQ(EnvoiePlotvexa(refus, true), "CLIP|ADD non exécuté");
    EXPECT_EQ(refus.journal.back(), "ferme");
}

TEST(CherchePlotvexa, RepertoirePuisRegistre)
{
    DossierTemporaire d;
    const std::string registre = d / "registre.ini";
    // The registry file does not exist yet, so the bare name is returned.
    EXPECT_EQ(CherchePlotvexa("", registre), "plotvexa");
    movanu::test::ecrisFichier(registre, "[Software\\Plotvexa]\nPath=/opt/a/plotvexa\n");
    EXPECT_EQ(CherchePlotvexa("", registre), "/opt/a/plotvexa");
    movanu::test::ecrisFichier(
        registre, "[Software\\Plotvexa]\nPath=/opt/a/plotvexa\n[Software\\Plotvexa\\Plotvexa]\nPath=/opt/b/plotvexa\n");
    // With both sections present, the deeper one wins although it comes second in the file.
    EXPECT_EQ(CherchePlotvexa("", registre), "/opt/b/plotvexa");
    EXPECT_EQ(CherchePlotvexa("/opt/p", registre), "/opt/p/plotvexa");
    EXPECT_EQ(CherchePlotvexa("/opt/p/", registre), "/opt/p/plotvexa");
    // The directory plus "/plotvexa" would make 309 characters; the result is cut to 255.
    EXPECT_EQ(CherchePlotvexa(std::string(300, 'd'), registre).size(), 255u);
}

// A new user's Movanu finds the plotvexa installed beside it, else one on PATH.
TEST(CherchePlotvexa, ACoteDuProgrammePuisSurLeChemin)
{
    DossierTemporaire d;
    std::filesystem::create_directories(d / "bin");
    std::filesystem::create_directories(d / "autre");
    std::filesystem::create_directories(d / "vide");
    const std::string registre = d / "registre.ini";
    // The execute right matters as much as the file, since the search passes over a plotvexa that
    // lacks it.
    auto installe = [](const std::string& chemin) {
        movanu::test::ecrisFichier(chemin, "#!/bin/sh\n");
        std::filesystem::permissions(chemin, std::filesystem::perms::owner_all);
    };
    // The / operator binds tighter than +, so this joins two full paths with a colon, as in PATH.
    // The empty folder comes first to show that the search moves on.
    const std::string recherche = d / "vide" + ":" + d / "autre";
    EXPECT_EQ(CherchePlotvexa("", registre, d / "bin", recherche), "plotvexa");
    // Written without the execute right, so the result must not change.
    movanu::test::ecrisFichier(d / "bin/plotvexa", "pas exécutable");
    EXPECT_EQ(CherchePlotvexa("", registre, d / "bin", recherche), "plotvexa");
    installe(d / "autre/plotvexa");
    EXPECT_EQ(CherchePlotvexa("", registre, d / "bin", recherche), d / "autre/plotvexa");
    // Rewrites the same file, now executable, and it takes precedence over the one found through
    // the search path.
    installe(d / "bin/plotvexa");
    EXPECT_EQ(CherchePlotvexa("", registre, d / "bin", recherche), d / "bin/plotvexa");
    // The launcher's directory and the registry still come first.
    EXPECT_EQ(CherchePlotvexa("/opt/p", registre, d / "bin", recherche), "/opt/p/plotvexa");
    // Nothing is created at the registered path, yet it is returned ahead of the executable
    // present in bin.
    movanu::test::ecrisFichier(registre, "[Software\\Plotvexa]\nPath=/opt/a/plotvexa\n");
    EXPECT_EQ(CherchePlotvexa("", registre, d / "bin", recherche), "/opt/a/plotvexa");
}
