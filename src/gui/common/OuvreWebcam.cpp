/*
 * Finds the camera to use and keeps the user's choice in one section of the settings. OuvreWebcam
 * tries the remembered source first and falls back to a file dialog, whose answer is remembered in
 * turn. The reading and writing functions share the same three keys, so a change to one must be
 * made in the others.
 */
#include "common/OuvreWebcam.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/FichierIni.h"
#include "common/TexteTraduit.h"
#include "platform/camera/ChoixCamera.h"
#include "shell/Repertoires.h"

namespace movanu::gui {

namespace {
const char* const kSection = "Webcam";
}

QString SourceWebcamRetenue()
{
    const FichierIni ini(NomFichierIni);
    return QString::fromStdString(ini.ReadString(kSection, "Camera", ""));
}

QSize TailleWebcamRetenue()
{
    const FichierIni ini(NomFichierIni);
    const int l = static_cast<int>(ini.ReadInteger(kSection, "Largeur", 0));
    const int h = static_cast<int>(ini.ReadInteger(kSection, "Hauteur", 0));
    // Both sides must lie in 1 to 8192. A pair such as 640 × 0 is dropped whole, and the invalid
    // QSize returned means that no size is to be asked for.
    return l > 0 && h > 0 && l <= 8192 && h <= 8192 ? QSize(l, h) : QSize();
}

void RetientSourceWebcam(const QString& source, QSize taille)
{
    try {
        FichierIni reglages(NomFichierIni);
        reglages.WriteString(kSection, "Camera", source.toStdString());
        // An invalid size is written as 0 × 0, which TailleWebcamRetenue reads back as invalid.
        reglages.WriteInteger(kSection, "Largeur", taille.isValid() ? taille.width() : 0);
        reglages.WriteInteger(kSection, "Hauteur", taille.isValid() ? taille.height() : 0);
        reglages.UpdateFile();
    } catch (...) { } // not remembered, still used
}

QString ChoisitVideoWebcam(QWidget* parent, const QString& titre, const QString& retenue)
{
    return QFileDialog::getOpenFileName(parent, titre, retenue.isEmpty() ? QString() : QFileInfo(retenue).absolutePath(),
        TexteTraduit("Vidéos (*.avi *.mp4 *.mov *.mkv *.mpg *.webm);;Tous les fichiers (*)"));
}

std::unique_ptr<plateforme::Camera> OuvreWebcam(QWidget* parent, QString* raison)
{
    const QString retenue = SourceWebcamRetenue();
    bool disparue = false;
    auto camera = plateforme::ChoisitCamera(retenue, nullptr, &disparue);
    if (camera) {
        if (const QSize t = TailleWebcamRetenue(); t.isValid()) {
            camera->DemandeTaille(t);
        }
        return camera;
    }
    // The flag filled by ChoisitCamera picks the wording: a remembered source that has gone, or no
    // webcam at all.
    const QString titre = disparue
        ? TexteTraduit("La source choisie (%1) n'existe plus : choisir une vidéo à lire comme une webcam").arg(retenue)
        : TexteTraduit("Aucune webcam trouvée : choisir une vidéo à lire comme une webcam");
    const QString video = ChoisitVideoWebcam(parent, titre, retenue);
    if (video.isEmpty()) {
        if (raison) {
            *raison = TexteTraduit("Aucune webcam trouvée");
        }
        return nullptr;
    }
    // The empty size replaces the one kept for an earlier webcam, so it is not applied to the
    // film.
    RetientSourceWebcam(video, {});
    return plateforme::ChoisitCamera(video);
}

} // namespace movanu::gui
