/*
 * Checks a store of sections and keys through text held in memory, then through files in a
 * temporary folder. Values go in by typed writes or by parsing, and are read back by lookup or as
 * the whole serialized text. Changes reach the disk through UpdateFile, so the file tests reload
 * with a second object.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "TempDir.h"
#include "common/FichierIni.h"

using namespace movanu;
using movanu::test::DossierTemporaire;

TEST(FichierIni, CasseIgnoreeEtOrdreConserve)
{
    FichierIni ini;
    ASSERT_TRUE(ini.chargeTexte("[Dérivée]\nDegré=3\n[Zeta]\nb=2\na=1\nc=3\n"));
    EXPECT_EQ(ini.ReadInteger("dérivée", "DEGRÉ", 0), 0); // only ASCII letters fold
    EXPECT_EQ(ini.ReadInteger("dérivée", "Degré", 0), 3);
    EXPECT_EQ(ini.ReadString("ZETA", "B", ""), "2");
    // An existing key is changed in place and keeps its first spelling, so the text below has a=9
    // between b and c; the new key d goes last.
    ini.WriteString("zeta", "A", "9");
    ini.WriteString("zeta", "d", "4");
    EXPECT_EQ(ini.Cles("Zeta"), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Dérivée", "Zeta"}));
    EXPECT_EQ(ini.texte(), "[Dérivée]\nDegré=3\n\n[Zeta]\nb=2\na=9\nc=3\nd=4\n");
}

TEST(FichierIni, ValeursTypees)
{
    FichierIni ini;
    ini.WriteBool("S", "vrai", true);
    ini.WriteBool("S", "faux", false);
    ini.WriteInteger("S", "n", -42);
    ini.WriteFloat("S", "x", 0.1);
    // CR and LF each become one space, hence two in the value read back: a line break would split
    // the entry.
    ini.WriteString("S", "texte", "a\r\nb");
    EXPECT_EQ(ini.ReadString("S", "vrai", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "faux", ""), "0");
    EXPECT_TRUE(ini.ReadBool("S", "vrai", false));
    EXPECT_EQ(ini.ReadInteger("S", "n", 0), -42);
    // Exact equality: the text written for 0.1 must parse back to the same double.
    EXPECT_EQ(ini.ReadFloat("S", "x", 0), 0.1);
    EXPECT_EQ(ini.ReadString("S", "texte", ""), "a  b");
    ini.chargeTexte("[S]\nn=12abc\nh=0x1F\nd=$ff\nvide=\nbig=99999999999999999999999\n");
    // A number with trailing letters is refused whole, giving the default 7 and not 12.
    EXPECT_EQ(ini.ReadInteger("S", "n", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "h", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "d", 0), 255);
    EXPECT_EQ(ini.ReadInteger("S", "vide", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "big", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "absent", 5), 5);
}

TEST(FichierIni, SectionNonFermeeIgnoree)
{
    FichierIni ini;
    // The unclosed header is dropped, so "]=x" belongs to no section and comes out first, without
    // a header. A lone CR ends a line too.
    ini.chargeTexte("[A\n]=x\n[B]\nk=1\r\nj=2\r");
    EXPECT_EQ(ini.texte(), "]=x\n\n[B]\nk=1\nj=2\n");
}

TEST(FichierIni, FichierAbsentIllisibleOuEnLectureSeule)
{
    DossierTemporaire d;
    FichierIni absent(d / "absent.INI");
    EXPECT_TRUE(absent.Sections().empty());

    // The explicit length 7 is needed: the leading zero byte would otherwise end the string at
    // once.
    movanu::test::ecrisFichier(d / "binaire.INI", std::string("\0\xff\xfe[x]\n", 7));
    FichierIni binaire(d / "binaire.INI");
    EXPECT_TRUE(binaire.Sections().empty());

    movanu::test::ecrisFichier(d / "ro.INI", "[A]\nx=1\n");
    ::chmod((d / "ro.INI").c_str(), 0444);
    FichierIni ro(d / "ro.INI");
    ro.WriteString("A", "x", "2");
    if (::geteuid() != 0) { // root writes anyway
        EXPECT_FALSE(ro.UpdateFile());
    }
    // Five characters stop before the value, so this holds whether or not the write succeeded.
    EXPECT_EQ(movanu::test::litFichier(d / "ro.INI").substr(0, 5), "[A]\nx");
}

TEST(FichierIni, EcritureRemplaceLeFichierEntier)
{
    DossierTemporaire d;
    movanu::test::ecrisFichier(d / "a.INI", "[Autre]\ncle=valeur\n");
    FichierIni ini(d / "a.INI");
    ini.WriteString("Repertoire", "Wav", "/tmp");
    ASSERT_TRUE(ini.UpdateFile());
    FichierIni relu(d / "a.INI");
    EXPECT_EQ(relu.ReadString("Autre", "cle", ""), "valeur");
    EXPECT_EQ(relu.ReadString("repertoire", "wav", ""), "/tmp");
    relu.EraseSection("Autre");
    relu.DeleteKey("Repertoire", "Wav");
    EXPECT_FALSE(relu.SectionExists("Autre"));
    EXPECT_FALSE(relu.ValueExists("Repertoire", "Wav"));
}
