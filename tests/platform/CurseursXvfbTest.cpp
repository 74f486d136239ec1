// The measuring cursors as a real X server shows them: over a white picture, each must leave dark
// pixels around the pointer (X11 shows the Windows "inverting" pixels as clear).
#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/Curseurs.h"
#include "common/CurseursEcran.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// The 64 x 64 pixels around (x, y) with the pointer drawn in, in grey levels (ffmpeg's x11grab
// draws the cursor image the server holds, through XFixes).
QByteArray captureAutour(int x, int y)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-f", "x11grab", "-draw_mouse", "1", "-video_size", "64x64", "-i",
                               qEnvironmentVariable("DISPLAY") + QString("+%1,%2").arg(x - 32).arg(y - 32), "-frames:v", "1",
                               "-pix_fmt", "gray", "-f", "rawvideo", "-"});
    if (!ffmpeg.waitForFinished(20000)) {
        return {};
    }
    return ffmpeg.readAllStandardOutput();
}

int pixelsSombres(const QByteArray& gris)
{
    int n = 0;
    for (char c : gris) {
        n += static_cast<unsigned char>(c) < 96;
    }
    return n;
}

} // namespace

TEST(CurseursXvfb, VisiblesSurUneImageBlanche)
{
    ChargeCurseurs();
    QWidget blanc;
    blanc.setAutoFillBackground(true);
    QPalette p = blanc.palette();
    p.setColor(QPalette::Window, Qt::white);
    blanc.setPalette(p);
    blanc.setGeometry(0, 0, 300, 300);
    blanc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blanc));
    QCursor::setPos(150, 150);
    QTest::qWait(200);
    blanc.unsetCursor();
    QTest::qWait(200);
    const QPoint centre = blanc.mapToGlobal(QPoint(150, 150));
    QCursor::setPos(centre);
    // Under the plain arrow too, so the capture itself is known to draw the pointer.
    for (int numero : {crOrigine, crCibleNormale, crCibleMove, crCibleNoire, crCible1}) {
        blanc.setCursor(Curseur(numero));
        QTest::qWait(300);
        const QByteArray gris = captureAutour(centre.x(), centre.y());
        ASSERT_EQ(gris.size(), 64 * 64) << "capture impossible (ffmpeg x11grab)";
        EXPECT_GT(pixelsSombres(gris), 20) << "curseur " << numero << " invisible sur le blanc";
    }
}
