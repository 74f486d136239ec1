// Choosing the scanner and its settings (mode, resolution) for "Acquérir".
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/image/Scanner.h"

class QComboBox;
class QLabel;

namespace movanu::gui {

class TSourceScanDlg : public QDialog {
    Q_OBJECT
public:
    // Lists the devices SANE finds; the current choice is preselected when present.
    TSourceScanDlg(const plateforme::OptionsScan& actuelles, const std::string& appareil, QWidget* parent);

    bool AucunAppareil() const { return Appareils.empty(); }
    std::string Appareil() const;
    plateforme::OptionsScan Options() const;

    QComboBox* AppareilCB = nullptr;
    QComboBox* ModeCB = nullptr;
    QComboBox* ResolutionCB = nullptr;
    QLabel* Message = nullptr;

private:
    void AppareilChange(int index);

    std::vector<plateforme::AppareilScan> Appareils;
    plateforme::OptionsScan Voulues;
};

} // namespace movanu::gui
