// The camera layer: a video file played as a webcam (its pace, its loop, the luminance plane),
// the choice of camera, and a V4L2 device when the machine has one.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "../gui/FilmGris.h"
#include <numbers>

#include "platform/camera/CameraFichier.h"
#include "platform/camera/CameraV4l2.h"
#include "platform/camera/ChoixCamera.h"

using namespace movanu;
using namespace movanu::plateforme;

namespace {

// One second at 25 frames per second whose grey level follows 128 + 90 sin(2π n / 25).
QString sinusoide(const QTemporaryDir& d)
{
    return FilmGris(d, "franges.mp4", "64x48", 1, "128+90*sin(2*PI*N/25)");
}

double attendu(double tSecondes)
{
    // The grey picture goes to video levels in the file: 16 + 219/255 of the grey.
    const int n = static_cast<int>(std::floor(tSecondes * 25)) % 25;
    return 16 + (128 + 90 * std::sin(2 * std::numbers::pi * n / 25)) * 219 / 255;
}

} // namespace

TEST(CameraFichier, AllureDuFichierBoucleEtLuminance)
{
    QTemporaryDir d;
    CameraFichier c(sinusoide(d));
    QList<QSize> connexions;
    QObject::connect(&c, &Camera::Connexion, [&](bool oui, int l, int h) {
        if (oui) {
            connexions << QSize(l, h);
        }
    });
    struct Vue {
        double t;
        int y;
    };
    std::vector<Vue> vues;
    QElapsedTimer horloge;
    QObject::connect(&c, &Camera::NouvelleImage, [&](const ImageCamera& i) {
        ASSERT_EQ(i.largeur, 64);
        vues.push_back({horloge.nsecsElapsed() / 1e9, i.luminance[24 * 64 + 32]});
    });
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    horloge.start();
    ASSERT_EQ(connexions, QList<QSize>{QSize(64, 48)});
    EXPECT_EQ(c.Taille(), QSize(64, 48));
    c.RegleCadences(25, 2);
    c.Capture(true);
    QTest::qWait(1600);
    c.Capture(false);
    c.Apercu(false);
    const std::size_t n = vues.size();
    QTest::qWait(200);
    EXPECT_EQ(vues.size(), n); // nothing without preview or capture
    ASSERT_GT(n, 10U);
    // Each frame is the one whose time had come (within a frame either side of the tick), the
    // second half of the run coming round the loop again.
    int justes = 0;
    bool boucle = false;
    for (const Vue& v : vues) {
        const bool juste = std::abs(v.y - attendu(v.t)) <= 3 || std::abs(v.y - attendu(v.t - 0.04)) <= 3
            || std::abs(v.y - attendu(v.t + 0.04)) <= 3;
        justes += juste;
        boucle = boucle || (v.t > 1.05 && juste);
    }
    EXPECT_GE(justes, static_cast<int>(n) - 1);
    EXPECT_TRUE(boucle);
    EXPECT_EQ(c.CopieImage().largeur, 64);
    c.Deconnecte();
    EXPECT_FALSE(c.Connectee());
}

TEST(CameraFichier, LuminanceEnNiveauxVideo)
{
    const std::uint8_t rvb[] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 128, 128, 128};
    std::uint8_t y[4] = {};
    LuminanceVideo(rvb, 4, y);
    EXPECT_EQ(y[0], 16);
    EXPECT_EQ(y[1], 235);
    EXPECT_EQ(y[2], 82);
    EXPECT_EQ(y[3], 126);
}

TEST(ChoixCamera, FichierPeripheriqueOuRien)
{
    QTemporaryDir d;
    const QString video = sinusoide(d);
    qputenv("MOVANU_CAMERA", video.toLocal8Bit());
    auto c = ChoisitCamera("/dev/video7");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Nom(), "Vidéo franges.mp4"); // the environment wins over the settings
    qunsetenv("MOVANU_CAMERA");
    c = ChoisitCamera(video);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Nom(), "Vidéo franges.mp4");
    // Named by the environment, a device that cannot open says so.
    qputenv("MOVANU_CAMERA", "/dev/video77");
    c = ChoisitCamera("");
    qunsetenv("MOVANU_CAMERA");
    ASSERT_TRUE(c);
    QString erreur;
    EXPECT_FALSE(c->Connecte(&erreur));
    EXPECT_EQ(erreur, "Webcam /dev/video77 : introuvable (débranchée ?)."); // no such device
    EXPECT_FALSE(c->Connectee());
    if (PremiereWebcam().isEmpty()) {
        EXPECT_FALSE(ChoisitCamera(""));
        // Remembered but gone (a film moved, a webcam unplugged): passed over, so that the user
        // is offered the choice again instead of a source that can never open.
        bool disparue = false;
        EXPECT_FALSE(ChoisitCamera("/dev/video77", nullptr, &disparue));
        EXPECT_TRUE(disparue);
        EXPECT_FALSE(ChoisitCamera(d.path() + "/deplace.mp4"));
    }
    bool disparue = true;
    EXPECT_TRUE(ChoisitCamera(video, nullptr, &disparue));
    EXPECT_FALSE(disparue);
}

TEST(CameraV4l2, ImagesDUneVraieWebcam)
{
    const QString peripherique = PremiereWebcam();
    if (peripherique.isEmpty()) {
        GTEST_SKIP() << "aucune webcam /dev/video* sur cette machine : le pilote V4L2 n'est pas essayé ici";
    }
    CameraV4l2 c(peripherique);
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    int images = 0;
    QObject::connect(&c, &Camera::NouvelleImage, [&](const ImageCamera& i) {
        EXPECT_EQ(i.largeur, c.Taille().width());
        ++images;
    });
    c.Capture(true);
    for (int i = 0; i < 50 && images < 3; ++i) {
        QTest::qWait(100);
    }
    EXPECT_GE(images, 3);
    c.Deconnecte();
}
