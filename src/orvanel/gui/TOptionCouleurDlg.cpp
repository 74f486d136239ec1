/*
 * Builds the colour dialog with its four tabs and links its controls to the options in o_.
 * FormActivate loads the controls from o_; after that, changes to pages, models and curves go into
 * o_ as they are made, while axis, tangent and reticle values are copied only by OKBtnClick. The
 * page list and the curve number act as selectors: one set of controls serves all entries and is
 * reloaded when the selection moves. Help opens in a separate window that is created on first use.
 */
#include "orvanel/gui/TOptionCouleurDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTextBrowser>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "orvanel/gui/BoiteCouleur.h"
#include "orvanel/gui/Dessins.h"

namespace orvanel {

// Creates and connects the controls but loads no option values; FormActivate must run before they
// show the contents of o_.
TOptionCouleurDlg::TOptionCouleurDlg(Options& options, QWidget* parent)
    : QDialog(parent)
    , o_(options)
{
    setObjectName("TOptionCouleurDlg");
    setWindowTitle("Choix des couleurs");
    auto* l = new QVBoxLayout(this);
    auto* onglets = new QTabWidget(this);
    l->addWidget(onglets);

    // &Pages
    auto* pages = new QWidget;
    auto* lp = new QHBoxLayout(pages);
    ListeCourbe = new QListWidget(pages);
    ListeCourbe->addItem("Pages inactives");
    for (int i = 1; i <= 16; ++i) {
        ListeCourbe->addItem(QString("Page n°%1").arg(i));
    }
    // Done before currentRowChanged is connected, because ListeCourbeClick uses combos that are
    // not created until further down.
    ListeCourbe->setCurrentRow(0);
    lp->addWidget(ListeCourbe);
    auto* fp = new QFormLayout;
    PointCombo = new QComboBox(pages);
    RemplitStylesPoint(PointCombo);
    LigneCombo = new QComboBox(pages);
    RemplitStylesLigne(LigneCombo, false);
    CouleurCombo = new BoiteCouleur(pages);
    fp->addRow("Point", PointCombo);
    fp->addRow("Ligne", LigneCombo);
    fp->addRow("Couleur", CouleurCombo);
    lp->addLayout(fp);
    onglets->addTab(pages, "&Pages");

    // &Modéles
    auto* modeles = new QWidget;
    auto* fm = new QFormLayout(modeles);
    // The tag is the model index that CouleurModele takes: positive for models, negative for
    // superpositions. Index 0 has no box.
    const std::pair<int, const char*> boites[] = {{1, "Modéle 1"}, {2, "Modéle 2"}, {3, "Modéle 3"}, {4, "Modéle 4"},
        {-1, "Superposition 1"}, {-2, "Superposition 2"}, {-3, "Superposition 3"}, {-4, "Superposition 4"}};
    for (const auto& [tag, nom] : boites) {
        auto* b = new BoiteCouleur(modeles);
        b->setProperty("tag", tag);
        fm->addRow(nom, b);
        ColorBoxes << b;
        // ColorModeleCBClick
        connect(b, &BoiteCouleur::couleurChoisie, this, [this, tag = tag](Couleur c) { o_.CouleurModele(tag) = c; });
    }
    onglets->addTab(modeles, "&Modéles");

    // Courbes
    auto* courbes = new QWidget;
    auto* fc = new QFormLayout(courbes);
    CourbeSE = new QSpinBox(courbes);
    // Also moves the spin box from its initial 0 to 1, so slot 0 of the curve arrays is never
    // selected.
    CourbeSE->setRange(1, 6);
    PointComboBis = new QComboBox(courbes);
    RemplitStylesPoint(PointComboBis);
    LigneComboBis = new QComboBox(courbes);
    RemplitStylesLigne(LigneComboBis, false);
    CouleurComboBis = new BoiteCouleur(courbes);
    AxeColorCombo = new BoiteCouleur(courbes);
    BoldCB = new QCheckBox("Courbes en trait épais", courbes);
    fc->addRow("Numéro de courbe", CourbeSE);
    fc->addRow("Point", PointComboBis);
    fc->addRow("Ligne", LigneComboBis);
    fc->addRow("Couleur", CouleurComboBis);
    fc->addRow("Couleur des axes", AxeColorCombo);
    fc->addRow(BoldCB);
    onglets->addTab(courbes, "Courbes");

    // Réticule
    auto* reticule = new QWidget;
    auto* lr = new QVBoxLayout(reticule);
    // The pointers are taken by reference so that the widgets created here end up in the dialog's
    // members.
    auto groupe = [&](const char* titre, BoiteCouleur*& couleur, QComboBox*& style) {
        auto* g = new QGroupBox(titre, reticule);
        auto* f = new QFormLayout(g);
        couleur = new BoiteCouleur(g);
        style = new QComboBox(g);
        RemplitStylesLigne(style, true);
        f->addRow("Couleur", couleur);
        f->addRow("Style", style);
        lr->addWidget(g);
    };
    groupe("Tangente", TangenteColor, TangenteCB);
    groupe("Réticule", ReticuleColor, ReticuleCB);
    onglets->addTab(reticule, "Réticule");

    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton("&OK", QDialogButtonBox::AcceptRole);
    boutons->addButton("&Abandon", QDialogButtonBox::RejectRole);
    QPushButton* aide = boutons->addButton("&Aide", QDialogButtonBox::HelpRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &TOptionCouleurDlg::OKBtnClick);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, &TOptionCouleurDlg::HelpBtnClick);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &TOptionCouleurDlg::HelpBtnClick);
    l->addWidget(boutons);

    connect(ListeCourbe, &QListWidget::currentRowChanged, this, &TOptionCouleurDlg::ListeCourbeClick);
    // These handlers look up the selected page when they run, so one connection serves all 17
    // entries. `activated` is not raised by setCurrentIndex, so reloading a combo does not write
    // to o_.
    connect(PointCombo, &QComboBox::activated, this,
        [this](int i) { o_.StylesPointPage[static_cast<std::size_t>(page())] = static_cast<std::uint8_t>(i); });
    connect(LigneCombo, &QComboBox::activated, this,
        [this](int i) { o_.StylesLignePage[static_cast<std::size_t>(page())] = static_cast<std::uint8_t>(i); });
    connect(CouleurCombo, &BoiteCouleur::couleurChoisie, this, [this](Couleur c) {
        o_.CouleursPage[static_cast<std::size_t>(page())] = c;
        // The page's name in the list is drawn in its colour, so the list has to be recoloured
        // after a choice.
        colorieListe();
        ListeCourbeClick();
    });
    connect(CourbeSE, &QSpinBox::valueChanged, this, &TOptionCouleurDlg::CourbeSEClick);
    // Captured by value in the handlers below, since this local ends with the constructor; it
    // holds only `this` and reads the spin box at each call.
    auto courbe = [this] { return static_cast<std::size_t>(CourbeSE->value()); };
    connect(PointComboBis, &QComboBox::activated, this,
        [this, courbe](int i) { o_.StylesPointCourbe[courbe()] = static_cast<std::uint8_t>(i); });
    connect(LigneComboBis, &QComboBox::activated, this,
        [this, courbe](int i) { o_.StylesLigneCourbe[courbe()] = static_cast<std::uint8_t>(i); });
    connect(CouleurComboBis, &BoiteCouleur::couleurChoisie, this, [this, courbe](Couleur c) { o_.CouleursCourbe[courbe()] = c; });
}

// currentRow is -1 when nothing is selected; the clamp turns that into 0, so the result always
// indexes the 17-entry arrays.
int TOptionCouleurDlg::page() const
{
    return std::clamp(ListeCourbe->currentRow(), 0, 16);
}

void TOptionCouleurDlg::colorieListe()
{
    // ListeCourbeDrawItem: each page name in its own colour.
    for (int i = 0; i < ListeCourbe->count(); ++i) {
        // Needs one entry in CouleursPage per row: the constructor adds 1 + 16 = 17 rows, matching
        // the array.
        ListeCourbe->item(i)->setForeground(VersQColor(o_.CouleursPage[static_cast<std::size_t>(i)]));
    }
}

// Calls the two selector handlers directly, because their signals fire only when the selection
// changes. setCouleur emits no couleurChoisie, so loading does not write anything back.
void TOptionCouleurDlg::FormActivate()
{
    colorieListe();
    ListeCourbeClick();
    CourbeSEClick();
    AxeColorCombo->setCouleur(o_.CouleurAxe);
    TangenteColor->setCouleur(o_.CouleurTangente);
    TangenteCB->setCurrentIndex(o_.StyleTangente);
    ReticuleColor->setCouleur(o_.CouleurReticule);
    ReticuleCB->setCurrentIndex(o_.StyleReticule);
    for (BoiteCouleur* b : ColorBoxes) {
        // Reads the index back from the property set in the constructor, so the order of
        // ColorBoxes does not matter.
        b->setCouleur(o_.CouleurModele(b->property("tag").toInt()));
    }
}

void TOptionCouleurDlg::ListeCourbeClick()
{
    const auto p = static_cast<std::size_t>(page());
    CouleurCombo->setCouleur(o_.CouleursPage[p]);
    LigneCombo->setCurrentIndex(o_.StylesLignePage[p]);
    PointCombo->setCurrentIndex(o_.StylesPointPage[p]);
}

// Also runs at each step of the spin box, so the three controls follow the curve number. It only
// reads o_.
void TOptionCouleurDlg::CourbeSEClick()
{
    const auto n = static_cast<std::size_t>(CourbeSE->value());
    CouleurComboBis->setCouleur(o_.CouleursCourbe[n]);
    LigneComboBis->setCurrentIndex(o_.StylesLigneCourbe[n]);
    PointComboBis->setCurrentIndex(o_.StylesPointCourbe[n]);
}

void TOptionCouleurDlg::OKBtnClick()
{
    o_.CouleurAxe = AxeColorCombo->couleur();
    o_.CouleurTangente = TangenteColor->couleur();
    // currentIndex is -1 when no item is selected, which would become 255 as a byte; the lower
    // bound stores style 0 instead.
    o_.StyleTangente = static_cast<std::uint8_t>(std::max(TangenteCB->currentIndex(), 0));
    o_.CouleurReticule = ReticuleColor->couleur();
    o_.StyleReticule = static_cast<std::uint8_t>(std::max(ReticuleCB->currentIndex(), 0));
    // Comes last, so that o_ is complete before the dialog reports acceptance.
    accept();
}

void TOptionCouleurDlg::HelpBtnClick()
{
    // Beside the program in a build tree, under share/movanu once installed.
    QString page = QCoreApplication::applicationDirPath() + "/help/orvanel/index.html";
    if (!QFileInfo::exists(page)) {
        page = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/movanu/help/orvanel/index.html");
    }
    if (!QFileInfo::exists(page)) {
        QMessageBox::warning(this, "Aide", "Page d'aide d'Orvanel introuvable :\n" + page);
        return;
    }
    // Shown here, not in a browser: help opens offline and where no browser is installed.
    if (!FenetreAide) {
        FenetreAide = new QDialog(this);
        FenetreAide->setWindowTitle("Aide d'Orvanel");
        auto* l = new QVBoxLayout(FenetreAide);
        auto* texte = new QTextBrowser(FenetreAide);
        texte->setObjectName("PageAide");
        // Web links are passed to the system's handler, while links between local help pages open
        // in this viewer.
        texte->setOpenExternalLinks(true);
        l->addWidget(texte);
        auto* fermer = new QDialogButtonBox(QDialogButtonBox::Close, FenetreAide);
        connect(fermer, &QDialogButtonBox::rejected, FenetreAide, &QDialog::close);
        l->addWidget(fermer);
        // Building ends here: closing only hides the window, and later calls reuse it. As a child
        // of the dialog it is destroyed along with it.
        FenetreAide->resize(700, 500);
    }
    // Runs at each request, so help returns to its index page even if the reader had moved on. The
    // name must match the one set with setObjectName above, or findChild returns null.
    FenetreAide->findChild<QTextBrowser*>("PageAide")->setSource(QUrl::fromLocalFile(page));
    FenetreAide->show();
    // Brings forward a window that was already open behind the dialog, where show() alone would
    // change nothing.
    FenetreAide->raise();
}

} // namespace orvanel
