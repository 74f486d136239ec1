// Number formatting and parsing in the style of physics teaching: SI prefixes,
// either decimal separator, a trailing metre or second sign.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace movanu {

// Longest text these routines produce or accept; a longer result is cut.
inline constexpr std::size_t kLongueurMaxTexte = 255;

// Raised by LitNombre when a text is no number.
class ErreurConversion : public std::runtime_error {
public:
    explicit ErreurConversion(const std::string& texte);
    const std::string& texte() const noexcept { return texte_; }

private:
    std::string texte_;
};

struct Mantisse {
    std::string texte;
    int code = 0; // 0 units, 1 thousandths, 2 millionths
};

// General format, six significant digits.
std::string FormatNombre(double x, char separateur);

// The same with `chiffres` significant digits (1 to 17); the sound tables use 7.
std::string FormatNombreChiffres(double x, char separateur, int chiffres);

// Fixed notation: rounded to `chiffres` significant digits and to `decimales` decimals, whichever
// keeps fewer, and written with `decimales` decimals (12.34567 -> "12.346", 123.4567 -> "123.460").
// A number with more integer digits than `chiffres` is written in general format instead.
std::string FormatFixe(double x, char separateur, int chiffres, int decimales);

// Five significant digits, blank, SI prefix, unit; the mantissa always uses a full stop.
std::string FormatUnite(double x, std::string_view unite);

Mantisse FormatMantisse(double x);

// Throws ErreurConversion.
double LitNombre(std::string_view texte, char separateur);

// The number LitNombreUnite divides: false when the text is unreadable (which it takes as 1.0).
bool LitTexteUnite(std::string_view texte, char separateur, double& valeur);

// Never throws: an unreadable text counts as 1.0 before the unit division.
double LitNombreUnite(std::string_view texte, int code, char separateur);

// Strict reader of a plain number written with `separateur` (sign, digits, one separator,
// optional exponent, surrounding blanks). Returns false when the text is no number.
bool ConvertitTexte(std::string_view texte, char separateur, double& valeur);

} // namespace movanu
