/*
 * Reduces a locale to one of three language numbers and picks a help file, with French as the
 * default in both steps.
 */
#include "shell/Langues.h"

namespace movanu {

int LangueDepuisLocale(std::string_view codeLocale)
{
    // Without a separator, find_first_of() gives npos and the whole code is kept. The comparison
    // is exact, so "eng" falls to French.
    std::string_view langue = codeLocale.substr(0, codeLocale.find_first_of("_-.@"));
    if (langue == "en") {
        return kLangueAnglais;
    }
    if (langue == "es") {
        return kLangueEspagnol;
    }
    return kLangueFrancais;
}

std::string FichierAide(int langueDictionnaire, std::string_view codeLocale)
{
    int l = langueDictionnaire == kLangueAucune ? LangueDepuisLocale(codeLocale) : langueDictionnaire;
    switch (l) {
    case kLangueEspagnol: return "movanuSpan.hlp";
    case kLangueAnglais: return "movanuEng.hlp";
    default: return "movanu.hlp";
    }
}

} // namespace movanu
