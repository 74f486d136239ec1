// How long the curve reader's window takes to answer on a 12-megapixel scan: a zoom step (buttons),
// a contrast step, and a step of an overview drag, each timed from the action to the end of the
// repaint of what it changed (the picture, and the overview when it changes too). Median and worst of
// 15 of each. A measurement, not a test. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/temps_fenetre_image [LARGEUR HAUTEUR]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/ZoneDessin.h"
#include "image/TBitmapForm.h"
#include "image/TEchelleBmpDlg.h"

using namespace movanu::gui;

namespace {

struct Temps {
    double mediane = 0;
    double pire = 0;
};

Temps mediane(const std::function<void(int)>& action, int fois = 15)
{
    std::vector<double> ms;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        t.start();
        action(i);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    return {ms[static_cast<std::size_t>(fois / 2)], ms.back()};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int largeur = argc > 2 ? std::atoi(argv[1]) : 4000;
    const int hauteur = argc > 2 ? std::atoi(argv[2]) : 3000;
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + "/scan.bmp";
    QImage q(largeur, hauteur, QImage::Format_RGB888);
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < largeur; ++x) {
            q.setPixelColor(x, y, QColor(255 * x / largeur, 255 * y / hauteur, (x * y) % 251));
        }
    }
    q.save(chemin);
    TBitmapForm w;
    w.DemandeEchelle = [&w] {
        w.EchelleDlg->OKBtnClick();
        return true;
    };
    w.resize(1366, 740);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        return 1;
    }
    if (!w.ChargeFichier(chemin)) {
        std::fprintf(stderr, "temps_fenetre_image : image non chargée\n");
        return 1;
    }
    QCoreApplication::processEvents();
    QStringList zooms;
    const Temps zoom = mediane([&](int i) {
        // From "Taille réelle" down to the smallest and back up, then x2 and back.
        (i % 8 < 3 || i % 8 == 7 ? w.ZoomArriereBtn : w.ZoomAvantBtn)->click();
        w.ImagePaintBox->repaint();
        w.PaintBox->repaint();
        zooms << QString::number(w.Modele.Zoom);
    });
    w.ContrasteCB->setChecked(true);
    QCoreApplication::processEvents();
    const Temps contraste = mediane([&](int i) {
        w.ScrollBarGamma->setValue(1 + i % 10);
        w.ImagePaintBox->repaint();
        w.PaintBox->repaint();
    });
    w.ContrasteCB->setChecked(false);
    w.ZoomAvantBtn->click(); // a magnified view, whose shown part the overview drag moves
    QCoreApplication::processEvents();
    const QPoint centre = w.PaintBox->rect().center();
    QTest::mousePress(w.PaintBox, Qt::LeftButton, {}, centre);
    const Temps glisser = mediane([&](int i) {
        const QPoint p = centre + QPoint((i % 2 ? -1 : 1) * 6, (i % 3) - 1);
        QMouseEvent e(QEvent::MouseMove, p, w.PaintBox->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.PaintBox, &e);
        w.ImagePaintBox->repaint();
        w.PaintBox->repaint();
    });
    QTest::mouseRelease(w.PaintBox, Qt::LeftButton, {}, centre);
    std::printf("zooms parcourus : %s\n", qPrintable(zooms.join(' ')));
    std::printf("image %d x %d, médiane (pire) : zoom %.1f ms (%.1f), contraste %.1f ms (%.1f), glisser la vignette %.1f ms (%.1f)\n",
        largeur, hauteur, zoom.mediane, zoom.pire, contraste.mediane, contraste.pire, glisser.mediane, glisser.pire);
    return 0;
}
