/*
 * Drives the launcher window through its buttons, language list and file opening, with small test
 * windows in place of the tools. Each test builds a launcher on a temporary folder that holds its
 * INI file, and passes it a table of factories, empty when no tool is needed. The launcher calls a
 * factory to create a window, to apply a directory or to open a file, and the factories write what
 * they were asked into a Journal that the test then reads. Declaration order matters: the folder
 * and the Journal come before the launcher, so they outlive it, and the launcher can still write
 * its settings when it is destroyed.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "common/Aide.h"
#include "common/BarreEtat.h"
#include "common/FichierIni.h"
#include "common/TTradForm.h"
#include "shell/TImageFormMain.h"

using namespace movanu;
using namespace movanu::gui;
using movanu::test::DossierTemporaire;

namespace {

// A tool window standing in for the real ones, with the status bar of a real tool: it shows the
// hints in panel `indications` (none when negative) and counts its returns to the foreground when
// it has something to do then.
class FenetreEssai : public TTradForm {
    Q_OBJECT
public:
    FenetreEssai(QWidget* proprietaire, int panneaux, int indications = -1, bool reprend = false)
        : TTradForm(proprietaire)
        , indications_(indications)
        , reprend_(reprend)
    {
        // Gives `panneaux` panels of 60 each. The main window takes ownership of the bar, and of
        // the button set as central widget, so neither is deleted here.
        setStatusBar(barre = new BarreEtat(QVector<int>(panneaux, 60)));
        bouton = new QPushButton("essai", this);
        setCentralWidget(bouton);
    }
    void MontreIndication(const QString& texte) override
    {
        if (indications_ >= 0) {
            barre->setPanneau(indications_, texte);
        }
    }
    void RevientAuPremierPlan() override
    {
        // Only a window built with `reprend` counts the call; for the others it has no effect.
        if (reprend_) {
            ++activations;
        }
    }

    BarreEtat* barre = nullptr;
    QPushButton* bouton = nullptr;
    int activations = 0;

private:
    // Index of the panel that receives hints; any negative value means none.
    int indications_;
    bool reprend_;
};

// Record of what the launcher asked of the factories. They hold it by reference, so it must live
// longer than the launcher.
struct Journal {
    int creations = 0;
    QStringList repertoires;
    QStringList fichiers;
};

// Builds a table with the video tool alone. Its four parts are, in order, the creation of the
// window, the application of the directories, the opening of a file and the extensions accepted.
// Opening returns the reason of a failure, or an empty string on success; a name ending in
// abime.avi is logged and then refused, which gives the tests a file that reaches the tool and
// fails there.
Fabriques fabriquesEssai(Journal& j)
{
    Fabriques f;
    f[Outil::Avi] = FabriqueOutil{[&j](QWidget* p) {
                                      ++j.creations;
                                      return new FenetreEssai(p, 3, 2);
                                  },
        [&j](QWidget*, const Repertoires& r) { j.repertoires << QString::fromStdString(r.RepertoireAvi); },
        [&j](QWidget*, const QString& fichier) {
            j.fichiers << fichier;
            return fichier.endsWith("abime.avi") ? QStringLiteral("vidéo endommagée.") : QString();
        },
        {"avi", "mp4"}};
    return f;
}

} // namespace

TEST(Lanceur, FenetreEtBoutons)
{
    DossierTemporaire d;
    TImageFormMain lanceur({}, QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    EXPECT_EQ(lanceur.windowTitle(), "Lecture d'images pour Plotvexa");
    EXPECT_EQ(lanceur.AviBtn->text(), "Lecture d'un fichier AVI ou MPEG");
    EXPECT_EQ(lanceur.InterfBtn->statusTip(), "Pour diffraction, électrophorèse), interférences");
    EXPECT_EQ(lanceur.WavButton->toolTip(), "Répertoire par défaut (WAV)");
    EXPECT_EQ(lanceur.Button1->text(), "MPG");
    EXPECT_EQ(lanceur.AboutBtn->text(), "à propos...");
    // No tool registered: the buttons show but cannot be used.
    EXPECT_FALSE(lanceur.AviBtn->isEnabled());
    EXPECT_FALSE(lanceur.WavBtn->isEnabled());
    EXPECT_EQ(lanceur.WavBtn->toolTip(), "Cet outil n'est pas encore disponible dans cette version de Movanu.");
    EXPECT_TRUE(lanceur.ExitBtn->isEnabled());
    EXPECT_EQ(lanceur.PlotvexaBtn->text(), "Plotvexa");
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(lanceur.minimumSize(), lanceur.maximumSize());
    // The constructor also sets the global INI name that the other windows read.
    EXPECT_EQ(NomFichierIni, d / "movanu.INI");
}

TEST(Lanceur, UneSeuleFenetreParOutilEtRepertoireReapplique)
{
    DossierTemporaire d;
    Journal j;
    TImageFormMain lanceur(fabriquesEssai(j), QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    // Replaces the directory dialog, which would wait for a user; the returned value is the folder
    // chosen.
    lanceur.ChoixRepertoire = [](QWidget*, const QString&) { return std::optional<QString>("/videos"); };
    ASSERT_TRUE(lanceur.AviBtn->isEnabled());
    lanceur.AviBtn->click();
    QWidget* premiere = lanceur.fenetreOutil(Outil::Avi);
    ASSERT_NE(premiere, nullptr);
    EXPECT_TRUE(premiere->isVisible());
    premiere->close(); // only hides it
    EXPECT_FALSE(premiere->isVisible());
    // AviButton chooses the directory, AviBtn opens the tool. The window is hidden but still
    // exists, so it must come back rather than be created again.
    lanceur.AviButton->click();
    lanceur.AviBtn->click();
    EXPECT_EQ(lanceur.fenetreOutil(Outil::Avi), premiere);
    EXPECT_TRUE(premiere->isVisible());
    EXPECT_EQ(j.creations, 1);
    // Applied empty at the first opening, then once with the new choice: the last two clicks
    // together add a single entry.
    EXPECT_EQ(j.repertoires, (QStringList{"", "/videos"}));
    // As a child of the launcher, the window is destroyed with it.
    EXPECT_EQ(premiere->parent(), &lanceur);
}

TEST(Lanceur, AnnulerEffaceLeRepertoireEtPlotvexaEstRecherche)
{
    DossierTemporaire d;
    const std::string ini = d / "movanu.INI";
    // [BMP] belongs to another window; it is there to show that saving the directories leaves it
    // alone.
    movanu::test::ecrisFichier(ini, "[Repertoire]\nWav=/sons\nPlotvexa=/opt/p\n[BMP]\nZoom=2\n");
    std::vector<std::string> recherches;
    {
        // The inner block ends the launcher's life before the INI file is read again below.
        TImageFormMain lanceur({}, QString::fromStdString(ini), QString::fromStdString(d.chemin()));
        EXPECT_EQ(lanceur.repertoires().RepertoireWav, "/sons");
        lanceur.CherchePlotvexa = [&](const std::string& r) { recherches.push_back(r); };
        lanceur.ChoixRepertoire = [](QWidget*, const QString& initial) {
            EXPECT_EQ(initial, "/sons");
            // An empty optional stands for Cancel. It clears the stored directory instead of
            // keeping /sons.
            return std::optional<QString>();
        };
        lanceur.WavButton->click();
        EXPECT_EQ(lanceur.repertoires().RepertoireWav, "");
        lanceur.ChoixRepertoire = [](QWidget*, const QString&) { return std::optional<QString>("/opt/plotvexa"); };
        // Uses the same directory chooser, then hands the chosen path to CherchePlotvexa.
        lanceur.PlotvexaBtn->click();
    }
    EXPECT_EQ(recherches, std::vector<std::string>{"/opt/plotvexa"});
    // Written at destruction, other sections kept, the next start reads an empty value.
    FichierIni relu(ini);
    // ReadString alone could not tell a missing key from an empty one without a telling default,
    // hence this check and the "?" on the next line.
    EXPECT_TRUE(relu.ValueExists("Repertoire", "Wav"));
    EXPECT_EQ(relu.ReadString("Repertoire", "Wav", "?"), "");
    EXPECT_EQ(relu.ReadString("Repertoire", "Plotvexa", ""), "/opt/plotvexa");
    EXPECT_EQ(relu.ReadString("BMP", "Zoom", ""), "2");
}

TEST(Lanceur, HintsVersLePanneauDeLaFenetreActive)
{
    DossierTemporaire d;
    Journal j;
    TImageFormMain lanceur(fabriquesEssai(j), QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    lanceur.AviBtn->click();
    auto* avi = static_cast<FenetreEssai*>(lanceur.fenetreOutil(Outil::Avi));
    QApplication::setActiveWindow(avi);
    // Hints go to the active window, so the activation must have taken effect before the event is
    // sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(avi));
    QStatusTipEvent tip("Texte long du hint");
    // sendEvent delivers before it returns, so the panel can be read at once.
    QApplication::sendEvent(avi->bouton, &tip);
    EXPECT_EQ(avi->barre->panneau(2), "Texte long du hint");
    EXPECT_EQ(avi->barre->panneau(0), "");

    // A window that shows no hints shows it nowhere.
    FenetreEssai autre(nullptr, 3);
    autre.show();
    QApplication::setActiveWindow(&autre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    QStatusTipEvent tip2("Ailleurs");
    QApplication::sendEvent(autre.bouton, &tip2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(autre.barre->panneau(i), "");
    }
    // By default QMainWindow shows a status tip as a message in its bar; that must not happen here
    // either.
    EXPECT_EQ(autre.barre->currentMessage(), "");
    // The earlier hint stays in its own window: the second one did not go to the tool that was
    // active before.
    EXPECT_EQ(avi->barre->panneau(2), "Texte long du hint");
}

TEST(Lanceur, ActivationRelanceLeGestionnaireDesOutilsConcernes)
{
    DossierTemporaire d;
    TImageFormMain lanceur({}, QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    FenetreEssai son(nullptr, 1, 0, true);
    son.show();
    QApplication::setActiveWindow(&son);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&son));
    // Called directly with the active state, so the test does not depend on the desktop switching
    // applications.
    lanceur.ApplicationActivate(Qt::ApplicationActive);
    EXPECT_EQ(son.activations, 1);
    // Built without `reprend`, so returning to the foreground leaves its counter at 0.
    FenetreEssai video(nullptr, 3, 2);
    video.show();
    QApplication::setActiveWindow(&video);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&video));
    lanceur.ApplicationActivate(Qt::ApplicationActive);
    EXPECT_EQ(video.activations, 0);
}

TEST(Lanceur, LangueTraductionEtFichierAide)
{
    DossierTemporaire d;
    // The number before the tab identifies the language and matches the [3] section of
    // translat.txt.
    movanu::test::ecrisFichier(d / "language.txt", "1\tFrançais\n3\tEnglish\n");
    movanu::test::ecrisFichier(d / "translat.txt", "[3]\nQuitter\tQuit\nLecture d'images pour Plotvexa\tReading pictures\n");
    {
        TImageFormMain lanceur({}, QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
        ASSERT_EQ(lanceur.LangueCB->count(), 3);
        // Selected by language number, not by position in the list. The change translates the open
        // window at once.
        lanceur.LangueCB->setCurrentIndex(lanceur.LangueCB->findData(3));
        EXPECT_EQ(lanceur.ExitBtn->text(), "Quit");
        EXPECT_EQ(lanceur.windowTitle(), "Reading pictures");
        EXPECT_EQ(FichierAideCourant(), "movanuEng.hlp");
        lanceur.LangueCB->setCurrentIndex(lanceur.LangueCB->findData(1));
        EXPECT_EQ(lanceur.ExitBtn->text(), "Quitter");
        EXPECT_EQ(FichierAideCourant(), "movanu.hlp");
        // Leaves English selected, so that the restart below has something other than French to
        // remember.
        lanceur.LangueCB->setCurrentIndex(lanceur.LangueCB->findData(3));
    }
    // The choice is remembered.
    TImageFormMain relance({}, QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    EXPECT_EQ(relance.ExitBtn->text(), "Quit");
}

TEST(Lanceur, FichiersDeLaLigneDeCommande)
{
    DossierTemporaire d;
    Journal j;
    TImageFormMain lanceur(fabriquesEssai(j), QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    // The contents do not matter, since the test tool never reads them. The capitals of chute.AVI
    // check that case is ignored, and absent.avi is deliberately not created.
    for (const char* nom : {"chute.AVI", "son.wav", "sans", "abime.avi"}) {
        movanu::test::ecrisFichier(d / nom, "x");
    }
    // A folder whose name has an accepted extension: the extension alone must not be enough.
    std::filesystem::create_directories(d / "dossier.avi");
    auto chemin = [&](const char* nom) { return QString::fromStdString(d / nom); };
    const QStringList refus = lanceur.OuvreFichiers(
        {chemin("chute.AVI"), chemin("son.wav"), chemin("sans"), chemin("absent.avi"), chemin("abime.avi"), chemin("dossier.avi")});
    // Only two of the six paths reach the tool. The others are stopped by the launcher, while
    // abime.avi is passed on and refused by the tool itself.
    EXPECT_EQ(j.fichiers, (QStringList{chemin("chute.AVI"), chemin("abime.avi")}));
    const QStringList attendus{
        "« " + chemin("son.wav") + " » : aucun outil de Movanu ne lit les fichiers .wav.",
        "« " + chemin("sans") + " » : aucun outil de Movanu ne lit les fichiers sans extension.",
        "« " + chemin("absent.avi") + " » : ce fichier n'existe pas.",
        "« " + chemin("abime.avi") + " » : vidéo endommagée.",
        "« " + chemin("dossier.avi") + " » est un dossier, pas un fichier.",
    };
    // The reasons come in the order of the arguments, with nothing for chute.AVI, which opened.
    EXPECT_EQ(refus, attendus);
    // mid(2, 1) keeps only the third refusal, absent.avi, to get the singular heading; the full
    // list of five gives the plural.
    EXPECT_EQ(TImageFormMain::MessageFichiersRefuses(refus.mid(2, 1)),
        "Movanu n'a pas pu ouvrir ce fichier :\n« " + chemin("absent.avi") + " » : ce fichier n'existe pas.");
    EXPECT_TRUE(TImageFormMain::MessageFichiersRefuses(refus).startsWith("Movanu n'a pas pu ouvrir ces fichiers :\n«"));
}

// A picture goes to the digitizer, and to the intensity window only when it is named; a file the
// tool named cannot read goes to the tool that reads it.
TEST(Lanceur, ImageDansLOutilNomme)
{
    DossierTemporaire d;
    Journal j;
    Fabriques f = fabriquesEssai(j);
    // Makes a tool that logs its own name with the file name, so the Journal tells which of two
    // tools accepting the same extensions was used. `surDemande` reserves a tool for calls that
    // name it.
    auto outil = [&j](const QString& nom, bool surDemande, QStringList extensions) {
        return FabriqueOutil{[](QWidget* p) { return new FenetreEssai(p, 3, 2); }, {},
            [&j, nom](QWidget*, const QString& fichier) {
                j.fichiers << nom + ":" + QFileInfo(fichier).fileName();
                return QString();
            },
            std::move(extensions), surDemande};
    };
    f[Outil::Optique] = outil("optique", true, {"png", "jpg"});
    f[Outil::Bitmap] = outil("image", false, {"png", "jpg"});
    TImageFormMain lanceur(f, QString::fromStdString(d / "movanu.INI"), QString::fromStdString(d.chemin()));
    for (const char* nom : {"franges.png", "film.avi"}) {
        movanu::test::ecrisFichier(d / nom, "x");
    }
    const QStringList fichiers{QString::fromStdString(d / "franges.png"), QString::fromStdString(d / "film.avi")};
    EXPECT_TRUE(lanceur.OuvreFichiers(fichiers).isEmpty());
    // Naming Optique sends it the PNG. It does not accept avi, so the film still goes to the video
    // tool.
    EXPECT_TRUE(lanceur.OuvreFichiers(fichiers, Outil::Optique).isEmpty());
    // Two entries per call, in file order. The video factory logs the full path without a prefix,
    // which sets its entries apart.
    EXPECT_EQ(j.fichiers, (QStringList{"image:franges.png", QString::fromStdString(d / "film.avi"), "optique:franges.png",
                              QString::fromStdString(d / "film.avi")}));
}

#include "LanceurTest.moc"
