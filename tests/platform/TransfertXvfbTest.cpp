// The writer protocol with the real X11 clipboard and the stand-in plotvexa (run under Xvfb).
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Commande.h"
#include "platform/desktop/Bureau.h"
#include "platform/link/CanalLocal.h"
#include "platform/video/LecteurVideo.h"
#include "transfer/Redacteurs.h"
#include "transfer/TConstanteDlg.h"
#include "transfer/TFormDDE.h"
#include "transfer/Transfert.h"
#include "video/TAviForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// An absent journal and an empty one both come back as an empty array, which is what the cancelled
// transfer relies on to show that nothing was sent.
QByteArray journal()
{
    QFile f(qEnvironmentVariable("PLOTVEXA_JOURNAL"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the modal page dialog as soon as it shows.
void repondDialogue(bool ok, const QString& commentaire = {})
{
    // Must be armed before the transfer: the zero timer waits in the queue until the dialog runs
    // its own event loop, then fires there. Each call gives one answer, so each transfer needs its
    // own. The captures are copies because the lambda runs after this function has returned.
    QTimer::singleShot(0, [ok, commentaire] {
        ConstanteDlg->EditComm->setText(commentaire);
        ok ? ConstanteDlg->accept() : ConstanteDlg->reject();
    });
}

class Transfert : public ::testing::Test {
protected:
    // Removing the journal keeps one test's exchanges out of the next one's comparison. The two
    // globals borrow objects the fixture owns, and messages meant for the user are collected in a
    // list the tests can compare.
    void SetUp() override
    {
        QFile::remove(qEnvironmentVariable("PLOTVEXA_JOURNAL"));
        dlg = std::make_unique<TConstanteDlg>();
        dde = std::make_unique<TFormDDE>("movanu-essai");
        dde->AfficheMessage = [this](const QString& m) { messages << m; };
        ConstanteDlg = dlg.get();
        FormDDE = dde.get();
    }
    // Runs before the fixture's members are destroyed, so the globals are cleared while their
    // objects still exist and never dangle.
    void TearDown() override
    {
        ConstanteDlg = nullptr;
        FormDDE = nullptr;
    }

    std::unique_ptr<TConstanteDlg> dlg;
    std::unique_ptr<TFormDDE> dde;
    QStringList messages;
};

// The table is constant, so two texts differ just by their header. A test can thus call this
// builder itself to work out what the transfer must have sent.
std::string texteEssai(const EnTeteTransfert& e)
{
    return TexteOptique(e, TableOptique{{0.001, 0.002}, {0.25, 0.5}, "/photos/fentes.png"});
}

} // namespace

TEST_F(Transfert, AnnulerNeTouchePasAuPressePapiers)
{
    // A known text placed beforehand shows whether the cancelled transfer wrote to the clipboard.
    QApplication::clipboard()->setText("avant");
    repondDialogue(false);
    EXPECT_FALSE(TransfertPlotvexa(nullptr, texteEssai));
    EXPECT_EQ(QApplication::clipboard()->text(), "avant");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    // Cancelling leaves the page choice where it was; an accepted transfer moves it to 1.
    EXPECT_EQ(dlg->NewPageIndex(), 0);
}

TEST_F(Transfert, PlotvexaLanceRecoitLoadPuisAdd)
{
    dde->ClientDDE.setCheminApplication(PLOTVEXA_EXE);
    repondDialogue(true, "fentes d'Young");
    ASSERT_TRUE(TransfertPlotvexa(nullptr, texteEssai));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The accepted transfer moved the index to 1, so the second one, with no other change here,
    // goes out as ADD instead of LOAD.
    EXPECT_EQ(dlg->NewPageIndex(), 1);
    repondDialogue(true, "deuxième page");
    ASSERT_TRUE(TransfertPlotvexa(nullptr, texteEssai));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Rebuilds the header the transfer is expected to have made. The decimal separator is then
    // taken from the platform, so the comparison holds whatever the locale.
    EnTeteTransfert e{QCoreApplication::applicationFilePath().toStdString(), true, "fentes d'Young", {}, '.'};
    e.separateur = plateforme::SeparateurDecimal();
    const std::string premier = texteEssai(e);
    e.nouveauFichier = false;
    e.commentaire = "deuxième page";
    const std::string second = texteEssai(e);
    // Each journal entry is the command, the length, then the text, each closed by a newline. The
    // length counts bytes, not characters: "deuxième" has 8 letters but 9 bytes in UTF-8.
    const QByteArray attendu = "CLIP|LOAD\n" + QByteArray::number(qlonglong(premier.size())) + "\n"
        + QByteArray::fromStdString(premier) + "\nCLIP|ADD\n" + QByteArray::number(qlonglong(second.size())) + "\n"
        + QByteArray::fromStdString(second) + "\n";
    // Comparing the whole journal also rules out a repeated or extra command.
    EXPECT_EQ(journal(), attendu);
}

TEST_F(Transfert, CheminFauxEtCommandeSurLeSujetDeMovanu)
{
    movanu::test::Execute(ARRETE_PLOTVEXA, {"TERM"});
    dde->ClientDDE.setCheminApplication("/chemin/inexistant/plotvexa");
    repondDialogue(true);
    // Still true although the launch fails: the failure is told through the message, and the page
    // index advances all the same.
    ASSERT_TRUE(TransfertPlotvexa(nullptr, texteEssai));
    EXPECT_EQ(messages, QStringList{"Impossible de lancer Plotvexa"});
    EXPECT_EQ(dlg->NewPageIndex(), 1);
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty()); // the user can still paste it

    int premierPlan = 0;
    dde->AuPremierPlan = [&] { ++premierPlan; };
    QLocalSocket s;
    // The channel name must be the one given to TFormDDE in SetUp.
    s.connectToServer(plateforme::CheminCanal("movanu-essai", "ServeurDDE"));
    ASSERT_TRUE(s.waitForConnected(1000));
    // The length is explicit because the closing zero byte belongs to the message: 13 characters
    // plus that byte make 14.
    s.write(QByteArray("[AppActivate]\0", 14));
    s.flush();
    // The server lives in this same process, so waiting on the socket alone could leave it no
    // chance to answer; the event loop is run in turn. The 100 rounds of at most 20 + 10 ms give
    // up after about 3 s.
    for (int i = 0; i < 100 && s.bytesAvailable() == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        s.waitForReadyRead(10);
    }
    EXPECT_EQ(s.read(1), QByteArray("\1", 1));
    EXPECT_EQ(premierPlan, 1);
}

TEST_F(Transfert, TableauVideoNouveauFichierPuisNouvellePage)
{
    dde->ClientDDE.setCheminApplication(PLOTVEXA_EXE);
    TableVideo t;
    // Four rows 0.04 s apart, x going from 0 to 0.03 and y staying at 0.
    for (int i = 0; i < 4; ++i) {
        t.lignes.push_back({0.04 * i, {0.01 * i}, {0.0}});
    }
    t.metresParPixelX = 0.001;
    t.metresParPixelY = -0.001;
    t.cheminVideo = "/videos/chute.avi";
    // Gives TexteVideo the one-argument shape the transfer expects. Holding the table by reference
    // is enough, since it outlives both transfers.
    auto video = [&t](const EnTeteTransfert& e) { return TexteVideo(e, t); };
    repondDialogue(true, "chute");
    ASSERT_TRUE(TransfertPlotvexa(nullptr, video));
    repondDialogue(true, "suite");
    ASSERT_TRUE(TransfertPlotvexa(nullptr, video));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QByteArray j = journal();
    const int add = j.indexOf("CLIP|ADD\n");
    // The index is -1 without an ADD and 0 if nothing precedes it, so a positive value proves both
    // entries exist before the journal is cut in two.
    ASSERT_GT(add, 0);
    const QByteArray premier = j.left(add);
    const QByteArray second = j.mid(add);
    for (const char* bloc :
        {"&4 INCERT\r\n", "&1 NOMX\r\nx\r\n", "&1 NOMY\r\ny\r\n", "&1 ORTHO\r\n1\r\n", "&1 FICHIER\r\n/videos/chute.avi\r\n"}) {
        EXPECT_TRUE(premier.contains(bloc)) << bloc;
    }
    EXPECT_TRUE(premier.contains("Acquisition à partir de video\r\n"));
    EXPECT_TRUE(second.contains("&4 INCERT\r\n"));
    // Bare words are searched here, not whole blocks, so the names, axes, file and title may not
    // appear in the added page in any form.
    for (const char* absent : {"NOMX", "NOMY", "ORTHO", "FICHIER", "Acquisition"}) {
        EXPECT_FALSE(second.contains(absent)) << absent;
    }
}

TEST_F(Transfert, BoutonPlotvexaDeLaFenetreVideo)
{
    dde->ClientDDE.setCheminApplication(PLOTVEXA_EXE);
    QTemporaryDir dossier;
    const QString video = dossier.path() + "/chute.avi";
    // One second at 25 images per second gives 25 frames, more than the four clicks use up.
    ASSERT_EQ(movanu::test::Execute("ffmpeg",
                  {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1", "-c:v", "mjpeg", video}),
        0);
    TAviForm f;
    f.show();
    ASSERT_TRUE(f.OuvreVideo(video));
    QTest::qWait(50);
    f.MesureBtn->click();
    // Each click marks a point and moves the video on one frame, so after click n the current
    // frame must be n + 1. Waiting for it, up to 500 ms, keeps two points from landing on the same
    // frame.
    for (int n = 0; n < 4; ++n) {
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40 + 5 * n, 30));
        for (int i = 0; i < 100 && f.MediaPlayer->imageCourante() != n + 1; ++i) {
            QTest::qWait(5);
        }
    }
    ASSERT_TRUE(f.PlotvexaBtn->isEnabled());
    repondDialogue(true, "chute");
    // The action and the button are used in turn and must share the page state: the first transfer
    // makes the LOAD, the second the ADD.
    f.PlotvexaM->trigger();
    repondDialogue(true, "suite");
    f.PlotvexaBtn->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QByteArray j = journal();
    const int add = j.indexOf("CLIP|ADD\n");
    ASSERT_GT(add, 0) << j.toStdString();
    const QByteArray premier = j.left(add);
    EXPECT_TRUE(premier.startsWith("CLIP|LOAD\n"));
    // Three columns, with their names on one line and their units on the next.
    EXPECT_TRUE(premier.contains("t\tx\ty\r\ns\tm\tm\r\n"));
    EXPECT_TRUE(premier.contains("&4 INCERT\r\n"));
    EXPECT_TRUE(premier.contains(("&1 FICHIER\r\n" + video + "\r\n").toUtf8()));
    EXPECT_TRUE(premier.contains("&1 ORTHO\r\n1\r\n"));
    const QByteArray second = j.mid(add);
    EXPECT_TRUE(second.contains("&4 INCERT\r\n"));
    EXPECT_FALSE(second.contains("FICHIER"));
    // The measuring mode switched on above must be off by the end.
    EXPECT_FALSE(f.MesureBtn->isChecked());
}
