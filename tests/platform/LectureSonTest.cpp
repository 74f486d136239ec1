// Plays a WAV file given on the command line on the default audio output and waits for its end.
// Run by tests/e2e/son_pulse.sh against a PulseAudio null sink that it records.
#include <QGuiApplication>
#include <QSignalSpy>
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
    movanu::plateforme::LecteurSon lecteur;
    QSignalSpy fin(&lecteur, &movanu::plateforme::LecteurSon::finLecture);
    QString erreur;
    if (!lecteur.joue(*tampon, r.Fech, 0, r.NbEchantillons - 1, &erreur)) {
        std::cerr << "lecture_son : " << erreur.toStdString() << '\n';
        return 3;
    }
    const double duree = static_cast<double>(r.NbEchantillons) / r.Fech;
    if (!fin.wait(static_cast<int>(duree * 1000) + 5000)) {
        std::cerr << "lecture_son : pas de fin de lecture\n";
        return 1;
    }
    std::cout << "lu " << duree << " s\n";
    return 0;
}
