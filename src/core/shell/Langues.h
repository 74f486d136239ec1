// Language numbers and the help file chosen from them.
#pragma once

#include <string>
#include <string_view>

namespace movanu {

inline constexpr int kLangueAucune = -1;
inline constexpr int kLangueFrancais = 1;
inline constexpr int kLangueEspagnol = 2;
inline constexpr int kLangueAnglais = 3;

// Language number from a locale's language code ("en_GB" or "en" gives 3, "es" 2, any other 1).
int LangueDepuisLocale(std::string_view codeLocale);

// Help file for a dictionary language; -1 falls back on the user's locale.
std::string FichierAide(int langueDictionnaire, std::string_view codeLocale);

} // namespace movanu
