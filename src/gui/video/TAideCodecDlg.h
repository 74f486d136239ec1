// "Résolution des problèmes de lecture des fichiers AVI".
#pragma once

#include <QDialog>

namespace movanu::gui {

class TAideCodecDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAideCodecDlg(QWidget* parent = nullptr);
    // Opens a page in the browser, or shows "Impossible d'accéder au site".
    void OuvreSite(const QString& adresse);
};

} // namespace movanu::gui
