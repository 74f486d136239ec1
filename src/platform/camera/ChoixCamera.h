// Which camera the webcam windows use: a video file named by the environment variable
// MOVANU_CAMERA or by the settings is played as a camera; a /dev path is that device; otherwise
// the first V4L2 device. A source in the settings that no longer exists is passed over
// (`reglageDisparu` says so). Null when there is none.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/camera/Camera.h"

namespace movanu::plateforme {

std::unique_ptr<Camera> ChoisitCamera(const QString& reglage, QObject* parent = nullptr, bool* reglageDisparu = nullptr);

} // namespace movanu::plateforme
