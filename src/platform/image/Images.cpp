#include "platform/image/Images.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstring>

#include "shell/ConvertitGif.h"

namespace movanu::plateforme {

bool ChargeImageRvb(const QString& chemin, ImageRvb& image, QString* erreur)
{
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    // Large photos are the point (12 MP and more): lift Qt's default 256 MB cap a little.
    QImageReader::setAllocationLimit(1024);
    QImage q = lecteur.read();
    if (q.isNull()) {
        if (erreur) {
            *erreur = QString("Impossible de lire l'image %1 : %2.")
                          .arg(chemin, lecteur.error() == QImageReader::FileNotFoundError ? "fichier introuvable"
                                      : lecteur.error() == QImageReader::UnsupportedFormatError
                                      ? "format d'image non reconnu"
                                      : "fichier endommagé ou illisible");
        }
        return false;
    }
    q = q.convertToFormat(QImage::Format_RGB888);
    ImageRvb r(q.width(), q.height());
    const auto ligne = static_cast<std::size_t>(q.width()) * 3;
    for (int y = 0; y < q.height(); ++y) {
        std::memcpy(r.pixel(0, y), q.constScanLine(y), ligne);
    }
    image = std::move(r);
    return true;
}

bool ChargeImageFichier(const QString& chemin, ImageRvb& image, QString* erreur, const std::function<void(int)>& progres)
{
    if (QFileInfo(chemin).suffix().toUpper() != "GIF") {
        return ChargeImageRvb(chemin, image, erreur);
    }
    try {
        image = LitGif(chemin.toStdString(), [&](EtapeProgres etape, int pourcent) {
            if (progres) {
                progres(etape == EtapeProgres::Fin ? 0 : pourcent);
            }
        });
        return true;
    } catch (const std::exception& e) {
        if (progres) {
            progres(0);
        }
        if (erreur) {
            *erreur = QString("Impossible de lire l'image GIF %1 : %2").arg(chemin, QString::fromUtf8(e.what()));
        }
        return false;
    }
}

QImage VersQImage(const ImageRvb& image)
{
    QImage q(image.largeur, image.hauteur, QImage::Format_RGB888);
    const auto ligne = static_cast<std::size_t>(image.largeur) * 3;
    for (int y = 0; y < image.hauteur; ++y) {
        std::memcpy(q.scanLine(y), image.pixel(0, y), ligne);
    }
    return q;
}

} // namespace movanu::plateforme
