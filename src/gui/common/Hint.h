// Hints are written "short|long": the short part is the tooltip, the long part goes to the status
// bar of the active tool window (see TImageFormMain::ApplicationHint).
#pragma once

#include <QString>

class QWidget;
class QAction;

namespace movanu::gui {

inline constexpr const char* kProprieteHint = "hint";

void PoseHint(QWidget* w, const QString& hint);
void PoseHint(QAction* a, const QString& hint);

QString PartieCourte(const QString& hint);
QString PartieLongue(const QString& hint);

} // namespace movanu::gui
