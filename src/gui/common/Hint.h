// Hints are written "short|long": the short part is the tooltip, the long part goes to the status
// bar of the active tool window (see TImageFormMain::ApplicationHint).
#pragma once

#include <QString>

class QAction;
class QBoxLayout;
class QPushButton;
class QWidget;

namespace movanu::gui {

inline constexpr const char* kProprieteHint = "hint";

void PoseHint(QWidget* w, const QString& hint);
void PoseHint(QAction* a, const QString& hint);

QString PartieCourte(const QString& hint);
QString PartieLongue(const QString& hint);

// A tool-bar button of a window: its name (as the window's form calls it), caption and hint, added
// to `ligne`.
QPushButton* NouveauBouton(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& texte, const QString& hint = {});

} // namespace movanu::gui
