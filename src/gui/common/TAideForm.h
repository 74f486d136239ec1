// "Aide de Movanu": the help pages in the program's own window, so that help opens offline and on a
// machine without a web browser. Contents on the left, back and forward, and search within the page.
#pragma once

#include "common/TTradForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace movanu::gui {

class TAideForm : public TTradForm {
    Q_OBJECT
public:
    explicit TAideForm(QWidget* proprietaire = nullptr);

    // The one help window, made on first use, showing the page at `chemin` (an HTML file).
    static TAideForm* Montre(const QString& chemin);
    // The window when it exists (tests).
    static TAideForm* Existante();

    void ChargePage(const QString& chemin);
    // Says that the page shown is the French one, the chosen language having none yet.
    void SignalePageNonTraduite();
    // Finds the next occurrence of the search text, going round to the top; false when the page
    // does not hold it.
    bool Cherche();

    QListWidget* Sommaire = nullptr;
    QTextBrowser* Page = nullptr;
    QPushButton* PrecedentBtn = nullptr;
    QPushButton* SuivantBtn = nullptr;
    QPushButton* AccueilBtn = nullptr;
    QLineEdit* RechercheEdit = nullptr;
    QPushButton* ChercheBtn = nullptr;
    QLabel* EtatLabel = nullptr;

protected:
    QString PageAide() const override { return "index"; }

private:
    void remplitSommaire(const QString& dossier);
    QString dossier_;
};

} // namespace movanu::gui
