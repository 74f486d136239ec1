// Pictures from files, through Qt's image readers (BMP, JPEG, PNG, GIF...), to and from the core's
// RGB picture.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/ImageProfonde.h"
#include "common/ImageRvb.h"

namespace movanu::plateforme {

// Reads a picture at full resolution, turned upright as its EXIF orientation says. False, with a
// French reason naming the file, when it cannot. A damaged file whose beginning could be read (a cut
// JPEG) gives that part, with `abimee` set and the reason in `erreur`. When `profonde` is given and
// the file holds more than 8 bits a channel (16-bit PNG, TIFF), it gets those samples too.
bool ChargeImageRvb(
    const QString& chemin, ImageRvb& image, QString* erreur, bool* abimee = nullptr, ImageProfonde* profonde = nullptr);
// The file's coding loses detail (JPEG): clipped light comes back a few levels under the top.
bool ImageAvecPertes(const QString& chemin);

// Same, a GIF through our own decoder, whose progress by rows (percent done) goes to `progres`;
// nothing is written beside the file.
bool ChargeImageFichier(const QString& chemin, ImageRvb& image, QString* erreur, const std::function<void(int)>& progres,
    bool* abimee = nullptr, ImageProfonde* profonde = nullptr);

// Lower-case extensions of the pictures read here (every format of Qt's plug-ins, and GIF).
QStringList ExtensionsImages();
// The same as a file dialog's patterns, either case: "*.bmp *.BMP *.gif *.GIF ...".
QString MotifsImages();

// The core picture as a QImage (a copy).
QImage VersQImage(const ImageRvb& image);

} // namespace movanu::plateforme
