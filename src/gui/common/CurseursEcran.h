// The screen cursor list: the measuring cursors by number.
#pragma once

#include <QCursor>

namespace movanu::gui {

// Builds the eleven measuring cursors; run once at start, before any window exists.
void ChargeCurseurs();

// Cursor `numero` (1 to 11, or crCross); the arrow for an unknown number.
QCursor Curseur(int numero);

} // namespace movanu::gui
