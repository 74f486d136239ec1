// The webcam's own settings (brightness, contrast, exposure, gain and their automatic switches),
// applied as they are moved, and "Source…" to choose another webcam, picture size or film.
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

    // "Source…": another webcam, another size or a film was chosen (and remembered); the window
    // then connects to it.
    bool SourceChangee = false;
};

} // namespace movanu::gui
