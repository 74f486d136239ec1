/*
 * Writes measurement tables as text in two forms: a full transfer, filled into a ContenuTransfert
 * and laid out by AssembleTransfert, and a plain table joined here directly. A transfer writer
 * starts from the common header, then adds symbols, units, rows and keyword blocks. Nothing here
 * compares the column counts, so a column added to the symbols must also be added, at the same
 * place, to the units, the rows and any descriptions. No state is kept between calls; the result
 * depends on the arguments alone.
 */
#include "transfer/Redacteurs.h"

#include <algorithm>
#include <cmath>

#include "common/Nombres.h"
#include "transfer/TexteTransfert.h"

namespace movanu {

namespace {

// The optional title has two levels. Without a value, no title line is written at all; with one, a
// new page still gets an empty title, so the line stays and the lines after it keep their
// positions.
ContenuTransfert debut(const EnTeteTransfert& e, std::optional<std::string> titreNouveauFichier)
{
    ContenuTransfert c;
    c.programme = e.programme;
    if (titreNouveauFichier) {
        c.titre = e.nouveauFichier ? *titreNouveauFichier : std::string();
    }
    c.commentaire = e.commentaire;
    c.parametre = e.parametre;
    return c;
}

// An absent measure becomes an empty field, which keeps it apart from a measured zero and keeps
// the later cells in their columns.
std::string cellule(const Cellule& c, char sep)
{
    return c ? FormatNombre(*c, sep) : std::string();
}

std::vector<std::string> repete(const std::string& valeur, std::size_t n)
{
    return std::vector<std::string>(n, valeur);
}

// Replaces whatever the two vectors held. The order must stay that of lignesVideo: two mobiles
// with the deviation column give t, x1, y1, x2, y2, sigma, while a single mobile gives plain x and
// y.
void entetesVideo(const TableVideo& t, std::vector<std::string>& symboles, std::vector<std::string>& unites)
{
    symboles = {"t"};
    unites = {"s"};
    const auto xs = SymbolesIndexes("x", t.mobiles);
    const auto ys = SymbolesIndexes("y", t.mobiles);
    for (int m = 0; m < t.mobiles; ++m) {
        symboles.push_back(xs[static_cast<std::size_t>(m)]);
        symboles.push_back(ys[static_cast<std::size_t>(m)]);
        unites.push_back("m");
        unites.push_back("m");
    }
    if (t.colonneEcartType) {
        symboles.push_back("sigma");
        unites.push_back("pixel");
    }
}

// The width of a row follows t.mobiles and not the row's own vectors: a mobile without an entry
// gets empty cells, and entries past the count are left out. Each row therefore fits the header of
// entetesVideo.
std::vector<std::vector<std::string>> lignesVideo(const TableVideo& t, char sep)
{
    std::vector<std::vector<std::string>> r;
    r.reserve(t.lignes.size());
    for (const auto& l : t.lignes) {
        std::vector<std::string> cellules{FormatNombre(l.t, sep)};
        for (std::size_t m = 0; m < static_cast<std::size_t>(t.mobiles); ++m) {
            cellules.push_back(m < l.x.size() ? cellule(l.x[m], sep) : std::string());
            cellules.push_back(m < l.y.size() ? cellule(l.y[m], sep) : std::string());
        }
        if (t.colonneEcartType) {
            cellules.push_back(FormatNombre(l.ecartType, sep));
        }
        r.push_back(std::move(cellules));
    }
    return r;
}

// Each row gets its line end, the last one included; no rows give an empty text.
std::string lignesTexte(const std::vector<std::vector<std::string>>& lignes, char sepChamps)
{
    std::string r;
    for (const auto& l : lignes) {
        r += Joint(l, sepChamps);
        r += kFinDeLigne;
    }
    return r;
}

// The length test comes first because the start of the ending is found by subtracting 4 from an
// unsigned size, which would wrap for a shorter name.
bool finitParCsv(const std::string& nom)
{
    if (nom.size() < 4) {
        return false;
    }
    std::string fin = nom.substr(nom.size() - 4);
    // The parameter is unsigned char because tolower is undefined for negative values, which the
    // bytes of accented letters can have in a plain char.
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fin == ".csv";
}

// Shared by TexteSon and FichierTableSon, so that the same instant is written alike in the
// transfer and in the file.
std::string tempsSon(double t, char sep)
{
    return FormatNombreChiffres(t, sep, 7);
}

} // namespace

// The uncertainty block goes out for a new file and a new page alike; the axis, scale and file
// blocks go out for a new file only.
std::string TexteVideo(const EnTeteTransfert& e, const TableVideo& t)
{
    ContenuTransfert c = debut(e, std::string("Acquisition à partir de video"));
    entetesVideo(t, c.symboles, c.unites);
    c.lignes = lignesVideo(t, e.separateur);
    // With zero or a negative value the whole INCERT block is left out.
    if (t.incertitudePixels > 0) {
        // A single row has no time step: its time uncertainty is written as 0.
        const double dt = t.lignes.size() >= 2 ? (t.lignes[1].t - t.lignes[0].t) / 100 : 0.0;
        // This line mirrors a data row, field for field. The time uncertainty is a hundredth of
        // the first time step: rows at 0 and 0.04 s give 0.04 / 100 = 0.0004.
        std::string ligne = FormatNombre(dt, e.separateur);
        for (int m = 0; m < t.mobiles; ++m) {
            // The scale may carry a sign, the uncertainty must not: -0.002 m per pixel with 1.5
            // pixels gives 0.003 m.
            ligne += '\t' + FormatNombre(std::fabs(t.metresParPixelX) * t.incertitudePixels, e.separateur);
            ligne += '\t' + FormatNombre(std::fabs(t.metresParPixelY) * t.incertitudePixels, e.separateur);
        }
        if (t.colonneEcartType) {
            // The deviation column has no uncertainty of its own, but needs a field so that the
            // line is as wide as a row.
            ligne += '\t' + FormatNombre(0, e.separateur);
        }
        // The same line is repeated for each row, so the count in the block's header equals the
        // number of rows.
        c.blocs.push_back({"INCERT", repete(ligne, t.lignes.size())});
    }
    if (e.nouveauFichier) {
        c.blocs.push_back({"NOMX", SymbolesIndexes("x", t.mobiles)});
        c.blocs.push_back({"NOMY", SymbolesIndexes("y", t.mobiles)});
        c.blocs.push_back({"ORTHO", {"1"}});
        c.blocs.push_back({"FICHIER", {t.cheminVideo}});
    }
    return AssembleTransfert(c);
}

// For one mobile the first two lines are "t\tx\ty" and "s\tm\tm". There is no program, title or
// comment line, so LitTexteTransfert is not meant to read this form.
std::string TexteVideoPressePapiers(const TableVideo& t, char separateur)
{
    std::vector<std::string> symboles;
    std::vector<std::string> unites;
    entetesVideo(t, symboles, unites);
    return Joint(symboles, '\t') + kFinDeLigne + Joint(unites, '\t') + kFinDeLigne
        + lignesTexte(lignesVideo(t, separateur), '\t');
}

std::string FichierTableVideo(const TableVideo& t, const std::string& nomFichier, char separateur)
{
    // This one flag sets both the field separator and the decimal separator; the two choices have
    // to change together.
    const bool csv = finitParCsv(nomFichier);
    const char sepChamps = csv ? ',' : '\t';
    std::vector<std::string> symboles;
    std::vector<std::string> unites;
    entetesVideo(t, symboles, unites);
    return Joint(symboles, sepChamps) + kFinDeLigne + Joint(unites, sepChamps) + kFinDeLigne
        + lignesTexte(lignesVideo(t, csv ? '.' : separateur), sepChamps);
}

// The rows are written as they come, without padding or cutting. The caller must supply the cells
// in the header's order: time if present, then for each series its abscissa if present and its
// ordinate. With time, abscissas and two series of X and Y that is t, X1, Y1, X2, Y2.
std::string TexteBitmap(const EnTeteTransfert& e, const TableBitmap& t)
{
    ContenuTransfert c = debut(e, std::string("Lecture de bitmap"));
    if (t.colonneTemps) {
        c.symboles.push_back(t.symboleTemps);
        c.unites.push_back(t.uniteTemps);
    }
    const auto xs = SymbolesIndexes(t.symboleX, t.series);
    const auto ys = SymbolesIndexes(t.symboleY, t.series);
    // SymbolesIndexes returns one bare name for a count of 1 or less, so the loop runs at least
    // once and j stays within xs and ys.
    for (std::size_t j = 0; j < static_cast<std::size_t>(std::max(t.series, 1)); ++j) {
        if (t.abscisse) {
            c.symboles.push_back(xs[j]);
            c.unites.push_back(t.uniteX);
        }
        c.symboles.push_back(ys[j]);
        c.unites.push_back(t.uniteY);
    }
    for (const auto& l : t.lignes) {
        std::vector<std::string> cellules;
        for (const auto& v : l) {
            cellules.push_back(cellule(v, e.separateur));
        }
        c.lignes.push_back(std::move(cellules));
    }
    if (e.nouveauFichier) {
        // Without abscissa columns the names in xs belong to no column of the table, so they are
        // not announced.
        if (t.abscisse) {
            c.blocs.push_back({"NOMX", xs});
        }
        c.blocs.push_back({"NOMY", ys});
        if (t.orthonorme) {
            // One value per series, where the video writer sends a single one whatever the number
            // of mobiles.
            c.blocs.push_back({"ORTHO", repete("1", static_cast<std::size_t>(t.series))});
        }
        c.blocs.push_back({"FICHIER", {t.cheminImage}});
    }
    return AssembleTransfert(c);
}

// The image name is sent for a new page as well as for a new file, and left out only when empty.
std::string TexteOptique(const EnTeteTransfert& e, const TableOptique& t)
{
    ContenuTransfert c = debut(e, std::string()); // an empty title for a new file as for a new page
    c.symboles = {"x", "I"};
    // The intensity has no unit, but its empty entry must stay: the reader accepts a unit line
    // only when it has as many fields as the symbol line.
    c.unites = {"m", ""};
    c.descriptions = std::vector<std::string>{"Distance", "Intensité relative"};
    // Rows are pairs, so the shorter vector sets their number and the surplus of the longer one is
    // dropped.
    const std::size_t n = std::min(t.x.size(), t.intensite.size());
    for (std::size_t i = 0; i < n; ++i) {
        c.lignes.push_back({FormatNombre(t.x[i], e.separateur), FormatNombre(t.intensite[i], e.separateur)});
    }
    if (!t.nomImage.empty()) {
        c.blocs.push_back({"FICHIER", {t.nomImage}});
    }
    return AssembleTransfert(c);
}

// Carries the description line as a third header line, unlike the spectrum and pitch files, whose
// rows begin right after the units.
std::string FichierTableOptique(const TableOptique& t, char separateur)
{
    std::string r = std::string("x\tI") + kFinDeLigne + "m\t" + kFinDeLigne + "Distance\tIntensité relative" + kFinDeLigne;
    const std::size_t n = std::min(t.x.size(), t.intensite.size());
    for (std::size_t i = 0; i < n; ++i) {
        r += FormatNombre(t.x[i], separateur) + '\t' + FormatNombre(t.intensite[i], separateur) + kFinDeLigne;
    }
    return r;
}

std::string TexteSpectre(const EnTeteTransfert& e, const TableSpectre& t)
{
    ContenuTransfert c = debut(e, std::string("Spectre"));
    c.symboles = {"f", "A"};
    c.unites = {"Hz", ""};
    c.descriptions = std::vector<std::string>{"Fréquence", "Amplitude"};
    const std::size_t n = std::min(t.frequences.size(), t.amplitudes.size());
    for (std::size_t i = 0; i < n; ++i) {
        c.lignes.push_back({FormatNombre(t.frequences[i], e.separateur), FormatNombre(t.amplitudes[i], e.separateur)});
    }
    // Presence decides here, not content: an empty but present name still gives a block with one
    // empty value.
    if (t.fichier) {
        c.blocs.push_back({"FICHIER", {*t.fichier}});
    }
    return AssembleTransfert(c);
}

std::string FichierTableSpectre(const TableSpectre& t, char separateur)
{
    // The tab after "Hz" stands for the empty unit of the amplitude and keeps two fields on the
    // line.
    std::string r = std::string("f\tA") + kFinDeLigne + "Hz\t" + kFinDeLigne;
    const std::size_t n = std::min(t.frequences.size(), t.amplitudes.size());
    for (std::size_t i = 0; i < n; ++i) {
        r += FormatNombre(t.frequences[i], separateur) + '\t' + FormatNombre(t.amplitudes[i], separateur) + kFinDeLigne;
    }
    return r;
}

// Both columns are formatted with the same explicit digit count as in FichierTableHauteur, unlike
// the spectrum, which uses the plain FormatNombre. Change the two functions together to keep file
// and transfer alike.
std::string TexteHauteur(const EnTeteTransfert& e, const TableHauteur& t)
{
    ContenuTransfert c = debut(e, std::string("Hauteur"));
    c.symboles = {"t", "f"};
    c.unites = {"s", "Hz"};
    c.descriptions = std::vector<std::string>{"Temps", "Fréquence fondamentale"};
    const std::size_t n = std::min(t.temps.size(), t.frequences.size());
    for (std::size_t i = 0; i < n; ++i) {
        c.lignes.push_back({FormatNombreChiffres(t.temps[i], e.separateur, 7), FormatNombreChiffres(t.frequences[i], e.separateur, 7)});
    }
    if (t.fichier) {
        c.blocs.push_back({"FICHIER", {*t.fichier}});
    }
    return AssembleTransfert(c);
}

std::string FichierTableHauteur(const TableHauteur& t, char separateur)
{
    std::string r = std::string("t\tf") + kFinDeLigne + "s\tHz" + kFinDeLigne;
    const std::size_t n = std::min(t.temps.size(), t.frequences.size());
    for (std::size_t i = 0; i < n; ++i) {
        r += FormatNombreChiffres(t.temps[i], separateur, 7) + '\t' + FormatNombreChiffres(t.frequences[i], separateur, 7) + kFinDeLigne;
    }
    return r;
}

namespace {

// The one place that fixes the order and format of the five cells, used by both the transfer and
// the file. The header lines of both callers must follow it. The rank is an integer and takes no
// decimal separator.
std::vector<std::string> celluleHarmonique(const TableHarmoniques::Ligne& l, char separateur)
{
    return {std::to_string(l.rang), FormatNombreChiffres(l.frequence, separateur, 7), FormatNombre(l.amplitude, separateur),
        FormatNombre(l.rapport, separateur), FormatNombreChiffres(l.ecartCents, separateur, 3)};
}

} // namespace

std::string TexteHarmoniques(const EnTeteTransfert& e, const TableHarmoniques& t)
{
    ContenuTransfert c = debut(e, std::string("Harmoniques"));
    c.symboles = {"k", "f", "A", "Ar", "ecart"};
    c.unites = {"", "Hz", "", "", "cents"};
    c.descriptions = std::vector<std::string>{"Rang", "Fréquence", "Amplitude", "Amplitude relative A/A1", "Écart à k.f1"};
    for (const auto& l : t.lignes) {
        c.lignes.push_back(celluleHarmonique(l, e.separateur));
    }
    if (t.fichier) {
        c.blocs.push_back({"FICHIER", {*t.fichier}});
    }
    return AssembleTransfert(c);
}

std::string FichierTableHarmoniques(const TableHarmoniques& t, char separateur)
{
    // Five fields again: the rank, the amplitude and the relative amplitude have empty units,
    // hence the leading tab and the three tabs between "Hz" and "cents".
    std::string r = std::string("k\tf\tA\tAr\tecart") + kFinDeLigne + "\tHz\t\t\tcents" + kFinDeLigne;
    for (const auto& l : t.lignes) {
        const auto cellules = celluleHarmonique(l, separateur);
        for (std::size_t i = 0; i < cellules.size(); ++i) {
            // The tab goes before each cell but the first, so no row ends with an extra empty
            // field.
            r += (i ? "\t" : "") + cellules[i];
        }
        r += kFinDeLigne;
    }
    return r;
}

// The sampling rate travels only in the title: 44100 gives "Acquisition à fech=44100 Hz" for a new
// file, and a new page loses it because its title is emptied. The blocks below do not depend on
// that choice.
std::string TexteSon(const EnTeteTransfert& e, const TableSon& t)
{
    ContenuTransfert c = debut(e, "Acquisition à fech=" + std::to_string(t.fechEffective) + " Hz");
    // The number of sound columns, which is also the number of curves described by the NOMX, NOMY
    // and LIGNE blocks.
    const std::size_t n = t.stereo ? 2 : 1;
    if (t.stereo) {
        c.symboles = {"t", "sG", "sD"};
        c.unites = {"s", "", ""};
    } else {
        c.symboles = {"t", "s"};
        c.unites = {"s", ""};
    }
    for (const auto& l : t.lignes) {
        // Samples are integers and are written without a decimal separator; only the time needs
        // one.
        std::vector<std::string> cellules{tempsSon(l.t, e.separateur), std::to_string(l.gauche)};
        if (t.stereo) {
            cellules.push_back(std::to_string(l.droite));
        }
        c.lignes.push_back(std::move(cellules));
    }
    // NOMX and NOMY have equal lengths and go together by position: in stereo, t with sG and t
    // with sD.
    c.blocs.push_back({"NOMX", repete("t", n)});
    c.blocs.push_back({"NOMY", t.stereo ? std::vector<std::string>{"sG", "sD"} : std::vector<std::string>{"s"}});
    c.blocs.push_back({"LIGNE", repete("1", n)});
    if (t.stereo) {
        c.blocs.push_back({"ANALOG", {"1"}});
    }
    if (t.fichier) {
        c.blocs.push_back({"FICHIER", {*t.fichier}});
    }
    return AssembleTransfert(c);
}

std::string FichierTableSon(const TableSon& t, char separateur)
{
    // The column names differ from those of the transfer (son against s, sonGauche against sG), so
    // the two headers cannot be shared.
    std::string r = t.stereo ? std::string("t\tsonGauche\tsonDroit") + kFinDeLigne + "s\t\t" + kFinDeLigne
                             : std::string("t\tson") + kFinDeLigne + "s\t" + kFinDeLigne;
    for (const auto& l : t.lignes) {
        r += tempsSon(l.t, separateur) + '\t' + std::to_string(l.gauche);
        if (t.stereo) {
            r += '\t' + std::to_string(l.droite);
        }
        r += kFinDeLigne;
    }
    return r;
}

std::string FichierTableMichelson(const TableMichelson& t, char separateur)
{
    // The fringe flag counts only with two points; alone it is ignored. The names, units and rows
    // all test this combined value, which keeps their widths equal: with both flags the unit line
    // is "s\t\t\t", four fields for t, Na, Laser and Franges.
    const bool franges = t.deuxPoints && t.franges;
    std::string r = std::string("t\tNa") + (t.deuxPoints ? "\tLaser" : "") + (franges ? "\tFranges" : "") + kFinDeLigne;
    r += std::string("s\t") + (t.deuxPoints ? "\t" : "") + (franges ? "\t" : "") + kFinDeLigne;
    for (const auto& l : t.lignes) {
        r += FormatNombre(l.t, separateur) + '\t' + FormatNombre(l.na, separateur);
        if (t.deuxPoints) {
            r += '\t' + FormatNombre(l.laser, separateur);
        }
        if (franges) {
            r += '\t' + (std::isnan(l.franges) ? std::string() : FormatNombre(l.franges, separateur)); // unknown: left empty
        }
        r += kFinDeLigne;
    }
    return r;
}

// The only writer here that passes no title, so the symbols come right after the comment, at the
// third line. The blocks are sent whether the target is a new file or a new page.
std::string TexteMichelson(const EnTeteTransfert& e, const TableMichelson& t)
{
    ContenuTransfert c = debut(e, std::nullopt);
    const bool franges = t.deuxPoints && t.franges;
    if (t.deuxPoints) {
        c.symboles = {"t", "Na", "Laser"};
        c.unites = {"s", "", ""};
    } else {
        c.symboles = {"t", "Na"};
        c.unites = {"s", ""};
    }
    std::vector<std::string> descriptions{"temps", "Intensité lampe spectrale", "Intensité laser"};
    if (franges) {
        c.symboles.push_back("Franges");
        c.unites.push_back("");
        descriptions.push_back("franges comptées");
    }
    c.descriptions = descriptions;
    for (const auto& l : t.lignes) {
        std::vector<std::string> cellules{FormatNombre(l.t, e.separateur), FormatNombre(l.na, e.separateur)};
        if (t.deuxPoints) {
            cellules.push_back(FormatNombre(l.laser, e.separateur));
        }
        if (franges) {
            cellules.push_back(std::isnan(l.franges) ? std::string() : FormatNombre(l.franges, e.separateur)); // unknown: left empty
        }
        c.lignes.push_back(std::move(cellules));
    }
    // The number of curves drawn against t: one point gives 1, two points 2, and two points with
    // fringes 2 + 1 = 3.
    const std::size_t n = (t.deuxPoints ? 2 : 1) + (franges ? 1 : 0);
    std::vector<std::string> noms{"Na"};
    std::vector<std::string> couleurs{"0"};
    // Names and colours grow under the same tests as n, so that the four blocks below hold n
    // values each and describe the same curves in the same order.
    if (t.deuxPoints) {
        noms.push_back("Laser");
        couleurs.push_back("255");
    }
    if (franges) {
        noms.push_back("Franges");
        couleurs.push_back("32768");
    }
    c.blocs.push_back({"NOMX", repete("t", n)});
    c.blocs.push_back({"NOMY", noms});
    c.blocs.push_back({"COULEUR", couleurs});
    c.blocs.push_back({"LIGNE", repete("1", n)});
    return AssembleTransfert(c);
}

} // namespace movanu
