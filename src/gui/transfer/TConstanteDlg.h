// "Renseignements sur la page courante": page parameter, comment, new file or new page. Created
// once at start and kept, so that its contents carry over from one transfer to the next.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace movanu::gui {

class TConstanteDlg : public QDialog {
    Q_OBJECT
public:
    explicit TConstanteDlg(QWidget* parent = nullptr);

    // NewPageCB.ItemIndex: 0 "Nouveau fichier", 1 "Nouvelle page".
    int NewPageIndex() const;
    void SetNewPageIndex(int index);

    // The parameter lines of the transfer text, or none.
    std::vector<std::string> AjouteParametre(char separateur) const;

    QLineEdit* NomConstEdit = nullptr;
    QLineEdit* UniteConstEdit = nullptr;
    QLineEdit* ValeurConstEdit = nullptr;
    QLineEdit* EditComm = nullptr;
    QGroupBox* NewPageCB = nullptr;
    QRadioButton* NouveauFichierRB = nullptr;
    QRadioButton* NouvellePageRB = nullptr;
};

} // namespace movanu::gui
