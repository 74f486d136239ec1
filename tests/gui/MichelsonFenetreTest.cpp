// The fringe tracker offscreen with a video played as the webcam: the intensities recorded follow
// the film's sinusoid at the times the steady clock gave them, the points are placed by dragging,
// and the settings dialog's snapshot enables Start.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "FilmGris.h"
#include <numbers>

#include "common/BarreEtat.h"
#include "common/ZoneDessin.h"
#include "michelson/TMichelsonForm.h"
#include "michelson/VueLissajous.h"
#include "platform/camera/Camera.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// Two seconds of a 320 x 240 grey picture whose level follows 128 + 90 sin(2π n / 25).
QString film(const QTemporaryDir& d)
{
    return FilmGris(d, "anneaux.mp4", "320x240", 2, "128+90*sin(2*PI*N/25)");
}

// What the 3 x 3 reading gives for frame n of the film (its grey in video levels).
double intensite(int n)
{
    const double y = 16 + (128 + 90 * std::sin(2 * std::numbers::pi * (n % 50) / 25)) * 219 / 255;
    return (9 * y - 144) / 2115;
}

} // namespace

TEST(TMichelsonForm, MesuresSurUneVideoLueCommeWebcam)
{
    QTemporaryDir d;
    qputenv("MOVANU_CAMERA", film(d).toLocal8Bit());
    TMichelsonForm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int reglages = 0;
    w.DialogueSource = [&] {
        ++reglages;
        return false;
    };
    EXPECT_FALSE(w.ConfigWebBtn->isEnabled());
    w.ConnectBtn->click();
    QElapsedTimer depuisConnexion;
    depuisConnexion.start();
    qunsetenv("MOVANU_CAMERA");
    ASSERT_TRUE(w.Camera() && w.Camera()->Connectee()) << w.StatusBar->panneau(0).toStdString();
    EXPECT_EQ(w.ConnectBtn->text(), "Déconnexion");
    EXPECT_TRUE(w.ConfigWebBtn->isEnabled());
    EXPECT_EQ(w.Modele.PointNa, (PointMichelson{160, 120}));
    EXPECT_EQ(w.Modele.PointLaser, (PointMichelson{80, 60}));
    // Preview: the labels read the picture.
    QTest::qWait(500);
    EXPECT_NE(w.LabelNiveauNa->text(), "Na");
    EXPECT_LE(w.LabelNiveauNa->text().size(), 6) << w.LabelNiveauNa->text().toStdString(); // four figures, not fifteen
    EXPECT_TRUE(w.StatusBar->panneau(0).contains("cliquer sur Réglages")) << w.StatusBar->panneau(0).toStdString();

    // Snapshot, then the laser point dragged next to the centre.
    EXPECT_FALSE(w.StartBtn->isEnabled());
    w.ConfigWebBtn->click();
    EXPECT_EQ(reglages, 1);
    EXPECT_FALSE(w.Instantane.isNull());
    EXPECT_FALSE(w.StatusBar->panneau(0).contains("cliquer sur Réglages")) << "the hint stays after the still picture";
    EXPECT_TRUE(w.StartBtn->isEnabled());
    w.DeuxPointsCB->setChecked(true);
    QTest::mousePress(w.PaintBox1, Qt::LeftButton, {}, QPoint(82, 61));
    QTest::mouseMove(w.PaintBox1, QPoint(150, 100));
    QTest::mouseRelease(w.PaintBox1, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(w.Modele.PointLaser, (PointMichelson{150, 100}));
    // With two points the figure of their signals shows beside the picture while they are placed.
    QTest::qWait(600);
    EXPECT_TRUE(w.Figure->isVisibleTo(&w));
    EXPECT_FALSE(w.Figure->figure().x.empty());

    const double debut = depuisConnexion.nsecsElapsed() / 1e9; // the film's clock at Start
    w.CompteCB->setChecked(true);
    w.StartBtn->click();
    EXPECT_FALSE(w.PlotvexaBtn->isEnabled());
    EXPECT_FALSE(w.DeuxPointsCB->isEnabled()); // the run's columns are fixed at its start
    // Neither the settings nor the points during a run: its columns stay one place's.
    EXPECT_FALSE(w.ConfigWebBtn->isEnabled());
    QTest::mousePress(w.PaintBox1, Qt::LeftButton, {}, QPoint(150, 100));
    QTest::mouseMove(w.PaintBox1, QPoint(200, 150));
    QTest::mouseRelease(w.PaintBox1, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(w.Modele.PointLaser, (PointMichelson{150, 100}));
    QTest::qWait(1500);
    w.StopBtn->click();
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    const int n = w.Modele.NbMesures;
    ASSERT_GT(n, 5);
    // Both points see the same grey, so the same phase: no count is shown, but what to do.
    {
        const TableMichelson envoi = w.TableEnvoyee();
        ASSERT_TRUE(envoi.deuxPoints && envoi.franges);
        ASSERT_EQ(static_cast<int>(envoi.lignes.size()), n);
        EXPECT_EQ(envoi.lignes.back().franges, 0);
        EXPECT_EQ(w.StatusBar->panneau(1).toStdString(),
            "Points trop loin de la quadrature (déphasage 0°) : déplacer un point d'un quart de frange pour compter les franges");
    }
    w.CompteCB->setChecked(false);
    // Each intensity is the film's at its recorded time, within a frame either side.
    int justes = 0;
    for (int i = 0; i < n; ++i) {
        const double t = w.Modele.Temps[static_cast<std::size_t>(i)];
        const int image = static_cast<int>(std::floor((debut + t) * 25));
        bool juste = false;
        for (int k = image - 1; k <= image + 1; ++k) {
            juste = juste || std::abs(w.Modele.IntensiteNa[static_cast<std::size_t>(i)] - intensite(k)) < 0.02;
        }
        justes += juste;
        EXPECT_DOUBLE_EQ(w.Modele.IntensiteLaser[static_cast<std::size_t>(i)], w.Modele.IntensiteNa[static_cast<std::size_t>(i)]);
        if (i > 0) {
            EXPECT_GT(t, w.Modele.Temps[static_cast<std::size_t>(i - 1)]);
        }
    }
    EXPECT_GE(justes, n - 1);
    EXPECT_NEAR(w.Modele.Temps[static_cast<std::size_t>(n - 1)], 1.5, 0.3);

    // A second run at 60 frames a second: the 257th frame extends the axis to 512 frames at the
    // mean interval so far, and the transfer carries every frame.
    w.fpsRG[3]->setChecked(true);
    w.StartBtn->click();
    EXPECT_EQ(w.Modele.NbMesures, 0);
    for (int i = 0; i < 300 && w.Modele.NbMesures <= 256; ++i) {
        QTest::qWait(50);
    }
    w.StopBtn->click();
    ASSERT_GT(w.Modele.NbMesures, 256);
    EXPECT_EQ(w.Modele.NbPointsAxe, 512);
    // The film gives 25 frames a second, not 60: each once, at its own time, and the user is told.
    // Like a camera, the film skips a frame the window was too busy to take in time (a loaded
    // machine): the times then step by two frames, never by anything else.
    int sautees = 0;
    for (int i = 1; i < 256; ++i) {
        const double pas = w.Modele.Temps[static_cast<std::size_t>(i)] - w.Modele.Temps[static_cast<std::size_t>(i - 1)];
        const double images = std::round(pas / 0.04);
        EXPECT_GE(images, 1) << i;
        EXPECT_NEAR(pas, images * 0.04, 1e-6) << i;
        sautees += static_cast<int>(images) - 1;
    }
    EXPECT_LE(sautees, 5);
    EXPECT_TRUE(w.StatusBar->panneau(0).endsWith("la source ne donne que 25 images/s (60 demandées)"))
        << w.StatusBar->panneau(0).toStdString();
    const double dt = w.Modele.Temps[256] / 256;
    EXPECT_NEAR(w.Modele.Temps[512], 512 * dt, 1e-9 + 512 * dt * 0.02);
    const TableMichelson t = w.Modele.Table(true, false);
    EXPECT_EQ(static_cast<int>(t.lignes.size()), w.Modele.NbMesures);

    // A run with one point, then "Deux points" ticked: no laser column from an earlier run.
    w.DeuxPointsCB->setChecked(false);
    w.StartBtn->click();
    QTest::qWait(400);
    w.StopBtn->click();
    w.DeuxPointsCB->setChecked(true);
    EXPECT_FALSE(w.TableEnvoyee().deuxPoints);
    // Nor is the earlier run's laser curve drawn: the plot holds the yellow curve alone.
    {
        const QImage trace = w.PaintBox2->grab().toImage();
        int rouges = 0;
        for (int y = 0; y < trace.height(); ++y) {
            for (int x = 0; x < trace.width(); ++x) {
                const QColor c = trace.pixelColor(x, y);
                rouges += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        }
        EXPECT_EQ(rouges, 0);
    }

    // Disconnecting during a run ends it: what was measured stays and can be sent.
    w.StartBtn->click();
    QTest::qWait(400);
    w.ConnectBtn->click();
    EXPECT_FALSE(w.Camera()->Connectee());
    EXPECT_GT(w.Modele.NbMesures, 0);
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    EXPECT_FALSE(w.StopBtn->isEnabled());
    EXPECT_TRUE(w.TableEnvoyee().deuxPoints); // this run had two points
    EXPECT_FALSE(w.Camera()->Connectee());
}

// The window closed during a run (the launcher keeps it): the run ends with its frames, the
// device is released, and the window opened again starts disconnected, not in a run the camera no
// longer feeds; connected again, it records nothing before a new "Début".
TEST(TMichelsonForm, FermeePendantUneMesure)
{
    QTemporaryDir d;
    qputenv("MOVANU_CAMERA", film(d).toLocal8Bit());
    TMichelsonForm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.DialogueSource = [] { return false; };
    w.ConnectBtn->click();
    ASSERT_TRUE(w.Camera() && w.Camera()->Connectee());
    EXPECT_FALSE(w.StartBtn->isEnabled()); // the still picture first
    w.ConfigWebBtn->click();
    ASSERT_TRUE(w.StartBtn->isEnabled());
    w.StartBtn->click();
    QTest::qWait(400);
    w.close();
    const int mesures = w.Modele.NbMesures;
    EXPECT_GT(mesures, 0);
    EXPECT_FALSE(w.Camera()->Connectee());
    EXPECT_FALSE(w.StopBtn->isEnabled());
    EXPECT_EQ(w.ConnectBtn->text().trimmed(), "Connexion");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    w.ConnectBtn->click();
    qunsetenv("MOVANU_CAMERA");
    ASSERT_TRUE(w.Camera()->Connectee());
    EXPECT_FALSE(w.StopBtn->isEnabled());
    EXPECT_FALSE(w.StartBtn->isEnabled());
    QTest::qWait(400);
    EXPECT_EQ(w.Modele.NbMesures, mesures); // frames seen in preview are not measured
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    w.close();
}
