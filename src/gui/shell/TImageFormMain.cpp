/*
 * Runs the main window from which the measuring tools are opened, and owns what they share: the
 * default directories, the translation dictionary and a guarded pointer to each tool window. The
 * constructor builds the controls first, because the start-up step then fills the language box and
 * translates the captions. Buttons and command-line files both go through ouvreOutil, which
 * creates a window at first use and hands it the current directories. Directories and language are
 * read from the INI file at start and written back in the destructor. As a filter on the
 * application object, the window also routes status tips to the active window.
 */
#include "shell/TImageFormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <iostream>

#include "common/Aide.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/TraductionsQt.h"
#include "common/TexteTraduit.h"
#include "platform/desktop/Bureau.h"
#include "shell/Langues.h"
#include "shell/TAboutBox.h"

namespace movanu::gui {

namespace {

// Read in FormCreate and written in the destructor, both times with the key "Numero"; a change on
// one side alone would lose the saved language.
const char* const kSectionLangue = "Langue";

// Where each tool window shows the long part of hints: a panel number, or -1 for the simple text.
std::optional<QString> choixParDialogue(QWidget* parent, const QString& initial)
{
    QString choisi
        = QFileDialog::getExistingDirectory(parent, TexteTraduit("Choisir le répertoire par défaut"), initial, QFileDialog::ShowDirsOnly);
    if (choisi.isEmpty()) {
        return std::nullopt;
    }
    // A dialog may return a name that is not yet a directory, so the user is asked before it is
    // created. Declining, or a failed creation, gives nullopt just like cancelling, and
    // AviButtonClick then clears the default.
    if (!QFileInfo(choisi).isDir()) {
        const auto reponse = QMessageBox::question(
            parent, TexteTraduit("Répertoire"), TexteTraduit("Le répertoire %1 n'existe pas.\nVoulez-vous le créer ?").arg(choisi));
        if (reponse != QMessageBox::Yes) {
            return std::nullopt;
        }
        // mkpath also creates the missing parents, so a path several levels deep works in one
        // call.
        if (!QDir().mkpath(choisi)) {
            QMessageBox::warning(parent, TexteTraduit("Répertoire"), TexteTraduit("Impossible de créer le répertoire %1").arg(choisi));
            return std::nullopt;
        }
    }
    return choisi;
}

} // namespace

// The controls must exist before FormCreate, which uses LangueCB. ChoixRepertoire is a plain
// member, so it can be replaced once the constructor has returned.
TImageFormMain::TImageFormMain(Fabriques fabriques, const QString& nomFichierIni, const QString& repertoireTraductions)
    : TTradForm(nullptr)
    , fabriques_(std::move(fabriques))
{
    setObjectName("TImageFormMain");
    ChoixRepertoire = choixParDialogue;
    creeControles();
    FormCreate(nomFichierIni, repertoireTraductions);
}

void TImageFormMain::FormCreate(const QString& nomFichierIni, const QString& repertoireTraductions)
{
    // On the application object the filter sees the events of all objects in the main thread,
    // which is how tips from the tool windows reach eventFilter.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TImageFormMain::ApplicationActivate);

    // The INI name must be settled before LitRepertoires and the language lookup below, and the
    // destructor writes to the same name.
    NomFichierIni = nomFichierIni.isEmpty()
        ? plateforme::FichierReglages(QFileInfo(QCoreApplication::applicationFilePath()).fileName()).toStdString()
        : nomFichierIni.toStdString();
    repertoires_ = LitRepertoires(NomFichierIni);

    Dictionary.chargeRepertoire(
        (repertoireTraductions.isEmpty() ? plateforme::RepertoireRessources() : repertoireTraductions).toStdString());
    // A dictionary that fails to load is only reported on the error stream; start-up goes on.
    if (!Dictionary.erreur().empty()) {
        std::cerr << "movanu : traductions : " << Dictionary.erreur() << '\n';
    }
    TTradForm::DefinitDictionnaire(&Dictionary);
    // This entry is added first, so index 0 is always the system language. Each item carries its
    // language number as data, since list positions need not match those numbers.
    LangueCB->addItem("Langue du système", kLangueAucune);
    for (const Langue& l : Dictionary.langues()) {
        LangueCB->addItem(QString::fromStdString(l.nom), l.numero);
    }
    const FichierIni ini(NomFichierIni);
    const int langue = static_cast<int>(ini.ReadInteger(kSectionLangue, "Numero", kLangueAucune));
    const int index = LangueCB->findData(langue);
    // findData gives -1 when the saved number is no longer among the languages; index 0, the
    // system language, is then used.
    LangueCB->setCurrentIndex(index < 0 ? 0 : index);
    // Connected only now, because adding items and restoring the saved index also change the
    // current index and would run LangueCBChange too early. The steps that slot would do are
    // therefore done by hand just below.
    connect(LangueCB, &QComboBox::currentIndexChanged, this, &TImageFormMain::LangueCBChange);
    Dictionary.choisitLangue(LangueCB->currentData().toInt());
    Traduit();
    ajusteTaille();
    DictionaryLanguageChange();
}

void TImageFormMain::ajusteTaille()
{
    // Fixed size, fitted again when a language makes the captions longer.
    setMinimumSize(0, 0);
    // The previous fixed size has to be lifted first, or it would still bound the window while the
    // new one is worked out.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(sizeHint());
}

// Runs before the members are destroyed, so repertoires_ and Dictionary are still usable here.
// Child windows go later, in the base class destructor, when Dictionary no longer exists.
TImageFormMain::~TImageFormMain()
{
    qApp->removeEventFilter(this);
    // FormDestroy: the default directories survive the run; failures are ignored.
    EcritRepertoires(NomFichierIni, repertoires_);
    // An exception leaving a destructor would end the program, so a failure to write the language
    // is swallowed.
    try {
        FichierIni ini(NomFichierIni);
        ini.WriteInteger(kSectionLangue, "Numero", Dictionary.langue());
        ini.UpdateFile();
    } catch (...) { }
    // The shared pointer would dangle once this object is gone. The test leaves alone a dictionary
    // that another window has installed in the meantime.
    if (TTradForm::Dictionary() == &Dictionary) {
        TTradForm::DefinitDictionnaire(nullptr);
    }
}

namespace {
const char* const kOutilAVenir = "Cet outil n'est pas encore disponible dans cette version de Movanu.";
}

// Builds every control once; the helpers take the member pointer by reference and fill it in.
// LangueCB stays empty here, as its entries come from the dictionary loaded in FormCreate.
void TImageFormMain::creeControles()
{
    setWindowTitle(TexteTraduit("Lecture d'images pour Plotvexa"));
    auto* centre = new QWidget(this);
    auto* grille = new QGridLayout(centre);
    const QIcon dossier = style()->standardIcon(QStyle::SP_DirIcon);

    auto grand = [&](QPushButton*& b, const char* nom, const QString& texte, void (TImageFormMain::*slot)()) {
        b = new QPushButton(texte, centre);
        b->setObjectName(nom);
        b->setMinimumSize(330, 40);
        connect(b, &QPushButton::clicked, this, slot);
    };
    auto petit = [&](QToolButton*& b, const char* nom, const QString& hint) {
        b = new QToolButton(centre);
        b->setObjectName(nom);
        b->setIcon(dossier);
        b->setMinimumSize(40, 40);
        PoseHint(b, hint);
        // All the folder buttons share this slot, which tells them apart by sender(); a new one
        // also needs a line in champDe.
        connect(b, &QToolButton::clicked, this, &TImageFormMain::AviButtonClick);
    };

    grand(InterfBtn, "InterfBtn", "Lecture d'intensité lumineuse", &TImageFormMain::InterfBtnClick);
    // The text before the bar is the short part of the hint, left empty here; the text after it is
    // the long part.
    PoseHint(InterfBtn, "|Pour diffraction, électrophorèse), interférences");
    grand(BmpBtn, "BmpBtn", "Lecture d'une courbe dans un fichier BMP, JPEG, GIF", &TImageFormMain::BmpBtnClick);
    grand(AviBtn, "AviBtn", "Lecture d'un fichier AVI ou MPEG", &TImageFormMain::AviBtnClick);
    grand(WavBtn, "WavBtn", "Lecture d'un fichier .WAV", &TImageFormMain::WavBtnClick);
    grand(MichelsonBtn, "MichelsonBtn", "Suivi de Michelson avec Webcam", &TImageFormMain::MichelsonBtnClick);
    Button1 = new QPushButton("MPG", centre);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(40, 40);
    Button1->setMaximumWidth(56);
    connect(Button1, &QPushButton::clicked, this, &TImageFormMain::Button1Click);

    petit(InterfButton, "InterfButton", "Répertoire par défaut (intensité lumineuse)");
    petit(BmpButton, "BmpButton", "Répertoire par défaut (BMP...)");
    petit(AviButton, "AviButton", "Répertoire par défaut (AVI)");
    petit(WavButton, "WavButton", "Répertoire par défaut (WAV)");
    petit(PlotvexaBtn, "PlotvexaBtn", "Répertoire de Plotvexa");
    // A folder icon alone would read as a fifth default directory: this one says what it is.
    PlotvexaBtn->setText("Plotvexa");
    PlotvexaBtn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // The grid has three columns: tool buttons span the first two and folder buttons take the
    // third. In row 2 the AVI and MPG buttons share the span, with one folder button for both.
    grille->addWidget(InterfBtn, 0, 0, 1, 2);
    grille->addWidget(InterfButton, 0, 2);
    grille->addWidget(BmpBtn, 1, 0, 1, 2);
    grille->addWidget(BmpButton, 1, 2);
    grille->addWidget(AviBtn, 2, 0);
    grille->addWidget(Button1, 2, 1);
    grille->addWidget(AviButton, 2, 2);
    grille->addWidget(WavBtn, 3, 0, 1, 2);
    grille->addWidget(WavButton, 3, 2);
    grille->addWidget(MichelsonBtn, 4, 0, 1, 2);

    auto* bas = new QHBoxLayout;
    LangueCB = new QComboBox(centre);
    LangueCB->setObjectName("LangueCB");
    PoseHint(LangueCB, "Langue|Langue de l'interface et de l'aide");
    AboutBtn = new QPushButton("à propos...", centre);
    AboutBtn->setObjectName("AboutBtn");
    connect(AboutBtn, &QPushButton::clicked, this, &TImageFormMain::AboutBtnClick);
    ExitBtn = new QPushButton("Quitter", centre);
    ExitBtn->setObjectName("ExitBtn");
    connect(ExitBtn, &QPushButton::clicked, this, &TImageFormMain::ExitBtnClick);
    bas->addWidget(LangueCB);
    bas->addStretch(1);
    bas->addWidget(AboutBtn);
    bas->addWidget(ExitBtn);
    grille->addLayout(bas, 5, 0, 1, 2);
    grille->addWidget(PlotvexaBtn, 5, 2);
    setCentralWidget(centre);

    // A tool whose window is not built yet stays visible but cannot be clicked.
    const std::pair<Outil, QPushButton*> outils[] = {{Outil::Optique, InterfBtn}, {Outil::Bitmap, BmpBtn}, {Outil::Avi, AviBtn},
        {Outil::Movie, Button1}, {Outil::Wav, WavBtn}, {Outil::Michelson, MichelsonBtn}};
    for (const auto& [outil, bouton] : outils) {
        // Enabled exactly when the map has an entry for the tool, the same condition ouvreOutil
        // checks again.
        bouton->setEnabled(fabriques_.count(outil) != 0);
        if (!bouton->isEnabled()) {
            // Only the short part is replaced; the long part already set, such as the one on
            // InterfBtn, is kept.
            PoseHint(bouton, QString(kOutilAVenir) + "|" + PartieLongue(bouton->property(kProprieteHint).toString()));
        }
    }

    AboutBox = new TAboutBox(this);
    // The size must be set before the move below, which centres the window from rect().
    ajusteTaille();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

// Each enumerator has its case and there is no default, so a compiler can warn when a tool is
// added without a button. The final nullptr serves values outside the enumeration.
QPushButton* TImageFormMain::boutonOutil(Outil outil) const
{
    switch (outil) {
    case Outil::Optique: return InterfBtn;
    case Outil::Bitmap: return BmpBtn;
    case Outil::Avi: return AviBtn;
    case Outil::Movie: return Button1;
    case Outil::Wav: return WavBtn;
    case Outil::Michelson: return MichelsonBtn;
    }
    return nullptr;
}

// Shows the tool's window, creating it if there is none. A window that was closed but not deleted
// is shown again with its contents; a deleted one has turned its QPointer null and is built
// afresh.
void TImageFormMain::ouvreOutil(Outil outil)
{
    auto f = fabriques_.find(outil);
    if (f == fabriques_.end()) {
        return;
    }
    QPointer<QWidget>& fenetre = fenetres_[outil];
    if (!fenetre) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fenetre = f->second.cree(this);
        QApplication::restoreOverrideCursor();
        // The null entry stays in fenetres_, which lets the next click try again and lets
        // OuvreFichiers report the failure.
        if (!fenetre) {
            return;
        }
    }
    if (f->second.appliqueRepertoires) {
        // Done on each call, not just at creation, so a directory changed since the last click
        // reaches a window that already exists.
        f->second.appliqueRepertoires(fenetre, repertoires_);
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void TImageFormMain::InterfBtnClick()
{
    ouvreOutil(Outil::Optique);
}
void TImageFormMain::BmpBtnClick()
{
    ouvreOutil(Outil::Bitmap);
}
void TImageFormMain::AviBtnClick()
{
    ouvreOutil(Outil::Avi);
}
void TImageFormMain::Button1Click()
{
    ouvreOutil(Outil::Movie);
}
void TImageFormMain::WavBtnClick()
{
    ouvreOutil(Outil::Wav);
}
void TImageFormMain::MichelsonBtnClick()
{
    ouvreOutil(Outil::Michelson);
}

void TImageFormMain::AboutBtnClick()
{
    AboutBox->exec();
}

void TImageFormMain::ExitBtnClick()
{
    // Goes through closeEvent, so this button and the window frame end the program in the same
    // way.
    close();
}

// The result points into repertoires_, so writing through it changes the stored default directly.
// An unknown or null sender gives nullptr.
std::string* TImageFormMain::champDe(QObject* bouton)
{
    if (bouton == InterfButton)
        return &repertoires_.RepertoireOptique;
    if (bouton == BmpButton)
        return &repertoires_.RepertoireMecanique;
    if (bouton == AviButton)
        return &repertoires_.RepertoireAvi;
    if (bouton == WavButton)
        return &repertoires_.RepertoireWav;
    if (bouton == PlotvexaBtn)
        return &repertoires_.RepertoirePlotvexa;
    return nullptr;
}

void TImageFormMain::AviButtonClick()
{
    // sender() is set only while a signal is being delivered; a direct call finds no field and
    // does nothing.
    QObject* bouton = sender();
    std::string* champ = champDe(bouton);
    if (!champ) {
        return;
    }
    std::optional<QString> choisi = ChoixRepertoire(this, QString::fromStdString(*champ));
    // Cancelling clears the default: this is how a default is removed.
    *champ = choisi ? choisi->toStdString() : std::string();
    // Only this directory has someone to notify at once; the others reach their tool at its next
    // opening. The callback is optional and also runs when the directory was just cleared.
    if (bouton == PlotvexaBtn && CherchePlotvexa) {
        CherchePlotvexa(repertoires_.RepertoirePlotvexa);
    }
}

void TImageFormMain::LangueCBChange(int index)
{
    // The language must be chosen before the loop, because each window's Traduit reads the shared
    // dictionary.
    Dictionary.choisitLangue(LangueCB->itemData(index).toInt());
    for (TTradForm* f : TTradForm::Fenetres()) {
        f->Traduit();
    }
    ajusteTaille();
    DictionaryLanguageChange();
}

// Brings Qt's own texts and the help file in line with the chosen language. Missing Qt
// translations are only reported, and the help file is still set. FormCreate calls it directly for
// the first language.
void TImageFormMain::DictionaryLanguageChange()
{
    if (!ChargeTraductionsQt(Dictionary.langue())) {
        std::cerr << "movanu : traductions de Qt introuvables (paquet qt6-translations-l10n)\n";
    }
    DefinitFichierAide(QString::fromStdString(FichierAide(Dictionary.langue(), plateforme::CodeLocale().toStdString())));
}

void TImageFormMain::ApplicationActivate(Qt::ApplicationState etat)
{
    if (etat != Qt::ApplicationActive) {
        return;
    }
    // The cast gives null when no window is active or the active one is of another kind, such as a
    // message box; nothing is done then.
    if (auto* f = qobject_cast<TTradForm*>(QApplication::activeWindow())) {
        f->RevientAuPremierPlan();
    }
}

bool TImageFormMain::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() != QEvent::StatusTip) {
        return TTradForm::eventFilter(objet, evenement);
    }
    // ApplicationHint: the active window shows it where it shows hints, if it does.
    if (auto* f = qobject_cast<TTradForm*>(QApplication::activeWindow())) {
        f->MontreIndication(static_cast<QStatusTipEvent*>(evenement)->tip());
    }
    // Returning true consumes the tip even when no window showed it, so it never reaches Qt's
    // default handling, which would put it in a main window's status bar.
    return true;
}

void TImageFormMain::closeEvent(QCloseEvent* evenement)
{
    evenement->accept();
    // Closing the launcher ends the program, tool windows included.
    QCoreApplication::quit();
}

QString TImageFormMain::PageAide() const
{
    return QStringLiteral("index");
}

// Files are handled independently: a refusal adds its line and the loop goes on. The checks run
// from missing to directory to unreadable, so each file gets the most precise reason.
QStringList TImageFormMain::OuvreFichiers(const QStringList& fichiers, std::optional<Outil> impose)
{
    QStringList refus;
    for (const QString& fichier : fichiers) {
        const QFileInfo info(fichier);
        const QString nom = QStringLiteral("« %1 »").arg(fichier);
        if (!info.exists()) {
            refus << TexteTraduit("%1 : ce fichier n'existe pas.").arg(nom);
            continue;
        }
        if (info.isDir()) {
            refus << TexteTraduit("%1 est un dossier, pas un fichier.").arg(nom);
            continue;
        }
        if (!info.isReadable()) {
            refus << TexteTraduit("%1 : vous n'avez pas le droit de lire ce fichier.").arg(nom);
            continue;
        }
        // The tools list lower-case extensions, so "CLIP.AVI" is looked up as "avi"; suffix()
        // keeps only what follows the last dot.
        const QString extension = info.suffix().toLower();
        auto lit = [&](bool impose_) {
            return std::find_if(fabriques_.begin(), fabriques_.end(), [&](const auto& f) {
                // `*impose` is read only when impose_ is true, and lit(true) is called only if a
                // tool was named. With Movie named, "a.mpg" goes to Movie, but "a.wmv", absent
                // from its list, falls back to Avi. With no tool named, Movie is skipped because
                // it is marked surDemande.
                return f.second.extensions.contains(extension) && f.second.ouvreFichier
                    && (impose_ ? f.first == *impose : !f.second.surDemande);
            });
        };
        // The tool named, if it reads such files; else the one that takes them by default.
        auto outil = impose ? lit(true) : fabriques_.end();
        if (outil == fabriques_.end()) {
            outil = lit(false);
        }
        if (outil == fabriques_.end()) {
            refus << nom
                    + (extension.isEmpty() ? TexteTraduit(" : aucun outil de Movanu ne lit les fichiers sans extension.")
                                           : TexteTraduit(" : aucun outil de Movanu ne lit les fichiers .%1.").arg(extension));
            continue;
        }
        // Creates the window if needed, so the pointer must be fetched after this call; it is null
        // if creation failed.
        ouvreOutil(outil->first);
        QWidget* f = fenetres_.value(outil->first);
        const QString raison
            = f ? outil->second.ouvreFichier(f, fichier) : TexteTraduit("la fenêtre de l'outil n'a pas pu s'ouvrir.");
        if (!raison.isEmpty()) {
            // A reason that already quotes the path is used as it is, to avoid naming the file
            // twice.
            refus << (raison.contains(fichier) ? raison : nom + " : " + raison);
        }
    }
    return refus;
}

// For an empty list the result is just the plural heading.
QString TImageFormMain::MessageFichiersRefuses(const QStringList& refus)
{
    return (refus.size() == 1 ? TexteTraduit("Movanu n'a pas pu ouvrir ce fichier :\n")
                              : TexteTraduit("Movanu n'a pas pu ouvrir ces fichiers :\n"))
        + refus.join('\n');
}

} // namespace movanu::gui
