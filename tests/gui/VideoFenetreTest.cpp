// The video window on a generated video of a dark disc moving right at 140 pixels per second.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QHeaderView>
#include <QStackedWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Commande.h"
#include "common/BarreEtat.h"
#include "common/Curseurs.h"
#include "platform/desktop/Bureau.h"
#include "platform/video/LecteurVideo.h"
#include "transfer/TConstanteDlg.h"
#include "transfer/TFormDDE.h"
#include "video/BoiteGrossissement.h"
#include "video/TAviForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

QString videoDisque(const QString& dossier)
{
    const QString chemin = dossier + "/disque.avi";
    const QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "color=c=white:s=320x240:r=25:d=2,format=gray,geq=lum='if(lte(hypot(X-(20+140*T),Y-120),12),16,235)'", "-c:v", "mjpeg",
        "-q:v", "3", "-pix_fmt", "yuvj420p", chemin};
    EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0);
    return chemin;
}

void attendImage(TAviForm& f, int n)
{
    for (int i = 0; i < 200 && f.MediaPlayer->imageCourante() != n; ++i) {
        QTest::qWait(5);
    }
    QTest::qWait(10);
}

QString cellule(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

} // namespace

TEST(TAviForm, EtalonnagePointageTableEtExports)
{
    QTemporaryDir dossier;
    const QString video = videoDisque(dossier.path());
    TAviForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(video));
    attendImage(f, 0);
    EXPECT_EQ(f.windowTitle(), "Lecture de fichier video pour Plotvexa [disque.avi]");
    EXPECT_EQ(f.CodecLabel->text(), "MJPG");
    EXPECT_EQ(f.NbreImagesSE->value(), 25);
    EXPECT_FALSE(f.PlotvexaBtn->isEnabled());

    // Scale by a drag: 140 pixels stand for 0.14 m.
    f.DemandeLongueur = [](const QString&) { return std::optional<QString>("0.14"); };
    f.EchelleBtnClick();
    QTest::mousePress(f.Image, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseMove(f.Image, QPoint(100, 50));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::FinEchelle);
    EXPECT_TRUE(f.pointage->Elastique);
    QTest::mouseRelease(f.Image, Qt::LeftButton, {}, QPoint(180, 50));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_EQ(f.EchelleEdit->text(), "0.14");
    EXPECT_DOUBLE_EQ(f.modele->FacteurX, 0.001);

    // Origin on the disc of the first frame.
    f.OrigineBtnClick();
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(20, 120));
    EXPECT_EQ(f.modele->OrigineX, 20);

    // Ten rows: five by clicks, five by Enter after moving the pointer with the arrow keys.
    f.MesureBtn->click();
    ASSERT_EQ(f.pointage->Etat, EtatPointage::Mesure);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(f.PlotvexaBtn->isEnabled(), n >= 4) << n; // the fourth row enables sending
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(20 + 5.6 * n)), 120));
        attendImage(f, n + 1);
    }
    EXPECT_EQ(f.modele->NbreLignes, 5);
    EXPECT_TRUE(f.PlotvexaBtn->isEnabled());
    QCursor::setPos(f.Image->mapToGlobal(QPoint(48, 125)));
    for (int n = 5; n < 10; ++n) {
        const int cible = static_cast<int>(std::lround(20 + 5.6 * n));
        const QPoint ici = f.Image->mapFromGlobal(QCursor::pos());
        for (int d = ici.x(); d < cible; ++d) {
            QTest::keyClick(f.EditBidon, Qt::Key_Right);
        }
        for (int d = ici.y(); d > 120; --d) {
            QTest::keyClick(f.EditBidon, Qt::Key_Up);
        }
        QTest::keyClick(f.EditBidon, Qt::Key_Return);
        attendImage(f, n + 1);
    }
    ASSERT_EQ(f.modele->NbreLignes, 10);
    // The user's decimal separator (the test runs with a full stop and with a comma).
    const QChar virgule(plateforme::SeparateurDecimal());
    auto nombre = [&](double v) { return QString::number(v, 'g', 6).replace('.', virgule); };
    for (int n = 0; n < 10; ++n) {
        const double x = (std::lround(20 + 5.6 * n) - 20) * 0.001;
        EXPECT_EQ(cellule(f.Grid, n + 1, 0), nombre(0.04 * n)) << n;
        EXPECT_EQ(cellule(f.Grid, n + 1, 1), nombre(x)) << n;
        EXPECT_EQ(cellule(f.Grid, n + 1, 2), "0") << n;
        EXPECT_NEAR(f.modele->XEnMetres(1, n), 0.0056 * n, 0.0011); // the disc moves 0.14 m/s
    }

    // Files: CSV with commas between fields, TXT with tabs.
    const QString csv = dossier.path() + "/mesures.csv";
    const QString txt = dossier.path() + "/mesures.txt";
    QString prochain = csv;
    f.ChoixFichier = [&](bool, const QString&) { return prochain; };
    f.FileM->trigger();
    prochain = txt;
    f.PlotvexaBtnClick();
    QFile a(csv);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll().startsWith("t,x,y\r\ns,m,m\r\n0,0,0\r\n0.04,0.006,0\r\n"));
    QFile b(txt);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(b.readAll().startsWith(
        QString("t\tx\ty\r\ns\tm\tm\r\n0\t0\t0\r\n%1\t%2\t0\r\n").arg(nombre(0.04), nombre(0.006)).toUtf8()));
    EXPECT_EQ(f.PlotvexaBtn->text(), "&Sauver");

    // Clipboard only: symbols, units and rows, nothing handed to Plotvexa.
    TConstanteDlg dlg;
    ConstanteDlg = &dlg;
    QTimer::singleShot(0, &dlg, &QDialog::accept);
    f.ClipM->trigger();
    ConstanteDlg = nullptr;
    const QString copie = QApplication::clipboard()->text();
    EXPECT_TRUE(copie.startsWith(QString("t\tx\ty\r\ns\tm\tm\r\n0\t0\t0\r\n%1\t%2\t0\r\n").arg(nombre(0.04), nombre(0.006))))
        << copie.toStdString();
    EXPECT_EQ(copie.count("\r\n"), 12);
    EXPECT_EQ(f.PlotvexaBtn->text(), "&Copier");
    EXPECT_FALSE(f.MesureBtn->isChecked());
}

TEST(TAviForm, SecondClicContreGlisserAuZoom2EtOrigineMobile)
{
    QTemporaryDir dossier;
    TAviForm f;
    f.show();
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    f.ChoisitZoom(2);
    f.DemandeLongueur = [](const QString&) { return std::nullopt; }; // cancelled: the length stays
    f.EchelleBtnClick();
    QTest::mousePress(f.Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(f.Image, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::FinEchelle); // second-click mode
    EXPECT_FALSE(f.pointage->Elastique);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(f.modele->Clic[4], (PointPixel{150, 50}));
    EXPECT_EQ(f.EchelleEdit->text(), "1");
    f.EchelleBtnClick();
    QTest::mousePress(f.Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(f.Image, QPoint(103, 101)); // 4 pixels: not yet a drag
    EXPECT_EQ(f.pointage->Etat, EtatPointage::DebutEchelle);
    QTest::mouseMove(f.Image, QPoint(104, 101));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::FinEchelle);
    QTest::mouseRelease(f.Image, Qt::LeftButton, {}, QPoint(104, 101));

    // A moving origin with two mobiles: three clicks a row, the hints saying which comes next.
    f.ChoisitZoom(1);
    f.OrigineMobileItem->trigger();
    f.NbreSE->setValue(2);
    f.MesureBtn->click();
    EXPECT_EQ(f.Status->panneau(2), "Origine du point n°1");
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.Status->panneau(2), "Cliquer sur le premier point de l'image n° 1");
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(f.Status->panneau(2), "Cliquer sur le 2ième point de l'image n° 1");
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 10));
    attendImage(f, 1);
    EXPECT_EQ(f.Status->panneau(2), "Cliquer sur l'origine du point n°2");
    EXPECT_EQ(f.modele->NbreLignes, 1);
    EXPECT_EQ(f.Grid->horizontalHeaderItem(3)->text(), "x2(m)");
    EXPECT_DOUBLE_EQ(f.modele->XEnMetres(2, 0), 30 * f.modele->FacteurX);
    f.OrigineBtnClick(); // nothing with a moving origin
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Mesure);
}

TEST(TAviForm, SuperpositionSurLesPixels)
{
    QTemporaryDir dossier;
    TAviForm f;
    f.show();
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    f.modele->Clic[2] = {160, 200};
    f.modele->Clic[3] = {50, 30};
    f.modele->Clic[4] = {150, 30};
    f.modele->CalculeEchelle();
    f.modele->DebutMesure();
    f.modele->EnregistrePoint({250, 60});
    for (int zoom : {1, 3}) {
        f.ChoisitZoom(zoom);
        QTest::qWait(20);
        const QImage img = f.Image->grab().toImage();
        auto noir = [&](int x, int y) { return qGray(img.pixel(x, y)) < 60; };
        // Axes through the origin, arrows at the right and at the top.
        EXPECT_TRUE(noir(zoom * 160, 5)) << zoom;
        EXPECT_TRUE(noir(zoom * 100, zoom * 200)) << zoom;
        EXPECT_TRUE(noir(img.width() - 10, zoom * 200 - 2)) << zoom;
        // Scale segment and the crosses at its ends.
        EXPECT_TRUE(noir(zoom * 100, zoom * 30)) << zoom;
        EXPECT_TRUE(noir(zoom * 50, zoom * 30 - 4)) << zoom;
        // Cross of the recorded point, 5 pixels each way whatever the magnification.
        EXPECT_TRUE(noir(zoom * 250 + 4, zoom * 60)) << zoom;
        EXPECT_TRUE(noir(zoom * 250, zoom * 60 - 5)) << zoom;
        EXPECT_FALSE(noir(zoom * 250 + 8, zoom * 60 - 8)) << zoom;
    }
}

// A phone-like MP4 has its table and its codec as an AVI has; a relative name is kept absolute, so
// that the transfer's FICHIER block names the file wherever Plotvexa runs from.
TEST(TAviForm, ToutConteneurAvecTableauEtCheminAbsolu)
{
    QTemporaryDir dossier;
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=white:s=320x240:r=25:d=1",
                                              "-c:v", "libx264", "-bf", "2", "-pix_fmt", "yuv420p", dossier.path() + "/phone.mp4"}),
        0);
    const QString ancien = QDir::currentPath();
    QDir::setCurrent(dossier.path());
    TAviForm f;
    const bool ouverte = f.OuvreVideo("phone.mp4");
    QDir::setCurrent(ancien);
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(f.Pages->currentWidget(), f.Grid);
    EXPECT_EQ(f.CodecLabel->text(), "H264");
    EXPECT_EQ(f.NomVideo, dossier.path() + "/phone.mp4");
}

// A length of 0 gives no scale: the previous length comes back in the box, with the reason.
TEST(TAviForm, LongueurNulleRefusee)
{
    QTemporaryDir dossier;
    TAviForm f;
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    f.EchelleEdit->setText("0,25");
    f.EchelleEditExit();
    EXPECT_DOUBLE_EQ(f.modele->LongueurEchelle, 0.25);
    f.EchelleEdit->setText("0");
    f.EchelleEditExit();
    EXPECT_DOUBLE_EQ(f.modele->LongueurEchelle, 0.25);
    EXPECT_EQ(f.EchelleEdit->text(), "250.00 mm");
    EXPECT_TRUE(f.Status->panneau(2).startsWith("Longueur d'échelle refusée")) << f.Status->panneau(2).toStdString();
}

// The header row shows once, before any file; the mobiles already clicked in the row being pointed
// stay on screen through a refill.
TEST(TAviForm, EnTeteUneFoisEtLignePartielle)
{
    QTemporaryDir dossier;
    TAviForm f;
    EXPECT_TRUE(f.Grid->horizontalHeader()->isHidden());
    EXPECT_EQ(cellule(f.Grid, 0, 0), "t(s)");
    EXPECT_EQ(cellule(f.Grid, 0, 1), "x(m)");
    EXPECT_EQ(cellule(f.Grid, 0, 2), "y(m)");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    f.NbreSE->setValue(2);
    EXPECT_EQ(cellule(f.Grid, 0, 3), "x2(m)");
    f.MesureBtn->click();
    ASSERT_EQ(f.pointage->Etat, EtatPointage::Mesure);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(20, 120)); // mobile 1 of row 1
    ASSERT_EQ(f.modele->PointCourant, 2);
    const QString x1 = cellule(f.Grid, 1, 1);
    EXPECT_FALSE(x1.isEmpty());
    f.Redessine();
    EXPECT_EQ(cellule(f.Grid, 1, 1), x1);
    EXPECT_TRUE(cellule(f.Grid, 1, 3).isEmpty());
}

// Closing the program while a length is being typed: the box loses the focus as the window goes,
// and must not reach the window's model, already gone.
TEST(TAviForm, FermetureAvecLaLongueurEnCours)
{
    QTemporaryDir dossier;
    auto f = std::make_unique<TAviForm>();
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    ASSERT_TRUE(f->OuvreVideo(videoDisque(dossier.path())));
    attendImage(*f, 0);
    f->EchelleEdit->setFocus();
    QTest::keyClicks(f->EchelleEdit, "0,5");
    ASSERT_TRUE(f->EchelleEdit->hasFocus());
    f.reset(); // crashed before: editingFinished reached EchelleEditExit after the model was freed
    SUCCEED();
}

// Closing the window hides it: opened again from the launcher it shows the same video, frame and
// table.
TEST(TAviForm, RouverteApresFermeture)
{
    QTemporaryDir dossier;
    TAviForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    f.SuivantBtn->click();
    attendImage(f, 1);
    const QImage avant = f.Image->grab().toImage();
    f.close();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(300);
    EXPECT_TRUE(f.modele->VideoOuverte);
    EXPECT_FALSE(f.NomVideo.isEmpty());
    EXPECT_EQ(f.Image->grab().toImage(), avant);
}

// A file that cannot be opened: the reason in French in the status bar and in a message box.
TEST(TAviForm, OuvertureRateeDitPourquoi)
{
    QTemporaryDir dossier;
    QFile f(dossier.path() + "/casse.mp4");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas une vidéo");
    f.close();
    TAviForm w;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    EXPECT_FALSE(w.OuvreVideo(f.fileName()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], w.Status->panneau(2));
    EXPECT_TRUE(messages[0].contains("casse.mp4")) << messages[0].toStdString();
    EXPECT_EQ(w.CodecLabel->text(), "Codec inconnu");
    EXPECT_FALSE(w.modele->VideoOuverte);
}

// Alt+P sends, whatever the send item chosen before (the caption keeps its mnemonic).
TEST(TAviForm, AltPEnvoie)
{
    TAviForm f;
    f.ClipM->trigger();
    EXPECT_EQ(f.PlotvexaBtn->text(), "&Copier");
    EXPECT_EQ(f.PlotvexaBtn->shortcut(), QKeySequence("Alt+C"));
    f.PlotvexaM->trigger();
    EXPECT_EQ(f.PlotvexaBtn->text(), "&Plotvexa");
    EXPECT_EQ(f.PlotvexaBtn->shortcut(), QKeySequence("Alt+P"));
}

TEST(TAviForm, CadenceDuFilmEtTempsDeChaqueImage)
{
    // 240 images/s (a phone's slow motion), a rate the box cannot show: the label beside it says
    // the film's rate, and rows take each frame's own time (n/240, not whole milliseconds). A
    // variable-rate film says so; a 25 images/s film shows its rate in the box.
    QTemporaryDir dossier;
    auto film = [&](const QString& nom, const QStringList& options) {
        QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=160x120:r=240:d=0.2"};
        args << options << "-c:v" << "libx264" << "-pix_fmt" << "yuv420p" << dossier.path() + "/" + nom;
        EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0);
        return dossier.path() + "/" + nom;
    };
    TAviForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film("ralenti.mp4", {})));
    attendImage(f, 0);
    EXPECT_TRUE(f.CadenceLabel->isVisible());
    EXPECT_EQ(f.CadenceLabel->text().trimmed(), "film : 240 images/s");
    f.MesureBtn->click();
    for (int n = 0; n < 3; ++n) {
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(50 + n, 50));
        attendImage(f, n + 1);
    }
    ASSERT_EQ(f.modele->NbreLignes, 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(f.modele->Temps[static_cast<std::size_t>(n)], n / 240.0, 1e-9) << n;
    }
    EXPECT_TRUE(f.TempsLabel->text().startsWith("t=0.0125 s") || f.TempsLabel->text().startsWith("t=0,0125 s"))
        << f.TempsLabel->text().toStdString(); // frame 3
    f.MesureBtn->click();

    // Frame times 1/240 then 1/120 s apart: a variable rate.
    ASSERT_TRUE(f.OuvreVideo(film("variable.mp4", {"-vf", "setpts='if(lt(N,24),N,24+2*(N-24))/(240*TB)'", "-vsync", "passthrough"})));
    attendImage(f, 0);
    EXPECT_EQ(f.CadenceLabel->text().trimmed(), "film : cadence variable");

    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    EXPECT_FALSE(f.CadenceLabel->isVisible());
    EXPECT_EQ(f.NbreImagesSE->value(), 25);
}

TEST(TAviForm, GlissiereTireePuisRelachee)
{
    // The slider dragged in quick moves over a 10-second film, released at 7.48 s: frame 187 shows
    // and stays; the next step is 188.
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + "/dix.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=10",
                                             "-c:v", "libx264", "-g", "250", "-pix_fmt", "yuv420p", chemin}),
        0);
    TAviForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(chemin));
    attendImage(f, 0);
    f.TrackBar->setSliderDown(true);
    for (const int ms : {500, 2000, 4000, 9000, 9900, 6000, 3000, 1000, 8000, 7000, 7480}) {
        f.TrackBar->setSliderPosition(ms);
        QTest::qWait(15);
    }
    f.TrackBar->setSliderDown(false);
    attendImage(f, 187);
    QTest::qWait(400);
    EXPECT_EQ(f.MediaPlayer->imageCourante(), 187);
    EXPECT_EQ(f.TrackBar->value(), 7480);
    f.SuivantBtnClick();
    attendImage(f, 188);
    EXPECT_EQ(f.MediaPlayer->imageCourante(), 188);
}

TEST(TAviForm, ReductionsEtFilmPlusGrandQueLEcran)
{
    // At 1/2 a click maps to the frame pixel under the pointer (twice the view position); the picture
    // does not move when "Mesures" shows the thumbnail. A portrait phone film taller than the screen
    // opens fitted to the window.
    QTemporaryDir dossier;
    TAviForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(videoDisque(dossier.path())));
    attendImage(f, 0);
    EXPECT_EQ(f.Vue, Grossissement());
    QAction* moitie = *std::find_if(f.ZoomItems.begin(), f.ZoomItems.end(), [](QAction* a) { return a->text() == "1/2"; });
    moitie->trigger();
    EXPECT_EQ(f.Vue, Grossissement(1, 2));
    // The "Zoom" box says so, and steps through the reductions too.
    EXPECT_EQ(f.ZoomSE->text(), "1/2");
    f.ZoomSE->stepDown();
    EXPECT_EQ(f.Vue, Grossissement(1, 3));
    f.ZoomSE->stepUp();
    EXPECT_EQ(f.Vue, Grossissement(1, 2));
    EXPECT_EQ(f.Image->size(), QSize(160, 120));
    const QPoint avant = f.Image->mapTo(&f, QPoint(0, 0));
    f.MesureBtn->click();
    QTest::qWait(50);
    EXPECT_EQ(f.Image->mapTo(&f, QPoint(0, 0)), avant);
    for (int n = 0; n < 3; ++n) {
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(31 + n, 61));
        attendImage(f, n + 1);
    }
    ASSERT_EQ(f.modele->NbreLignes, 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(f.modele->Points[1][static_cast<std::size_t>(n)], (PointPixel{62 + 2 * n, 122})) << n;
    }
    // The keys move by one frame pixel, though a view pixel holds two: from (60, 120), Right then
    // Enter records (61, 120); Right again, (62, 120), and the pointer has moved one view pixel.
    QCursor::setPos(f.Image->mapToGlobal(QPoint(30, 60)));
    EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Right, {}));
    EXPECT_EQ(f.Image->mapFromGlobal(QCursor::pos()), QPoint(30, 60));
    EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Return, {}));
    attendImage(f, 4);
    EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Right, {}));
    EXPECT_EQ(f.Image->mapFromGlobal(QCursor::pos()), QPoint(31, 60));
    EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Return, {}));
    attendImage(f, 5);
    ASSERT_EQ(f.modele->NbreLignes, 5);
    EXPECT_EQ(f.modele->Points[1][3], (PointPixel{61, 120}));
    EXPECT_EQ(f.modele->Points[1][4], (PointPixel{62, 120}));
    // The status bar reads frame pixels at 1/2 too.
    QTest::mouseMove(f.Image, QPoint(30, 61));
    EXPECT_EQ(f.Status->panneau(0), "x=60");
    EXPECT_EQ(f.Status->panneau(1), "y=122");
    // Enter or Space with the pointer off the picture (its first column past the edge, the grey
    // area, the table) records nothing and leaves the film where it is.
    for (const QPoint& dehors : {QPoint(160, 60), QPoint(30, 120), QPoint(400, 60), QPoint(-5, 10)}) {
        QCursor::setPos(f.Image->mapToGlobal(dehors));
        EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Return, {}));
        EXPECT_TRUE(f.EditBidonKeyDown(Qt::Key_Space, {}));
        QTest::qWait(30);
        EXPECT_EQ(f.modele->NbreLignes, 5) << dehors.x() << "," << dehors.y();
    }
    // Rows filling the table (past its height) and their copy leave the picture where it was.
    for (int n = 5; n < 30; ++n) {
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 60));
        attendImage(f, n + 1);
        ASSERT_EQ(f.Image->mapTo(&f, QPoint(0, 0)), avant) << "row " << n;
    }
    TConstanteDlg dlg;
    ConstanteDlg = &dlg;
    QTimer::singleShot(0, &dlg, &QDialog::accept);
    f.ClipM->trigger();
    ConstanteDlg = nullptr;
    QTest::qWait(50);
    EXPECT_EQ(f.Image->mapTo(&f, QPoint(0, 0)), avant);
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 32);
    if (f.MesureBtn->isChecked()) {
        f.MesureBtn->click();
    }

    const QString portrait = dossier.path() + "/portrait.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=1080x1920:r=30:d=0.2",
                                             "-c:v", "libx264", "-pix_fmt", "yuv420p", portrait}),
        0);
    f.Confirme = [](const QString&) { return true; };
    ASSERT_TRUE(f.OuvreVideo(portrait));
    attendImage(f, 0);
    EXPECT_GT(f.Vue.reduction, 1);
    EXPECT_LE(f.Image->height(), f.screen()->availableGeometry().height());
    // A 4K portrait film is seen whole: it was held at 1/4 at least, taller than the window.
    const QString quatreK = dossier.path() + "/portrait4k.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=2160x3840:r=30:d=0.1",
                                             "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", quatreK}),
        0);
    ASSERT_TRUE(f.OuvreVideo(quatreK));
    attendImage(f, 0);
    QTest::qWait(100);
    EXPECT_GT(f.Vue.reduction, 4);
    const QScrollArea* defilement = f.findChild<QScrollArea*>();
    ASSERT_NE(defilement, nullptr);
    EXPECT_LE(f.Image->height(), defilement->viewport()->height());
    EXPECT_LE(f.Image->width(), defilement->viewport()->width());
}
