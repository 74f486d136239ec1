/*
 * Drives the colour dialog and the options dialog by calling their click handlers directly, then
 * checks the widgets, the options in memory and the ini file on disk. TOptionCouleurDlg edits an
 * Options object that the test owns, whereas TOptionsDlg is given an ini path and holds its own
 * options, written back when OK is clicked. Questions, error messages and the choice of a program
 * go through replaceable callbacks, so the tests answer or record them without a user.
 * QApplication has to exist before a dialog is built, which is why the program has its own main.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

#include "orvanel/core/ImageIni.h"
#include "orvanel/gui/BoiteCouleur.h"
#include "orvanel/gui/TOptionCouleurDlg.h"
#include "orvanel/gui/TOptionsDlg.h"

using namespace orvanel;

// "Aide" shows Orvanel's page in its own window: no browser needed.
TEST(TOptionCouleurDlg, AideSansNavigateur)
{
    Options o;
    TOptionCouleurDlg d(o);
    d.HelpBtnClick();
    ASSERT_NE(d.FenetreAide, nullptr);
    EXPECT_TRUE(d.FenetreAide->isVisible());
    const auto* page = d.FenetreAide->findChild<QTextBrowser*>("PageAide");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->toPlainText().contains("Orvanel")) << page->toPlainText().left(200).toStdString();
}

TEST(TOptionCouleurDlg, PagesCourbesEtAbandon)
{
    Options o;
    TOptionCouleurDlg d(o);
    d.FormActivate();
    d.ListeCourbe->setCurrentRow(3);
    EXPECT_EQ(d.CouleurCombo->couleur(), Rvb(128, 128, 0)); // olive without a C3 key
    // A new colour for page 3 shows at once in the list.
    d.CouleurCombo->setCurrentIndex(d.CouleurCombo->findData(Rvb(255, 0, 0)));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to reach the dialog's handler.
    emit d.CouleurCombo->activated(d.CouleurCombo->currentIndex());
    EXPECT_EQ(o.CouleursPage[3], Rvb(255, 0, 0));
    EXPECT_EQ(d.ListeCourbe->item(3)->foreground().color(), QColor(255, 0, 0));

    // 9 is past the last curve: the box holds it at 6, and the colour shown beside it follows.
    d.CourbeSE->setValue(9);
    EXPECT_EQ(d.CourbeSE->value(), 6);
    EXPECT_EQ(d.CouleurComboBis->couleur(), Rvb(0, 128, 128)); // curve 6: teal

    // A model colour is kept by "&Abandon", a tangent colour is not.
    BoiteCouleur* modele1 = d.ColorBoxes.first();
    modele1->setCurrentIndex(modele1->findData(Rvb(255, 255, 0)));
    emit modele1->activated(modele1->currentIndex());
    d.TangenteColor->setCouleur(Rvb(0, 0, 255));
    // The model colour reached `o` as soon as it was activated; the tangent colour stays in its
    // box until OKBtnClick copies it, so abandoning leaves the option at 0.
    d.reject();
    EXPECT_EQ(o.CouleurModele(1), Rvb(255, 255, 0));
    EXPECT_EQ(o.CouleurTangente, 0);
    d.FormActivate();
    d.TangenteColor->setCouleur(Rvb(0, 0, 255));
    d.OKBtnClick();
    EXPECT_EQ(o.CouleurTangente, Rvb(0, 0, 255));
}

TEST(TOptionsDlg, ConfigureLibereEtErreurDEcriture)
{
    QTemporaryDir dossier;
    const QString ini = dossier.path() + "/plotvexa.ini";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Fonte]\nTaille=12\n[Repertoire]\nData=/home/prof/Documents\n");
    // Closing flushes Qt's buffer: the dialog opens the same path on its own and must find the
    // whole text.
    f.close();
    {
        TOptionsDlg d(ini, "/home/prof/Documents");
        d.show();
        EXPECT_EQ(d.windowTitle(), "Options de Plotvexa (09/2005)");
        EXPECT_EQ(d.FontSizeRG->checkedId(), 1); // 12 shows as the last item, "10"
        EXPECT_EQ(d.DataPathEdit->text(), "/home/prof/Documents");
        d.PhysiqueBtnClick();
        EXPECT_EQ(d.MenuPermisCLB->item(12)->checkState(), Qt::Unchecked);
        EXPECT_EQ(d.MenuPermisCLB->item(14)->checkState(), Qt::Checked);
        d.MenuPermisCLB->item(0)->setCheckState(Qt::Unchecked);
        // Each item is one bit of the mask. The physics preset 2147471359 is 2^31 - 1 less 12288
        // (bits 12 and 13), hence item 12 unchecked and 14 checked; unticking item 0 takes away 1
        // more.
        EXPECT_EQ(d.options.MenusPermis, 2147471358u);
        d.OKBtnClick();
        EXPECT_FALSE(d.isVisible());
    }
    ImageIni relu;
    ASSERT_TRUE(relu.charge(ini.toStdString()));
    EXPECT_EQ(relu.litEntier("Fonte", "Taille", 0), 12); // untouched: kept as written
    // The "?" default tells a missing key from one that is present but empty.
    EXPECT_EQ(relu.lit("Repertoire", "Data", "?"), ""); // the documents folder is "Mes documents"
    EXPECT_EQ(relu.litEntier("Plotvexa", "Menus", 0), 2147471358);

    {
        // "&Libère" deletes every user's shared settings: only once the question is answered yes.
        TOptionsDlg d(ini, "/home/prof/Documents");
        QStringList questions;
        bool oui = false;
        // `oui` is captured by reference, so the same callback refuses the first click and accepts
        // the second.
        d.Confirme = [&](const QString& m) {
            questions << m;
            return oui;
        };
        d.BitBtn1Click();
        EXPECT_TRUE(QFile::exists(ini));
        oui = true;
        d.BitBtn1Click();
        EXPECT_FALSE(QFile::exists(ini));
        ASSERT_EQ(questions.size(), 2);
        EXPECT_TRUE(questions[0].startsWith("Supprimer les réglages communs de Plotvexa")) << questions[0].toStdString();
    }

    // A file that cannot be written: the error shows and the window stays open with its note.
    ASSERT_TRUE(QDir(dossier.path()).mkdir("plotvexa.ini"));
    // The folder can take the file's name only because the confirmed deletion above removed the
    // file. Opening a folder for writing fails even for root, which permission bits would not
    // ensure.
    TOptionsDlg d(ini, "/home/prof/Documents");
    QStringList erreurs;
    d.AfficheErreur = [&](const QString& m) { erreurs << m; };
    d.show();
    d.OKBtnClick();
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs.first().startsWith("Impossible d'écrire"));
    EXPECT_TRUE(erreurs.first().endsWith("plotvexa.ini : c'est un dossier.")) << erreurs.first().toStdString(); // not in English
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.NoteAdministrateur->text(), "Il peut être nécessaire de se connecter en tant qu'administrateur pour configurer");
}

TEST(TOptionsDlg, ProgrammesEtDerivee)
{
    QTemporaryDir dossier;
    TOptionsDlg d(dossier.path() + "/plotvexa.ini", "/docs");
    int n = 0;
    d.ChoixProgramme = [&]() -> std::optional<QString> { return QString("/opt/acq/prog%1").arg(n++); };
    // Ten programs, prog0 to prog9, fill the list and the add button goes grey; removing one
    // enables it again.
    for (int i = 0; i < 10; ++i) {
        d.AddAcqBtnClick();
    }
    EXPECT_EQ(d.AcqListBox->count(), 10);
    EXPECT_FALSE(d.AddAcqBtn->isEnabled());
    // The list shows the file name alone, while the options keep the full path.
    EXPECT_EQ(d.AcqListBox->item(0)->text(), "prog0");
    d.AcqListBox->setCurrentRow(0);
    d.DelAcqBtnClick();
    EXPECT_TRUE(d.AddAcqBtn->isEnabled());
    EXPECT_EQ(d.options.ProgrammesAcq.front(), "/opt/acq/prog1");

    d.options.NbrePointsDerivee = 3;
    // Degree index 2 is the cubic, which needs at least 5 points, so the 3 set above is raised.
    d.DegreRGClick(2);
    EXPECT_EQ(d.NbreEdit->text(), "5");
    d.RazRepDataBtnClick();
    EXPECT_EQ(d.DataPathEdit->text(), "Mes documents");
    // Called directly because OK is not clicked here; the label "Mes documents" becomes an empty
    // path in the options.
    d.ControlesVersOptions();
    EXPECT_EQ(d.options.RepertoireData, "");
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test defined below main runs too: TEST registers it during static initialisation, before
    // main starts.
    return RUN_ALL_TESTS();
}

// On a full disk (the test command mounts a small tmpfs and names it): the message says so, and
// the shared file every user reads is left whole.
TEST(TOptionsDlg, DisquePleinGardeLeFichierCommun)
{
    const char* dossier = std::getenv("MOVANU_DOSSIER_PLEIN");
    if (!dossier) {
        GTEST_SKIP() << "MOVANU_DOSSIER_PLEIN non défini (voir tests/e2e/disque_plein.sh)";
    }
    const QString ini = QString(dossier) + "/plotvexa.ini";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    // With an empty file, the final comparison could not show that the contents survived.
    ASSERT_FALSE(avant.isEmpty());
    TOptionsDlg d(ini, "/home/prof/Documents");
    QStringList erreurs;
    d.AfficheErreur = [&](const QString& m) { erreurs << m; };
    d.show();
    // Inverting the loaded value, rather than setting a fixed one, gives OK a real change to write
    // whatever the file holds.
    d.options.Grille = !d.options.Grille;
    d.FormActivate();
    d.OKBtnClick();
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs.first().endsWith("plotvexa.ini : disque plein.")) << erreurs.first().toStdString();
    EXPECT_TRUE(d.isVisible());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}
