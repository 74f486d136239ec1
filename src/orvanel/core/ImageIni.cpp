/*
 * Loads an INI text into a list of raw lines, each tagged as section, key or other, and answers
 * lookups and edits by working on that list. The encoding is decided once per load: names and
 * values are decoded when read and encoded again when written, while the raw bytes stay untouched.
 * Lookups and key writes share one search, so a write changes the very line a read would return.
 * Saving joins the lines again and replaces the target through a temporary file; edits stay in
 * memory until then.
 */
#include "orvanel/core/ImageIni.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orvanel {

namespace {

// CP1252's characters 0x80 to 0x9F (0: unassigned, kept as the Latin-1 control).
constexpr char16_t kCp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,
    0x017E, 0x0178};

// Tells the two encodings apart by checking lead and continuation bytes. A CP1252 "é" (0xE9)
// followed by a space fails, since 0xE9 announces two continuation bytes. Pure ASCII passes and so
// counts as UTF-8. Lead bytes 0xC0 and 0xC1 are refused because they could only encode ASCII in
// overlong form.
bool utf8Valide(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// Three bytes are the longest form needed, as the codes come from single bytes or the 16-bit
// table. For the euro sign, 0x20AC gives E2 82 AC.
void ajouteUtf8(std::string& s, unsigned code)
{
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else if (code < 0x800) {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (code >> 12));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string depuisCp1252(const std::string& s)
{
    std::string r;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // A zero in the table falls through to the byte's own value, so 0x81 becomes U+0081.
        ajouteUtf8(r, u >= 0x80 && u < 0xA0 && kCp1252[u - 0x80] ? kCp1252[u - 0x80] : u);
    }
    return r;
}

// Decodes one UTF-8 character at a time and looks for its single-byte equivalent. ASCII and 0xA0
// to 0xFF map to themselves, the table is searched for the rest, and a character CP1252 lacks
// becomes one "?". U+20AC is found at index 0 and so gives 0x80.
std::string versCp1252(const std::string& s)
{
    std::string r;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        unsigned code = c;
        std::size_t n = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < s.size()) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < s.size()) {
            code = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6)
                | (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if (c >= 0xF0) {
            code = '?';
            n = 4;
        }
        i += n;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            r += static_cast<char>(code);
            continue;
        }
        char octet = '?';
        for (unsigned k = 0; k < 32; ++k) {
            if (kCp1252[k] == code) {
                octet = static_cast<char>(0x80 + k);
            }
        }
        r += octet;
    }
    return r;
}

std::string_view sansBlancs(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Only ASCII letters are folded, whatever the locale; accented letters must match byte for byte.
bool memeNom(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace

// The raw bytes and line ends of all the lines, put end to end after the optional mark, are the
// file. The sort, name and value offset are derived from the raw bytes, so a line whose name or
// "=" moves must be analysed again.
struct ImageIni::Donnees {
    struct Ligne {
        std::string brut; // the bytes as read, without the line end
        std::string fin; // "\r\n", "\n" or "" (the last line without one)
        // What the line is, decoded to UTF-8: a section header, a key (with the value's start in
        // `brut`), or anything else (blank, comment, text without "=").
        enum class Sorte { Autre, Section, Cle } sorte = Sorte::Autre;
        std::string nom; // section or key
        std::size_t debutValeur = 0;
    };
    std::vector<Ligne> lignes;
    bool bom = false;
    bool cp1252 = false; // not valid UTF-8: a Windows file
    std::string fin = "\n"; // for new lines: the file's own

    std::string decode(const std::string& s) const { return cp1252 ? depuisCp1252(s) : s; }
    std::string code(const std::string& s) const { return cp1252 ? versCp1252(s) : s; }

    void analyse(Ligne& l) const
    {
        l.sorte = Ligne::Sorte::Autre;
        l.nom.clear();
        if (l.brut.find('\0') != std::string::npos) {
            return; // a NUL byte spoils its own line only
        }
        const std::string_view t = sansBlancs(l.brut);
        if (t.empty() || t.front() == ';' || t.front() == '#') {
            return;
        }
        if (t.front() == '[') {
            const auto fermee = t.find(']');
            if (fermee != std::string_view::npos) {
                l.sorte = Ligne::Sorte::Section;
                l.nom = decode(std::string(sansBlancs(t.substr(1, fermee - 1))));
            }
            return; // an unclosed "[" is no header and no key
        }
        // The "=" is sought in the raw line, not the trimmed view, because the value's offset must
        // count leading blanks. In "  Path = x" it stands at 7, so the value starts at 8.
        const auto egal = l.brut.find('=');
        if (egal == std::string::npos) {
            return;
        }
        const std::string_view cle = sansBlancs(std::string_view(l.brut).substr(0, egal));
        if (cle.empty()) {
            return;
        }
        l.sorte = Ligne::Sorte::Cle;
        l.nom = decode(std::string(cle));
        l.debutValeur = egal + 1;
    }

    // Index of the line holding the key (the last one wins, as Plotvexa reads), or -1.
    long trouve(std::string_view section, std::string_view cle) const
    {
        // The scan runs to the end without stopping at a match, and each header switches the
        // inside flag again, so a section that appears twice is searched in both places. Keys
        // before the first header are not found.
        long r = -1;
        bool dedans = false;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const Ligne& l = lignes[i];
            if (l.sorte == Ligne::Sorte::Section) {
                dedans = memeNom(l.nom, section);
            } else if (dedans && l.sorte == Ligne::Sorte::Cle && memeNom(l.nom, cle)) {
                r = static_cast<long>(i);
            }
        }
        return r;
    }

    std::string valeur(const Ligne& l) const { return decode(std::string(sansBlancs(std::string_view(l.brut).substr(l.debutValeur)))); }

    // Inserting can move the stored lines, so references and pointers into the list must not be
    // used afterwards.
    void insere(std::size_t position, std::string brut)
    {
        Ligne l;
        l.brut = std::move(brut);
        l.fin = fin;
        analyse(l);
        // The line before must end for this one to start on its own.
        if (position > 0 && lignes[position - 1].fin.empty()) {
            lignes[position - 1].fin = fin;
        }
        lignes.insert(lignes.begin() + static_cast<std::ptrdiff_t>(position), std::move(l));
    }
};

ImageIni::ImageIni()
    : d_(std::make_unique<Donnees>())
{
}

// Defined here because the unique_ptr needs the complete Donnees type to delete it.
ImageIni::~ImageIni() = default;

bool ImageIni::charge(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        // An earlier load must not survive a failed one, so lookups now give their defaults.
        chargeTexte("");
        return false;
    }
    std::ostringstream t;
    t << f.rdbuf();
    chargeTexte(t.str());
    return true;
}

void ImageIni::chargeTexte(const std::string& texte)
{
    Donnees& d = *d_;
    // Starts from fresh defaults, so no mark, encoding or line end carries over from an earlier
    // text.
    d = Donnees{};
    std::string_view reste(texte);
    if (reste.substr(0, 3) == "\xEF\xBB\xBF") {
        d.bom = true;
        reste.remove_prefix(3);
    }
    // The text after the mark is judged as a whole: one invalid sequence makes every line CP1252.
    d.cp1252 = !utf8Valide(std::string(reste));
    bool finTrouvee = false;
    while (!reste.empty()) {
        Donnees::Ligne l;
        const auto nl = reste.find('\n');
        std::string_view ligne = nl == std::string_view::npos ? reste : reste.substr(0, nl);
        if (nl != std::string_view::npos) {
            if (!ligne.empty() && ligne.back() == '\r') {
                ligne.remove_suffix(1);
                l.fin = "\r\n";
            } else {
                l.fin = "\n";
            }
            // The first line end met is the one given to lines added later; existing lines keep
            // their own, even in a mixed file.
            if (!finTrouvee) {
                d.fin = l.fin;
                finTrouvee = true;
            }
            // A final newline leaves nothing to read, so "a\n" gives one line and not an extra
            // empty one.
            reste.remove_prefix(nl + 1);
        } else {
            reste = {};
        }
        l.brut = std::string(ligne);
        d.analyse(l);
        d.lignes.push_back(std::move(l));
    }
}

std::string ImageIni::texte() const
{
    std::string s = d_->bom ? "\xEF\xBB\xBF" : "";
    for (const auto& l : d_->lignes) {
        s += l.brut;
        s += l.fin;
    }
    return s;
}

bool ImageIni::enregistre(const std::string& chemin, std::string& erreur) const
{
    const std::string contenu = texte();
    // Beside the file, then renamed over it: the file is every user's, never left cut.
    std::string provisoire = chemin + ".XXXXXX";
    // Takes the error code as an argument because later calls such as close and unlink may
    // overwrite errno.
    const auto echec = [&](int code) {
        erreur = "Impossible d'écrire " + chemin + " : " + RaisonSysteme(code) + ".";
        return false;
    };
    struct stat avant {};
    const bool existe = ::stat(chemin.c_str(), &avant) == 0;
    // Renaming over a file needs write permission on its folder, not on the file, so without this
    // test a read-only file would be replaced.
    if (existe && ::access(chemin.c_str(), W_OK) != 0) {
        return echec(errno);
    }
    // Fills in the X's in place and creates the file for its owner alone, hence the change of mode
    // that follows. Being in the same folder keeps the rename within one file system.
    const int fd = ::mkstemp(provisoire.data());
    if (fd < 0) {
        return echec(errno);
    }
    ::fchmod(fd, existe ? (avant.st_mode & 07777) : 0644); // every user reads it
    std::size_t ecrits = 0;
    int code = 0;
    while (ecrits < contenu.size()) {
        // A write may take only part of the data, so the loop resumes from the count written; an
        // interrupted call is simply tried again.
        const ssize_t n = ::write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = errno;
            break;
        }
        ecrits += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (code == 0 && ::fsync(fd) != 0) {
        code = errno;
    }
    // The descriptor is closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    if (code == 0 && std::rename(provisoire.c_str(), chemin.c_str()) != 0) {
        code = errno;
    }
    if (code != 0) {
        ::unlink(provisoire.c_str());
        return echec(code);
    }
    return true;
}

std::string RaisonSysteme(int code)
{
    // In the user's language, not the C library's (English here).
    switch (code) {
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "c'est un dossier";
    case ENOENT: return "dossier ou fichier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota du disque dépassé";
    case EROFS: return "disque en lecture seule";
    case ENAMETOOLONG: return "nom trop long";
    case EIO: return "erreur d'entrée-sortie";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case 0: return "erreur inconnue";
    default: return "erreur système " + std::to_string(code);
    }
}

bool ImageIni::existe(const char* section, const char* cle) const
{
    return d_->trouve(section, cle) >= 0;
}

std::string ImageIni::lit(const char* section, const char* cle, const std::string& defaut) const
{
    const long i = d_->trouve(section, cle);
    return i < 0 ? defaut : d_->valeur(d_->lignes[static_cast<std::size_t>(i)]);
}

// The whole trimmed value must be a decimal number within range: "12abc", an empty value or "+5"
// gives the default. Both -1 and 4294967295 are accepted, so a 32-bit value may be stored signed
// or unsigned.
long ImageIni::litEntier(const char* section, const char* cle, long defaut) const
{
    const std::string v = lit(section, cle, "");
    const std::string_view s = sansBlancs(v);
    long r = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), r);
    // Windows colours and bit sets are 32-bit values.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || r < -2147483648L || r > 4294967295L) {
        return defaut;
    }
    return r;
}

// A number other than zero is true; text such as "yes" is no number and gives the default.
bool ImageIni::litBooleen(const char* section, const char* cle, bool defaut) const
{
    return litEntier(section, cle, defaut ? 1 : 0) != 0;
}

// Rewrites the line that a lookup would return, or else adds the key to its section, or else
// creates the section at the end.
void ImageIni::ecrit(const char* section, const char* cle, const std::string& valeur)
{
    Donnees& d = *d_;
    std::string v = valeur;
    for (char& c : v) {
        // A line break would split the value into two lines at the next load, and a NUL would stop
        // the line from being seen as a key.
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    const long i = d.trouve(section, cle);
    if (i >= 0) {
        auto& l = d.lignes[static_cast<std::size_t>(i)];
        if (d.valeur(l) == v) {
            return; // the same value: the line stays as it was
        }
        // Only the value's own characters change: the blanks around it stay.
        std::size_t debut = l.debutValeur;
        // For "A = 10 " the value offset is 3, debut becomes 4 and fin 6, so only "10" is
        // replaced. The text up to the "=" is unchanged, which keeps the stored name and offset
        // valid.
        while (debut < l.brut.size() && (l.brut[debut] == ' ' || l.brut[debut] == '\t')) {
            ++debut;
        }
        std::size_t fin = l.brut.size();
        while (fin > debut && (l.brut[fin - 1] == ' ' || l.brut[fin - 1] == '\t')) {
            --fin;
        }
        l.brut = l.brut.substr(0, debut) + d.code(v) + l.brut.substr(fin);
        return;
    }
    const std::string ligneCle = d.code(cle) + "=" + d.code(v);
    // After the last key of the section's last occurrence.
    long apres = -1;
    bool dedans = false;
    // A matching header moves the insertion point to itself, then each of its keys moves it on.
    // With the header at 0, keys at 1 and 2 and a blank at 3, the new key goes in at 3, before the
    // blank.
    for (std::size_t k = 0; k < d.lignes.size(); ++k) {
        const auto& l = d.lignes[k];
        if (l.sorte == Donnees::Ligne::Sorte::Section) {
            dedans = memeNom(l.nom, section);
            if (dedans) {
                apres = static_cast<long>(k);
            }
        } else if (dedans && l.sorte == Donnees::Ligne::Sorte::Cle) {
            apres = static_cast<long>(k);
        }
    }
    if (apres >= 0) {
        d.insere(static_cast<std::size_t>(apres) + 1, ligneCle);
        return;
    }
    // A new section at the end, set apart by two blank lines as Plotvexa's own writer does.
    if (!d.lignes.empty()) {
        // The first insertion also ends an unfinished last line. An empty image skips the blanks,
        // so its header comes first.
        d.insere(d.lignes.size(), "");
        d.insere(d.lignes.size(), "");
    }
    d.insere(d.lignes.size(), "[" + d.code(section) + "]");
    d.insere(d.lignes.size(), ligneCle);
}

void ImageIni::ecritEntier(const char* section, const char* cle, long valeur)
{
    ecrit(section, cle, std::to_string(valeur));
}

void ImageIni::ecritBooleen(const char* section, const char* cle, bool valeur)
{
    ecrit(section, cle, valeur ? "1" : "0");
}

void ImageIni::effaceSection(const char* section)
{
    retire(section, false);
}

void ImageIni::videSection(const char* section)
{
    retire(section, true);
}

// Rebuilds the list in order without the lines to drop, in every occurrence of the section.
// Without gardeLaPlace the header and comments go too, up to the next header; lines before the
// first header are kept.
void ImageIni::retire(const char* section, bool gardeLaPlace)
{
    auto& lignes = d_->lignes;
    std::vector<Donnees::Ligne> gardees;
    bool dedans = false;
    for (auto& l : lignes) {
        if (l.sorte == Donnees::Ligne::Sorte::Section) {
            dedans = memeNom(l.nom, section);
        }
        // Emptied, the section keeps its header and its blank or comment lines.
        if (!dedans || (gardeLaPlace && l.sorte != Donnees::Ligne::Sorte::Cle)) {
            gardees.push_back(std::move(l));
        }
    }
    lignes = std::move(gardees);
}

std::vector<std::tuple<std::string, std::string, std::string>> ImageIni::entrees() const
{
    std::vector<std::tuple<std::string, std::string, std::string>> r;
    std::string section;
    for (const auto& l : d_->lignes) {
        if (l.sorte == Donnees::Ligne::Sorte::Section) {
            section = l.nom;
        } else if (l.sorte == Donnees::Ligne::Sorte::Cle) {
            // Repeated keys are all listed, whereas a lookup returns the last one; keys before any
            // header come with an empty section name.
            r.emplace_back(section, l.nom, d_->valeur(l));
        }
    }
    return r;
}

} // namespace orvanel
