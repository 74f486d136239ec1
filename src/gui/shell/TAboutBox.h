/*
 * Declares the information dialog, with its OK button reachable from outside.
 */
#pragma once

#include <QDialog>

class QPushButton;

namespace movanu::gui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* OKButton = nullptr;
};

} // namespace movanu::gui
