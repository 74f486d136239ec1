// Plays a WAV file given on the command line on the default audio output and waits for its end:
// `lecture_son FILE [FIRST LAST [PASSES]]` plays frames FIRST to LAST, PASSES times in a loop.
// Run by tests/e2e/son_pulse.sh against a PulseAudio null sink that it records.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>
#include <iostream>
#include <memory>

#include "platform/audio/LecteurSon.h"
#include "sound/Son.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        return 64;
    }
    auto tampon = std::make_unique<movanu::TTamponSon>();
    const movanu::ResultatWav r = movanu::ChargeWav(argv[1], *tampon);
    if (!r.ok) {
        std::cerr << "lecture_son : " << r.erreur << '\n';
        return 3;
    }
    const int debut = argc > 3 ? std::atoi(argv[2]) : 0;
    const int fin = argc > 3 ? std::atoi(argv[3]) : r.NbEchantillons - 1;
    const int passes = argc > 4 ? std::atoi(argv[4]) : 1;
    movanu::plateforme::LecteurSon lecteur;
    QSignalSpy finLecture(&lecteur, &movanu::plateforme::LecteurSon::finLecture);
    QString erreur;
    if (!lecteur.joue(*tampon, r.Fech, debut, fin, passes > 1, &erreur)) {
        std::cerr << "lecture_son : " << erreur.toStdString() << '\n';
        return 3;
    }
    // As a user unticking the loop: the pass being played is the last.
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
        if (lecteur.passes() >= passes) {
            lecteur.boucle(false);
        }
    });
    veille.start(5);
    const double duree = static_cast<double>(fin - debut + 1) / r.Fech * passes;
    if (!finLecture.wait(static_cast<int>(duree * 1000) + 5000)) {
        std::cerr << "lecture_son : pas de fin de lecture\n";
        return 1;
    }
    std::cout << "lu " << duree << " s\n";
    return 0;
}
