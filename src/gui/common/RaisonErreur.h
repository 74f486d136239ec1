// Why a file could not be read or written, in the language of the windows: Qt gives the C
// library's reason, which is English whatever language the user chose.
#pragma once

#include <QString>

class QFileDevice;

namespace movanu::gui {

QString RaisonErreur(const QFileDevice& fichier);

} // namespace movanu::gui
