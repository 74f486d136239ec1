/*
 * Shows HTML help pages in a single shared window. ChargePage fills the contents list from the
 * page's folder, then sets the browser's source; links, history buttons and the list all change
 * that source too. The browser's sourceChanged signal is the one place that brings list selection,
 * status label and title into line with the page. Search works on the page shown, starting from
 * its text cursor.
 */
#include "common/TAideForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/Hint.h"
#include "common/TexteTraduit.h"

namespace movanu::gui {

namespace {

// The QPointer turns null by itself when the window is deleted, so after a close Montre makes a
// new one instead of using a dangling pointer.
QPointer<TAideForm>& unique()
{
    static QPointer<TAideForm> fenetre;
    return fenetre;
}

// The page's <title>, else its file name.
QString titreDe(const QString& chemin)
{
    QFile f(chemin);
    if (f.open(QIODevice::ReadOnly)) {
        // Only the first 2000 bytes are read, since each page of the folder is opened for its
        // title. A title lying further on, empty or missing gives the file name without its last
        // extension.
        const QString debut = QString::fromUtf8(f.read(2000));
        const auto m = QRegularExpression("<title>([^<]*)</title>", QRegularExpression::CaseInsensitiveOption).match(debut);
        if (m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
            return m.captured(1).trimmed();
        }
    }
    return QFileInfo(chemin).completeBaseName();
}

} // namespace

TAideForm::TAideForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TAideForm");
    setWindowTitle(TexteTraduit("Aide de Movanu"));
    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* outils = new QHBoxLayout;
    // The hint has nothing before the bar: the tooltip is empty and the text goes to the status
    // tip only.
    PrecedentBtn = NouveauBouton(centre, outils, "PrecedentBtn", "Précédent", "|Page précédente (Alt+Gauche)");
    SuivantBtn = NouveauBouton(centre, outils, "SuivantBtn", "Suivant", "|Page suivante (Alt+Droite)");
    AccueilBtn = NouveauBouton(centre, outils, "AccueilBtn", "Sommaire", "|Page d'accueil de l'aide");
    outils->addSpacing(20);
    outils->addWidget(new QLabel("Rechercher :", centre));
    RechercheEdit = new QLineEdit(centre);
    RechercheEdit->setObjectName("RechercheEdit");
    RechercheEdit->setClearButtonEnabled(true);
    outils->addWidget(RechercheEdit, 1);
    ChercheBtn = NouveauBouton(centre, outils, "ChercheBtn", "Suivante", "|Occurrence suivante dans la page (Entrée)");
    EtatLabel = new QLabel(centre);
    outils->addWidget(EtatLabel);
    l->addLayout(outils);
    auto* partage = new QSplitter(Qt::Horizontal, centre);
    Sommaire = new QListWidget(partage);
    Sommaire->setObjectName("Sommaire");
    Page = new QTextBrowser(partage);
    Page->setObjectName("Page");
    Page->setOpenExternalLinks(true); // web addresses go to a browser when there is one
    partage->addWidget(Sommaire);
    partage->addWidget(Page);
    partage->setStretchFactor(1, 1);
    partage->setSizes({200, 600});
    l->addWidget(partage, 1);
    setCentralWidget(centre);

    PrecedentBtn->setShortcut(QKeySequence::Back);
    SuivantBtn->setShortcut(QKeySequence::Forward);
    connect(PrecedentBtn, &QPushButton::clicked, Page, &QTextBrowser::backward);
    connect(SuivantBtn, &QPushButton::clicked, Page, &QTextBrowser::forward);
    connect(AccueilBtn, &QPushButton::clicked, this, [this] {
        // No folder is known until ChargePage has run once.
        if (!dossier_.isEmpty()) {
            ChargePage(dossier_ + "/index.html");
        }
    });
    connect(Page, &QTextBrowser::backwardAvailable, PrecedentBtn, &QPushButton::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, SuivantBtn, &QPushButton::setEnabled);
    // Runs after each change of source, whichever control caused it. The path matches a row
    // because remplitSommaire stores absolute paths as item data.
    connect(Page, &QTextBrowser::sourceChanged, this, [this](const QUrl& u) {
        const QString chemin = u.toLocalFile();
        for (int i = 0; i < Sommaire->count(); ++i) {
            if (Sommaire->item(i)->data(Qt::UserRole).toString() == chemin) {
                // Without the block, selecting the row would fire currentItemChanged, whose
                // handler sets the page's source again from within this one.
                Sommaire->blockSignals(true);
                Sommaire->setCurrentRow(i);
                Sommaire->blockSignals(false);
            }
        }
        // This wipes the notice of the page just left, so SignalePageNonTraduite must be called
        // after ChargePage, not before.
        EtatLabel->clear();
        // The page in the title: the user sees which help opened.
        const QString page = Page->documentTitle().trimmed();
        const QString titre = TexteTraduit("Aide de Movanu");
        // A page titled "Courbes" gives "Aide de Movanu [Courbes]"; the home page, or a page
        // without a title, gives the plain title.
        setWindowTitle(page.isEmpty() || page == titre || u.fileName() == "index.html" ? titre : titre + " [" + page + "]");
    });
    connect(Sommaire, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
        // The item is null when the list loses its current row.
        if (i) {
            Page->setSource(QUrl::fromLocalFile(i->data(Qt::UserRole).toString()));
        }
    });
    connect(RechercheEdit, &QLineEdit::returnPressed, this, &TAideForm::Cherche);
    connect(ChercheBtn, &QPushButton::clicked, this, &TAideForm::Cherche);
    // Nothing is in the history yet; from here on the browser's two availability signals drive
    // these buttons.
    PrecedentBtn->setEnabled(false);
    SuivantBtn->setEnabled(false);
    resize(900, 600);
    Traduit();
}

TAideForm* TAideForm::Montre(const QString& chemin)
{
    if (!unique()) {
        unique() = new TAideForm;
        // The window has no owner here, so closing it must delete it.
        unique()->setAttribute(Qt::WA_DeleteOnClose);
    }
    unique()->ChargePage(chemin);
    unique()->show();
    unique()->raise();
    unique()->activateWindow();
    return unique();
}

TAideForm* TAideForm::Existante()
{
    return unique();
}

void TAideForm::remplitSommaire(const QString& dossier)
{
    // Staying in one folder keeps the list and avoids opening each page again for its title. Pages
    // added to that folder meanwhile are not listed.
    if (dossier == dossier_) {
        return;
    }
    dossier_ = dossier;
    // Clearing changes the current item, which must not reach the handler that loads pages.
    Sommaire->blockSignals(true);
    Sommaire->clear();
    QStringList pages = QDir(dossier).entryList({"*.html"}, QDir::Files, QDir::Name);
    // The home page first.
    if (pages.removeAll("index.html") > 0) {
        pages.prepend("index.html");
    }
    for (const QString& p : pages) {
        auto* item = new QListWidgetItem(titreDe(dossier + "/" + p), Sommaire);
        item->setData(Qt::UserRole, QFileInfo(dossier + "/" + p).absoluteFilePath());
    }
    Sommaire->blockSignals(false);
}

void TAideForm::ChargePage(const QString& chemin)
{
    const QFileInfo f(chemin);
    // The list is filled before the source is set, because the sourceChanged handler looks for the
    // page's row in it.
    remplitSommaire(f.absolutePath());
    // Lets files that the page names relatively be found in its own folder.
    Page->setSearchPaths({f.absolutePath()});
    Page->setSource(QUrl::fromLocalFile(f.absoluteFilePath()));
}

void TAideForm::SignalePageNonTraduite()
{
    EtatLabel->setText(TexteTraduit("Cette page n'est pas encore traduite : elle s'affiche en français."));
}

bool TAideForm::Cherche()
{
    const QString texte = RechercheEdit->text();
    if (texte.isEmpty()) {
        EtatLabel->clear();
        return false;
    }
    // Searches from the cursor to the end of the page; a hit moves the cursor, so the next call
    // goes on from there.
    if (Page->find(texte)) {
        EtatLabel->clear();
        return true;
    }
    // Round to the top of the page.
    QTextCursor c = Page->textCursor();
    c.movePosition(QTextCursor::Start);
    Page->setTextCursor(c);
    // This second pass covers the page from its top, so a failure here means the text is nowhere
    // in it.
    if (Page->find(texte)) {
        EtatLabel->setText(TexteTraduit("Recherche reprise au début de la page"));
        return true;
    }
    EtatLabel->setText(TexteTraduit("Introuvable dans cette page"));
    return false;
}

} // namespace movanu::gui
