/*
 * Turns picture files into the core's RGB picture, and that picture into a QImage.
 * ChargeImageFichier sends a file named as a GIF to LitGif and any other to ChargeImageRvb, which
 * checks the size, decodes through QImageReader, keeps the 16-bit samples if asked and reduces the
 * rest to 8 bits. During a decode, Qt's message handler is replaced to notice damage, then put
 * back. The caller's picture is assigned only after a successful read, so a failure leaves it as
 * it was.
 */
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

// Swallows the image readers' warnings and turns them into the flag; every other message goes on
// to the handler that was there before. The flag is per thread, so a warning raised on another
// thread does not mark this one's picture.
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
    // Computed in double so the product cannot overflow. With 16 GB this gives 4096; an unknown
    // size gives 0, which the clamp below raises to 1024.
    const double mo = pages > 0 && taille > 0 ? static_cast<double>(pages) * static_cast<double>(taille) / 4 / 1048576 : 0;
    return static_cast<int>(std::clamp(mo, 1024.0, 1048576.0));
}

// More than 8 bits a channel: 16-bit grey or colour, 10-bit colour, floating point.
bool PlusDe8Bits(QImage::Format f)
{
    switch (f) {
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ChargeImageRvb(const QString& chemin, ImageRvb& image, QString* erreur, bool* abimee, ImageProfonde* profonde)
{
    // Cleared first, so that samples found in it after the call belong to this file.
    if (profonde) {
        *profonde = {};
    }
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    const int limite = limiteMo();
    // This limit is global to Qt's readers and counted in megabytes. It still guards the read when
    // the header gives no size and the test below is skipped.
    QImageReader::setAllocationLimit(limite);
    if (abimee) {
        *abimee = false;
    }
    // The picture as Qt holds it (4 bytes a pixel) and our copy (3): too large is said as such.
    if (const QSize taille = lecteur.size(); taille.isValid()
        && static_cast<double>(taille.width()) * taille.height() * 7 > static_cast<double>(limite) * 1048576) {
        // At 7 bytes a pixel, a limit of 1024 MB allows about 153 million pixels: 12000 × 12000
        // passes, 13000 × 13000 is refused before anything is decoded.
        if (erreur) {
            *erreur = QString("Image trop grande %1 : %2 × %3 pixels, plus que la mémoire de cet ordinateur ne peut en traiter.")
                          .arg(chemin)
                          .arg(taille.width())
                          .arg(taille.height());
        }
        return false;
    }
    // An earlier damaged file read on this thread may have left the flag set.
    avertissementLecture = false;
    gestionnairePrecedent = qInstallMessageHandler(noteAvertissement);
    QImage q = lecteur.read();
    // Put back before any return, so that no path leaves our handler installed.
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
    // Damage is not failure: the call still returns true while `erreur` holds a text. Callers must
    // judge by the return value, not by whether `erreur` is empty.
    if (avertissementLecture) {
        if (abimee) {
            *abimee = true;
        }
        if (erreur) {
            *erreur = QString("Image endommagée %1 : seule une partie a pu être lue.").arg(chemin);
        }
    }
    if (profonde && PlusDe8Bits(q.format())) {
        // Kept whole for measuring; what is shown below is its 8-bit reduction.
        const QImage q16 = q.convertToFormat(QImage::Format_RGBX64);
        ImageProfonde p;
        p.largeur = q16.width();
        p.hauteur = q16.height();
        // Three samples a pixel, red, green, blue, without padding. The sizes are widened before
        // multiplying, since the product can exceed an int.
        p.rvb.resize(static_cast<std::size_t>(p.largeur) * static_cast<std::size_t>(p.hauteur) * 3);
        std::size_t k = 0;
        for (int y = 0; y < q16.height(); ++y) {
            // A source pixel has four 16-bit samples; the fourth is left out.
            const auto* ligne = reinterpret_cast<const QRgba64*>(q16.constScanLine(y));
            for (int x = 0; x < q16.width(); ++x) {
                p.rvb[k++] = ligne[x].red();
                p.rvb[k++] = ligne[x].green();
                p.rvb[k++] = ligne[x].blue();
            }
        }
        *profonde = std::move(p);
    }
    q = q.convertToFormat(QImage::Format_RGB888);
    ImageRvb r(q.width(), q.height());
    // Rows are copied one by one because QImage pads each to a multiple of 4 bytes: at 5 pixels
    // wide, 15 bytes are copied from a 16-byte row.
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
    // GIF is listed even if Qt has no reader for it, since LitGif decodes it; when Qt lists it
    // too, the duplicate is removed below.
    QStringList e{"gif"};
    for (const QByteArray& f : QImageReader::supportedImageFormats()) {
        e << QString::fromLatin1(f).toLower();
    }
    e.sort();
    e.removeDuplicates();
    return e;
}

bool ImageAvecPertes(const QString& chemin)
{
    // Qt names the format "jpeg" for .jpg files too. A file it cannot recognise gives an empty
    // name, hence false.
    return QImageReader(chemin).format() == "jpeg";
}

bool ChargeImageFichier(const QString& chemin, ImageRvb& image, QString* erreur, const std::function<void(int)>& progres,
    bool* abimee, ImageProfonde* profonde)
{
    // Both outputs are reset here as well, because the GIF path does not go through ChargeImageRvb
    // and never fills them.
    if (abimee) {
        *abimee = false;
    }
    if (profonde) {
        *profonde = {};
    }
    // The suffix decides, in either case, not the content: GIF data under another name goes to
    // Qt's readers.
    if (QFileInfo(chemin).suffix().toUpper() != "GIF") {
        return ChargeImageRvb(chemin, image, erreur, abimee, profonde);
    }
    try {
        image = LitGif(chemin.toStdString(), [&](EtapeProgres etape, int pourcent) {
            if (progres) {
                // The final stage is reported as 0, which empties the gauge; the failure path
                // below does the same.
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
        // Copied by rows for the same padding reason as when loading.
        std::memcpy(q.scanLine(y), image.pixel(0, y), ligne);
    }
    return q;
}

} // namespace movanu::plateforme
