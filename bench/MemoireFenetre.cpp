// The first video window's peak memory (VmHWM of this process) on a film: opened, 300 steps back
// from its end, then a chronophotograph of the whole film. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/memoire_fenetre FILM
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "platform/video/LecteurVideo.h"
#include "video/TAviForm.h"

using namespace movanu::gui;

namespace {

// Peak resident memory in MB, or -1 if the status file or its line can't be read. A line "VmHWM:
// 123456 kB" loses its label and its unit, and 123456 / 1024 gives 120. The kernel's mark does not
// come down when memory is freed, so each figure printed by main also covers the stages before it.
long picMo()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.startsWith("VmHWM:")) {
            return l.mid(6).trimmed().split(' ').front().toLong() / 1024;
        }
    }
    return -1;
}

// Runs the event loop in 5 ms waits until the condition holds or ms / 5 waits are spent: 20000
// gives 4000 waits. The condition is asked once more at the end, so it must have no side effects,
// and a change during the last wait still counts.
bool attend(const std::function<bool()>& condition, int ms)
{
    for (int i = 0; i < ms / 5 && !condition(); ++i) {
        QTest::qWait(5);
    }
    return condition();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication is built, since it removes Qt's own options from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage : memoire_fenetre FILM\n");
        return 64;
    }
    QTemporaryDir dossier;
    TAviForm f;
    // Answers the file question without a dialog, which would block a run that nobody watches;
    // messages are dropped for the same reason.
    f.ChoixFichier = [&](bool, const QString&) { return dossier.path() + "/chrono"; };
    f.AfficheMessage = [](const QString&) {};
    f.show();
    QTest::qWait(100);
    std::printf("fenêtre vide : %ld Mo\n", picMo());
    if (!f.OuvreVideo(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "film illisible\n");
        return 1;
    }
    attend([&] { return f.MediaPlayer->imageCourante() == 0; }, 20000);
    std::printf("ouvert (%d images) : %ld Mo\n", f.MediaPlayer->infos().images, picMo());
    f.FinBtnClick();
    int n = f.MediaPlayer->infos().images - 1;
    attend([&] { return f.MediaPlayer->imageCourante() == n; }, 60000);
    QElapsedTimer chrono;
    chrono.start();
    // Each step waits for its frame before the next click, so that the steps are really decoded
    // one by one. A film of fewer than 301 frames stops at frame 0.
    for (int k = 0; k < 300 && n > 0; ++k) {
        f.PrecedentBtnClick();
        --n;
        attend([&] { return f.MediaPlayer->imageCourante() == n; }, 60000);
        f.imageAffichee(); // what the repaint of each frame asks, should repaints be merged
    }
    std::printf("300 pas en arrière (image %d, %.1f s) : %ld Mo\n", f.MediaPlayer->imageCourante(), chrono.elapsed() / 1000.0, picMo());
    f.DebutBtnClick();
    attend([&] { return f.MediaPlayer->imageCourante() == 0; }, 60000);
    f.ChronoPhotoBtn->click();
    // The button stays checked while the work runs, so its release marks the end; the wait allows
    // up to one hour.
    attend([&] { return !f.ChronoPhotoBtn->isChecked(); }, 3600000);
    std::printf("chronophotographie : %ld Mo\n", picMo());
    return 0;
}
