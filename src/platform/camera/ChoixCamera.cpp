/*
 * Picks a camera source from the environment variable, then the saved setting, then the connected
 * devices, and builds the matching Camera.
 */
#include "platform/camera/ChoixCamera.h"

#include <QFileInfo>

#include "platform/camera/CameraFichier.h"
#include "platform/camera/CameraV4l2.h"

namespace movanu::plateforme {

std::unique_ptr<Camera> ChoisitCamera(const QString& reglage, QObject* parent, bool* reglageDisparu)
{
    QString nom = qEnvironmentVariable("MOVANU_CAMERA");
    // A source remembered but gone (a film moved, a webcam unplugged) is passed over.
    const bool disparu = nom.isEmpty() && !reglage.isEmpty() && !QFileInfo::exists(reglage);
    // Never true while the variable is set, since the setting is then not consulted.
    if (reglageDisparu) {
        *reglageDisparu = disparu;
    }
    if (nom.isEmpty() && !disparu) {
        nom = reglage;
    }
    if (nom.isEmpty()) {
        nom = PremiereWebcam();
    }
    if (nom.isEmpty()) {
        return nullptr;
    }
    const QFileInfo f(nom);
    // Anything but a regular file, even a missing path, goes to V4L2, whose Connecte() reports the
    // failure.
    if (f.isFile()) {
        return std::make_unique<CameraFichier>(f.absoluteFilePath(), parent);
    }
    return std::make_unique<CameraV4l2>(nom, parent);
}

} // namespace movanu::plateforme
