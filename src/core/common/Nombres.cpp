#include "common/Nombres.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace movanu {

ErreurConversion::ErreurConversion(const std::string& texte)
    : std::runtime_error("'" + texte + "' n'est pas une valeur numérique correcte")
    , texte_(texte)
{ }

namespace {

constexpr char32_t kMicro = U'\u00B5';
constexpr int kIndiceUnite = 9;
constexpr int kIndiceMax = 18;

struct Prefixe {
    std::string_view lettre; // UTF-8, empty for indices 0, 9 and 18
    std::string_view exposant;
};

constexpr std::array<Prefixe, 19> kTablePrefixes{{
    {"", "E-27"},
    {"y", "E-24"},
    {"z", "E-21"},
    {"a", "E-18"},
    {"f", "E-15"},
    {"p", "E-12"},
    {"n", "E-9"},
    {"\u00B5", "E-6"},
    {"m", "E-3"},
    {"", ""},
    {"k", "E+3"},
    {"M", "E+6"},
    {"G", "E+9"},
    {"T", "E+12"},
    {"P", "E+15"},
    {"E", "E+18"},
    {"Z", "E+21"},
    {"Y", "E+24"},
    {"", "E+27"},
}};

// Index in kTablePrefixes of a letter accepted on input, or -1. Z and Y are shown but not read.
int indicePrefixeLu(char32_t c)
{
    switch (c) {
    case U'y': return 1;
    case U'z': return 2;
    case U'a': return 3;
    case U'f': return 4;
    case U'p': return 5;
    case U'n': return 6;
    case kMicro: return 7;
    case U'm': return 8;
    case U'k': return 10;
    case U'M': return 11;
    case U'G': return 12;
    case U'T': return 13;
    case U'P': return 14;
    case U'E': return 15;
    default: return -1;
    }
}

struct Caractere {
    char32_t code = 0;
    std::size_t longueur = 0;
};

// The character that ends s[0, fin), decoding UTF-8 backwards; a stray byte counts as one character.
Caractere caractereAvant(std::string_view s, std::size_t fin)
{
    if (fin == 0) {
        return {};
    }
    auto octet = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    std::size_t debut = fin - 1;
    int suites = 0;
    while (debut > 0 && suites < 3 && (octet(debut) & 0xC0) == 0x80) {
        --debut;
        ++suites;
    }
    unsigned char tete = octet(debut);
    std::size_t longueur = fin - debut;
    std::size_t attendu = tete < 0x80 ? 1 : (tete & 0xE0) == 0xC0 ? 2 : (tete & 0xF0) == 0xE0 ? 3 : (tete & 0xF8) == 0xF0 ? 4 : 0;
    if (attendu != longueur) {
        return {0xFFFD, 1};
    }
    char32_t code = longueur == 1 ? tete : longueur == 2 ? (tete & 0x1F) : longueur == 3 ? (tete & 0x0F) : (tete & 0x07);
    for (std::size_t i = debut + 1; i < fin; ++i) {
        code = (code << 6) | (octet(i) & 0x3F);
    }
    return {code, longueur};
}

void echangeSeparateur(std::string& s, char separateur)
{
    if (separateur == '.') {
        if (auto p = s.find(','); p != std::string::npos) {
            s[p] = '.';
        }
    } else if (auto p = s.find('.'); p != std::string::npos) {
        s[p] = separateur;
    }
}

void coupe(std::string& s)
{
    if (s.size() > kLongueurMaxTexte) {
        s.resize(kLongueurMaxTexte);
    }
}

struct Echelle {
    double v = 0;
    int indice = kIndiceUnite;
    bool valide = false; // false: rounding failed (result "0")
};

// Steps shared by FormatUnite and FormatMantisse: five significant digits, then the prefix.
Echelle arrondiEtEchelle(double v)
{
    Echelle e;
    if (!std::isfinite(v)) {
        return e;
    }
    // Five significant digits, rounded from the exact value the double holds, halves to even: a
    // decimal tie such as 0.393335 (held as 0.39333499999...) rounds down, as its true value says.
    // to_chars rounds the exact binary value as printf's "%.4e" does in the C locale; reading the
    // digits back gives the double nearest round(v / p) x p. (Only for v within an ulp of a power
    // of ten would a sixth digit count, and there the values agree.)
    char chiffres[32];
    const auto ecrit = std::to_chars(chiffres, chiffres + sizeof chiffres, v, std::chars_format::scientific, 4);
    if (ecrit.ec != std::errc() || std::from_chars(chiffres, ecrit.ptr, v).ec != std::errc() || !std::isfinite(v)) {
        return e;
    }
    int indice = kIndiceUnite;
    while (v >= 999 && indice < kIndiceMax) {
        v /= 1000;
        ++indice;
    }
    // The threshold is the extended-precision value nearest 0.999, which lies just above the double
    // nearest 0.999: for doubles "v < that" is exactly "v <= 0.999".
    while (indice < kIndiceMax && v <= 0.999 && indice > 0) {
        v *= 1000;
        --indice;
    }
    e.v = v;
    e.indice = indice;
    e.valide = true;
    return e;
}

std::string texteMantisse(double v)
{
    int decimales = v < 10 ? 4 : v < 100 ? 3 : 2;
    char buf[48];
    int len = std::snprintf(buf, sizeof buf, "%.*f", decimales, v);
    // A value just under 10 or 100 may round up to seven characters: drop one decimal then.
    if (len > 6 && decimales > 2) {
        len = std::snprintf(buf, sizeof buf, "%.*f", decimales - 1, v);
    }
    return std::string(buf, static_cast<std::size_t>(len));
}

bool estBlanc(char c)
{
    return c == ' ';
}

// Shortest round-trip digits, then `precision` significant digits rounded half away from zero,
// so that the digits a reader sees are the ones rounded.
void chiffresExacts(double a, int precision, char* chiffres, int& n, int& e)
{
    char brut[40];
    auto res = std::to_chars(brut, brut + sizeof brut, a, std::chars_format::scientific);
    n = 0;
    const char* p = brut;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            chiffres[n++] = *p;
        }
    }
    int exposant = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exposant);
    e = exposant + 1;
    if (n > precision) {
        bool monte = chiffres[precision] >= '5';
        n = precision;
        if (monte) {
            int i = precision - 1;
            while (i >= 0 && chiffres[i] == '9') {
                chiffres[i--] = '0';
            }
            if (i < 0) {
                chiffres[0] = '1';
                n = 1;
                ++e;
            } else {
                ++chiffres[i];
            }
        }
    }
}

constexpr double kPuissances[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The same digits by one exact scaling and one rounding, for the usual magnitudes and precisions.
// It declines (and the exact path answers) whenever the scaled value lies so near a half that
// the scaling's rounding error could decide the last digit.
bool chiffresRapides(double a, int precision, char* chiffres, int& n, int& e)
{
    if (precision > 9 || !(a >= 1e-12 && a < 1e12)) {
        return false;
    }
    // e such that 10^(e-1) <= a < 10^e, from the binary exponent then checked against the table.
    int e2 = 0;
    std::frexp(a, &e2);
    e = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120)) + 1;
    auto puissance = [](int k) { return k >= 0 ? kPuissances[k] : 1.0 / kPuissances[-k]; };
    while (e > -12 && a < puissance(e - 1)) {
        --e;
    }
    while (e < 12 && a >= puissance(e)) {
        ++e;
    }
    const int k = precision - e;
    if (k < -22 || k > 22) {
        return false;
    }
    const double y = k >= 0 ? a * kPuissances[k] : a / kPuissances[-k];
    const double plancher = std::floor(y);
    const double reste = y - plancher;
    if (std::fabs(reste - 0.5) < 1e-6) {
        return false;
    }
    auto entier = static_cast<std::uint64_t>(plancher) + (reste > 0.5 ? 1 : 0);
    if (entier >= static_cast<std::uint64_t>(kPuissances[precision])) {
        entier /= 10; // 999999.7 -> 1000000: one more integer digit
        ++e;
    }
    n = precision;
    for (int i = precision - 1; i >= 0; --i) {
        chiffres[i] = static_cast<char>('0' + entier % 10);
        entier /= 10;
    }
    return true;
}

} // namespace

std::string FormatNombre(double x, char separateur)
{
    return FormatNombreChiffres(x, separateur, 6);
}

std::string FormatNombreChiffres(double x, char separateur, int precision)
{
    precision = std::clamp(precision, 1, 17);
    if (std::isnan(x)) {
        return "NAN";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-INF" : "INF";
    }
    if (x == 0) {
        return "0";
    }
    char chiffres[24];
    int n = 0;
    int e = 0; // value = 0.d1d2... x 10^e
    if (!chiffresRapides(std::fabs(x), precision, chiffres, n, e)) {
        chiffresExacts(std::fabs(x), precision, chiffres, n, e);
    }
    while (n > 1 && chiffres[n - 1] == '0') {
        --n;
    }

    char sortie[48];
    int k = 0;
    if (x < 0) {
        sortie[k++] = '-';
    }
    if (e > precision || e < -3) {
        sortie[k++] = chiffres[0];
        if (n > 1) {
            sortie[k++] = separateur;
            for (int i = 1; i < n; ++i) {
                sortie[k++] = chiffres[i];
            }
        }
        sortie[k++] = 'E';
        int ex = e - 1;
        if (ex < 0) {
            sortie[k++] = '-';
            ex = -ex;
        }
        char ebuf[8];
        auto er = std::to_chars(ebuf, ebuf + sizeof ebuf, ex);
        if (er.ptr - ebuf < 2) {
            sortie[k++] = '0';
        }
        for (const char* q = ebuf; q < er.ptr; ++q) {
            sortie[k++] = *q;
        }
    } else if (e <= 0) {
        sortie[k++] = '0';
        sortie[k++] = separateur;
        for (int i = 0; i < -e; ++i) {
            sortie[k++] = '0';
        }
        for (int i = 0; i < n; ++i) {
            sortie[k++] = chiffres[i];
        }
    } else {
        for (int i = 0; i < e; ++i) {
            sortie[k++] = i < n ? chiffres[i] : '0';
        }
        if (n > e) {
            sortie[k++] = separateur;
            for (int i = e; i < n; ++i) {
                sortie[k++] = chiffres[i];
            }
        }
    }
    return std::string(sortie, static_cast<std::size_t>(k));
}

std::string FormatUnite(double x, std::string_view unite)
{
    bool negatif = x < 0;
    double v = std::fabs(x);
    if (!(v >= 1e-19)) { // NaN included
        return "0";
    }
    Echelle e = arrondiEtEchelle(v);
    if (!e.valide) {
        return "0";
    }
    if (e.indice >= kIndiceMax) {
        return {};
    }
    std::string r;
    r.reserve(16 + unite.size());
    if (negatif) {
        r += '-';
    }
    r += texteMantisse(e.v);
    r += ' ';
    r += kTablePrefixes[static_cast<std::size_t>(e.indice)].lettre;
    r += unite;
    coupe(r);
    return r;
}

Mantisse FormatMantisse(double x)
{
    double v = std::fabs(x);
    if (!(v >= 1e-15)) {
        return {"1", 0};
    }
    Echelle e = arrondiEtEchelle(v);
    if (!e.valide || e.indice >= kIndiceMax) {
        return {"1", 0};
    }
    const int code = e.indice >= 9 ? 0 : e.indice == 8 ? 1 : 2;
    if (e.indice < 7 || e.indice > 9) {
        // Beyond the three units the text holds the value itself in the nearest unit: read back,
        // it is the same value (a prefix the box cannot show would change it a thousandfold).
        return {FormatNombreChiffres(code == 0 ? v : v * 1e6, '.', 5), code};
    }
    return {texteMantisse(e.v), code};
}

bool ConvertitTexte(std::string_view texte, char separateur, double& valeur)
{
    std::size_t debut = 0;
    std::size_t fin = texte.size();
    while (debut < fin && estBlanc(texte[debut])) {
        ++debut;
    }
    while (fin > debut && estBlanc(texte[fin - 1])) {
        --fin;
    }
    // Rebuilt in the C form that from_chars reads.
    char petit[300];
    std::string grand;
    std::size_t taille = fin - debut + 1;
    char* c = petit;
    if (taille > sizeof petit) {
        grand.resize(taille);
        c = grand.data();
    }
    std::size_t k = 0;
    std::size_t i = debut;
    bool negatif = false;
    if (i < fin && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    auto chiffre = [](char ch) { return ch >= '0' && ch <= '9'; };
    std::size_t chiffresMantisse = 0;
    bool mantisseNonNulle = false;
    long chiffresEntiers = 0;
    for (; i < fin && chiffre(texte[i]); ++i) {
        c[k++] = texte[i];
        ++chiffresMantisse;
        ++chiffresEntiers;
        mantisseNonNulle |= texte[i] != '0';
    }
    if (i < fin && texte[i] == separateur) {
        c[k++] = '.';
        ++i;
        for (; i < fin && chiffre(texte[i]); ++i) {
            c[k++] = texte[i];
            ++chiffresMantisse;
            mantisseNonNulle |= texte[i] != '0';
        }
    }
    if (chiffresMantisse == 0) {
        return false;
    }
    long exposant = 0;
    if (i < fin && (texte[i] == 'E' || texte[i] == 'e')) {
        c[k++] = 'e';
        ++i;
        bool exposantNegatif = false;
        if (i < fin && (texte[i] == '+' || texte[i] == '-')) {
            exposantNegatif = texte[i] == '-';
            c[k++] = texte[i];
            ++i;
        }
        std::size_t chiffresExposant = 0;
        for (; i < fin && chiffre(texte[i]); ++i) {
            c[k++] = texte[i];
            ++chiffresExposant;
            if (exposant < 100000) {
                exposant = exposant * 10 + (texte[i] - '0');
            }
        }
        if (chiffresExposant == 0) {
            return false;
        }
        if (exposantNegatif) {
            exposant = -exposant;
        }
    }
    if (i != fin) {
        return false;
    }
    double v = 0;
    auto r = std::from_chars(c, c + k, v);
    if (r.ec == std::errc::result_out_of_range) {
        if (!mantisseNonNulle || exposant + chiffresEntiers < 0) {
            v = 0; // underflow reads as zero
        } else {
            return false;
        }
    } else if (r.ec != std::errc() || r.ptr != c + k) {
        return false;
    }
    valeur = negatif ? -v : v;
    return true;
}

double LitNombre(std::string_view texte, char separateur)
{
    // Most texts are plain numbers ending with a digit, without blanks or unit ("-3,14159E-05"):
    // read by from_chars straight away, the one decimal separator (either) made a full stop. Anything
    // else (blanks, a unit, a prefix, two separators, an out-of-range value) takes the full path.
    if ((separateur == '.' || separateur == ',') && !texte.empty() && texte.size() < 64 && texte.back() >= '0'
        && texte.back() <= '9') {
        char copie[64];
        std::size_t n = 0;
        std::size_t i = texte.front() == '+' && texte.size() > 1 && texte[1] != '-' && texte[1] != '+' ? 1 : 0;
        int separateurs = 0;
        bool simple = true;
        for (; i < texte.size() && simple; ++i) {
            char c = texte[i];
            if (c == '.' || c == ',') {
                c = '.';
                simple = ++separateurs == 1;
            } else {
                simple = c != ' ';
            }
            copie[n++] = c;
        }
        if (simple) {
            double v = 0;
            const auto r = std::from_chars(copie, copie + n, v);
            if (r.ec == std::errc() && r.ptr == copie + n) {
                return v;
            }
            if (r.ec != std::errc::result_out_of_range) {
                throw ErreurConversion(std::string(texte.substr(0, kLongueurMaxTexte)));
            }
        }
    }
    std::string s(texte);
    echangeSeparateur(s, separateur);
    Caractere dernier = caractereAvant(s, s.size());
    if (dernier.longueur < s.size()) { // at least two characters
        Caractere avant = caractereAvant(s, s.size() - dernier.longueur);
        char32_t last = dernier.code;
        if (last == U'm' && (indicePrefixeLu(avant.code) >= 0 || avant.code == U' ')) {
            s.resize(s.size() - 1);
            last = avant.code;
        }
        if (last == U's') {
            s.resize(s.size() - 1);
            last = avant.code;
        }
        s.erase(std::remove_if(s.begin(), s.end(), estBlanc), s.end());
        if (int indice = indicePrefixeLu(last); indice >= 0 && !s.empty()) {
            s.resize(s.size() - caractereAvant(s, s.size()).longueur);
            s += kTablePrefixes[static_cast<std::size_t>(indice)].exposant;
        }
    }
    double v = 0;
    if (!ConvertitTexte(s, separateur, v)) {
        throw ErreurConversion(std::string(texte.substr(0, kLongueurMaxTexte)));
    }
    return v;
}

bool LitTexteUnite(std::string_view texte, char separateur, double& valeur)
{
    std::string s(texte);
    echangeSeparateur(s, separateur);
    return ConvertitTexte(s, separateur, valeur) && std::isfinite(valeur);
}

double LitNombreUnite(std::string_view texte, int code, char separateur)
{
    double v = 0;
    if (!LitTexteUnite(texte, separateur, v)) {
        v = 1.0;
    }
    switch (code) {
    case 1: return v / 1000;
    case 2: return v / 1000000;
    default: return v;
    }
}

std::string FormatFixe(double x, char separateur, int chiffres, int decimales)
{
    if (!std::isfinite(x)) {
        return FormatNombre(x, separateur);
    }
    const double a = std::fabs(x);
    const int entiers = a < 1 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
    if (entiers > chiffres) {
        return FormatNombreChiffres(x, separateur, chiffres);
    }
    // Significant digits first (as a decimal text, so that the double's exact value decides the
    // rounding), then the decimals shown.
    const int garde = std::min(decimales, chiffres - entiers);
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", std::max(garde, 0), x);
    std::string texte = tampon;
    if (garde < decimales) {
        if (garde <= 0) {
            texte += '.';
        }
        texte.append(static_cast<std::size_t>(decimales - std::max(garde, 0)), '0');
    }
    if (texte == "-0" || texte.rfind("-0.", 0) == 0) {
        // No minus sign on a zero that rounding produced.
        if (texte.find_first_not_of("-0.") == std::string::npos) {
            texte.erase(0, 1);
        }
    }
    for (char& ch : texte) {
        if (ch == '.') {
            ch = separateur;
        }
    }
    return texte;
}

} // namespace movanu
