// Every file a window exports (a table, a curve, a picture) goes through here: written beside its
// target and renamed into place by the core's file writer, so that a full disk or a refused folder
// leaves the earlier file whole and gives a reason in the chosen language.
#pragma once

#include <QString>
#include <string_view>

class QImage;

namespace movanu::gui {

// Empty when the file was written whole; else why not ("disque plein"...).
QString EcritExport(const QString& chemin, std::string_view contenu);
QString EnregistreImage(const QImage& image, const QString& chemin, const char* format, int qualite = -1);

// `chemin` with `extension` (".txt") added when it has none.
QString AvecExtension(const QString& chemin, const QString& extension);

} // namespace movanu::gui
