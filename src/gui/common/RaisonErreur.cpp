/*
 * Translates the error of a file device into a short reason for the user and logs the system's own
 * wording. It first looks for a known C library message inside the device's text, which gives a
 * precise reason, and otherwise falls back on Qt's broader error category.
 */
#include "common/RaisonErreur.h"

#include <QFileDevice>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

#include "common/TexteTraduit.h"

namespace movanu::gui {

QString RaisonErreur(const QFileDevice& fichier)
{
    const QString systeme = fichier.errorString();
    // Qt words the reason as strerror does: find which error it was.
    const auto raison = [&]() -> QString {
        // Without an error the reason is empty, so the fallback "ouverture impossible" is not
        // given for a success.
        if (fichier.error() == QFileDevice::NoError) {
            return {};
        }
        struct Entree {
            int code;
            QString texte;
        };
        const Entree table[] = {
            {EACCES, TexteTraduit("accès refusé")},
            {EPERM, TexteTraduit("accès refusé")},
            {EISDIR, TexteTraduit("c'est un dossier")},
            {ENOENT, TexteTraduit("dossier ou fichier introuvable")},
            {ENOTDIR, TexteTraduit("un élément du chemin n'est pas un dossier")},
            {ENOSPC, TexteTraduit("disque plein")},
            {EDQUOT, TexteTraduit("quota du disque dépassé")},
            {EFBIG, TexteTraduit("fichier trop grand")},
            {EROFS, TexteTraduit("disque en lecture seule")},
            {ENAMETOOLONG, TexteTraduit("nom trop long")},
            {EIO, TexteTraduit("erreur d'entrée-sortie")},
            {EMFILE, TexteTraduit("trop de fichiers ouverts")},
            {ENFILE, TexteTraduit("trop de fichiers ouverts")},
            {EEXIST, TexteTraduit("le fichier existe déjà")},
        };
        for (const Entree& e : table) {
            // The first row whose message is contained wins: a text holding the strerror message
            // of ENOSPC gives "disque plein". strerror answers in the local 8-bit encoding, hence
            // the conversion before comparing.
            if (systeme.contains(QString::fromLocal8Bit(std::strerror(e.code)))) {
                return e.texte;
            }
        }
        // Reached when no message matched, for instance when Qt worded the error itself.
        switch (fichier.error()) {
        case QFileDevice::ReadError: return TexteTraduit("lecture impossible");
        case QFileDevice::WriteError: return TexteTraduit("écriture impossible");
        case QFileDevice::ResourceError: return TexteTraduit("disque plein ou ressources épuisées");
        case QFileDevice::PermissionsError: return TexteTraduit("accès refusé");
        default: return TexteTraduit("ouverture impossible");
        }
    }();
    if (!systeme.isEmpty()) {
        // Passed through "%s" so that a percent sign in the text is not taken for a format.
        qWarning("%s", qPrintable(systeme)); // the library's own words, for the log
    }
    return raison;
}

} // namespace movanu::gui
