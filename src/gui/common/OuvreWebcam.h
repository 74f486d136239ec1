// The camera the webcam windows connect to: the one the settings or MOVANU_CAMERA name, else the
// first webcam; with none, the user may pick a recorded video to play as the webcam (remembered).
#pragma once

#include <QString>
#include <memory>

#include "platform/camera/Camera.h"

class QWidget;

namespace movanu::gui {

// Null when there is no camera and the user chose no video; `raison` then says so.
std::unique_ptr<plateforme::Camera> OuvreWebcam(QWidget* parent, QString* raison);

} // namespace movanu::gui
