/*
 * Asks for the calibration of the axes and hands it back as one checked ReglagesEchelle.
 * FormActivate fills the boxes and keeps the settings it was given in Reglages; the radio buttons
 * and the reference box then show or hide what applies. OK reads the boxes into a fresh structure,
 * and Reglages and the caller's colour change only once it has passed its checks, so Cancel or a
 * refusal leaves both as they were. FormActivate has to run before the dialog is shown, as the
 * constructor ticks no kind of axes.
 */
#include "image/TEchelleBmpDlg.h"

#include <cmath>
#include <optional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/BoiteCouleurs.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "platform/desktop/Bureau.h"

namespace movanu::gui {

namespace {

const char* const kAide[] = {"*** Vous pouvez travailler avec :",
    "-> un seul axe : dans ce cas on donne le nom, une longueur d'échelle",
    "et le vecteur tracé sur l'image sera utilisé pour déterminer l'échelle",
    "(longueur du vecteur) et la position de l'axe (croix en diagonale)", "-> deux axes comme ci-dessus mais avec deux variables",
    "-> deux axes orthonormés parallèles aux côtés de l'image, on manipule ", "le vecteur vertical.",
    "*** La grandeur de référence sert à indexer l'ordre d'acquisition des points.",
    "La valeur à donner est l'incrément. Dans le cas d'une chronophotographie",
    "avec comme grandeur de référence le temps, il faut donner comme valeur", "l'intervalle de temps entre deux flash.",
    "*** On peut enfin choisir de prendre plusieurs série de points (deux courbes",
    "par exemple) qui seront faites successivement : le choix sera fait à l'aide",
    "du composant qui se trouve dans la barre de boutons à droite.",
    "*** Axes logarithmiques : cochez « Logarithmique » ; la valeur à l'origine et la",
    "longueur donnée sont alors les valeurs aux deux bouts du vecteur (toutes deux positives)."};

// A longueurMax of 0 keeps Qt's own limit. The limit of 8 also cuts text set by code: a name of
// nine letters such as Intensité loses its last one when FormActivate shows it, and OK then stores
// the short form.
QLineEdit* boite(const QString& texte, int longueurMax, QWidget* parent)
{
    auto* e = new QLineEdit(texte, parent);
    if (longueurMax > 0) {
        e->setMaxLength(longueurMax);
    }
    return e;
}

// A value read as typed (prefixes and a metre sign allowed); nothing when it cannot be read, which
// the dialog then refuses rather than taking it for 1.
std::optional<double> lit(const QLineEdit* e)
{
    // An exception and a non-finite result both end as nothing, so callers have a single failure
    // to test, and an infinite length does not pass for a number.
    try {
        const double v = LitNombre(e->text().toStdString(), plateforme::SeparateurDecimal());
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// Every digit the value holds (up to 15), so that OK on what is shown changes nothing.
QString valeurEntiere(double v)
{
    // Writing uses the same decimal separator as lit, without which the text might not read back.
    // Fifteen digits show 0.1 as 0.1, where seventeen would bring out 0.10000000000000001.
    return QString::fromStdString(FormatNombreChiffres(v, plateforme::SeparateurDecimal(), 15));
}

} // namespace

TEchelleBmpDlg::TEchelleBmpDlg(int& couleurAxes, QWidget* parent)
    : QDialog(parent)
    , couleurAxes_(couleurAxes)
{
    setObjectName("TEchelleBmpDlg");
    setWindowTitle(TexteTraduit("Détermination de l'échelle"));
    AfficheMessage = BoiteMessage(this);
    auto* l = new QVBoxLayout(this);
    auto* donnees = new QGroupBox("Données", this);
    auto* g = new QGridLayout(donnees);
    // Column 0 holds the axis labels, so the titles start at 1; the empty one falls in column 4,
    // above the Logarithmique boxes.
    int c = 1;
    for (const char* titre : {"Symbole", "Echelle", "Unité", "", "Valeur à l'origine"}) {
        g->addWidget(new QLabel(titre, donnees), 0, c++);
    }
    LabelX = new QLabel("Axe horizontal", donnees);
    NomX = boite("X", 8, donnees);
    EditX = boite("1", 0, donnees);
    PoseHint(EditX, "Longueur vecteur|Longueur du vecteur horizontal tracé sur l'image ultérieurement");
    UniteX = boite("m", 0, donnees);
    LogXCB = new QCheckBox("Logarithmique", donnees);
    OrigineXEdit = boite("0", 0, donnees);
    LabelY = new QLabel("Axe vertical", donnees);
    NomY = boite("Y", 8, donnees);
    EditY = boite("1", 0, donnees);
    PoseHint(EditY, "Longueur vecteur|Longueur du vecteur vertical tracé sur l'image ultérieurement");
    UniteY = boite("m", 0, donnees);
    LogYCB = new QCheckBox("Logarithmique", donnees);
    OrigineYEdit = boite("0", 0, donnees);
    ReferenceCB = new QCheckBox("Référence", donnees);
    ReferenceCB->setChecked(true);
    PoseHint(ReferenceCB, "Temps ou numéro|Grandeur permettant de conserver l'ordre d'acquisition des points");
    nomT = boite("t", 8, donnees);
    EditT = boite("1", 0, donnees);
    PoseHint(EditT, "Incrément|Intervalle entre deux points");
    UniteT = boite("s", 0, donnees);
    const QList<QList<QWidget*>> lignes{{LabelX, NomX, EditX, UniteX, LogXCB, OrigineXEdit},
        {LabelY, NomY, EditY, UniteY, LogYCB, OrigineYEdit}, {ReferenceCB, nomT, EditT, UniteT}};
    // Row 0 is taken by the titles, so list r goes to row r + 1: EditT, third in the third list,
    // lands in row 3, column 2. The reference list has four widgets instead of six, hence the
    // inner loop bounded by each list's own size.
    for (int r = 0; r < lignes.size(); ++r) {
        for (int k = 0; k < lignes[r].size(); ++k) {
            g->addWidget(lignes[r][k], r + 1, k);
        }
    }
    l->addWidget(donnees);

    auto* bas = new QHBoxLayout;
    auto* axes = new QGroupBox("Axes", this);
    auto* la = new QVBoxLayout(axes);
    const char* items[] = {"Un seul axe quelconque", "Deux axes quelconques", "Axes orthonormés et parallèles aux côtés de l'image"};
    // The buttons exclude one another because they share a parent, and their index is the mode
    // number. setChecked does not emit clicked, so FormActivate, which ticks a button by code, has
    // to call MajAxes itself; the same goes for ReferenceCB and its handler.
    for (int i = 0; i < 3; ++i) {
        AxesRG[i] = new QRadioButton(items[i], axes);
        la->addWidget(AxesRG[i]);
        connect(AxesRG[i], &QRadioButton::clicked, this, &TEchelleBmpDlg::AxesRGClick);
    }
    NoteOrthonormes = new QLabel("En axes orthonormés, l'échelle de X suit celle de Y.", axes);
    NoteOrthonormes->setWordWrap(true);
    la->addWidget(NoteOrthonormes);
    bas->addWidget(axes);
    auto* droite = new QGridLayout;
    NbreSE = new QSpinBox(this);
    NbreSE->setRange(1, 3);
    PoseHint(NbreSE, "|Deux série de points peuvent correspondre à deux courbes");
    droite->addWidget(NbreSE, 0, 0);
    droite->addWidget(new QLabel("séries de points", this), 0, 1);
    CouleurAxeCB = new QComboBox(this);
    RemplitCouleurs(CouleurAxeCB);
    PoseHint(CouleurAxeCB, "|Les axes sont tracés dans cette couleur");
    droite->addWidget(new QLabel("Couleur des axes", this), 1, 0, 1, 2);
    droite->addWidget(CouleurAxeCB, 2, 0, 1, 2);
    bas->addLayout(droite);
    l->addLayout(bas);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    QStringList aide;
    for (const char* ligne : kAide) {
        aide << QString::fromUtf8(ligne);
    }
    Memo1->setPlainText(aide.join('\n'));
    Memo1->setMaximumHeight(150);
    l->addWidget(Memo1);
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("OKBtn");
    boutons->addButton("Annuler", QDialogButtonBox::RejectRole)->setObjectName("BitBtn2");
    // OK goes to OKBtnClick, not straight to accept(), so that a refused value can keep the dialog
    // open.
    connect(boutons, &QDialogButtonBox::accepted, this, &TEchelleBmpDlg::OKBtnClick);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(boutons);
    StatusBar = new QStatusBar(this);
    l->addWidget(StatusBar);
    connect(ReferenceCB, &QCheckBox::clicked, this, &TEchelleBmpDlg::ReferenceCBClick);
}

// The copy in Reglages is more than a starting point: OKBtnClick falls back on it for a box that
// plays no part and cannot be read.
void TEchelleBmpDlg::FormActivate(const ReglagesEchelle& r)
{
    Reglages = r;
    ReferenceCB->setChecked(r.AvecReference);
    ReferenceCBClick();
    EditX->setText(valeurEntiere(r.LongueurX));
    EditY->setText(valeurEntiere(r.LongueurY));
    EditT->setText(valeurEntiere(r.Increment));
    OrigineXEdit->setText(valeurEntiere(r.OrigineX));
    OrigineYEdit->setText(valeurEntiere(r.OrigineY));
    LogXCB->setChecked(r.LogX);
    LogYCB->setChecked(r.LogY);
    // Clamping keeps the index inside AxesRG: a mode of 5 ticks button 2.
    AxesRG[std::clamp(r.ModeAxes, 0, 2)]->setChecked(true);
    NbreSE->setValue(r.NbreSerie);
    // Only the first entry names std::pair, and the list takes its element type from it. Inside
    // the loop boite is the box, hiding the helper function of that name.
    for (auto [boite, texte] : {std::pair{nomT, &r.nomT}, {UniteT, &r.uniteT}, {NomX, &r.nomX}, {UniteX, &r.uniteX},
             {NomY, &r.nomY}, {UniteY, &r.uniteY}}) {
        boite->setText(QString::fromStdString(*texte));
    }
    MajAxes();
    ChoisitCouleur(CouleurAxeCB, couleurAxes_);
}

// Gives 2 when no button is ticked, which is the state before the first FormActivate.
int TEchelleBmpDlg::ModeChoisi() const
{
    for (int i = 0; i < 3; ++i) {
        if (AxesRG[i]->isChecked()) {
            return i;
        }
    }
    return 2;
}

// A single axis uses the Y row under another label and hides X's name, length, unit and origin.
// Two free axes show the whole X row; orthonormal ones show only its name and origin. Hidden boxes
// keep their text, and OKBtnClick still reads them.
void TEchelleBmpDlg::MajAxes()
{
    const int mode = ModeChoisi();
    LabelY->setText(mode == 0 ? TexteTraduit("Axe unique") : TexteTraduit("Axe vertical"));
    for (QWidget* w : {static_cast<QWidget*>(LabelX), static_cast<QWidget*>(NomX)}) {
        w->setVisible(mode != 0);
    }
    for (QWidget* w : {static_cast<QWidget*>(EditX), static_cast<QWidget*>(UniteX)}) {
        w->setVisible(mode == 1);
    }
    // Orthonormal axes take X's scale from Y's: a logarithmic X would silently take Y's end value.
    LogXCB->setVisible(mode == 1);
    OrigineXEdit->setVisible(mode != 0);
    NoteOrthonormes->setVisible(mode == 2);
}

void TEchelleBmpDlg::AxesRGClick()
{
    MajAxes();
}

void TEchelleBmpDlg::ReferenceCBClick()
{
    for (QWidget* w : {static_cast<QWidget*>(nomT), static_cast<QWidget*>(EditT), static_cast<QWidget*>(UniteT)}) {
        w->setVisible(ReferenceCB->isChecked());
    }
}

void TEchelleBmpDlg::OKBtnClick()
{
    ReglagesEchelle r;
    r.ModeAxes = ModeChoisi();
    // Pointers to members let one loop read, check and store the five numbers. The list also sets
    // the order of refusal: if several boxes are unreadable, EditY is reported first.
    const std::pair<QLineEdit*, double ReglagesEchelle::*> valeurs[] = {{EditY, &ReglagesEchelle::LongueurY},
        {EditX, &ReglagesEchelle::LongueurX}, {EditT, &ReglagesEchelle::Increment}, {OrigineXEdit, &ReglagesEchelle::OrigineX},
        {OrigineYEdit, &ReglagesEchelle::OrigineY}};
    for (const auto& [edit, champ] : valeurs) {
        const std::optional<double> v = lit(edit);
        // A box that plays no part (X's length on orthonormal axes, the increment without a
        // reference column) keeps its last value.
        const bool utile = edit == EditY || (edit == EditX && ModeChoisi() == 1) || (edit == EditT && ReferenceCB->isChecked())
            || edit == OrigineXEdit || edit == OrigineYEdit;
        if (!v && utile) {
            AfficheMessage(TexteTraduit("« %1 » ne se lit pas comme un nombre : tapez par exemple 8, 0,08 ou 80 mm.").arg(edit->text()));
            edit->setFocus();
            edit->selectAll();
            return;
        }
        // The fallback serves only text that cannot be read: with the reference unticked and abc
        // as increment, an earlier 0.04 stays, while a readable 2 is stored although its box is
        // hidden.
        r.*champ = v.value_or(Reglages.*champ);
    }
    r.AvecReference = ReferenceCB->isChecked();
    r.LogX = LogXCB->isChecked();
    r.LogY = LogYCB->isChecked();
    r.NbreSerie = NbreSE->value();
    r.nomT = nomT->text().toStdString();
    r.uniteT = UniteT->text().toStdString();
    r.nomX = NomX->text().toStdString();
    r.uniteX = UniteX->text().toStdString();
    r.nomY = NomY->text().toStdString();
    r.uniteY = UniteY->text().toStdString();
    // Refused values keep the dialog open to correct them.
    if (const auto refus = r.Refus()) {
        AfficheMessage(TexteTraduit(refus->c_str())); // one of a few fixed texts
        return;
    }
    // Normalising comes after the check, so Refus judges the values as typed.
    Reglages = r.Normalises();
    if (Reglages.ModeAxes == 2) {
        // X's boxes are hidden in this mode but may still be read, so they follow Y's: with 5 and
        // cm for Y, X also holds 5 and cm.
        UniteX->setText(UniteY->text());
        EditX->setText(EditY->text());
    }
    couleurAxes_ = CouleurAxeCB->currentData().toInt();
    accept();
}

} // namespace movanu::gui
