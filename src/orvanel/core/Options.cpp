/*
 * Moves the settings between an INI image and an Options value, and keeps them within the ranges
 * the controls accept. LitOptions reads key by key, clamping numbers and rebuilding the program
 * list through AjouteProgramme; EcritOptions does the reverse over a fixed set of keys.
 * EcritChangements runs EcritOptions twice on scratch images and copies only the differences, so
 * its caller must keep an unmodified copy of the options from the time of reading. The remaining
 * functions apply single edits while preserving the rules on derivative points and on the sorted,
 * bounded list.
 */
#include "orvanel/core/Options.h"

#include <algorithm>
#include <strings.h>

#include "orvanel/core/ImageIni.h"

namespace orvanel {

namespace {

// Red sits in the low byte and blue in the third, so this is 255 x 65536 = 16711680, the same
// number Options.h gives CouleurResultat as its default.
constexpr Couleur kBleu = Rvb(0, 0, 255);
constexpr Couleur kRouge = Rvb(255, 0, 0);
constexpr Couleur kOlive = Rvb(128, 128, 0);
constexpr Couleur kMarine = Rvb(0, 0, 128);
constexpr Couleur kPourpre = Rvb(128, 0, 128);
constexpr Couleur kSarcelle = Rvb(0, 128, 128);
constexpr Couleur kGris = Rvb(128, 128, 128);
constexpr Couleur kNoir = Rvb(0, 0, 0);
constexpr Couleur kVert = Rvb(0, 128, 0);
constexpr Couleur kCitron = Rvb(0, 255, 0);
constexpr Couleur kFuchsia = Rvb(255, 0, 255);
constexpr Couleur kAqua = Rvb(0, 255, 255);
constexpr Couleur kArgent = Rvb(192, 192, 192);

// Takes a long so that the clamp comes before the narrowing to int; a large number from the file
// lands on a bound instead of wrapping.
int borne(long v, int mini, int maxi)
{
    return static_cast<int>(std::clamp<long>(v, mini, maxi));
}

// Orders paths without regard to case, then by exact comparison when only case differs. The
// tie-break gives "A" and "a" a fixed relative order, since only identical strings compare as
// equivalent. The list must stay sorted by this same function for the binary search in
// AjouteProgramme to work.
bool avantSansCasse(const std::string& a, const std::string& b)
{
    const int c = ::strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

// Inverse of TaillesFonte: 8 gives 0, 12 gives 2, and everything else gives 1, the position of
// size 10.
int indexFonte(int taille)
{
    return taille == 8 ? 0 : taille == 12 ? 2 : 1;
}

// A negative number keeps its sign in the key, so "M" with -4 gives "M-4".
std::string cle(const char* prefixe, int n)
{
    return prefixe + std::to_string(n);
}

} // namespace

Options::Options()
{
    // Index 0 is the colour for inactive pages and 1 to 16 are the numbered pages.
    CouleursPage = {kGris, kBleu, kRouge, kOlive, kMarine, kPourpre, kSarcelle, kGris, kNoir, kVert, kCitron, kBleu, kFuchsia,
        kAqua, kArgent, kBleu, kRouge};
    // Slot 0 only fills the array: curve numbers start at 1, and neither reading nor writing
    // touches it.
    CouleursCourbe = {kNoir, kBleu, kRouge, kOlive, kMarine, kPourpre, kSarcelle};
    // Stored at index + 4: the first four are models -4 to -1, kNoir in the middle is index 0, and
    // the last four are models 1 to 4.
    CouleursModele = {kBleu, kRouge, kOlive, kMarine, kNoir, kVert, kCitron, kBleu, kFuchsia};
}

// Integer division drops the odd unit before the range test: 9 becomes 8, 11 becomes 10 and 13
// becomes 12, while 7 becomes 6 and 14 stays 14, so both fall back to 10. The result is therefore
// one of the three values in TaillesFonte.
int NormaliseFonte(long v)
{
    v = (v / 2) * 2;
    return (v < 8 || v > 12) ? 10 : static_cast<int>(v);
}

void LitOptions(const ImageIni& ini, Options& o, const FichierExiste& existe)
{
    // These helpers pass the field's present value as the default, which is how a missing key
    // leaves the field as it was. The numeric one clamps afterwards, so even a kept value ends up
    // inside the range.
    auto b = [&](const char* s, const char* k, bool& v) { v = ini.litBooleen(s, k, v); };
    auto n = [&](const char* s, const char* k, int& v, int mini, int maxi) { v = borne(ini.litEntier(s, k, v), mini, maxi); };
    auto c = [&](const char* s, const char* k, Couleur& v) { v = static_cast<Couleur>(ini.litEntier(s, k, v)); };

    n("Fenetre", "Disposition", o.Disposition, 0, 3);
    b("Calcul", "UniteSI", o.UniteSI);
    b("Calcul", "Degre", o.AngleEnDegre);
    // The file stores the permission and the field stores the blocking, so the value is inverted
    // before the read, to supply the right default, and again after it.
    bool permises = !o.BlocageOptions;
    b("graphe", "OptionsPermises", permises);
    o.BlocageOptions = !permises;
    b("Graphe", "GraduationCm", o.GraduationCm);
    n("Graphe", "XmaxBitmap", o.XmaxBitmap, 100, 4000);
    n("Graphe", "YmaxBitmap", o.YmaxBitmap, 100, 1000);
    b("Graphe", "Grille", o.Grille);
    b("Graphe", "BandeConfiance", o.BandeConfiance);
    b("Graphe", "Ellipse", o.Ellipse);
    b("Graphe", "ZeroGradue", o.ZeroGradue);
    n("Graphe", "TracePoint", o.TracePoint, 0, 2);
    n("Point", "Taille", o.TaillePoint, 1, 20);
    n("Graphique", "OrdreLissage", o.OrdreLissage, 3, 7);
    n("Format", "Chiffres", o.Chiffres, 3, 7);
    // The screen offers only sizes 8 and 10, so index 2 is capped at 1: a stored 12 is read as 10.
    // The default here is the literal 10, not the size currently held in o.
    o.IndexFonteEcran = std::min(indexFonte(NormaliseFonte(ini.litEntier("Fonte", "Taille", 10))), 1);
    b("Ecran", "Bold", o.EcranBold);
    // Must be read before the number of points, whose minimum depends on it. The clamp to 1 to 3
    // also keeps the MiniPoints index below within 0 to 2.
    n("Dérivée", "Degré", o.DegreLissage, 1, 3);
    int points = o.NbrePointsDerivee;
    n("Dérivée", "Nombre", points, 3, 11);
    // Setting the low bit makes an even count odd by rounding up, 4 to 5 or 10 to 11, and cannot
    // pass 11. The degree's minimum is then applied: a stored 3 with degree 3 becomes 5.
    o.NbrePointsDerivee = std::max(points | 1, MiniPoints[static_cast<std::size_t>(o.DegreLissage - 1)]);
    b("Impression", "NB", o.Monochrome);
    n("Impression", "WidthAxe", o.WidthAxe, 1, 5);
    n("Impression", "WidthGrad", o.WidthGrad, 1, 5);
    n("Impression", "WidthCourbe", o.WidthCourbe, 1, 5);
    n("Impression", "Copies", o.Copies, 1, 36);
    b("Impression", "Bold", o.ImpressionBold);
    b("Impression", "Grid", o.GridPrint);
    b("Impression", "PbMemoire", o.PbMemoire);
    o.IndexFonteImpression = indexFonte(NormaliseFonte(ini.litEntier("Impression", "Fonte", 10)));
    b("CoeffCorrel", "Affiche", o.AfficheCorrel);
    b("Plotvexa", "Levenberg", o.Levenberg);
    b("Plotvexa", "AjusteAutoLin", o.AjusteAutoLin);
    b("Plotvexa", "AjusteAutoGr", o.AjusteAutoGr);
    b("Plotvexa", "Chi2", o.Chi2);
    b("Plotvexa", "DataTrie", o.DataTrie);
    b("Plotvexa", "GraduationPi", o.GraduationPi);
    b("Plotvexa", "SaveCfgAcq", o.SaveCfgAcq);
    b("Plotvexa", "DataModif", o.DataModif);
    b("Plotvexa", "Chi2", o.Chi2);
    b("Plotvexa", "Permute", o.Permute);
    b("Plotvexa", "Italique", o.Italique);
    b("Plotvexa", "MilliKilo", o.MilliKilo);
    b("Plotvexa", "Variance", o.Variance);
    // The cast turns a signed value into a bit mask, so -1 sets all 32 bits. A missing key gives
    // kTousLesModules, whatever o held before.
    o.MenusPermis = static_cast<std::uint32_t>(ini.litEntier("Plotvexa", "Menus", kTousLesModules));
    o.RepertoireData = ini.lit("Repertoire", "Data", o.RepertoireData);
    o.RepertoireGroupe = ini.lit("Repertoire", "Groupe", o.RepertoireGroupe);
    c("Color", "Nom", o.CouleurNom);
    // Two spellings feed one field. The second read takes the first one's result as its default,
    // so "Exp" wins when both keys are present and "Exp." counts when it is alone.
    c("Color", "Exp.", o.CouleurExp);
    c("Color", "Exp", o.CouleurExp);
    c("Color", "Comm.", o.CouleurComm);
    c("Color", "Unite", o.CouleurUnite);
    c("Color", "Resultat", o.CouleurResultat);
    c("Color", "NonExp", o.CouleurNonExp);
    c("Color", "Incert", o.CouleurIncert);
    c("Color", "Boucle", o.CouleurBoucle);
    c("Color", "Axe", o.CouleurAxe);

    // Clamps before narrowing to a byte. The upper bounds passed below, 4 for lines and 6 for
    // points, are the last style numbers the drawing code knows.
    auto style = [&](const char* section, const std::string& k, std::uint8_t& v, int maxi) {
        v = static_cast<std::uint8_t>(borne(ini.litEntier(section, k.c_str(), v), 0, maxi));
    };
    for (int i = 0; i <= 16; ++i) {
        const auto u = static_cast<std::size_t>(i);
        c("Color", cle("C", i).c_str(), o.CouleursPage[u]);
        style("PenStyle", cle("C", i), o.StylesLignePage[u], 4);
        style("PointStyle", cle("C", i), o.StylesPointPage[u], 6);
    }
    for (int i = 1; i <= 6; ++i) {
        const auto u = static_cast<std::size_t>(i);
        c("Color", cle("O", i).c_str(), o.CouleursCourbe[u]);
        style("PenStyle", cle("O", i), o.StylesLigneCourbe[u], 4);
        style("PointStyle", cle("O", i), o.StylesPointCourbe[u], 6);
    }
    for (int i = -4; i <= 4; ++i) {
        c("Color", cle("M", i).c_str(), o.CouleurModele(i));
    }
    c("Color", "Tangente", o.CouleurTangente);
    style("PenStyle", "Tangente", o.StyleTangente, 4);
    c("Color", "Reticule", o.CouleurReticule);
    style("PenStyle", "Reticule", o.StyleReticule, 4);

    // Emptied first so that reading replaces the list instead of merging with it. Keys 0 to 9 are
    // all tried, so a gap in the numbering does not end the loop. An empty `existe` function
    // accepts every path; otherwise paths it rejects are dropped. AjouteProgramme sorts and
    // removes duplicates, so the order in the file does not matter.
    o.ProgrammesAcq.clear();
    for (int i = 0; i < kProgrammesMax; ++i) {
        const std::string p = ini.lit("Acquisition", std::to_string(i).c_str(), "");
        if (!p.empty() && (!existe || existe(p))) {
            AjouteProgramme(o, p);
        }
    }
}

// Writes unconditionally, without range checks: the font indexes must already be valid positions
// in TaillesFonte. A key read by LitOptions needs its counterpart here, or EcritChangements will
// not see it change.
void EcritOptions(ImageIni& ini, const Options& o)
{
    auto b = [&](const char* s, const char* k, bool v) { ini.ecritBooleen(s, k, v); };
    auto n = [&](const char* s, const char* k, long v) { ini.ecritEntier(s, k, v); };

    n("Fenetre", "Disposition", o.Disposition);
    n("Dérivée", "Nombre", o.NbrePointsDerivee);
    n("Point", "Taille", o.TaillePoint);
    n("Graphique", "OrdreLissage", o.OrdreLissage);
    n("Dérivée", "Degré", o.DegreLissage);
    n("Format", "Chiffres", o.Chiffres);
    // Stores the size in points, not the index: index 0 is written as 8.
    n("Fonte", "Taille", TaillesFonte[static_cast<std::size_t>(o.IndexFonteEcran)]);
    b("Calcul", "UniteSI", o.UniteSI);
    b("Calcul", "Degre", o.AngleEnDegre);
    b("Graphe", "OptionsPermises", !o.BlocageOptions);
    b("Graphe", "GraduationCm", o.GraduationCm);
    b("Graphe", "Grille", o.Grille);
    b("Graphe", "BandeConfiance", o.BandeConfiance);
    b("Graphe", "Ellipse", o.Ellipse);
    b("Graphe", "ZeroGradue", o.ZeroGradue);
    b("CoeffCorrel", "Affiche", o.AfficheCorrel);
    b("Plotvexa", "Levenberg", o.Levenberg);
    b("Plotvexa", "AjusteAutoLin", o.AjusteAutoLin);
    b("Plotvexa", "AjusteAutoGr", o.AjusteAutoGr);
    b("Plotvexa", "Chi2", o.Chi2);
    n("Color", "Tangente", o.CouleurTangente);
    n("PenStyle", "Tangente", o.StyleTangente);
    n("Color", "Reticule", o.CouleurReticule);
    n("PenStyle", "Reticule", o.StyleReticule);
    // Cleared before the numbered keys are written; otherwise a list cut from five programs to
    // three would leave old entries 3 and 4 behind.
    ini.videSection("Acquisition");
    for (std::size_t i = 0; i < o.ProgrammesAcq.size(); ++i) {
        ini.ecrit("Acquisition", std::to_string(i).c_str(), o.ProgrammesAcq[i]);
    }
    b("Impression", "NB", o.Monochrome);
    n("Impression", "Copies", o.Copies);
    b("Impression", "Bold", o.ImpressionBold);
    b("Impression", "Grid", o.GridPrint);
    b("Impression", "PbMemoire", o.PbMemoire);
    n("Impression", "Fonte", TaillesFonte[static_cast<std::size_t>(o.IndexFonteImpression)]);
    n("Graphe", "XmaxBitmap", o.XmaxBitmap);
    n("Graphe", "YmaxBitmap", o.YmaxBitmap);
    b("Plotvexa", "DataTrie", o.DataTrie);
    b("Plotvexa", "GraduationPi", o.GraduationPi);
    b("Plotvexa", "SaveCfgAcq", o.SaveCfgAcq);
    b("Plotvexa", "DataModif", o.DataModif);
    b("Plotvexa", "Permute", o.Permute);
    b("Plotvexa", "Italique", o.Italique);
    b("Plotvexa", "MilliKilo", o.MilliKilo);
    b("Plotvexa", "Variance", o.Variance);
    // Held as a 32-bit mask, written back as the signed value it was read as (-1: every menu).
    n("Plotvexa", "Menus", static_cast<long>(static_cast<std::int32_t>(o.MenusPermis)));
    b("Plotvexa", "Users", true);
    b("Ecran", "Bold", o.EcranBold);
    n("Graphe", "TracePoint", o.TracePoint);
    ini.ecrit("Repertoire", "Data", o.RepertoireData);
    ini.ecrit("Repertoire", "Groupe", o.RepertoireGroupe);
    n("Color", "Nom", o.CouleurNom);
    n("Color", "Exp.", o.CouleurExp);
    n("Color", "Exp", o.CouleurExp);
    n("Color", "Comm.", o.CouleurComm);
    n("Color", "Unite", o.CouleurUnite);
    n("Color", "Resultat", o.CouleurResultat);
    n("Color", "NonExp", o.CouleurNonExp);
    n("Color", "Incert", o.CouleurIncert);
    n("Color", "Boucle", o.CouleurBoucle);
    n("Color", "Axe", o.CouleurAxe);
    n("Impression", "WidthAxe", o.WidthAxe);
    n("Impression", "WidthGrad", o.WidthGrad);
    n("Impression", "WidthCourbe", o.WidthCourbe);
    for (int i = 0; i <= 16; ++i) {
        const auto u = static_cast<std::size_t>(i);
        n("Color", cle("C", i).c_str(), o.CouleursPage[u]);
        n("PenStyle", cle("C", i).c_str(), o.StylesLignePage[u]);
        n("PointStyle", cle("C", i).c_str(), o.StylesPointPage[u]);
    }
    for (int i = 1; i <= 6; ++i) {
        const auto u = static_cast<std::size_t>(i);
        n("Color", cle("O", i).c_str(), o.CouleursCourbe[u]);
        n("PenStyle", cle("O", i).c_str(), o.StylesLigneCourbe[u]);
        n("PointStyle", cle("O", i).c_str(), o.StylesPointCourbe[u]);
    }
    for (int i = -4; i <= 4; ++i) {
        n("Color", cle("M", i).c_str(), o.CouleurModele(i));
    }
}

// If the file holds 9 for "Chiffres", reading clamps it to 7. While the user leaves it alone, both
// scratch images say 7 and the file keeps its 9; choosing 5 makes the texts differ and writes 5.
void EcritChangements(ImageIni& ini, const Options& lues, const Options& o)
{
    // Both sets written in full on scratch images, then only the keys whose text differs copied:
    // a key the user did not change keeps its line, even where reading normalised it.
    ImageIni avant;
    ImageIni apres;
    EcritOptions(avant, lues);
    EcritOptions(apres, o);
    const auto anciennes = avant.entrees();
    const auto nouvelles = apres.entrees();
    // Gathers the program paths alone, in order, so the two lists can be compared as a whole.
    const auto programmes = [](const std::vector<std::tuple<std::string, std::string, std::string>>& e) {
        std::vector<std::string> r;
        for (const auto& [section, cle, valeur] : e) {
            if (section == "Acquisition") {
                r.push_back(valeur);
            }
        }
        return r;
    };
    bool change = false;
    for (const auto& [section, cle, valeur] : nouvelles) {
        // Programs are keyed by position, and one insertion shifts those after it. Copying key by
        // key could also leave surplus entries, so the section is handled separately below.
        if (section == "Acquisition") {
            continue;
        }
        if (avant.lit(section.c_str(), cle.c_str(), "") != valeur) {
            ini.ecrit(section.c_str(), cle.c_str(), valeur);
            change = true;
        }
    }
    // Any difference rewrites the section from o alone, so entries dropped while reading then
    // disappear from the file too. With equal lists the section is left untouched, those entries
    // included.
    if (programmes(anciennes) != programmes(nouvelles)) {
        ini.videSection("Acquisition");
        for (std::size_t i = 0; i < o.ProgrammesAcq.size(); ++i) {
            ini.ecrit("Acquisition", std::to_string(i).c_str(), o.ProgrammesAcq[i]);
        }
        change = true;
    }
    // A file Orvanel changes is the common one Plotvexa offers to every user.
    if (change && !ini.existe("Plotvexa", "Users")) {
        // Both scratch images hold this key with the same value, so the loop above never copies it
        // and it has to be added here. A value already in the file is kept.
        ini.ecritBooleen("Plotvexa", "Users", true);
    }
}

// Steps by two to keep the count odd, stopping at 11.
void NbrePointsPlus(Options& o)
{
    if (o.NbrePointsDerivee < 11) {
        o.NbrePointsDerivee += 2;
    }
}

// The lower limit follows the degree: with degree 3, 7 drops to 5 and 5 stays, while degrees 1 and
// 2 can go down to 3.
void NbrePointsMoins(Options& o)
{
    if (MiniPoints[static_cast<std::size_t>(o.DegreLissage - 1)] < o.NbrePointsDerivee) {
        o.NbrePointsDerivee -= 2;
    }
}

// Raising the degree may demand more points: going to cubic with 3 points gives 5. A single step
// is enough because the minimums differ by only two. Lowering the degree leaves the count alone.
void ChoisitDegre(Options& o, int indexDegre)
{
    indexDegre = std::clamp(indexDegre, 0, 2);
    o.DegreLissage = indexDegre + 1;
    if (MiniPoints[static_cast<std::size_t>(indexDegre)] > o.NbrePointsDerivee) {
        NbrePointsPlus(o);
    }
}

// Also returns false for an empty path. The duplicate test is exact, so two paths differing only
// in case can both be listed.
bool AjouteProgramme(Options& o, const std::string& chemin)
{
    auto& liste = o.ProgrammesAcq;
    if (chemin.empty() || std::find(liste.begin(), liste.end(), chemin) != liste.end()) {
        return false;
    }
    // Room is made before the new path is placed, so the new one always gets in, even if it sorts
    // after the entry that was removed.
    if (liste.size() >= static_cast<std::size_t>(kProgrammesMax)) {
        liste.pop_back(); // the last in alphabetical order makes room
    }
    liste.insert(std::upper_bound(liste.begin(), liste.end(), chemin, avantSansCasse), chemin);
    return true;
}

// A position past the end is ignored, so an empty list needs no check by the caller.
void EnleveProgramme(Options& o, std::size_t position)
{
    if (position < o.ProgrammesAcq.size()) {
        o.ProgrammesAcq.erase(o.ProgrammesAcq.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

// Comparison is exact: a different case or a trailing slash is kept as typed.
std::string RepertoireDataAEcrire(const std::string& texte, const std::string& dossierDocuments)
{
    if (texte == kMesDocuments || (!dossierDocuments.empty() && texte == dossierDocuments)) {
        return {};
    }
    return texte;
}

} // namespace orvanel
