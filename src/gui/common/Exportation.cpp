/*
 * Sends exported bytes to the core's file writer and turns a failure into translated text, an
 * empty string meaning success. Pictures are first encoded whole in memory, then take the same
 * path as text.
 */
#include "common/Exportation.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <string>

#include "common/FichierAtomique.h"
#include "common/TexteTraduit.h"

namespace movanu::gui {

QString EcritExport(const QString& chemin, std::string_view contenu)
{
    std::string raison;
    if (EcritFichier(chemin.toStdString(), contenu, &raison)) {
        return {};
    }
    return TexteTraduit(raison.c_str());
}

QString EnregistreImage(const QImage& image, const QString& chemin, const char* format, int qualite)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // A null picture or a failed encoding returns here, before the target file is touched.
    if (image.isNull() || !image.save(&tampon, format, qualite)) {
        return TexteTraduit("image impossible à coder");
    }
    return EcritExport(chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

QString AvecExtension(const QString& chemin, const QString& extension)
{
    // "courbe" with ".txt" becomes "courbe.txt"; "courbe.csv" is left alone.
    return QFileInfo(chemin).suffix().isEmpty() ? chemin + extension : chemin;
}

} // namespace movanu::gui
