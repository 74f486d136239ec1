// The message box and the yes/no question every tool window shows (its own members, so that tests
// can answer them).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace movanu::gui {

// `titreFenetre`: the box takes the window's title as it is then, instead of "Movanu".
std::function<void(const QString&)> BoiteMessage(QWidget* fenetre, bool titreFenetre = false);
std::function<bool(const QString&)> BoiteQuestion(QWidget* fenetre, bool titreFenetre = false);

} // namespace movanu::gui
