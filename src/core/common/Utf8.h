#pragma once

#include <string_view>

namespace movanu {

// True when `texte` is well-formed UTF-8 (no overlong forms, no surrogates).
bool EstUtf8Valide(std::string_view texte);

} // namespace movanu
