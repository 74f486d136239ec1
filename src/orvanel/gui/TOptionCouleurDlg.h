// "Choix des couleurs": colours and styles of pages, curves, models, axes, tangent and cross-hair.
// Page, curve and model choices go into the settings at once; axis, tangent and cross-hair only on OK.
#pragma once

#include <QDialog>
#include <QList>

#include "orvanel/core/Options.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QSpinBox;

namespace orvanel {

class BoiteCouleur;

class TOptionCouleurDlg : public QDialog {
    Q_OBJECT
public:
    TOptionCouleurDlg(Options& options, QWidget* parent = nullptr);

    // Shows the current tables (each opening).
    void FormActivate();

    QListWidget* ListeCourbe = nullptr;
    QComboBox* PointCombo = nullptr;
    QComboBox* LigneCombo = nullptr;
    BoiteCouleur* CouleurCombo = nullptr;
    QList<BoiteCouleur*> ColorBoxes; // the eight model boxes, their tag in property "tag"
    QSpinBox* CourbeSE = nullptr;
    QComboBox* PointComboBis = nullptr;
    QComboBox* LigneComboBis = nullptr;
    BoiteCouleur* CouleurComboBis = nullptr;
    BoiteCouleur* AxeColorCombo = nullptr;
    QCheckBox* BoldCB = nullptr;
    BoiteCouleur* TangenteColor = nullptr;
    QComboBox* TangenteCB = nullptr;
    BoiteCouleur* ReticuleColor = nullptr;
    QComboBox* ReticuleCB = nullptr;
    QDialog* FenetreAide = nullptr; // made by the first "Aide"

public slots:
    void OKBtnClick();
    void HelpBtnClick();
    void ListeCourbeClick();
    void CourbeSEClick();

private:
    int page() const;
    void colorieListe();

    Options& o_;
};

} // namespace orvanel
