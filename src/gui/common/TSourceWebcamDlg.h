// "Source de la webcam": the webcams found, the film last used as a webcam and "Une vidéo…",
// with the picture sizes the chosen webcam offers. Reached from the webcam settings of both
// webcam windows; the choice is remembered for the next connections.
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>
#include <vector>

#include "platform/camera/CameraV4l2.h"

class QComboBox;
class QListWidget;

namespace movanu::gui {

class TSourceWebcamDlg : public QDialog {
    Q_OBJECT
public:
    TSourceWebcamDlg(const std::vector<plateforme::WebcamTrouvee>& webcams, const QString& retenue, QSize tailleRetenue,
        QWidget* parent = nullptr);

    // The source chosen with OK (a device or a film) and its size (empty for a film).
    QString Source() const { return source_; }
    QSize Taille() const { return taille_; }

    // Replaced by tests: the film's file dialog, and the sizes a webcam offers.
    std::function<QString()> ChoixVideo;
    std::function<std::vector<QSize>(const QString&)> TaillesDe;

    QListWidget* SourcesLB = nullptr;
    QComboBox* TailleCB = nullptr;

public slots:
    void OKBtnClick();
    void SourceChoisie();

private:
    QString retenue_;
    QSize tailleRetenue_;
    QString source_;
    QSize taille_;
};

} // namespace movanu::gui
