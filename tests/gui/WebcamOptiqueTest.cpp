// The intensity window with a film played as its webcam: a new picture and profile twice a
// second, none while a handle is held; and the full-resolution scale view of a reduced photo.
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "FilmGris.h"

#include "common/ZoneDessin.h"
#include "optics/TJpegEchelleDlg.h"
#include "optics/TOptiqueForm.h"
#include "platform/camera/Camera.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// Grey stripes drifting one pixel a frame: every frame gives another profile.
QString film(const QTemporaryDir& d)
{
    return FilmGris(d, "franges.mp4", "320x240", 4, "128+100*sin(2*PI*(X+3*N)/40)");
}

} // namespace

TEST(WebcamOptique, UneImageDeuxFoisParSecondeSaufPoigneeTenue)
{
    QTemporaryDir d;
    qputenv("MOVANU_CAMERA", film(d).toLocal8Bit());
    TOptiqueForm w;
    w.resize(1300, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    w.ConnectBtn->click();
    qunsetenv("MOVANU_CAMERA");
    ASSERT_TRUE(w.Camera() && w.Camera()->Connectee());
    EXPECT_EQ(w.ConnectBtn->text(), "Déconnexion");
    EXPECT_TRUE(w.ConfigWebCamBtn->isEnabled());
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Lecture d'images pour Plotvexa à partir de Webcam");
    EXPECT_EQ(w.Modele.NomImage, "Webcam");
    EXPECT_EQ(w.Modele.LargeurImage, 320);
    // The line and scale at their default places for the capture size.
    EXPECT_EQ(w.Modele.PointOrigine, (PointProfil{160, 120}));
    EXPECT_EQ(w.Timer1->interval(), 500);
    EXPECT_TRUE(w.Timer1->isActive());

    // The profile follows the film.
    QList<double> vus;
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(250);
        vus << w.Modele.Intensite(5);
    }
    std::sort(vus.begin(), vus.end());
    EXPECT_GE(std::unique(vus.begin(), vus.end()) - vus.begin(), 3);

    // A handle held: the picture stays; released, frames come again.
    const QPoint origine(static_cast<int>(w.Modele.VueX(160)), static_cast<int>(w.Modele.VueY(120)));
    QTest::mousePress(w.Image1, Qt::LeftButton, {}, origine);
    ASSERT_NE(w.Modele.Saisie, 0);
    const double tenue = w.Modele.Intensite(5);
    QTest::qWait(1200);
    EXPECT_EQ(w.Modele.Intensite(5), tenue);
    QTest::mouseRelease(w.Image1, Qt::LeftButton, {}, origine);
    bool reprise = false;
    for (int i = 0; i < 12 && !reprise; ++i) {
        QTest::qWait(250);
        reprise = w.Modele.Intensite(5) != tenue;
    }
    EXPECT_TRUE(reprise);

    w.ConnectBtn->click();
    EXPECT_EQ(w.ConnectBtn->text(), "Connexion");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.ConfigWebCamBtn->isEnabled());

    // Closed while connected (the launcher keeps the window): the device is released.
    w.ConnectBtn->click();
    ASSERT_TRUE(w.Camera()->Connectee());
    w.close();
    EXPECT_FALSE(w.Camera()->Connectee());
    EXPECT_EQ(w.ConnectBtn->text(), "Connexion");
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST(WebcamOptique, VueDEchelleEnPleineResolution)
{
    QTemporaryDir d;
    // A large photo shows reduced; its scale ends are placed on the full picture.
    QImage photo(3000, 2000, QImage::Format_RGB888);
    photo.fill(QColor(120, 120, 120));
    const QString chemin = d.path() + "/photo.jpg";
    ASSERT_TRUE(photo.save(chemin));
    TOptiqueForm w;
    w.resize(1300, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.ChargeImage(chemin));
    const double zoom = w.Modele.Zoom;
    ASSERT_LT(zoom, 1);
    const double metres = w.Modele.MetresParPixel();
    // Handles are in picture pixels; the view shows them at the zoom.
    auto vue = [&](const PointProfil& p) { return QPoint(static_cast<int>(std::lround(p.x * zoom)), static_cast<int>(std::lround(p.y * zoom))); };

    int vues = 0;
    QPoint depart;
    w.MontreEchelle = [&](TJpegEchelleDlg& dlg) {
        ++vues;
        depart = dlg.Point;
        // The cross moved 3 full-resolution pixels to the right.
        const QPoint cible = dlg.Point + QPoint(3, 0);
        QTest::mousePress(dlg.Image1, Qt::LeftButton, {}, dlg.Point);
        QTest::mouseMove(dlg.Image1, cible);
        QTest::mouseRelease(dlg.Image1, Qt::LeftButton, {}, cible);
    };
    // The origin released last: a double-click does nothing.
    QTest::mouseClick(w.Image1, Qt::LeftButton, {}, vue(w.Modele.PointOrigine));
    QTest::mouseDClick(w.Image1, Qt::LeftButton, {}, vue(w.Modele.PointOrigine));
    EXPECT_EQ(vues, 0);

    QTest::mouseClick(w.Image1, Qt::LeftButton, {}, vue(w.Modele.FinEchelle));
    ASSERT_EQ(w.Modele.DerniereSaisie, 4);
    const PointProfil avant = w.Modele.FinEchelle;
    QTest::mouseDClick(w.Image1, Qt::LeftButton, {}, vue(avant));
    ASSERT_EQ(vues, 1);
    EXPECT_EQ(depart, QPoint(avant.x, avant.y));
    EXPECT_EQ(w.Modele.FinEchelle.x, avant.x + 3); // 3 picture pixels stay 3
    EXPECT_EQ(w.Modele.FinEchelle.y, avant.y);
    // Then one picture pixel at a time from the keyboard.
    w.Image1->setFocus();
    QTest::keyClick(w.Image1, Qt::Key_Right);
    QTest::keyClick(w.Image1, Qt::Key_Down);
    EXPECT_EQ(w.Modele.FinEchelle, (PointProfil{avant.x + 4, avant.y + 1}));
    EXPECT_NE(w.Modele.MetresParPixel(), metres); // the next profile uses the new length
}
