#include "common/OuvreWebcam.h"

#include <QFileDialog>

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
    auto camera = plateforme::ChoisitCamera(QString::fromStdString(ini.ReadString(kSection, "Camera", "")));
    if (camera) {
        return camera;
    }
    const QString video = QFileDialog::getOpenFileName(parent, TexteTraduit("Aucune webcam trouvée : choisir une vidéo à lire comme une webcam"),
        {}, TexteTraduit("Vidéos (*.avi *.mp4 *.mov *.mkv *.mpg *.webm);;Tous les fichiers (*)"));
    if (video.isEmpty()) {
        if (raison) {
            *raison = "Aucune webcam trouvée";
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
