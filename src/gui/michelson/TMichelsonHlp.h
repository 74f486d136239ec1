// "Aide Michelson": how to set up the camera and place the measuring points.
#pragma once

#include <QDialog>

namespace movanu::gui {

class TMichelsonHlp : public QDialog {
    Q_OBJECT
public:
    explicit TMichelsonHlp(QWidget* parent);
};

} // namespace movanu::gui
