/*
 * Runs the path from a tool's table to the clipboard: ask the user, fill the header, let the tool
 * write its text from it, then send it or just copy it.
 */
#include "transfer/Transfert.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include "platform/desktop/Bureau.h"
#include "platform/desktop/PressePapiers.h"
#include "transfer/TConstanteDlg.h"
#include "transfer/TFormDDE.h"

namespace movanu::gui {

bool TransfertPlotvexa(QWidget* parent, const std::function<std::string(const EnTeteTransfert&)>& construit, bool envoyer)
{
    if (!ConstanteDlg) {
        return false;
    }
    Q_UNUSED(parent);
    if (ConstanteDlg->exec() != QDialog::Accepted) {
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read once, so that the parameter lines and the tool's text use the same decimal sign.
    const char separateur = plateforme::SeparateurDecimal();
    EnTeteTransfert e;
    e.programme = QCoreApplication::applicationFilePath().toStdString();
    e.nouveauFichier = ConstanteDlg->NewPageIndex() == 0;
    e.commentaire = ConstanteDlg->EditComm->text().toStdString();
    e.parametre = ConstanteDlg->AjouteParametre(separateur);
    e.separateur = separateur;
    // Busy for the whole hand-over: the program's start, the two waits and the answer.
    if (envoyer && FormDDE) {
        // The page flag is the reverse of nouveauFichier: dialog index 0 gives false, a new file.
        FormDDE->Transfere(construit(e), !e.nouveauFichier);
    } else {
        plateforme::EcritPressePapiers(construit(e));
    }
    ConstanteDlg->SetNewPageIndex(1);
    QApplication::restoreOverrideCursor();
    return true;
}

} // namespace movanu::gui
