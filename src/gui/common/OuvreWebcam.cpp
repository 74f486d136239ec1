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

std::unique_ptr<plateforme::Camera> OuvreWebcam(QWidget* parent, QString* raison)
{
    const FichierIni ini(NomFichierIni);
    const QString retenue = QString::fromStdString(ini.ReadString(kSection, "Camera", ""));
    bool disparue = false;
    auto camera = plateforme::ChoisitCamera(retenue, nullptr, &disparue);
    if (camera) {
        return camera;
    }
    const QString titre = disparue
        ? TexteTraduit("La source choisie (%1) n'existe plus : choisir une vidéo à lire comme une webcam").arg(retenue)
        : TexteTraduit("Aucune webcam trouvée : choisir une vidéo à lire comme une webcam");
    const QString video = QFileDialog::getOpenFileName(parent, titre, retenue.isEmpty() ? QString() : QFileInfo(retenue).absolutePath(),
        TexteTraduit("Vidéos (*.avi *.mp4 *.mov *.mkv *.mpg *.webm);;Tous les fichiers (*)"));
    if (video.isEmpty()) {
        if (raison) {
            *raison = TexteTraduit("Aucune webcam trouvée");
        }
        return nullptr;
    }
    try {
        FichierIni reglages(NomFichierIni);
        reglages.WriteString(kSection, "Camera", video.toStdString());
        reglages.UpdateFile();
    } catch (...) { } // not remembered, still used
    return plateforme::ChoisitCamera(video);
}

} // namespace movanu::gui
