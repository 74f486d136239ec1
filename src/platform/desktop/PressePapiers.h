// The desktop clipboard (the X11 one: its content lives as long as our process serves it).
#pragma once

#include <string>

namespace movanu::plateforme {

void EcritPressePapiers(const std::string& texteUtf8);
std::string LitPressePapiers();

} // namespace movanu::plateforme
