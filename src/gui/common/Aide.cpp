/*
 * Finds help pages on disk and shows them in the program's own window. The current help file name,
 * shared by all the functions here, picks the language folder, so it must be set before a page is
 * looked up.
 */
#include "common/Aide.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "common/TAideForm.h"
#include "common/TexteTraduit.h"
#include "platform/desktop/Bureau.h"

namespace movanu::gui {

namespace {
QString& fichierAide()
{
    static QString nom = QStringLiteral("movanu.hlp");
    return nom;
}
} // namespace

void DefinitFichierAide(const QString& nom)
{
    fichierAide() = nom;
}

QString FichierAideCourant()
{
    return fichierAide();
}

QString PageAide(const QString& page)
{
    const QString racine = plateforme::RepertoireRessources() + "/help/";
    // Order matters: with "movanuEng.hlp", help/movanuEng/video.html is tried before
    // help/movanu/video.html, so a translation wins over the French page.
    for (const QString& dossier : {QFileInfo(fichierAide()).completeBaseName(), QStringLiteral("movanu")}) {
        const QString chemin = racine + dossier + "/" + page + ".html";
        if (QFileInfo::exists(chemin)) {
            return chemin;
        }
    }
    return {};
}

void OuvreAide(QWidget* parent, const QString& page)
{
    const QString chemin = PageAide(page);
    if (chemin.isEmpty()) {
        QMessageBox::warning(parent, TexteTraduit("Aide"), TexteTraduit("Page d'aide introuvable : %1").arg(page));
    } else {
        TAideForm* aide = TAideForm::Montre(chemin); // in our own window: no browser needed, nothing online
        const QString langue = QFileInfo(fichierAide()).completeBaseName();
        // PageAide does not say which folder answered, so the page's own folder is compared with
        // the language's. A difference means the French fallback is on display, and the reader is
        // told.
        if (aide && langue != QStringLiteral("movanu") && QFileInfo(chemin).dir().dirName() != langue) {
            aide->SignalePageNonTraduite();
        }
    }
}

} // namespace movanu::gui
