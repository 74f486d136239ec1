/*
 * Turns a received transfer text into a PageLue, or stops at the first broken rule with a message
 * in French. The text is checked as a whole, cut into lines, then read front to back by one index
 * that moves past the header lines, the rows, the page parameter and the keyword blocks in that
 * order. The page is built in a local value and moved into the result only at the very end, so an
 * error never comes with a half-read page.
 */
#include "transfer/LectureTransfert.h"

#include <charconv>

#include "common/Nombres.h"
#include "common/Utf8.h"

namespace movanu {

namespace {

constexpr std::size_t kLignesMax = 10'000'000;

// The views point into the caller's buffer, which must outlive them. A closing newline adds no
// extra line: "a\nb\n" gives two lines, while "a\n\n" gives "a" and an empty one.
std::vector<std::string_view> decoupeLignes(std::string_view texte)
{
    std::vector<std::string_view> lignes;
    while (!texte.empty() && lignes.size() < kLignesMax) {
        const auto fin = texte.find('\n');
        std::string_view l = texte.substr(0, fin);
        if (!l.empty() && l.back() == '\r') {
            l.remove_suffix(1);
        }
        lignes.push_back(l);
        if (fin == std::string_view::npos) {
            break;
        }
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

// There is one more field than there are tabs, so empty fields count: "m\t" gives "m" and "", and
// an empty line gives one empty field. The column checks rely on this.
std::vector<std::string> champs(std::string_view l)
{
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (;;) {
        const auto tab = l.find('\t', debut);
        r.emplace_back(l.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
        if (tab == std::string_view::npos) {
            return r;
        }
        debut = tab + 1;
    }
}

bool tousNonVides(const std::vector<std::string>& v)
{
    for (const auto& s : v) {
        if (s.empty()) {
            return false;
        }
    }
    return true;
}

// The text does not say which decimal separator its writer used, so both are tried.
bool estNombre(const std::string& s)
{
    double v = 0;
    return ConvertitTexte(s, ',', v) || ConvertitTexte(s, '.', v);
}

// Empty cells pass, so a first row with missing measures is not mistaken for a description line.
bool tousNombres(const std::vector<std::string>& v)
{
    for (const auto& s : v) {
        if (!s.empty() && !estNombre(s)) {
            return false;
        }
    }
    return true;
}

// Takes the zero-based index and shows it counted from 1.
std::string erreurLigne(std::size_t numero, const std::string& quoi)
{
    return "Ligne " + std::to_string(numero + 1) + " : " + quoi;
}

// "&N KEYWORD" -> N and KEYWORD.
bool enTete(std::string_view l, std::size_t& nombre, std::string& motCle)
{
    if (l.size() < 4 || l.front() != '&') {
        return false;
    }
    const auto blanc = l.find(' ');
    if (blanc == std::string_view::npos || blanc == 1) {
        return false;
    }
    // The digits must reach exactly to the blank: "&2x NOMX" fails on the pointer test, and a
    // count too large for the type fails on the error code.
    auto r = std::from_chars(l.data() + 1, l.data() + blanc, nombre);
    if (r.ec != std::errc() || r.ptr != l.data() + blanc || blanc + 1 >= l.size()) {
        return false;
    }
    motCle = std::string(l.substr(blanc + 1));
    return true;
}

} // namespace

ResultatLecture LitTexteTransfert(std::string_view texte)
{
    ResultatLecture r;
    if (!EstUtf8Valide(texte)) {
        r.erreur = "Le texte reçu n'est pas en UTF-8.";
        return r;
    }
    if (texte.find('\0') != std::string_view::npos) {
        r.erreur = "Le texte reçu contient un caractère nul.";
        return r;
    }
    const auto lignes = decoupeLignes(texte);
    const std::size_t n = lignes.size();
    if (n < 4) {
        r.erreur = "Texte trop court : il faut au moins le programme, le commentaire, les symboles et les unités.";
        return r;
    }
    PageLue p;
    p.programme = std::string(lignes[0]);

    // Symbol line right after the title, or right after the comment when there is no title.
    auto convient = [&](std::size_t i) {
        // The unit line is read as well, so the last line can never be the symbol line.
        if (i + 1 >= n) {
            return false;
        }
        const auto s = champs(lignes[i]);
        return tousNonVides(s) && champs(lignes[i + 1]).size() == s.size();
    };
    std::size_t i = 0;
    // The layout with a title is tried first. A Michelson text has its units at index 3; "s\t"
    // holds an empty field there, so the test fails and index 2 is tried.
    if (n >= 5 && convient(3)) {
        p.titre = std::string(lignes[1]);
        p.commentaire = std::string(lignes[2]);
        i = 3;
    } else if (convient(2)) {
        p.commentaire = std::string(lignes[1]);
        i = 2;
    } else {
        r.erreur = "Aucune ligne de symboles suivie d'une ligne d'unités de même longueur.";
        return r;
    }
    p.symboles = champs(lignes[i]);
    p.unites = champs(lignes[i + 1]);
    const std::size_t colonnes = p.symboles.size();
    i += 2;
    if (i < n && !lignes[i].empty() && lignes[i].front() != '&') {
        auto d = champs(lignes[i]);
        // A line with another number of fields is left to the row loop, which reports it.
        if (d.size() == colonnes && !tousNombres(d)) {
            p.descriptions = std::move(d);
            ++i;
        }
    }
    for (; i < n && !lignes[i].empty() && lignes[i].front() != '&'; ++i) {
        auto cellules = champs(lignes[i]);
        if (cellules.size() != colonnes) {
            r.erreur = erreurLigne(i, std::to_string(cellules.size()) + " valeurs au lieu de " + std::to_string(colonnes) + ".");
            return r;
        }
        for (const auto& c : cellules) {
            if (!c.empty() && !estNombre(c)) {
                r.erreur = erreurLigne(i, "« " + c.substr(0, 40) + " » n'est pas un nombre.");
                return r;
            }
        }
        // Cells stay as text, with the decimal separator they came with.
        p.lignes.push_back(std::move(cellules));
    }
    if (i < n && lignes[i].empty()) {
        // Parameter: empty line, then symbol, unit and value each followed by a tab.
        if (i + 3 < n && !lignes[i + 1].empty() && lignes[i + 1].back() == '\t' && !lignes[i + 2].empty()
            && lignes[i + 2].back() == '\t' && lignes[i + 3].size() > 1 && lignes[i + 3].back() == '\t') {
            // The tests above make sure there is a last tab to drop. A unit line of one lone tab
            // gives an empty unit, but the value needs at least one character before its tab.
            auto sansTab = [](std::string_view s) { return std::string(s.substr(0, s.size() - 1)); };
            ParametrePage pp{sansTab(lignes[i + 1]), sansTab(lignes[i + 2]), sansTab(lignes[i + 3])};
            if (!estNombre(pp.valeur)) {
                r.erreur = erreurLigne(i + 3, "valeur du paramètre illisible.");
                return r;
            }
            p.parametre = std::move(pp);
            i += 4;
        } else if (i + 1 == n) {
            ++i; // a final empty line
        } else {
            r.erreur = erreurLigne(i, "paramètre de page incomplet.");
            return r;
        }
    }
    while (i < n) {
        if (lignes[i].empty() && i + 1 == n) {
            break;
        }
        std::size_t nombre = 0;
        std::string motCle;
        if (!enTete(lignes[i], nombre, motCle)) {
            r.erreur = erreurLigne(i, "en-tête de mot-clé attendu (&N MOTCLE).");
            return r;
        }
        // Compared by subtraction because the count comes from the text and adding it to the index
        // could wrap around. With 10 lines and a header at index 7, two remain, so "&3 NOMX" is
        // refused.
        if (nombre > n - i - 1) {
            r.erreur = erreurLigne(i,
                "le bloc " + motCle + " annonce " + std::to_string(nombre) + " lignes, il en reste " + std::to_string(n - i - 1)
                    + ".");
            return r;
        }
        BlocMotCle b{motCle, {}};
        // Values are taken by count and not by content, so one that is empty or starts with '&'
        // stays in its block.
        for (std::size_t k = 0; k < nombre; ++k) {
            b.valeurs.emplace_back(lignes[i + 1 + k]);
        }
        p.blocs.push_back(std::move(b));
        i += 1 + nombre;
    }
    r.page = std::move(p);
    return r;
}

} // namespace movanu
