// The decoder and the player on videos generated here with the ffmpeg tool: a dark disc moving
// right at 140 pixels per second over white, 25 frames per second.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "Commande.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LecteurVideo.h"
#include "video/ModeleVideo.h"

using namespace movanu;
using namespace movanu::plateforme;

namespace {

// Valid just between the suite's set-up and tear-down; video() dereferences it without a test, so
// the helpers below are for this suite's tests.
QTemporaryDir* dossier = nullptr;

// Encodes on first request, then reuses the file for the rest of the suite. A failed encoding is
// reported without stopping, since a function returning a value can't use ASSERT; the path is
// returned anyway.
QString video(const QString& nom, const QStringList& codec)
{
    const QString chemin = dossier->path() + "/" + nom;
    if (!QFile::exists(chemin)) {
        // 25 images per second for 2 s make 50 frames. The disc has a radius of 12 and its centre
        // goes from 20 to 294.4 at the last frame, so it stays whole inside the 320 pixels.
        QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
            "color=c=white:s=320x240:r=25:d=2,format=gray,geq=lum='if(lte(hypot(X-(20+140*T),Y-120),12),16,235)'"};
        // ffmpeg applies options to the file that follows them, so the codec's must come before
        // the output path.
        args << codec << "-pix_fmt"
             << "yuv420p" << chemin;
        EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0) << nom.toStdString();
    }
    return chemin;
}

// The DIVX tag is what the codec test reads back. A key frame comes at least every 12 images, with
// no B-frames.
QString mpeg4Avi()
{
    return video("disc-mpeg4.avi", {"-c:v", "mpeg4", "-vtag", "DIVX", "-q:v", "2", "-g", "12", "-bf", "0"});
}
QString mjpegAvi()
{
    return video("disc-mjpeg.avi", {"-c:v", "mjpeg", "-q:v", "3"});
}
// With key frames up to 250 apart and scene cuts ignored, the 50 frames hang on the first one:
// going back means decoding again from the start.
QString h264Mp4()
{
    return video("disc-h264.mp4", {"-c:v", "libx264", "-g", "250", "-keyint_min", "250", "-sc_threshold", "0"});
}

// Centre of the dark pixels on the disc's row.
double centreDuDisque(const ImageRvb& image)
{
    double somme = 0;
    int n = 0;
    for (int x = 0; x < image.largeur; ++x) {
        // The picture is grey, so one channel is enough; 100 lies between the dark disc and the
        // white ground.
        if (image.pixel(x, 120)[0] < 100) {
            somme += x;
            ++n;
        }
    }
    // Without a dark pixel the answer is -1, too far from any expected centre (20 or more) to pass
    // for one.
    return n ? somme / n : -1;
}

// The disc moves 140 / 25 = 5.6 pixels per frame: frame 25, at 1 s, has its centre at 160.
double centreAttendu(int image)
{
    return 20 + 140.0 * image / 25;
}

class Video : public ::testing::Test {
protected:
    // One folder for the whole suite, so that the encoded videos are shared between tests.
    static void SetUpTestSuite() { dossier = new QTemporaryDir; }
    static void TearDownTestSuite()
    {
        delete dossier;
        dossier = nullptr;
    }
};

} // namespace

TEST_F(Video, ImagesExactesDansToutOrdre)
{
    for (const QString& chemin : {mpeg4Avi(), mjpegAvi(), h264Mp4()}) {
        DecodeurFfms d;
        std::string erreur;
        ASSERT_TRUE(d.ouvre(chemin.toStdString(), erreur)) << erreur;
        ASSERT_EQ(d.infos().images, 50) << chemin.toStdString();
        EXPECT_EQ(d.infos().largeur, 320);
        EXPECT_EQ(d.infos().hauteur, 240);
        // The fixed seed replays the same walk on every run.
        std::mt19937 alea(7);
        int n = 30;
        for (int pas = 0; pas < 120; ++pas) {
            // Half the moves go back one frame, a quarter go forward and a quarter jump anywhere.
            // The bounds hold n within 0 to 49, so at either end the same frame may be asked
            // twice.
            switch (alea() % 4) {
            case 0: n = std::min(n + 1, 49); break;
            case 1:
            case 2: n = std::max(n - 1, 0); break;
            default: n = static_cast<int>(alea() % 50); break;
            }
            auto image = d.image(n);
            ASSERT_TRUE(image) << n;
            // The tolerance of 2 is under half the 5.6 pixels between frames, so a neighbouring
            // frame returned by mistake fails.
            EXPECT_NEAR(centreDuDisque(*image), centreAttendu(n), 2.0) << chemin.toStdString() << " image " << n;
        }
        // Times are in milliseconds: 10 frames of 40 ms.
        EXPECT_DOUBLE_EQ(d.tempsImage(10), 400);
    }
}

TEST_F(Video, CadenceEtCodecDesFichiers)
{
    DecodeurFfms d;
    std::string erreur;
    ASSERT_TRUE(d.ouvre(mpeg4Avi().toStdString(), erreur));
    Cadence c;
    // 50 images over 2000 ms give 25 per second; the durations come out in seconds, not
    // milliseconds.
    ASSERT_TRUE(LitCadence(d.infos().images, d.infos().dureeMs, c));
    EXPECT_EQ(c.ImagesParSeconde, 25);
    EXPECT_DOUBLE_EQ(c.DureeImage, 0.04);
    EXPECT_DOUBLE_EQ(c.DureeTotale, 2);
    const Codec divx = IdentifieCodec(mpeg4Avi().toStdString());
    EXPECT_EQ(divx.libelle, "DIVX");
    EXPECT_TRUE(divx.divx);
    EXPECT_EQ(IdentifieCodec(mjpegAvi().toStdString()).libelle, "MJPG");
}

TEST_F(Video, FichiersAbimesSansVideoOuverte)
{
    const QString vide = dossier->path() + "/vide.avi";
    // Opening for writing is enough to create the file, left with zero bytes.
    QFile(vide).open(QIODevice::WriteOnly);
    const QString bruit = dossier->path() + "/bruit.avi";
    QFile f(bruit);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    std::mt19937 alea(3);
    QByteArray octets(20000, 0);
    for (auto& o : octets) {
        o = static_cast<char>(alea());
    }
    // A true RIFF signature followed by noise, so the first four bytes alone don't give the file
    // away.
    f.write("RIFF");
    f.write(octets);
    f.close();
    for (const QString& chemin : {vide, bruit, dossier->path() + "/absent.avi"}) {
        DecodeurFfms d;
        std::string erreur;
        EXPECT_FALSE(d.ouvre(chemin.toStdString(), erreur)) << chemin.toStdString();
        EXPECT_FALSE(d.ouverte());
        EXPECT_FALSE(erreur.empty());
    }
    // A truncated file either opens with what it holds or not at all; every frame it offers decodes.
    QFile source(mpeg4Avi());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString tronque = dossier->path() + "/tronque.avi";
    QFile t(tronque);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The first half keeps the header but loses the end, where an AVI file usually holds its
    // index.
    t.write(source.read(source.size() / 2));
    t.close();
    DecodeurFfms d;
    std::string erreur;
    if (d.ouvre(tronque.toStdString(), erreur)) {
        // Starts from the last frame offered, the one nearest the cut.
        for (int n = d.infos().images - 1; n >= 0; --n) {
            EXPECT_TRUE(d.image(n)) << n;
        }
    }
}

TEST_F(Video, LecteurUneNotificationParCommande)
{
    LecteurVideo lecteur(std::make_unique<DecodeurFfms>());
    ASSERT_TRUE(lecteur.Open(h264Mp4()));
    // The spy is set after Open, so the counts below concern the commands alone.
    QSignalSpy notifications(&lecteur, &LecteurVideo::notification);
    EXPECT_EQ(lecteur.Length(), 2000);
    EXPECT_EQ(lecteur.DisplayRect(), QRect(0, 0, 320, 240));
    // Notify arms a single command: it is set again before each one that must notify.
    lecteur.Notify = true;
    lecteur.Step();
    EXPECT_EQ(notifications.count(), 0); // delivered later, never inside the command
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications.count(), 1);
    EXPECT_EQ(lecteur.Position(), 40);
    lecteur.Step(); // without Notify: no notification
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications.count(), 1);
    lecteur.Notify = true;
    // Next goes to the last frame, 49, not to the following one.
    lecteur.Next();
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications.count(), 2);
    EXPECT_EQ(lecteur.imageCourante(), 49);
    lecteur.Notify = true;
    lecteur.Back();
    QCoreApplication::processEvents();
    EXPECT_EQ(lecteur.imageCourante(), 48);
    EXPECT_NEAR(centreDuDisque(*lecteur.Image()), centreAttendu(48), 2.0);
    // 1000 ms at 40 ms per frame is frame 25.
    lecteur.setPosition(1000);
    EXPECT_EQ(lecteur.imageCourante(), 25);
    // The same place and length are now read as frame numbers: 25 of 50.
    lecteur.TimeFormat = FormatTemps::Images;
    EXPECT_EQ(lecteur.Position(), 25);
    EXPECT_EQ(lecteur.Length(), 50);
    // Put back before the next setPosition, whose 1800 is meant in milliseconds: frame 45, leaving
    // four frames to play.
    lecteur.TimeFormat = FormatTemps::Millisecondes;

    // Playing at normal speed reaches the end and notifies once.
    lecteur.setPosition(1800);
    lecteur.Notify = true;
    lecteur.Play();
    ASSERT_TRUE(notifications.wait(3000));
    EXPECT_EQ(lecteur.imageCourante(), 49);
    // Four in all: the armed Step, Next, Back and Play. The Step without Notify and both
    // setPosition calls added none.
    EXPECT_EQ(notifications.count(), 4);
}
