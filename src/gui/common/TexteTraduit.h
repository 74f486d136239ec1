// Texts that windows make as they work (states of buttons, status texts, messages, dialog titles)
// in the language chosen for the windows. Every French text given here has its entries in
// "translat.txt"; numbers and names go in through %1, %2... after translation.
#pragma once

#include <QString>

namespace movanu::gui {

QString TexteTraduit(const char* francais);

} // namespace movanu::gui
