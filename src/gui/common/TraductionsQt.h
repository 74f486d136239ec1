// Qt's own texts (file dialogs, Yes/No, Cancel) in the language chosen for Movanu's windows.
#pragma once

namespace movanu::gui {

// Loads Qt's translation for dictionary language `langue` (-1: the user's locale), replacing the
// one loaded before; English needs none. False when the translation files are missing.
bool ChargeTraductionsQt(int langue);

} // namespace movanu::gui
