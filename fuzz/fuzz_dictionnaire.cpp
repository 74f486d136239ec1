/*
 * Feeds the same bytes to the dictionary as its language list and as its translations, then looks
 * up one word in each language listed.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/Dictionnaire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view texte(reinterpret_cast<const char*>(data), size);
    movanu::Dictionnaire d;
    d.chargeLangues(texte);
    d.chargeTraductions(texte);
    for (const auto& l : d.langues()) {
        d.choisitLangue(l.numero);
        d.traduit("Quitter");
    }
    return 0;
}
