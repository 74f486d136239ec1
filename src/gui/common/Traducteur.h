// Puts a window's texts into the dictionary's current language. The French texts are kept on each
// object, so a window can be translated again into another language, or back into French.
#pragma once

#include <QStringList>

class QWidget;

namespace movanu {
class Dictionnaire;
}

namespace movanu::gui {

// Window title, captions, hints, item lists, tab and menu texts, on the window and its children.
void TraduitFenetre(QWidget* fenetre, const Dictionnaire& dictionnaire);

// The French texts that TraduitFenetre looks up for this window, each once.
QStringList TextesATraduire(QWidget* fenetre);

} // namespace movanu::gui
