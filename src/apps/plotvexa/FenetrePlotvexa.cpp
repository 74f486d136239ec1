/*
 * Shows transfer texts as tabs, one page each. executeCommande checks the command, has the text
 * parsed, and only then changes the window: a new file empties the tabs first, a new page keeps
 * them, and both end in ajoutePage. A refusal goes through montreErreur, which leaves the pages as
 * they were and keeps the reason for derniereErreur, read by the command server in main.cpp. All
 * of this touches widgets, so it must run on the GUI thread.
 */
#include "FenetrePlotvexa.h"

#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "transfer/Envoi.h"

namespace movanu::plotvexa {

namespace {
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

FenetrePlotvexa::FenetrePlotvexa()
{
    setObjectName("FenetrePlotvexa");
    setWindowTitle("Plotvexa");
    pages_ = new QTabWidget(this);
    setCentralWidget(pages_);
    etat_ = new QLabel("En attente de données", this);
    statusBar()->addWidget(etat_, 1);
    resize(720, 480);
}

int FenetrePlotvexa::nombrePages() const
{
    return pages_->count();
}

void FenetrePlotvexa::montreErreur(const QString& message)
{
    erreur_ = message;
    etat_->setText("Données refusées : " + message);
}

bool FenetrePlotvexa::executeCommande(const QString& commande, const std::string& texte)
{
    const bool nouveauFichier = commande == kCommandeNouveauFichier;
    if (!nouveauFichier && commande != kCommandeNouvellePage) {
        // The command comes from another program and can be of any length, so only its first 40
        // characters go into the status bar.
        montreErreur("commande inconnue « " + commande.left(40) + " »");
        return false;
    }
    const ResultatLecture r = LitTexteTransfert(texte);
    if (!r.page) {
        montreErreur(q(r.erreur));
        return false;
    }
    // Reached only once the new text has been parsed, so an unreadable one never costs the user
    // the pages already shown.
    if (nouveauFichier) {
        while (pages_->count() > 0) {
            // removeTab only detaches the page and doesn't delete it, hence the pointer taken
            // beforehand and the explicit delete. Index 0 serves each time because the remaining
            // tabs move down.
            QWidget* w = pages_->widget(0);
            pages_->removeTab(0);
            delete w;
        }
        // Set for a new file only: a page added later keeps the first title even if its own text
        // carries another. A missing title becomes empty and leaves plain "Plotvexa" in the title
        // bar.
        titre_ = q(r.page->titre.value_or(""));
        setWindowTitle(titre_.isEmpty() ? "Plotvexa" : "Plotvexa - " + titre_);
    }
    ajoutePage(*r.page);
    // Clears an earlier refusal, so derniereErreur is empty after a success.
    erreur_.clear();
    etat_->setText(QString("%1 : page %2 reçue").arg(commande).arg(pages_->count()));
    raise();
    return true;
}

void FenetrePlotvexa::ajoutePage(const PageLue& page)
{
    // Starts without a parent; addTab below hands it to the tab widget. The header and table
    // belong to it, so deleting the page frees them as well.
    auto* feuille = new QWidget;
    auto* l = new QVBoxLayout(feuille);
    QStringList infos;
    infos << "Commentaire : " + q(page.commentaire);
    infos << "Programme : " + q(page.programme);
    if (page.parametre) {
        // The three texts go in one arg call: chained calls would replace a "%2" occurring inside
        // a received value.
        infos << QString("Paramètre : %1 = %2 %3")
                     .arg(q(page.parametre->symbole), q(page.parametre->valeur), q(page.parametre->unite));
    }
    for (const auto& b : page.blocs) {
        QStringList valeurs;
        for (const auto& v : b.valeurs) {
            valeurs << q(v);
        }
        // The count is the full one, but at most eight values are listed to keep the header short:
        // ten values show as 10, the first eight, then " ...".
        infos << QString("&%1 %2 : %3")
                     .arg(b.valeurs.size())
                     .arg(q(b.motCle), valeurs.mid(0, 8).join(" ; ") + (valeurs.size() > 8 ? " ..." : ""));
    }
    auto* entete = new QLabel(infos.join('\n'), feuille);
    entete->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(entete);

    auto* table = new QTableWidget(static_cast<int>(page.lignes.size()), static_cast<int>(page.symboles.size()), feuille);
    QStringList colonnes;
    for (std::size_t c = 0; c < page.symboles.size(); ++c) {
        QString titre = q(page.symboles[c]);
        // Units and descriptions may be fewer than the symbols, so each index is tested. Symbol
        // "x" with unit "m" gives "x (m)", and a description goes on a second line.
        if (c < page.unites.size() && !page.unites[c].empty()) {
            titre += " (" + q(page.unites[c]) + ")";
        }
        if (page.descriptions && c < page.descriptions->size()) {
            titre += "\n" + q((*page.descriptions)[c]);
        }
        colonnes << titre;
    }
    table->setHorizontalHeaderLabels(colonnes);
    for (std::size_t r = 0; r < page.lignes.size(); ++r) {
        // Bounded by the row's own length: a row shorter than the header leaves its last cells
        // empty. The table takes ownership of the items.
        for (std::size_t c = 0; c < page.lignes[r].size(); ++c) {
            table->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(q(page.lignes[r][c])));
        }
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(table, 1);
    // The count is read before the tab is added, hence the + 1; after a new file has emptied the
    // tabs, numbering starts again at "Page 1".
    pages_->addTab(feuille, QString("Page %1").arg(pages_->count() + 1));
    pages_->setCurrentWidget(feuille);
}

} // namespace movanu::plotvexa
