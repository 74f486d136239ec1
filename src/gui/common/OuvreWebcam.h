// The camera the webcam windows connect to: the one the settings or MOVANU_CAMERA name, else the
// first webcam; with none, the user may pick a recorded video to play as the webcam (remembered).
#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "platform/camera/Camera.h"

class QWidget;

namespace movanu::gui {

// Null when there is no camera and the user chose no video; `raison` then says so. The picture
// size remembered with the source is asked of it.
std::unique_ptr<plateforme::Camera> OuvreWebcam(QWidget* parent, QString* raison);

// The source remembered (a device or a film; empty: the first webcam) and its picture size
// (empty: the device's default).
QString SourceWebcamRetenue();
QSize TailleWebcamRetenue();
void RetientSourceWebcam(const QString& source, QSize taille);

// The file dialog for a video to play as a webcam; empty when cancelled.
QString ChoisitVideoWebcam(QWidget* parent, const QString& titre, const QString& retenue);

} // namespace movanu::gui
