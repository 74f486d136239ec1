// Help in the program's own window: F1 opens the page of the window it was pressed in, without a
// browser; the contents list every page, home first; back and forward; search within the page.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "common/Aide.h"
#include "common/TAideForm.h"
#include "platform/desktop/Bureau.h"
#include "sound/TWaveForm.h"

using namespace movanu::gui;

TEST(TAideForm, F1SommaireNavigationEtRecherche)
{
    TWaveForm son;
    son.show();
    QApplication::setActiveWindow(&son);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&son));
    QTest::keyClick(&son, Qt::Key_F1);
    TAideForm* aide = TAideForm::Existante();
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/help/movanu/son.html")) << aide->Page->source().toString().toStdString();
    EXPECT_TRUE(aide->Page->toPlainText().contains("Spectre"));

    ASSERT_GE(aide->Sommaire->count(), 6);
    EXPECT_TRUE(aide->Sommaire->item(0)->data(Qt::UserRole).toString().endsWith("/index.html"));
    EXPECT_EQ(aide->Sommaire->currentItem()->text(), "Lecture d'un fichier .WAV");

    // Another page from the contents, then back and forward.
    aide->Sommaire->setCurrentRow(0);
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/index.html"));
    ASSERT_TRUE(aide->PrecedentBtn->isEnabled());
    aide->PrecedentBtn->click();
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/son.html"));
    ASSERT_TRUE(aide->SuivantBtn->isEnabled());
    aide->SuivantBtn->click();
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/index.html"));

    // Search within the page: found, then round to the top, then absent.
    aide->ChargePage(aide->Sommaire->item(0)->data(Qt::UserRole).toString().replace("index.html", "son.html"));
    aide->RechercheEdit->setText("Spectre");
    EXPECT_TRUE(aide->Cherche());
    EXPECT_EQ(aide->Page->textCursor().selectedText().toLower(), "spectre");
    aide->RechercheEdit->setText("zzz introuvable");
    EXPECT_FALSE(aide->Cherche());
    EXPECT_EQ(aide->EtatLabel->text(), "Introuvable dans cette page");
    delete aide;
}

// In another language, a page that exists only in French opens in French and says so; a
// translated page opens in that language without the note.
TEST(TAideForm, PageNonTraduiteSignalee)
{
    const QString francaise = movanu::plateforme::RepertoireRessources() + "/help/movanu/essai-non-traduite.html";
    QFile f(francaise);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Essai</title></head><body>Essai</body></html>");
    f.close();
    DefinitFichierAide("movanuEng.hlp");
    OuvreAide(nullptr, "essai-non-traduite");
    TAideForm* aide = TAideForm::Existante();
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/help/movanu/essai-non-traduite.html"));
    EXPECT_EQ(aide->EtatLabel->text(), "Cette page n'est pas encore traduite : elle s'affiche en français.");
    OuvreAide(nullptr, "son");
    EXPECT_TRUE(aide->Page->source().toLocalFile().endsWith("/help/movanuEng/son.html"));
    EXPECT_EQ(aide->EtatLabel->text(), "");
    EXPECT_EQ(aide->windowTitle(), "Aide de Movanu [Reading a .WAV file]"); // the dictionary is French here
    DefinitFichierAide("movanu.hlp");
    QFile::remove(francaise);
    delete aide;
}
