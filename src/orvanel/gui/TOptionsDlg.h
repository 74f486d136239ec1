// "Options de Plotvexa (09/2005)": Plotvexa's default settings for every user of the computer.
#pragma once

#include <QMainWindow>
#include <QVector>
#include <functional>
#include <optional>

#include "orvanel/core/Options.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace orvanel {

class BoiteCouleur;
class TOptionCouleurDlg;

class TOptionsDlg : public QMainWindow {
    Q_OBJECT
public:
    // `fichierIni`: Plotvexa's INI file; `dossierDocuments`: what "Mes documents" stands for.
    TOptionsDlg(const QString& fichierIni, const QString& dossierDocuments, QWidget* parent = nullptr);

    Options options;
    QString FichierIni;
    std::optional<Options> optionsLues_; // as read from an existing file: what a save compares with

    // FormActivate: the controls from the settings.
    void FormActivate();
    // The controls into the settings (the first step of "&Configure").
    void ControlesVersOptions();

    // Replaced by tests.
    std::function<std::optional<QString>(const QString& titre, const QString& initial)> ChoixRepertoire;
    std::function<std::optional<QString>()> ChoixProgramme;
    std::function<void(const QString&)> AfficheErreur;
    std::function<bool(const QString&)> Confirme; // yes/no question, replaced by tests

    QButtonGroup* FenetreRG = nullptr;
    QButtonGroup* DegreRG = nullptr;
    QButtonGroup* TraceDefautRG = nullptr;
    QButtonGroup* FontSizeRG = nullptr;
    QButtonGroup* FontSizeImprRG = nullptr;
    QLineEdit* NbreEdit = nullptr;
    QToolButton* NbreSpinUp = nullptr;
    QToolButton* NbreSpinDown = nullptr;
    QSpinBox* XmaxBmpSE = nullptr;
    QSpinBox* YmaxBmpSE = nullptr;
    QLineEdit* DataPathEdit = nullptr;
    QLineEdit* GroupePathEdit = nullptr;
    QLineEdit* TestEdit = nullptr;
    QListWidget* MenuPermisCLB = nullptr;
    QListWidget* AcqListBox = nullptr;
    QPushButton* AddAcqBtn = nullptr;
    QPushButton* DelAcqBtn = nullptr;
    QCheckBox* OptionsCB = nullptr;
    BoiteCouleur* AxeColorCombo = nullptr;
    QLabel* PanelHint = nullptr;
    QLabel* NoteAdministrateur = nullptr;
    TOptionCouleurDlg* OptionCouleurDlg = nullptr;

public slots:
    void OKBtnClick();
    void BitBtn1Click();
    void CancelBtnClick();
    void NbreSpinButtonUpClick();
    void NbreSpinButtonDownClick();
    void DegreRGClick(int index);
    void FontSizeRGClick();
    void ToutModuleBtnClick();
    void AucunBtnClick();
    void MenuPermisCLBClickCheck();
    void PhysiqueBtnClick();
    void BiochimieBtnClick();
    void AddAcqBtnClick();
    void DelAcqBtnClick();
    void RepertoireDataBtnClick();
    void GroupePathBtnClick();
    void RazRepDataBtnClick();
    void OptionsBtnClick();

protected:
    bool event(QEvent* e) override;

private:
    QWidget* creeOnglets();
    void modulesVersListe();
    void programmesVersListe();

    struct Case {
        QCheckBox* cb;
        bool Options::*champ;
    };
    struct Spin {
        QSpinBox* se;
        int Options::*champ;
    };
    struct Teinte {
        BoiteCouleur* boite;
        Couleur Options::*champ;
    };
    QVector<Case> cases_;
    QVector<Spin> spins_;
    QVector<Teinte> teintes_;
    QString dossierDocuments_;
};

} // namespace orvanel
