// "Détermination de l'échelle": names, units and lengths of the axes of the image digitizer, the
// kind of axes, the number of series, the frame's colour and the reference quantity. It works on
// the digitizer's model; names and units stay in its boxes and are read from there.
#pragma once

#include <QDialog>
#include <functional>

#include "image/ReglagesEchelle.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStatusBar;

namespace movanu {
}

namespace movanu::gui {

class TEchelleBmpDlg : public QDialog {
    Q_OBJECT
public:
    TEchelleBmpDlg(int& couleurAxes, QWidget* parent = nullptr);

    // Fills the boxes from the calibration in force (done before each showing).
    void FormActivate(const ReglagesEchelle& r);
    int ModeChoisi() const;

    std::function<void(const QString&)> AfficheMessage; // replaced by tests
    ReglagesEchelle Reglages; // as accepted with OK

    QLabel* LabelX = nullptr;
    QLabel* LabelY = nullptr;
    QLineEdit* NomX = nullptr;
    QLineEdit* EditX = nullptr;
    QLineEdit* UniteX = nullptr;
    QCheckBox* LogXCB = nullptr;
    QLineEdit* OrigineXEdit = nullptr;
    QLineEdit* NomY = nullptr;
    QLineEdit* EditY = nullptr;
    QLineEdit* UniteY = nullptr;
    QCheckBox* LogYCB = nullptr;
    QLineEdit* OrigineYEdit = nullptr;
    QCheckBox* ReferenceCB = nullptr;
    QLineEdit* nomT = nullptr;
    QLineEdit* EditT = nullptr;
    QLineEdit* UniteT = nullptr;
    QRadioButton* AxesRG[3] = {};
    QSpinBox* NbreSE = nullptr;
    QComboBox* CouleurAxeCB = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* NoteOrthonormes = nullptr;
    QStatusBar* StatusBar = nullptr;

public slots:
    void AxesRGClick();
    void ReferenceCBClick();
    void OKBtnClick();

private:
    void MajAxes();

    int& couleurAxes_;
};

} // namespace movanu::gui
