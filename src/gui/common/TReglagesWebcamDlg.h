// The webcam's own settings (brightness, contrast, exposure, gain and their automatic switches),
// applied as they are moved.
#pragma once

#include <QDialog>

namespace movanu::plateforme {
class Camera;
}

namespace movanu::gui {

class TReglagesWebcamDlg : public QDialog {
    Q_OBJECT
public:
    TReglagesWebcamDlg(plateforme::Camera& camera, QWidget* parent);
};

} // namespace movanu::gui
