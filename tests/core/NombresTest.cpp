/*
 * Checks the conversions between numbers and text, in both directions. FormatNombre gives a plain
 * number, FormatUnite adds a prefixed unit, FormatMantisse splits the same value into text and a
 * unit code, and FormatFixe gives fixed decimals. LitNombre and LitNombreUnite read such text
 * back, one by throwing on what it can't read, the other by falling back to 1. Rounding is what
 * differs most: FormatNombre rounds ties on the digits as written, FormatUnite on the exact value
 * the double holds.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "common/Nombres.h"

using namespace movanu;

namespace {

struct CasFormat {
    double x;
    const char* texte;
};

TEST(FormatNombre, ExemplesAvecVirgule)
{
    // Six significant digits, trailing zeros dropped. The exponent form starts at 1000000 and
    // below 0.0001, with at least two exponent digits and no plus sign. 9999995 carries through
    // all its nines and becomes 1E07.
    const CasFormat cas[] = {
        {3.14159265, "3,14159"},
        {100, "100"},
        {123456.7, "123457"},
        {999999, "999999"},
        {1000000, "1E06"},
        {1234567, "1,23457E06"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {0.00001234, "1,234E-05"},
        {-0.5, "-0,5"},
        {0, "0"},
        {1e100, "1E100"},
        {-2.5e-300, "-2,5E-300"},
        {9999995, "1E07"},
        {0.001, "0,001"},
        {12.5, "12,5"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(FormatNombre(c.x, ','), c.texte) << c.x;
    }
}

TEST(FormatNombre, PointDecimalEtValeursSpeciales)
{
    EXPECT_EQ(FormatNombre(3.14159265, '.'), "3.14159");
    EXPECT_EQ(FormatNombre(-1234567, '.'), "-1.23457E06");
    // Negative zero loses its sign.
    EXPECT_EQ(FormatNombre(-0.0, '.'), "0");
    EXPECT_EQ(FormatNombre(NAN, '.'), "NAN");
    EXPECT_EQ(FormatNombre(-INFINITY, '.'), "-INF");
    // Rounded half away from zero on the digits as written.
    EXPECT_EQ(FormatNombre(100000.5, '.'), "100001");
    EXPECT_EQ(FormatNombre(1.000005, '.'), "1.00001");
    // The digits dropped are 05, less than half, so this one rounds down.
    EXPECT_EQ(FormatNombre(1.0000005, '.'), "1");
}

// Against the C library's correctly rounded digits on a million values of every magnitude and
// precision; where the value's shortest digits end on a 5 just past the last digit kept, our rule
// (half away from zero on those digits) is checked instead, at every magnitude.
TEST(FormatNombre, ChiffresDeToutesGrandeurs)
{
    // A fixed seed makes a failure repeatable with the same standard library; another library's
    // distributions may draw other values from the same generator.
    std::mt19937_64 gen(20261218);
    std::uniform_real_distribution<double> mantisse(1.0, 10.0);
    std::uniform_int_distribution<int> exposant(-14, 14);
    std::uniform_int_distribution<int> precision(1, 12);
    int compares = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double x = (i % 2 ? -1 : 1) * mantisse(gen) * std::pow(10.0, exposant(gen));
        const int p = precision(gen);
        char court[40];
        // to_chars without a precision writes the shortest digits that read back as the same
        // double, which are the digits the tie rule looks at.
        auto r = std::to_chars(court, court + sizeof court, std::fabs(x), std::chars_format::scientific);
        const std::string ecrit(court, r.ptr);
        const std::string chiffres = ecrit.substr(0, ecrit.find('e')); // "d.ddd"
        // Keeping p digits takes p + 1 characters because of the point: with p = 3, "1.2345"
        // leaves "45", which is not a tie, while "1.235" leaves "5", which is.
        const std::string apres = chiffres.size() > static_cast<std::size_t>(p + 1) ? chiffres.substr(static_cast<std::size_t>(p + 1)) : "";
        if (apres == "5") {
            continue; // a tie on the written digits: below
        }
        char c[48];
        // p - 1 because %e counts only the digits after the point.
        std::snprintf(c, sizeof c, "%.*e", p - 1, x);
        const std::string nous = FormatNombreChiffres(x, '.', p);
        // Compared as numbers because the notations differ: "1E06" on one side, "1e+06" on the
        // other.
        ASSERT_EQ(std::strtod(nous.c_str(), nullptr), std::strtod(c, nullptr)) << x << " à " << p << " chiffres : " << nous;
        ++compares;
    }
    // Makes sure the ties skipped above stay under 1 % of the draws, so the comparison can't
    // become empty unnoticed.
    EXPECT_GT(compares, 990000);
    for (int e = -14; e <= 14; ++e) {
        // Seven digits ending in 5: keeping six must give 1.23457 for either sign, at each power
        // of ten.
        const std::string ecrit = "1.234565e" + std::to_string(e);
        const std::string attendu = "1.23457e" + std::to_string(e);
        for (double signe : {1.0, -1.0}) {
            const double x = signe * std::strtod(ecrit.c_str(), nullptr);
            EXPECT_EQ(std::strtod(FormatNombre(x, '.').c_str(), nullptr), signe * std::strtod(attendu.c_str(), nullptr)) << ecrit;
        }
    }
}

struct CasUnite {
    double x;
    const char* unite;
    const char* texte;
};

TEST(FormatUnite, Exemples)
{
    // Five significant digits, one fewer when the mantissa starts with 0. A value goes up to the
    // next prefix once it passes 0.999 of it: 999.5 m is 0.9995 km, but 999 m stays in metres.
    // Zero, NaN, infinity and 1e-20 give "0" with no unit, and 1e27, beyond the largest prefix,
    // gives an empty text.
    const CasUnite cas[] = {
        {0.0123456, "s", "12.346 ms"},
        {-2.5, "m", "-2.5000 m"},
        {1500, "m", "1.5000 km"},
        {999, "m", "999.00 m"},
        {999.5, "m", "0.9995 km"},
        {1000, "m", "1.0000 km"},
        {0.9995, "m", "0.9995 m"},
        {0.99899, "m", "998.99 mm"},
        {0.00099899, "s", "998.99 \u00B5s"},
        {-0.0000123, "s", "-12.300 \u00B5s"},
        {2e-19, "m", "200.00 zm"},
        {2e25, "m", "20.000 Ym"},
        {0, "m", "0"},
        {1e-20, "m", "0"},
        {1e27, "m", ""},
        {NAN, "m", "0"},
        {INFINITY, "m", "0"},
        {0.01, "m", "10.000 mm"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(FormatUnite(c.x, c.unite), c.texte) << c.x;
    }
}

TEST(FormatUnite, SeuilDe0Virgule999)
{
    // The double nearest 0.999 lies below the extended threshold, so it scales down.
    EXPECT_EQ(FormatUnite(0.999, "m"), "999.00 mm");
    // Just past the threshold: it stays in metres and loses its last digit.
    EXPECT_EQ(FormatUnite(0.99901, "m"), "0.9990 m");
    EXPECT_EQ(FormatUnite(std::nextafter(0.999, 1.0), "m"), "999.00 mm"); // rounds back to 0.999 first
}

// Decimal ties in the sixth digit round as the exact value held by the double says (0.393335 is held
// as 0.3933349999...); an exact binary tie (1.03125) goes to the even digit.
TEST(FormatUnite, EgalitesDecimalesArrondiesCommeLeQuotient)
{
    const CasUnite cas[] = {
        {0.393335, "s", "393.33 ms"},
        {6.86975, "m", "6.8697 m"},
        {2339.95, "m", "2.3399 km"},
        {1.75115e-05, "m", "17.511 \u00B5m"},
        {1.03125, "m", "1.0312 m"},
        {1.03135, "m", "1.0313 m"},
        {-0.393335, "s", "-393.33 ms"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(FormatUnite(c.x, c.unite), c.texte) << c.x;
    }
    // FormatMantisse must round the same way; code 1 stands for milli.
    EXPECT_EQ(FormatMantisse(0.393335).texte, "393.33");
    EXPECT_EQ(FormatMantisse(0.393335).code, 1);
}

TEST(FormatUnite, MantisseToujoursDeSixCaracteres)
{
    // A step of 1.37 % gives about two thousand values over twelve decades, so each prefix change
    // in between is crossed. The position of the space is the width of the mantissa; the values
    // are positive, since a minus sign would add one.
    for (double x = 1e-6; x < 1e6; x *= 1.0137) {
        std::string t = FormatUnite(x, "m");
        EXPECT_EQ(t.find(' '), 6u) << t;
    }
}

TEST(FormatUnite, CoupeA255Caracteres)
{
    // The limit covers the whole text: "1.5000 " takes 7 characters, which leaves 248 for the
    // unit.
    EXPECT_EQ(FormatUnite(1.5, std::string(400, 'u')).size(), 255u);
}

TEST(FormatMantisse, Exemples)
{
    // Only codes 0, 1 and 2 exist, for the unit, milli and micro. Outside that span the text gets
    // longer or loses digits instead: 5000 stays 5000, and 1e-9 is 0.001 micro. The sign is
    // dropped, and zero, NaN or a huge value gives "1" with code 0.
    struct {
        double x;
        const char* texte;
        int code;
    } cas[] = {{1.2, "1.2000", 0}, {0.25, "250.00", 1}, {0.005, "5.0000", 1}, {2e-5, "20.000", 2}, {0, "1", 0},
        {5000, "5000", 0}, {1e-9, "0.001", 2}, {2e-8, "0.02", 2}, {-0.25, "250.00", 1}, {NAN, "1", 0}, {1e30, "1", 0}};
    for (const auto& c : cas) {
        Mantisse m = FormatMantisse(c.x);
        EXPECT_EQ(m.texte, c.texte) << c.x;
        EXPECT_EQ(m.code, c.code) << c.x;
    }
}

TEST(LitNombre, ExemplesAvecVirgule)
{
    // The space decides what a lone m means: "5 m" is five metres, "5m" is five thousandths. In
    // the same way a final E is the prefix exa, while E followed by digits is an exponent. Spaces
    // between digits are ignored, and a value too small for a double reads as 0.
    struct {
        const char* texte;
        double valeur;
    } cas[] = {{"12,5 ms", 0.0125}, {"12.5 ms", 0.0125}, {"5 km", 5000}, {"3 mm", 0.003}, {"3 \u00B5s", 0.000003}, {"2 s", 2},
        {"5 m", 5}, {"5m", 0.005}, {"1 000", 1000}, {"4E", 4e18}, {"1E3", 1000}, {"7", 7}, {"5 mm", 0.005}, {"-2,5", -2.5},
        {" 3 ", 3}, {"1e-400", 0}, {"+4", 4}, {"2,5E-3", 0.0025}};
    for (const auto& c : cas) {
        EXPECT_DOUBLE_EQ(LitNombre(c.texte, ','), c.valeur) << c.texte;
    }
}

TEST(LitNombre, RefuseCeQuiNEstPasUnNombre)
{
    // Includes forms that strtod would accept, such as inf, nan and 0x10. The micro sign is read,
    // but the Greek letter mu that looks like it is not. 1e400 is refused, whereas 1e-400 reads as
    // 0.
    for (const char* texte : {"2 Ym", "m", "", "abc", "1,2,3", "E3", "1E+", "inf", "nan", "0x10", "--1", "2 \u03BCs", "1e400"}) {
        EXPECT_THROW(LitNombre(texte, ','), ErreurConversion) << texte;
    }
    // With a full stop as separator only the first comma changes.
    EXPECT_THROW(LitNombre("1,5,2", '.'), ErreurConversion);
    EXPECT_DOUBLE_EQ(LitNombre("1,5", '.'), 1.5);
}

TEST(LitNombre, RelitLaMantisseDeFormatUnite)
{
    for (char sep : {',', '.'}) {
        for (double x : {0.0123456, -2.5, 1500.0, 999.5, 0.00099899, 2e-15, 4.2e12}) {
            // FormatUnite always writes a full stop, so this also shows that a comma setting reads
            // it. The tolerance allows for the digits lost: 0.0123456 comes back as 0.012346, off
            // by about 3e-5 of its value.
            EXPECT_NEAR(LitNombre(FormatUnite(x, "s"), sep), x, std::fabs(x) * 1e-4) << x << " " << sep;
        }
    }
}

TEST(LitNombreUnite, CodesEtTexteIllisible)
{
    // Unreadable text counts as 1, then the code's factor applies: 1 * 0.001.
    EXPECT_DOUBLE_EQ(LitNombreUnite("n'importe quoi", 1, ','), 0.001);
    EXPECT_DOUBLE_EQ(LitNombreUnite("250", 2, ','), 0.00025);
    EXPECT_DOUBLE_EQ(LitNombreUnite("2.5", 0, ','), 2.5);
    // A code outside 0 to 2 leaves the number unscaled.
    EXPECT_DOUBLE_EQ(LitNombreUnite("2,5", 7, '.'), 2.5);
    EXPECT_DOUBLE_EQ(LitNombreUnite("3 mm", 0, '.'), 1.0); // no unit handling here
}

} // namespace

TEST(FormatFixe, CinqChiffresEtTroisDecimales)
{
    // Rounds to five significant digits first and pads to three decimals after: 123.4567 becomes
    // 123.46, then "123.460". 99999.7 rounds up to 100000 and keeps the plain form, while 123456
    // switches to an exponent. A negative value that rounds to zero loses its sign.
    const struct {
        double x;
        const char* texte;
    } cas[] = {{0, "0.000"}, {0.04, "0.040"}, {1.23456, "1.235"}, {12.34567, "12.346"}, {123.4567, "123.460"},
        {1234.5678, "1234.600"}, {12345.678, "12346.000"}, {-0.0004, "0.000"}, {-2.5, "-2.500"}, {99999.7, "100000.000"},
        {123456.0, "1.2346E05"}};
    for (const auto& c : cas) {
        EXPECT_EQ(FormatFixe(c.x, '.', 5, 3), c.texte) << c.x;
    }
    EXPECT_EQ(FormatFixe(12.34567, ',', 5, 3), "12,346");
}
