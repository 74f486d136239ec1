// Reading a picture file for a window: a GIF shows the window's progress bar while it is decoded.
#pragma once

#include <QString>

#include "common/ImageProfonde.h"
#include "common/ImageRvb.h"

class QProgressBar;

namespace movanu::gui {

bool ChargeImageAvecProgression(const QString& chemin, ImageRvb& image, QString* erreur, QProgressBar* barre, bool* abimee = nullptr,
    ImageProfonde* profonde = nullptr);

} // namespace movanu::gui
