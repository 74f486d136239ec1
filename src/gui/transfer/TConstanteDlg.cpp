/*
 * Builds a form with a page parameter, a comment and the choice between a new file and a new page.
 * The fields are public and can be read straight after OK, while the choice and the parameter go
 * through small methods: one turns the radio buttons into an index, another hands the three texts
 * to LignesParametre. Cancelling closes the dialog but leaves the typed texts as they are.
 */
#include "transfer/TConstanteDlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Aide.h"
#include "common/TexteTraduit.h"
#include "transfer/TexteTransfert.h"

namespace movanu::gui {

TConstanteDlg::TConstanteDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TConstanteDlg");
    setWindowTitle(TexteTraduit("Renseignements sur la page courante"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* l = new QVBoxLayout(this);

    auto* parametre = new QGroupBox("Paramètre", this);
    auto* formulaire = new QFormLayout(parametre);
    NomConstEdit = new QLineEdit(parametre);
    NomConstEdit->setObjectName("NomConstEdit");
    NomConstEdit->setMaxLength(8);
    UniteConstEdit = new QLineEdit(parametre);
    UniteConstEdit->setObjectName("UniteConstEdit");
    ValeurConstEdit = new QLineEdit(parametre);
    ValeurConstEdit->setObjectName("ValeurConstEdit");
    // Plotvexa's own font when it is installed, so that its symbols look the same in both programs.
    if (QFontDatabase::families().contains("Plotvexa")) {
        QFont police("Plotvexa");
        police.setPixelSize(13);
        for (QLineEdit* e : {NomConstEdit, UniteConstEdit, ValeurConstEdit}) {
            e->setFont(police);
        }
    }
    formulaire->addRow("Symbole", NomConstEdit);
    formulaire->addRow("Unité", UniteConstEdit);
    formulaire->addRow("Valeur", ValeurConstEdit);
    l->addWidget(parametre);

    auto* commentaire = new QGroupBox("Commentaire", this);
    auto* lc = new QVBoxLayout(commentaire);
    EditComm = new QLineEdit(commentaire);
    EditComm->setObjectName("EditComm");
    lc->addWidget(EditComm);
    l->addWidget(commentaire);

    NewPageCB = new QGroupBox("Données vers Plotvexa", this);
    NewPageCB->setObjectName("NewPageCB");
    auto* lr = new QHBoxLayout(NewPageCB);
    NouveauFichierRB = new QRadioButton("Nouveau fichier", NewPageCB);
    NouvellePageRB = new QRadioButton("Nouvelle page", NewPageCB);
    lr->addWidget(NouveauFichierRB);
    lr->addWidget(NouvellePageRB);
    // Starting choice; TransfertPlotvexa moves it to the page button after a transfer.
    NouveauFichierRB->setChecked(true);
    l->addWidget(NewPageCB);

    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    boutons->addButton("Annuler", QDialogButtonBox::RejectRole);
    // The help role neither accepts nor rejects, so the dialog stays open behind the help.
    QPushButton* aide = boutons->addButton("Aide", QDialogButtonBox::HelpRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, [this] { OuvreAide(this, "transfert"); });
    l->addWidget(boutons);
}

int TConstanteDlg::NewPageIndex() const
{
    return NouvellePageRB->isChecked() ? 1 : 0;
}

// An index other than 1 selects the new file. The two buttons share a parent, so Qt unchecks the
// other one by itself.
void TConstanteDlg::SetNewPageIndex(int index)
{
    (index == 1 ? NouvellePageRB : NouveauFichierRB)->setChecked(true);
}

// The texts go over as typed, neither trimmed nor checked here.
std::vector<std::string> TConstanteDlg::AjouteParametre(char separateur) const
{
    return LignesParametre(NomConstEdit->text().toStdString(), UniteConstEdit->text().toStdString(),
        ValeurConstEdit->text().toStdString(), separateur);
}

} // namespace movanu::gui
