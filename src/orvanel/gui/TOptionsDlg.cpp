/*
 * Edits one `Options` value, the default settings kept in an INI file for the whole computer. The
 * constructor builds the tabs, reads the file if it can, and fills the controls from `options`.
 * Check boxes, spin boxes and most colour boxes are tied to their settings through tables of
 * member pointers, so one loop loads them and another collects them at save time. Modules,
 * acquisition programs and the derivative settings take the other path: their slots change
 * `options` at once and redraw from it. Saving compares the result with the snapshot taken at
 * reading; releasing deletes the file instead.
 */
#include "orvanel/gui/TOptionsDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "orvanel/core/ImageIni.h"
#include "orvanel/gui/BoiteCouleur.h"
#include "orvanel/gui/TOptionCouleurDlg.h"

namespace orvanel {

namespace {

// The position of a name is its bit number in `options.MenusPermis`: "Animation", at index 6, is
// bit 6, value 64. Reordering or inserting names would change the meaning of masks already saved;
// a new one belongs at the end.
const char* const kModules[] = {"Fenêtre transformée de Fourier", "Fenêtre statistique", "Fenêtre graphe des paramètres",
    "Modéles prédéfinis", "Fonctions avancées (lycée)", "Utilisation des bornes", "Animation", "Calcul automatique des unités",
    "Impression du tableau des variables", "Menu choix de l'imprimante", "Boutons d'impression", "Acquisition en tâche de fond",
    "Graphe de Cornish-Bowden", "Spiromètrie", "Vecteurs vitesse", "Niveau de gris", "Fenêtre d'aide de modélisation",
    "GrecCtrl"};

// `h` is cut at its first '|': "Choisir|Choix du répertoire partagé" gives the tooltip "Choisir"
// and the rest as status text. A leading '|' leaves the tooltip empty, and a text without a bar
// serves for both.
void hint(QWidget* w, const QString& h)
{
    const int barre = h.indexOf('|');
    w->setToolTip(barre < 0 ? h : h.left(barre));
    w->setStatusTip(barre < 0 ? h : h.mid(barre + 1));
}

// Button ids are the positions in `items`, counted from 0, so `checkedId()` can be stored directly
// as a setting. The group is a child of its box and is destroyed with it.
QButtonGroup* groupeRadio(QWidget* parent, QLayout* dans, const QString& titre, const QStringList& items)
{
    auto* boite = new QGroupBox(titre, parent);
    auto* l = new QVBoxLayout(boite);
    auto* g = new QButtonGroup(boite);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], boite);
        g->addButton(r, i);
        l->addWidget(r);
    }
    dans->addWidget(boite);
    return g;
}

// Negative indexes show as the first item. `setChecked` does not emit `idClicked`, so filling the
// window never runs the slots meant for a user's click.
void coche(QButtonGroup* g, int index)
{
    QList<QAbstractButton*> b = g->buttons();
    if (!b.isEmpty()) {
        // An index beyond the items shows as the last item.
        g->button(std::clamp(index, 0, static_cast<int>(b.size()) - 1))->setChecked(true);
    }
}

} // namespace

TOptionsDlg::TOptionsDlg(const QString& fichierIni, const QString& dossierDocuments, QWidget* parent)
    : QMainWindow(parent)
    , FichierIni(fichierIni)
    , dossierDocuments_(dossierDocuments)
{
    setObjectName("TOptionsDlg");
    setWindowTitle("Options de Plotvexa (09/2005)");
    resize(820, 620);
    // A cancelled dialog returns an empty string, turned here into `nullopt` so that callers leave
    // the current directory alone.
    ChoixRepertoire = [this](const QString& titre, const QString& initial) -> std::optional<QString> {
        const QString r = QFileDialog::getExistingDirectory(this, titre, initial);
        return r.isEmpty() ? std::nullopt : std::optional<QString>(r);
    };
    ChoixProgramme = [this]() -> std::optional<QString> {
        QFileDialog d(this, "Programme d'acquisition");
        d.setFileMode(QFileDialog::ExistingFile);
        d.setNameFilter("Programme d'acquisition (*)");
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return d.selectedFiles().first();
    };
    AfficheErreur = [this](const QString& m) { QMessageBox::critical(this, "Orvanel", m); };
    Confirme = [this](const QString& m) { return QMessageBox::question(this, "Orvanel", m) == QMessageBox::Yes; };

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    l->addWidget(creeOnglets());
    NoteAdministrateur = new QLabel("Il peut être nécessaire de se connecter en tant qu'administrateur pour configurer", centre);
    NoteAdministrateur->setWordWrap(true);
    l->addWidget(NoteAdministrateur);
    auto* boutons = new QHBoxLayout;
    auto* ok = new QPushButton("&Configure", centre);
    hint(ok, "|Force la configuration de tous les utilisateurs du poste");
    auto* libere = new QPushButton("&Libère", centre);
    hint(libere, "|Laisse les utilisateurs libres");
    auto* abandon = new QPushButton("&Abandon", centre);
    boutons->addStretch(1);
    boutons->addWidget(ok);
    boutons->addWidget(libere);
    boutons->addWidget(abandon);
    l->addLayout(boutons);
    setCentralWidget(centre);
    connect(ok, &QPushButton::clicked, this, &TOptionsDlg::OKBtnClick);
    connect(libere, &QPushButton::clicked, this, &TOptionsDlg::BitBtn1Click);
    connect(abandon, &QPushButton::clicked, this, &TOptionsDlg::CancelBtnClick);

    PanelHint = new QLabel(this);
    statusBar()->addWidget(PanelHint, 1);
    statusBar()->addPermanentWidget(new QLabel(FichierIni, this));

    // The dialog receives this window's own `options` by reference and works on the same settings.
    // It is made before the file is read, which is why OptionsBtnClick calls its FormActivate
    // before each showing.
    OptionCouleurDlg = new TOptionCouleurDlg(options, this);
    // F1 anywhere in Orvanel: its help, as the colour dialog's "Aide" shows it.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, OptionCouleurDlg, &TOptionCouleurDlg::HelpBtnClick);

    // FormCreate: the file is read when it exists; every setting keeps its default otherwise.
    ImageIni ini;
    if (ini.charge(FichierIni.toStdString())) {
        LitOptions(ini, options, [](const std::string& p) { return QFileInfo(QString::fromStdString(p)).isFile(); });
        // Copied before any control or slot can alter `options`, so that later differences are
        // edits made in this window. If the file cannot be loaded the snapshot stays empty, and
        // OKBtnClick then writes the full set of keys.
        optionsLues_ = options;
    }
    // Needed in both cases, since the controls hold no settings until now. It must come after
    // creeOnglets, which creates the controls and fills the binding tables.
    FormActivate();
}

// Creates the pages in display order and records the bound controls as it goes. The widgets are
// made without a parent and get one from the layouts; the constructor places the returned tab
// widget in the window.
QWidget* TOptionsDlg::creeOnglets()
{
    auto* onglets = new QTabWidget;
    auto page = [&](const QString& titre) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        onglets->addTab(w, titre);
        return l;
    };
    // Adding the box to `cases_` is all the binding a boolean setting needs: FormActivate and
    // ControlesVersOptions loop over that table.
    auto caseA = [&](QVBoxLayout* l, const QString& texte, bool Options::*champ) {
        auto* cb = new QCheckBox(texte);
        l->addWidget(cb);
        cases_.push_back({cb, champ});
        return cb;
    };
    // Same binding for whole numbers. The range also acts on loading: with 3 to 7, a stored 9
    // would show as 7, and the next save would collect 7.
    auto spin = [&](QFormLayout* f, const QString& texte, int Options::*champ, int mini, int maxi) {
        auto* se = new QSpinBox;
        se->setRange(mini, maxi);
        f->addRow(texte, se);
        spins_.push_back({se, champ});
        return se;
    };

    auto* fen = page("Fenêtres");
    FenetreRG = groupeRadio(
        onglets, fen, "Disposition des fenêtres", {"Maximisées", "Cascade", "Mosaïque verticale", "Mosaïque horizontale"});
    fen->addStretch(1);

    auto* calc = page("Calcul");
    caseA(calc, "Unités du système international", &Options::UniteSI);
    caseA(calc, "Angles en degrés", &Options::AngleEnDegre);
    caseA(calc, "Utiliser la variance", &Options::Variance);
    auto* fc = new QFormLayout;
    spin(fc, "Ordre de lissage", &Options::OrdreLissage, 3, 7);
    auto* nbre = new QHBoxLayout;
    NbreEdit = new QLineEdit;
    // Read-only because the number of points changes only through the arrows and the degree
    // buttons, whose helpers work on `options`; the field just shows the result.
    NbreEdit->setReadOnly(true);
    NbreEdit->setMaximumWidth(50);
    NbreSpinUp = new QToolButton;
    NbreSpinUp->setArrowType(Qt::UpArrow);
    NbreSpinDown = new QToolButton;
    NbreSpinDown->setArrowType(Qt::DownArrow);
    nbre->addWidget(NbreEdit);
    nbre->addWidget(NbreSpinUp);
    nbre->addWidget(NbreSpinDown);
    nbre->addStretch(1);
    fc->addRow("Points pour la dérivée", nbre);
    calc->addLayout(fc);
    // Ids 0, 1 and 2 stand for degrees 1, 2 and 3, hence the `- 1` in FormActivate. "&Parabolique"
    // has id 1 and shows degree 2.
    DegreRG = groupeRadio(onglets, calc, "Lissage de la dérivée", {"&Linéaire", "&Parabolique", "&Cubique"});
    calc->addStretch(1);
    connect(NbreSpinUp, &QToolButton::clicked, this, &TOptionsDlg::NbreSpinButtonUpClick);
    connect(NbreSpinDown, &QToolButton::clicked, this, &TOptionsDlg::NbreSpinButtonDownClick);
    connect(DegreRG, &QButtonGroup::idClicked, this, &TOptionsDlg::DegreRGClick);

    auto* impr = page("Imprimante");
    caseA(impr, "Graduations en cm", &Options::GraduationCm);
    caseA(impr, "Permuter les axes à l'impression", &Options::Permute);
    caseA(impr, "Impression en noir et blanc", &Options::Monochrome);
    caseA(impr, "Police en gras", &Options::ImpressionBold);
    caseA(impr, "Imprimer la grille", &Options::GridPrint);
    caseA(impr, "Problème de mémoire de l'imprimante", &Options::PbMemoire);
    auto* printGrid = new QCheckBox("Impression de grands tableaux permise");
    impr->addWidget(printGrid); // shown, never saved
    auto* fi = new QFormLayout;
    spin(fi, "Épaisseur des axes", &Options::WidthAxe, 1, 5);
    spin(fi, "Épaisseur des graduations", &Options::WidthGrad, 1, 5);
    spin(fi, "Épaisseur des courbes", &Options::WidthCourbe, 1, 5);
    spin(fi, "Nombre maximal de copies", &Options::Copies, 1, 36);
    impr->addLayout(fi);
    FontSizeImprRG = groupeRadio(onglets, impr, "Taille de la police", {"8", "10", "12"});
    impr->addStretch(1);

    auto* fich = page("Fichiers, répertoires");
    auto* fb = new QFormLayout;
    XmaxBmpSE = spin(fb, "Largeur", &Options::XmaxBitmap, 100, 4000);
    YmaxBmpSE = spin(fb, "Hauteur", &Options::YmaxBitmap, 100, 1000);
    fich->addLayout(fb);
    // `edit` is a reference to the member pointer, so the call itself sets DataPathEdit or
    // GroupePathEdit. The row's layout is returned to let the caller append a button, as the data
    // directory does with "Mes documents".
    auto repertoire = [&](const QString& titre, QLineEdit*& edit, const QString& hintChoix, void (TOptionsDlg::*choix)()) {
        auto* g = new QGroupBox(titre);
        auto* lg = new QHBoxLayout(g);
        edit = new QLineEdit;
        edit->setReadOnly(true);
        auto* b = new QPushButton("Choisir");
        hint(b, hintChoix);
        connect(b, &QPushButton::clicked, this, choix);
        lg->addWidget(edit, 1);
        lg->addWidget(b);
        fich->addWidget(g);
        return lg;
    };
    auto* ld = repertoire(
        "Répertoire des données", DataPathEdit, "Choisir|Choix du répertoire des données", &TOptionsDlg::RepertoireDataBtnClick);
    auto* raz = new QPushButton("Mes documents");
    hint(raz, "|Le répertoire des données de Plotvexa sera « Mes documents » de l'utilisateur");
    connect(raz, &QPushButton::clicked, this, &TOptionsDlg::RazRepDataBtnClick);
    ld->addWidget(raz);
    repertoire("Répertoire partagé", GroupePathEdit, "Choisir|Choix du répertoire partagé", &TOptionsDlg::GroupePathBtnClick);
    fich->addStretch(1);

    auto* graph = page("Graphique");
    caseA(graph, "Grille", &Options::Grille);
    caseA(graph, "Ellipses d'incertitude", &Options::Ellipse);
    caseA(graph, "Graduation du zéro", &Options::ZeroGradue);
    caseA(graph, "Graphe écran en gras", &Options::EcranBold);
    OptionsCB = caseA(graph, "Blocage du menu options", &Options::BlocageOptions);
    auto* fg = new QFormLayout;
    spin(fg, "Taille des points", &Options::TaillePoint, 1, 20);
    auto* spinEdit1 = new QSpinBox; // kept for its place; never read nor written
    spinEdit1->setRange(3, 7);
    fg->addRow("Ordre du lissage affiché", spinEdit1);
    graph->addLayout(fg);
    TraceDefautRG
        = groupeRadio(onglets, graph, "Tracé par défaut", {"Segments entre points", "Points seuls", "Points et lissage"});
    auto* couleurs = new QPushButton("Couleurs des courbes");
    hint(couleurs, "Couleurs des courbes");
    connect(couleurs, &QPushButton::clicked, this, &TOptionsDlg::OptionsBtnClick);
    graph->addWidget(couleurs);
    graph->addStretch(1);

    auto* model = page("Modélisation");
    caseA(model, "Bande de confiance", &Options::BandeConfiance);
    caseA(model, "Afficher le coefficient de corrélation", &Options::AfficheCorrel);
    caseA(model, "Méthode de Levenberg-Marquardt", &Options::Levenberg);
    caseA(model, "Ajustage automatique (modèles linéaires)", &Options::AjusteAutoLin);
    caseA(model, "Ajustage automatique (graphique)", &Options::AjusteAutoGr);
    caseA(model, "Utiliser le chi²", &Options::Chi2);
    model->addStretch(1);

    auto* aff = page("Affichage");
    caseA(aff, "Graduations en multiples de pi", &Options::GraduationPi);
    caseA(aff, "Italique", &Options::Italique);
    caseA(aff, "Préfixes milli et kilo", &Options::MilliKilo);
    auto* fa = new QFormLayout;
    spin(fa, "Chiffres significatifs", &Options::Chiffres, 3, 7);
    const std::pair<const char*, Couleur Options::*> teintes[] = {{"Noms", &Options::CouleurNom},
        {"Expressions", &Options::CouleurExp}, {"Commentaires", &Options::CouleurComm}, {"Unités", &Options::CouleurUnite},
        {"Résultats", &Options::CouleurResultat}, {"Non expérimentales", &Options::CouleurNonExp}};
    for (const auto& [nom, champ] : teintes) {
        auto* b = new BoiteCouleur;
        fa->addRow(nom, b);
        teintes_.push_back({b, champ});
    }
    // Kept out of `teintes_` because the colour dialog edits the same setting: OptionsBtnClick has
    // to synchronise this box by itself.
    AxeColorCombo = new BoiteCouleur;
    fa->addRow("Couleur des axes", AxeColorCombo);
    aff->addLayout(fa);
    FontSizeRG = groupeRadio(onglets, aff, "Taille de la police", {"8", "10"});
    TestEdit = new QLineEdit("Exemple de texte");
    aff->addWidget(TestEdit);
    aff->addStretch(1);
    connect(FontSizeRG, &QButtonGroup::idClicked, this, &TOptionsDlg::FontSizeRGClick);
    connect(FontSizeImprRG, &QButtonGroup::idClicked, this, &TOptionsDlg::FontSizeRGClick);

    auto* acq = page("Acquisition");
    caseA(acq, "Données triées", &Options::DataTrie);
    caseA(acq, "Sauver la configuration d'acquisition", &Options::SaveCfgAcq);
    caseA(acq, "Données modifiables", &Options::DataModif);
    AcqListBox = new QListWidget;
    acq->addWidget(AcqListBox);
    auto* la = new QHBoxLayout;
    AddAcqBtn = new QPushButton("&Ajouter acquisition");
    DelAcqBtn = new QPushButton("&Enlever acquisition");
    la->addWidget(AddAcqBtn);
    la->addWidget(DelAcqBtn);
    acq->addLayout(la);
    connect(AddAcqBtn, &QPushButton::clicked, this, &TOptionsDlg::AddAcqBtnClick);
    connect(DelAcqBtn, &QPushButton::clicked, this, &TOptionsDlg::DelAcqBtnClick);

    auto* pref = page("Préférences");
    MenuPermisCLB = new QListWidget;
    hint(MenuPermisCLB, "|Cocher les modules qui seront accessibles");
    // Rows are added in the order of `kModules`, which makes the row number usable as the bit
    // number in both directions.
    for (const char* m : kModules) {
        auto* it = new QListWidgetItem(m, MenuPermisCLB);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    pref->addWidget(MenuPermisCLB);
    auto* lm = new QHBoxLayout;
    const std::pair<const char*, void (TOptionsDlg::*)()> presets[]
        = {{"&Tous", &TOptionsDlg::ToutModuleBtnClick}, {"&Aucun", &TOptionsDlg::AucunBtnClick},
            {"Physique", &TOptionsDlg::PhysiqueBtnClick}, {"Biochimie", &TOptionsDlg::BiochimieBtnClick}};
    for (const auto& [texte, slot] : presets) {
        auto* b = new QPushButton(texte);
        connect(b, &QPushButton::clicked, this, slot);
        lm->addWidget(b);
    }
    pref->addLayout(lm);
    // Connected only once the rows exist. Setting their initial unchecked state would otherwise
    // emit `itemChanged` and clear bits of the mask while the list is being built.
    connect(MenuPermisCLB, &QListWidget::itemChanged, this, &TOptionsDlg::MenuPermisCLBClickCheck);
    return onglets;
}

// Overwrites whatever the controls show, so edits not yet collected by ControlesVersOptions are
// lost if this is called again.
void TOptionsDlg::FormActivate()
{
    for (const auto& c : cases_) {
        c.cb->setChecked(options.*(c.champ));
    }
    for (const auto& s : spins_) {
        s.se->setValue(options.*(s.champ));
    }
    for (const auto& t : teintes_) {
        t.boite->setCouleur(options.*(t.champ));
    }
    AxeColorCombo->setCouleur(options.CouleurAxe);
    coche(FenetreRG, options.Disposition);
    coche(TraceDefautRG, options.TracePoint);
    coche(DegreRG, options.DegreLissage - 1);
    coche(FontSizeRG, options.IndexFonteEcran);
    coche(FontSizeImprRG, options.IndexFonteImpression);
    NbreEdit->setText(QString::number(options.NbrePointsDerivee));
    // An empty data directory means the user's documents folder and is shown as the label
    // `kMesDocuments`, not as a path. Code that reads this field has to allow for the label.
    DataPathEdit->setText(
        options.RepertoireData.empty() ? QString(kMesDocuments) : QString::fromStdString(options.RepertoireData));
    GroupePathEdit->setText(QString::fromStdString(options.RepertoireGroupe));
    modulesVersListe();
    programmesVersListe();
    // Last, because the sample text takes its size from the button that `coche` has just checked.
    FontSizeRGClick();
}

// Collects only what the controls alone hold. The smoothing degree, the derivative points, the
// module mask and the program list are absent because their slots have already stored them in
// `options`.
void TOptionsDlg::ControlesVersOptions()
{
    for (const auto& c : cases_) {
        options.*(c.champ) = c.cb->isChecked();
    }
    for (const auto& s : spins_) {
        options.*(s.champ) = s.se->value();
    }
    for (const auto& t : teintes_) {
        options.*(t.champ) = t.boite->couleur();
    }
    options.CouleurAxe = AxeColorCombo->couleur();
    // `checkedId()` is -1 when no button is checked; `max` turns that into the first choice, 0.
    options.Disposition = std::max(FenetreRG->checkedId(), 0);
    options.TracePoint = std::max(TraceDefautRG->checkedId(), 0);
    options.IndexFonteEcran = std::max(FontSizeRG->checkedId(), 0);
    options.IndexFonteImpression = std::max(FontSizeImprRG->checkedId(), 0);
    // The field may contain the label `kMesDocuments` instead of a path, so the helper is given
    // the real documents folder along with the text.
    options.RepertoireData = RepertoireDataAEcrire(DataPathEdit->text().toStdString(), dossierDocuments_.toStdString());
    options.RepertoireGroupe = GroupePathEdit->text().toStdString();
}

void TOptionsDlg::OKBtnClick()
{
    ControlesVersOptions();
    // The file is loaded afresh instead of reusing what was read at opening, so the changes are
    // applied to its present contents. If it has disappeared since, `charge` fails and every key
    // is written; if it appeared only after opening, there is no snapshot and every key is written
    // too.
    ImageIni ini;
    // An existing file gets what changed, on its own lines; a new one every key.
    if (ini.charge(FichierIni.toStdString()) && optionsLues_) {
        EcritChangements(ini, *optionsLues_, options);
    } else {
        EcritOptions(ini, options);
    }
    std::string erreur;
    // On failure `options` keeps the collected values and the snapshot is untouched, so another
    // press of the button compares against the same starting point.
    if (!ini.enregistre(FichierIni.toStdString(), erreur)) {
        AfficheErreur(QString::fromStdString(erreur));
        return; // the window stays open with its note
    }
    close();
}

// With no file there is nothing to ask or delete and the window simply closes. A refusal or a
// failed deletion leaves it open.
void TOptionsDlg::BitBtn1Click()
{
    // The file is every user's: asked first.
    if (QFileInfo::exists(FichierIni)
        && !Confirme("Supprimer les réglages communs de Plotvexa (" + FichierIni
            + ") ? Chaque utilisateur retrouvera ses propres réglages.")) {
        return;
    }
    // Existence is tested again because the file may have gone while the question was on screen;
    // that is not reported as an error.
    if (QFileInfo::exists(FichierIni) && !QFile::remove(FichierIni)) {
        AfficheErreur("Impossible de supprimer " + FichierIni);
        return;
    }
    close();
}

// Writes nothing to the file, though `options` in memory keeps what the slots have already
// changed.
void TOptionsDlg::CancelBtnClick()
{
    close();
}

// The helper decides the new number; the field is then reread from `options` instead of being
// counted up here, so the two cannot differ.
void TOptionsDlg::NbreSpinButtonUpClick()
{
    NbrePointsPlus(options);
    NbreEdit->setText(QString::number(options.NbrePointsDerivee));
}

void TOptionsDlg::NbreSpinButtonDownClick()
{
    NbrePointsMoins(options);
    NbreEdit->setText(QString::number(options.NbrePointsDerivee));
}

// `index` is the button id, 0 for the first degree. The point count is shown again because
// choosing a degree may alter it.
void TOptionsDlg::DegreRGClick(int index)
{
    ChoisitDegre(options, index);
    NbreEdit->setText(QString::number(options.NbrePointsDerivee));
}

// Changes only the sample text; the choice itself is stored by ControlesVersOptions. The clamp
// turns an id of -1, no button checked, into index 0.
void TOptionsDlg::FontSizeRGClick()
{
    QFont f = TestEdit->font();
    f.setPointSize(TaillesFonte[static_cast<std::size_t>(std::clamp(FontSizeRG->checkedId(), 0, 2))]);
    TestEdit->setFont(f);
}

void TOptionsDlg::modulesVersListe()
{
    // Without the blocker each `setCheckState` would call MenuPermisCLBClickCheck on a half-filled
    // list. With mask 3 and two unchecked rows, checking row 0 would make the slot clear bit 1,
    // and row 1 would then stay unchecked.
    const QSignalBlocker bloque(MenuPermisCLB);
    for (int i = 0; i < MenuPermisCLB->count(); ++i) {
        // `&` binds tighter than `&&`, so this reads as the row limit and then the bit. The limit
        // comes first because shifting a 32-bit value by 32 or more is undefined.
        const bool actif = i <= 31 && (options.MenusPermis >> i) & 1u;
        MenuPermisCLB->item(i)->setCheckState(actif ? Qt::Checked : Qt::Unchecked);
    }
}

void TOptionsDlg::ToutModuleBtnClick()
{
    // A preset replaces the whole mask, including bits that have no row in the list, whereas
    // ticking a single row leaves those bits alone.
    options.MenusPermis = kTousLesModules;
    modulesVersListe();
}

void TOptionsDlg::AucunBtnClick()
{
    options.MenusPermis = 0;
    modulesVersListe();
}

// Goes through all the rows, whichever one changed, setting or clearing one bit for each. Bits
// above the last row keep their value: with 18 rows, bits 18 to 31 pass through unchanged.
void TOptionsDlg::MenuPermisCLBClickCheck()
{
    for (int i = 0; i < MenuPermisCLB->count() && i <= 31; ++i) {
        const std::uint32_t bit = 1u << i;
        if (MenuPermisCLB->item(i)->checkState() == Qt::Checked) {
            options.MenusPermis |= bit;
        } else {
            options.MenusPermis &= ~bit;
        }
    }
}

void TOptionsDlg::PhysiqueBtnClick()
{
    options.MenusPermis = kModulesPhysique;
    modulesVersListe();
}

void TOptionsDlg::BiochimieBtnClick()
{
    options.MenusPermis = kModulesBiochimie;
    modulesVersListe();
}

// Rows follow the order of `options.ProgrammesAcq`, and DelAcqBtnClick uses the row as an index
// into it, so this must run after each change to the list. Only the name without directory and
// last suffix is shown: "/opt/mesure.v2.exe" appears as "mesure.v2".
void TOptionsDlg::programmesVersListe()
{
    AcqListBox->clear();
    for (const auto& p : options.ProgrammesAcq) {
        AcqListBox->addItem(QFileInfo(QString::fromStdString(p)).completeBaseName());
    }
    // The limit on the number of programs is reflected here by disabling the button, and removal
    // is disabled for an empty list.
    AddAcqBtn->setEnabled(options.ProgrammesAcq.size() < static_cast<std::size_t>(kProgrammesMax));
    DelAcqBtn->setEnabled(!options.ProgrammesAcq.empty());
}

void TOptionsDlg::AddAcqBtnClick()
{
    if (const auto choisi = ChoixProgramme()) {
        AjouteProgramme(options, choisi->toStdString());
        programmesVersListe();
    }
}

void TOptionsDlg::DelAcqBtnClick()
{
    const int ligne = AcqListBox->currentRow();
    // `currentRow()` is -1 when no row is current; converted to `size_t` it would become a huge
    // index.
    if (ligne >= 0) {
        EnleveProgramme(options, static_cast<std::size_t>(ligne));
        programmesVersListe();
    }
}

void TOptionsDlg::RepertoireDataBtnClick()
{
    // The label is replaced by the folder it stands for, to give the chooser a real starting
    // point. A path that is not an existing directory is passed as an empty string instead.
    const QString actuel = DataPathEdit->text() == kMesDocuments ? dossierDocuments_ : DataPathEdit->text();
    if (const auto choisi = ChoixRepertoire("Répertoire des données", QFileInfo(actuel).isDir() ? actuel : QString())) {
        DataPathEdit->setText(*choisi);
        options.RepertoireData = choisi->toStdString();
    }
}

void TOptionsDlg::GroupePathBtnClick()
{
    const QString actuel = GroupePathEdit->text();
    if (const auto choisi = ChoixRepertoire("Répertoire partagé", QFileInfo(actuel).isDir() ? actuel : QString())) {
        GroupePathEdit->setText(*choisi);
        options.RepertoireGroupe = choisi->toStdString();
    }
}

void TOptionsDlg::RazRepDataBtnClick()
{
    // Empty is the stored form of "Mes documents"; the field gets the label, just as FormActivate
    // would show it.
    options.RepertoireData.clear();
    DataPathEdit->setText(kMesDocuments);
}

// The axis colour is copied out before the dialog and back after it. Without the first copy the
// dialog would not see a choice just made in this box; without the second, ControlesVersOptions
// would later overwrite the dialog's colour with the old one.
void TOptionsDlg::OptionsBtnClick()
{
    options.CouleurAxe = AxeColorCombo->couleur();
    OptionCouleurDlg->FormActivate();
    OptionCouleurDlg->exec();
    AxeColorCombo->setCouleur(options.CouleurAxe);
}

bool TOptionsDlg::event(QEvent* e)
{
    // Qt sends the hint of the widget under the pointer as this event, and an empty one on
    // leaving, which clears the label. Returning here keeps QMainWindow from showing it as a
    // temporary status bar message, which would hide PanelHint.
    if (e->type() == QEvent::StatusTip) {
        PanelHint->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

} // namespace orvanel
