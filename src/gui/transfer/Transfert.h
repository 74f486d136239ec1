// The protocol every tool follows to hand its table to Plotvexa.
#pragma once

#include <functional>
#include <string>

#include "transfer/Redacteurs.h"

class QWidget;

namespace movanu::gui {

// Shows the page dialog; on OK builds the text with `construit`, puts it on the clipboard and,
// when `envoyer`, hands it to Plotvexa; then sets the dialog to "Nouvelle page". Returns false
// when the user cancelled (nothing changed then).
bool TransfertPlotvexa(QWidget* parent, const std::function<std::string(const EnTeteTransfert&)>& construit, bool envoyer = true);

} // namespace movanu::gui
