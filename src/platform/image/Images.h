// Pictures from files, through Qt's image readers (BMP, JPEG, PNG, GIF...), to and from the core's
// RGB picture.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/ImageRvb.h"

namespace movanu::plateforme {

// Reads a picture at full resolution, turned upright as its EXIF orientation says. False, with a
// French reason naming the file, when it cannot. A damaged file whose beginning could be read (a cut
// JPEG) gives that part, with `abimee` set and the reason in `erreur`.
bool ChargeImageRvb(const QString& chemin, ImageRvb& image, QString* erreur, bool* abimee = nullptr);

// Same, a GIF through our own decoder, whose progress by rows (percent done) goes to `progres`;
// nothing is written beside the file.
bool ChargeImageFichier(
    const QString& chemin, ImageRvb& image, QString* erreur, const std::function<void(int)>& progres, bool* abimee = nullptr);

// Lower-case extensions of the pictures read here (every format of Qt's plug-ins, and GIF).
QStringList ExtensionsImages();
// The same as a file dialog's patterns, either case: "*.bmp *.BMP *.gif *.GIF ...".
QString MotifsImages();

// The core picture as a QImage (a copy).
QImage VersQImage(const ImageRvb& image);

} // namespace movanu::plateforme
