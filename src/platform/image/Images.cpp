#include "platform/image/Images.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "shell/ConvertitGif.h"

namespace movanu::plateforme {

namespace {

// Qt's JPEG reader says "premature end of data segment" on a cut file as a warning only and
// returns the part it read: the warnings of a read are caught here.
thread_local bool avertissementLecture = false;
QtMessageHandler gestionnairePrecedent = nullptr;

void noteAvertissement(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (type == QtWarningMsg && contexte.category && std::strstr(contexte.category, "imageio")) {
        avertissementLecture = true;
        return;
    }
    if (gestionnairePrecedent) {
        gestionnairePrecedent(type, contexte, message);
    }
}

// What a picture may take in memory: a quarter of the machine's, and at least 1 GB.
int limiteMo()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long taille = sysconf(_SC_PAGESIZE);
    const double mo = pages > 0 && taille > 0 ? static_cast<double>(pages) * static_cast<double>(taille) / 4 / 1048576 : 0;
    return static_cast<int>(std::clamp(mo, 1024.0, 1048576.0));
}

} // namespace

bool ChargeImageRvb(const QString& chemin, ImageRvb& image, QString* erreur, bool* abimee)
{
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    const int limite = limiteMo();
    QImageReader::setAllocationLimit(limite);
    if (abimee) {
        *abimee = false;
    }
    // The picture as Qt holds it (4 bytes a pixel) and our copy (3): too large is said as such.
    if (const QSize taille = lecteur.size(); taille.isValid()
        && static_cast<double>(taille.width()) * taille.height() * 7 > static_cast<double>(limite) * 1048576) {
        if (erreur) {
            *erreur = QString("Image trop grande %1 : %2 × %3 pixels, plus que la mémoire de cet ordinateur ne peut en traiter.")
                          .arg(chemin)
                          .arg(taille.width())
                          .arg(taille.height());
        }
        return false;
    }
    avertissementLecture = false;
    gestionnairePrecedent = qInstallMessageHandler(noteAvertissement);
    QImage q = lecteur.read();
    qInstallMessageHandler(gestionnairePrecedent);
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
    if (avertissementLecture) {
        if (abimee) {
            *abimee = true;
        }
        if (erreur) {
            *erreur = QString("Image endommagée %1 : seule une partie a pu être lue.").arg(chemin);
        }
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

QString MotifsImages()
{
    QStringList motifs;
    for (const QString& e : ExtensionsImages()) {
        motifs << "*." + e << "*." + e.toUpper();
    }
    return motifs.join(' ');
}

QStringList ExtensionsImages()
{
    QStringList e{"gif"};
    for (const QByteArray& f : QImageReader::supportedImageFormats()) {
        e << QString::fromLatin1(f).toLower();
    }
    e.sort();
    e.removeDuplicates();
    return e;
}

bool ChargeImageFichier(const QString& chemin, ImageRvb& image, QString* erreur, const std::function<void(int)>& progres, bool* abimee)
{
    if (abimee) {
        *abimee = false;
    }
    if (QFileInfo(chemin).suffix().toUpper() != "GIF") {
        return ChargeImageRvb(chemin, image, erreur, abimee);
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
