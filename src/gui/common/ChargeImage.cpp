/*
 * Wraps the platform's image loader with a progress bar, shown only for a GIF suffix in either
 * case, then reset and hidden whether or not the load succeeded.
 */
#include "common/ChargeImage.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>

#include "platform/image/Images.h"

namespace movanu::gui {

bool ChargeImageAvecProgression(
    const QString& chemin, ImageRvb& image, QString* erreur, QProgressBar* barre, bool* abimee, ImageProfonde* profonde)
{
    if (QFileInfo(chemin).suffix().toUpper() == "GIF") {
        barre->show();
    }
    const bool ok = plateforme::ChargeImageFichier(chemin, image, erreur, [barre](int pourcent) {
        barre->setValue(pourcent);
        // Lets the bar repaint during the blocking load; clicks and keys stay queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }, abimee, profonde);
    barre->setValue(0);
    barre->hide();
    return ok;
}

} // namespace movanu::gui
