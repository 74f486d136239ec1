/*
 * Checks the helpers that the windows share: cursors, window translation, status bar, Qt's own
 * translations and exports. Widgets and dictionaries are local to a test, but the translations
 * loaded by ChargeTraductionsQt belong to the whole application, so the tests that change them
 * load French again at the end. The export test compares a file before and after two failed
 * writes, in a folder named by the environment.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "common/BarreEtat.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/Exportation.h"
#include "common/Hint.h"
#include "common/Traducteur.h"
#include "common/TraductionsQt.h"
#include "shell/Langues.h"
#include "shell/Dictionnaire.h"

using namespace movanu;
using namespace movanu::gui;

TEST(CurseursEcran, ImagesEtPointsChauds)
{
    const QCursor c = Curseur(crCible2);
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(15, 16));
    EXPECT_EQ(c.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(Curseur(crOrigineTemps).hotSpot(), QPoint(0, 0));
    EXPECT_EQ(Curseur(crCross).shape(), Qt::CrossCursor);
    // A number without a cursor of its own, such as 42, gives the arrow.
    EXPECT_EQ(Curseur(42).shape(), Qt::ArrowCursor);
    // No pixel is left to inversion (bitmap 1, mask 0), which X11 shows as clear: the inverting
    // target and origin are drawn black, edged in white.
    for (int numero : {crCibleNormale, crCibleMove, crOrigine, crCible1}) {
        const QImage bitmap = Curseur(numero).bitmap().toImage();
        const QImage masque = Curseur(numero).mask().toImage();
        int noirs = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The corner is clear (both bits 0) in these four: a set bit differs from it.
                const bool b = bitmap.pixel(x, y) != bitmap.pixel(0, 0);
                const bool m = masque.pixel(x, y) != masque.pixel(0, 0);
                EXPECT_FALSE(b && !m) << numero << " " << x << "," << y;
                // Bitmap 1 with mask 1 is black. More than 20 such pixels out of 1024 show that
                // the shape was really drawn.
                noirs += b && m;
            }
        }
        EXPECT_GT(noirs, 20) << numero;
    }
}

TEST(Traducteur, TraduitPuisRevientAuFrancais)
{
    Dictionnaire d;
    // Section [3] holds the pairs of language 3, source text and translation separated by a tab.
    d.chargeTraductions("[3]\nFenêtre\tWindow\nQuitter\tQuit\nCourt|Long texte\tShort|Long text\n");
    QMainWindow w;
    w.setWindowTitle("Fenêtre");
    auto* b = new QPushButton("Quitter", &w);
    // The bar splits the hint into tooltip and status tip, yet the dictionary entry translates
    // both halves as one string.
    PoseHint(b, "Court|Long texte");
    auto* l = new QLabel("Sans traduction", &w);
    d.choisitLangue(3);
    TraduitFenetre(&w, d);
    EXPECT_EQ(w.windowTitle(), "Window");
    EXPECT_EQ(b->text(), "Quit");
    EXPECT_EQ(b->toolTip(), "Short");
    EXPECT_EQ(b->statusTip(), "Long text");
    EXPECT_EQ(l->text(), "Sans traduction");
    // Language 1 is the French of the sources. The button now reads "Quit", so the second pass has
    // to get back to the source text from a widget already translated.
    d.choisitLangue(1);
    TraduitFenetre(&w, d);
    EXPECT_EQ(b->text(), "Quitter");
    EXPECT_EQ(b->statusTip(), "Long texte");
}

TEST(BarreEtat, PanneauxEtTexteSimple)
{
    BarreEtat trois({80, 80, 200});
    trois.setPanneau(2, "aide");
    // Panels run from 0 to 2: index 7 is ignored and adds none, so the count stays 3.
    trois.setPanneau(7, "ignoré");
    EXPECT_EQ(trois.panneau(2), "aide");
    EXPECT_EQ(trois.nombrePanneaux(), 3);
    BarreEtat simple;
    simple.setTexteSimple("texte");
    EXPECT_EQ(simple.texteSimple(), "texte");
    EXPECT_EQ(simple.currentMessage(), "texte");
}

// Qt's own buttons follow the chosen language (Debian's qt6-translations-l10n).
TEST(TraductionsQt, BoutonsDeQtDansLaLangueChoisie)
{
    // Called afresh after each load, because translate() answers from the translators installed at
    // that moment.
    auto annuler = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    ASSERT_TRUE(ChargeTraductionsQt(kLangueFrancais));
    EXPECT_EQ(annuler(), "Annuler");
    ASSERT_TRUE(ChargeTraductionsQt(kLangueEspagnol));
    EXPECT_EQ(annuler(), "Cancelar");
    ASSERT_TRUE(ChargeTraductionsQt(kLangueAnglais));
    EXPECT_EQ(annuler(), "Cancel");
    ASSERT_TRUE(ChargeTraductionsQt(kLangueFrancais));
    EXPECT_EQ(annuler(), "Annuler");
}

// The "Type" column of the file dialog that every window opens: folders and files named in French.
TEST(TraductionsQt, ColonneTypeDuDialogueDeFichiers)
{
    movanu::test::DossierTemporaire dossier;
    const QString racine = QString::fromStdString(dossier.chemin());
    ASSERT_TRUE(QDir(racine).mkdir("sous"));
    QFile texte(racine + "/notes.txt");
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("abc\n");
    texte.close();
    for (auto [langue, dossierAttendu] : {std::pair{kLangueFrancais, "Dossier"}, std::pair{kLangueEspagnol, "Carpeta"}}) {
        ASSERT_TRUE(ChargeTraductionsQt(langue));
        QFileDialog dialogue(nullptr, "Ouvrir", racine);
        // The QFileSystemModel searched for below is a child of Qt's own dialog; a native one
        // would not supply it.
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        dialogue.setViewMode(QFileDialog::Detail);
        dialogue.show();
        auto* modele = dialogue.findChild<QFileSystemModel*>();
        ASSERT_NE(modele, nullptr);
        QModelIndex sous;
        QModelIndex notes;
        QDeadlineTimer limite(10000);
        // The model fills in the background and reports through the event loop, so both indexes
        // are asked for again after each batch of events, for 10 seconds at most.
        while (!limite.hasExpired() && (!sous.isValid() || !notes.isValid())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            sous = modele->index(racine + "/sous");
            notes = modele->index(racine + "/notes.txt");
        }
        EXPECT_EQ(modele->type(sous), dossierAttendu);
        EXPECT_NE(modele->type(notes), "plain text document"); // the system's description, in the language
    }
    ASSERT_TRUE(ChargeTraductionsQt(kLangueFrancais));
}

// What every window's export goes through, on a full disk (the test command mounts a small tmpfs
// and names it): the reason in the chosen language, the earlier table and picture whole.
TEST(Exportation, DisquePleinGardeLesFichiersPrecedents)
{
    EXPECT_EQ(movanu::gui::AvecExtension("/tmp/a", ".txt"), "/tmp/a.txt");
    EXPECT_EQ(movanu::gui::AvecExtension("/tmp/a.csv", ".txt"), "/tmp/a.csv");
    const char* dossier = std::getenv("MOVANU_DOSSIER_PLEIN");
    if (!dossier) {
        // The two extension checks above have already run; only the disk part is skipped.
        GTEST_SKIP() << "MOVANU_DOSSIER_PLEIN non défini (voir tests/e2e/disque_plein.sh)";
    }
    const QString table = QString(dossier) + "/ancien.txt";
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ancien.txt must already be on the disk: its bytes are the reference for the last comparison.
    const QByteArray avant = f.readAll();
    f.close();
    EXPECT_EQ(movanu::gui::EcritExport(table, std::string(1 << 20, 'x')), "disque plein");
    QImage image(800, 600, QImage::Format_RGB888);
    image.fill(Qt::red);
    // BMP stores the pixels uncompressed, 800 x 600 x 3 = 1,440,000 bytes, so the plain red does
    // not shrink to something that fits. The format is named because the target ends in .txt.
    EXPECT_EQ(movanu::gui::EnregistreImage(image, table, "BMP"), "disque plein");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}
