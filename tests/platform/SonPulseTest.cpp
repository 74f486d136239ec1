// Sound against a real PulseAudio server (tests/e2e/son_pulse.sh starts it, with a 440 Hz tone
// playing into a null sink whose monitor is the default input): loop playback, recording in each
// mode the input takes, and the sound window's recording and mode dialog.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/statvfs.h>
#include <cstring>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#include "Commande.h"
#include "LimiteTailleFichier.h"
#include "common/BarreEtat.h"
#include "platform/audio/EnregistreurSon.h"
#include "platform/audio/EntreeSon.h"
#include "platform/audio/LecteurSon.h"
#include "sound/ModesEnregistrement.h"
#include "sound/Periodes.h"
#include "sound/Son.h"
#include "sound/TTestWavDlg.h"
#include "sound/TWaveForm.h"

using namespace movanu;
using namespace movanu::plateforme;

namespace {

// Frequency of the whole recorded file, from its rising zero crossings.
double frequenceDe(const QString& fichier, ResultatWav& r)
{
    auto t = std::make_unique<TTamponSon>();
    r = ChargeWav(fichier.toStdString(), *t);
    if (!r.ok || r.NbEchantillons < 100) {
        return 0;
    }
    // The first tenth is left out: the stream may start with a little silence.
    const Periodes p = CalePassagesParZero(*t, r.NbEchantillons, r.Fech, r.NbEchantillons / 10, r.NbEchantillons - 1);
    return p.trouve ? p.frequence : 0;
}

// Waits until the recording holds `secondes` of sound (the server starts a record stream late,
// a second or more on a loaded machine), or 10 s.
void attendSon(const EnregistreurSon& e, double secondes)
{
    QElapsedTimer attente;
    attente.start();
    while (e.duree() < secondes && attente.elapsed() < 10000) {
        QTest::qWait(20);
    }
}

// The whole file and the data size its header announces.
struct FichierWav {
    QByteArray octets;
    quint32 tailleDonnees = 0;
};

FichierWav litFichierWav(const QString& chemin)
{
    FichierWav w;
    QFile f(chemin);
    if (f.open(QIODevice::ReadOnly)) {
        w.octets = f.readAll();
    }
    if (w.octets.size() >= 44) {
        std::memcpy(&w.tailleDonnees, w.octets.constData() + 40, 4);
    }
    return w;
}

} // namespace

// The window starts the next loop from the end notice: the sink must not be torn down inside its
// own signal (it used to be), and the loops must go on.
TEST(SonPulse, LectureEnBoucle)
{
    auto son = std::make_unique<TTamponSon>();
    const std::vector<std::uint8_t> octets(2205, 128);
    std::copy(octets.begin(), octets.end(), son->donnees() + 1);
    son->donnees()[0] = Mono8;
    LecteurSon lecteur;
    int fins = 0;
    QObject::connect(&lecteur, &LecteurSon::finLecture, [&] {
        if (++fins < 4) {
            QString e;
            EXPECT_TRUE(lecteur.joue(*son, 11025, 0, 2204, false, &e)) << e.toStdString(); // 0.2 s
        }
    });
    QString erreur;
    ASSERT_TRUE(lecteur.joue(*son, 11025, 0, 2204, false, &erreur)) << erreur.toStdString();
    QElapsedTimer t;
    t.start();
    while (fins < 4 && t.elapsed() < 10000) {
        QTest::qWait(20);
    }
    EXPECT_EQ(fins, 4);
}

TEST(SonPulse, EnregistrementDansChaqueMode)
{
    QString nom;
    ASSERT_TRUE(EntreeSon::disponible(&nom));
    const ChoixModes modes = ChoisitModes([](const TModeEnreg& m) { return EntreeSon::supporte(m.Fech, m.NbBits); }, 0, 0, 0);
    ASSERT_EQ(modes.Modes.size(), 6u) << nom.toStdString();
    QTemporaryDir dossier;
    for (const TModeEnreg& m : modes.Modes) {
        const QString fichier = dossier.path() + "/enreg.wav";
        EnregistreurSon e;
        QSignalSpy fin(&e, &EnregistreurSon::termine);
        QString erreur;
        ASSERT_TRUE(e.demarre(fichier, static_cast<quint32>(m.Fech), m.NbBits, &erreur)) << erreur.toStdString();
        QTest::qWait(1200);
        e.arrete();
        ASSERT_TRUE(fin.wait(3000)) << m.Libelle;
        EXPECT_TRUE(fin.first().at(0).toBool()) << m.Libelle << " " << fin.first().at(1).toString().toStdString();
        ResultatWav r;
        const double f = frequenceDe(fichier, r);
        EXPECT_EQ(r.Fech, static_cast<std::uint32_t>(m.Fech)) << m.Libelle;
        EXPECT_EQ(r.bits, m.NbBits) << m.Libelle;
        EXPECT_GT(r.NbEchantillons, m.Fech * 8 / 10) << m.Libelle; // about 1.2 s recorded
        EXPECT_NEAR(f, 440, 4.4) << m.Libelle;
    }
}

// Through the window: record, stop, and the working file comes back as the loaded sound.
TEST(SonPulse, FenetreEnregistreEtRecharge)
{
    QTemporaryDir dossier;
    gui::TWaveForm w;
    w.FichierTravail = dossier.path() + "/movanu.wav";
    w.Controleur.FechEnregistrement = 22050;
    w.Controleur.BitsEnregistrement = 16;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    w.show();
    w.RecordBtnClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(w.StopBtn->isVisible());
    EXPECT_FALSE(w.RecordBtn->isVisible());
    QTest::qWait(1500);
    EXPECT_TRUE(w.StatusBar->panneau(0).startsWith("Enregistrement : 1")) << w.StatusBar->panneau(0).toStdString();
    w.StopBtnClick();
    EXPECT_FALSE(w.StopBtn->isVisible());
    QElapsedTimer t;
    t.start();
    while (!w.SaveFileBtn->isVisible() && t.elapsed() < 5000) {
        QTest::qWait(20);
    }
    ASSERT_TRUE(w.SaveFileBtn->isVisible()) << w.StatusBar->panneau(0).toStdString();
    EXPECT_EQ(w.NomFichier, w.FichierTravail);
    EXPECT_TRUE(w.RecordBtn->isVisible());
    EXPECT_EQ(w.Fech, 22050u);
    EXPECT_GT(w.NbEchantillons, 22050);
    w.DebutSel = w.NbEchantillons / 10;
    w.FinSel = w.NbEchantillons - 1;
    w.CalePeriodes();
    // "294 périodes entre les curseurs : 439.80 Hz": the tone within 0.5 % (a loaded server may
    // drop a block of the monitor it records from).
    const QString periodes = w.StatusBar->panneau(0);
    const qsizetype deuxPoints = periodes.indexOf(" entre les curseurs : ");
    ASSERT_GE(deuxPoints, 0) << periodes.toStdString();
    const double frequence = periodes.mid(deuxPoints + 22).section(' ', 0, 0).replace(',', '.').toDouble();
    EXPECT_NEAR(frequence, 440, 2.2) << periodes.toStdString();

    // Loop playback of a short stretch keeps playing until Stop.
    w.DebutSel = 0;
    w.FinSel = 22050 / 4;
    w.BoucleCB->setChecked(true);
    w.PlayBtnClick();
    QTest::qWait(1200);
    EXPECT_TRUE(w.StopBtn->isVisible());
    w.StopBtnClick();
    EXPECT_TRUE(w.PlayBtn->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST(SonPulse, DialogueDesModesEtVuMetre)
{
    // A 44.1 kHz sound is on screen: the mode chosen is for the next recording only.
    QTemporaryDir dossier;
    const QString la = dossier.path() + "/la.wav";
    ASSERT_EQ(movanu::test::Execute("sox", {"-q", "-n", "-r", "44100", "-c", "1", "-b", "16", la, "synth", "0.5", "sine", "440"}), 0);
    gui::TWaveForm w;
    ASSERT_TRUE(w.ChargeWav(la));
    w.Controleur.BitsEnregistrement = 16;
    gui::TTestWavDlg dlg(&w);
    ASSERT_TRUE(dlg.Pret());
    EXPECT_EQ(dlg.NbModes, 6);
    EXPECT_EQ(dlg.ModeChoisi(), 5);
    EXPECT_TRUE(dlg.windowTitle().startsWith("Choix du mode d'enregistrement "));
    ASSERT_TRUE(dlg.EntreeOuverte());
    dlg.show();
    QTest::qWait(1000);
    EXPECT_EQ(dlg.Vu.NbHisto(), 32);
    EXPECT_GT(dlg.VolumePB->value(), 40); // the tone plays at half of full scale: about 64
    EXPECT_LT(dlg.VolumePB->value(), 90);
    // Another mode while open: 8 bits at 11025 Hz, a shorter history.
    dlg.Boutons->button(0)->click();
    QTest::qWait(800);
    EXPECT_EQ(dlg.Vu.NbHisto(), 4);
    EXPECT_TRUE(dlg.Vu.son8Bits());
    EXPECT_GT(dlg.VolumePB->value(), 40);
    // The volume control: a message when it cannot start, and the button goes.
    QStringList messages;
    dlg.AfficheMessage = [&](const QString& m) { messages << m; };
    dlg.LanceVolume = [] { return false; };
    dlg.VolumeBtnClick();
    EXPECT_EQ(messages, QStringList{"Impossible d'ouvrir le réglage du volume"});
    EXPECT_FALSE(dlg.VolumeBtn->isVisible());
    // OK copies the chosen mode; the stream is closed with the dialog.
    dlg.BitBtn1Click();
    EXPECT_EQ(w.Controleur.FechEnregistrement, 11025);
    EXPECT_EQ(w.Controleur.BitsEnregistrement, 8);
    EXPECT_EQ(w.Fech, 44100u);
    EXPECT_TRUE(w.FreqLabel->text().startsWith("Fech=44100 Hz")) << w.FreqLabel->text().toStdString();
    EXPECT_TRUE(w.FreqRegLabel->text().startsWith("Fech=44100 Hz")) << w.FreqRegLabel->text().toStdString();
    EXPECT_FALSE(dlg.EntreeOuverte());
}

// Stop ends the recording where it was asked, not at the end of the device's next block: the file
// holds the time between the sound's start and Stop, the end notice follows at once, and the
// duration counted while recording moves in small steps (the figures are printed).
TEST(SonPulse, ArretAuMomentDemande)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/arret.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(e.demarre(fichier, 44100, 16, &erreur)) << erreur.toStdString();
    // The server starts a record stream late (about a second here): the sound begins with its
    // first block, which holds what was captured since.
    double debutSon = -1;
    double pasMax = 0;
    double avant = 0;
    while (debutSon < 0 || t.elapsed() < debutSon * 1000 + 1500) {
        QTest::qWait(5);
        if (debutSon < 0 && e.duree() > 0) {
            debutSon = static_cast<double>(t.elapsed()) / 1000 - e.duree();
        } else {
            pasMax = std::max(pasMax, e.duree() - avant);
        }
        avant = e.duree();
        ASSERT_LT(t.elapsed(), 8000) << "aucun son capté";
    }
    const double demande = static_cast<double>(t.elapsed()) / 1000;
    QElapsedTimer attente;
    attente.start();
    e.arrete();
    ASSERT_TRUE(fin.wait(3000));
    // Measured here: a few milliseconds, the file within 10 ms of Stop, steps of 50 ms. The bounds
    // leave room for a loaded machine; a recording that waits for the next 2 s block fails them.
    EXPECT_LT(attente.elapsed(), 1000);
    auto son = std::make_unique<TTamponSon>();
    const ResultatWav r = ChargeWav(fichier.toStdString(), *son);
    ASSERT_TRUE(r.ok);
    const double duree = static_cast<double>(r.NbEchantillons) / r.Fech;
    EXPECT_NEAR(duree, demande - debutSon, 0.3) << "durée " << duree << " s, Stop " << demande - debutSon << " s après le début du son";
    EXPECT_LE(pasMax, 0.3);
    std::cout << "durée " << duree << " s, Stop " << demande - debutSon << " s, pas " << pasMax << ", fin en " << attente.elapsed() << " ms\n";
}

// The disk fills up while recording (a file size limit fails writes as a full disk does): the
// recording stops with a message, and the file is a whole WAV file whose header counts exactly the
// samples it holds.
TEST(SonPulse, DisquePleinPendantLEnregistrement)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/plein.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    bool demarre = false;
    bool fini = false;
    {
        const test::LimiteTailleFichier plein(100000); // about 1.1 s at 44100 Hz, 16 bits
        ASSERT_TRUE(plein.active());
        demarre = e.demarre(fichier, 44100, 16, &erreur);
        fini = demarre && fin.wait(6000);
    }
    ASSERT_TRUE(demarre) << erreur.toStdString();
    ASSERT_TRUE(fini);
    EXPECT_TRUE(fin.first().at(0).toBool());
    EXPECT_TRUE(fin.first().at(1).toString().startsWith("Écriture impossible dans " + fichier))
        << fin.first().at(1).toString().toStdString();
    const FichierWav w = litFichierWav(fichier);
    const QByteArray& tout = w.octets;
    ASSERT_GE(tout.size(), 44);
    const quint32 tailleDonnees = w.tailleDonnees;
    EXPECT_EQ(static_cast<qsizetype>(tailleDonnees) + 44, tout.size());
    // Every whole sample that fitted is kept: the file fills the room to the last two bytes.
    EXPECT_GE(tout.size(), 100000 - 1);
    EXPECT_EQ(tailleDonnees % 2, 0u);
    EXPECT_TRUE(fin.first().at(1).toString().contains("fichier trop grand pour ce disque")) << fin.first().at(1).toString().toStdString();
}

// A real full disk (a small tmpfs the script mounts): the recording stops saying "disque plein",
// and keeps every whole sample that fitted, the file filling the room left to the last page.
TEST(SonPulse, DisquePleinReel)
{
    const char* plein = std::getenv("MOVANU_DOSSIER_PLEIN");
    if (!plein) {
        GTEST_SKIP() << "MOVANU_DOSSIER_PLEIN n'est pas donné par le script";
    }
    const QString fichier = QString::fromLocal8Bit(plein) + "/plein.wav";
    struct statvfs avant{};
    ASSERT_EQ(statvfs(plein, &avant), 0);
    const auto libre = static_cast<qint64>(avant.f_bavail) * static_cast<qint64>(avant.f_frsize);
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    ASSERT_TRUE(e.demarre(fichier, 44100, 16, &erreur)) << erreur.toStdString();
    ASSERT_TRUE(fin.wait(15000));
    const QString message = fin.first().at(1).toString();
    EXPECT_TRUE(fin.first().at(0).toBool());
    EXPECT_TRUE(message.contains("disque plein") && message.contains("gardées")) << message.toStdString();
    const FichierWav w = litFichierWav(fichier);
    const QByteArray& tout = w.octets;
    ASSERT_GE(tout.size(), 44);
    const quint32 tailleDonnees = w.tailleDonnees;
    EXPECT_EQ(static_cast<qsizetype>(tailleDonnees) + 44, tout.size());
    EXPECT_EQ(tailleDonnees % 2, 0u);
    EXPECT_GE(tout.size(), libre - 4096 - 1) << libre << " octets libres";
}

// The input recorded from is removed while recording (a USB microphone unplugged; here its module
// unloaded): the recording stops and says so, with what was captured, instead of going on from
// another input. The input is put back for the tests after.
TEST(SonPulse, EntreeRetireePendantLEnregistrement)
{
    if (qEnvironmentVariableIntValue("MOVANU_PULSE_PID") <= 0) {
        GTEST_SKIP() << "lancé par le script, qui a chargé l'entrée loopin";
    }
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/retiree.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    ASSERT_TRUE(e.demarre(fichier, 22050, 16, &erreur)) << erreur.toStdString();
    attendSon(e, 0.7);
    ASSERT_EQ(movanu::test::Execute("sh", {"-c", "pactl unload-module $(pactl list short modules | awk '/module-remap-source/ {print $1}')"}), 0);
    const bool fini = fin.wait(5000);
    movanu::test::Execute("pactl", {"load-module", "module-remap-source", "master=testsink.monitor", "source_name=loopin"});
    movanu::test::Execute("pactl", {"set-default-source", "loopin"});
    ASSERT_TRUE(fini) << "l'enregistrement a continué sans son entrée";
    EXPECT_TRUE(fin.first().at(0).toBool());
    EXPECT_TRUE(fin.first().at(1).toString().contains("a disparu")) << fin.first().at(1).toString().toStdString();
    ResultatWav r;
    EXPECT_NEAR(frequenceDe(fichier, r), 440, 4.4);
}

// The sound server goes away while recording (a crash, a USB card unplugged with nowhere to fall
// back): what was captured is kept, as a whole WAV file, and the reason is given. The server is
// gone afterwards, until the next test starts it again.
TEST(SonPulse, EnregistrementInterrompuGardeLeSon)
{
    const int serveur = qEnvironmentVariableIntValue("MOVANU_PULSE_PID");
    if (serveur <= 0) {
        GTEST_SKIP() << "MOVANU_PULSE_PID n'est pas donné par le script";
    }
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/coupe.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    ASSERT_TRUE(e.demarre(fichier, 22050, 16, &erreur)) << erreur.toStdString();
    attendSon(e, 0.7);
    ::kill(serveur, SIGKILL);
    ASSERT_TRUE(fin.wait(8000));
    EXPECT_TRUE(fin.first().at(0).toBool());
    EXPECT_TRUE(fin.first().at(1).toString().contains("ce qui a été capté est gardé")) << fin.first().at(1).toString().toStdString();
    ResultatWav r;
    EXPECT_NEAR(frequenceDe(fichier, r), 440, 4.4);
    EXPECT_GT(r.NbEchantillons, 22050 / 2);
}

// Both cores kept busy by two other processes (the script starts them) and the window's thread
// blocked for 0.6 s in every 0.8 s: a 997 Hz tone from the server's sine source, recorded for 20 s,
// keeps its phase from the first block to the last (a lost block would shift it: 997 Hz makes no
// whole number of periods in any block size the server uses).
TEST(SonPulse, EnregistrementSousCharge)
{
    if (!qEnvironmentVariableIsSet("MOVANU_SOURCE_SINUS")) {
        GTEST_SKIP() << "lancé seul par le script, avec la source sinusoïdale et la charge";
    }
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/charge.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    ASSERT_TRUE(e.demarre(fichier, 44100, 16, &erreur)) << erreur.toStdString();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        QTest::qWait(200);
        QElapsedTimer occupe;
        occupe.start();
        while (occupe.elapsed() < 600) {
        }
    }
    e.arrete();
    ASSERT_TRUE(fin.wait(5000));
    const double ecoule = static_cast<double>(t.elapsed()) / 1000;
    EXPECT_TRUE(fin.first().at(0).toBool());
    // The loss detector compares the device's samples with the wall clock: a server starved by the
    // load may fall behind on its own clock, which it may then report. What is checked is the file.
    if (!fin.first().at(1).toString().isEmpty()) {
        std::cout << "message : " << fin.first().at(1).toString().toStdString() << '\n';
    }
    ResultatWav r;
    const double f = frequenceDe(fichier, r);
    EXPECT_NEAR(f, 997, 0.1);
    auto son = std::make_unique<TTamponSon>();
    r = ChargeWav(fichier.toStdString(), *son);
    ASSERT_TRUE(r.ok);
    const double duree = static_cast<double>(r.NbEchantillons) / r.Fech;
    EXPECT_GT(duree, ecoule - 0.25) << "durée " << duree << " s pour " << ecoule << " s";
    // The phase of the tone in each 50 ms block, against the first block's.
    const double w = 2 * std::numbers::pi * 997 / r.Fech;
    const std::int32_t bloc = 2205;
    double ecartMax = 0;
    double phase0 = 0;
    for (std::int32_t b = 0; (b + 1) * bloc <= r.NbEchantillons; ++b) {
        double re = 0;
        double im = 0;
        for (std::int32_t i = b * bloc; i < (b + 1) * bloc; ++i) {
            re += son->gauche(i) * std::cos(w * i);
            im -= son->gauche(i) * std::sin(w * i);
        }
        const double phase = std::atan2(im, re);
        if (b == 0) {
            phase0 = phase;
        }
        ecartMax = std::max(ecartMax, std::abs(std::remainder(phase - phase0, 2 * std::numbers::pi)));
    }
    EXPECT_LT(ecartMax, 0.05) << "saut de phase : des échantillons manquent";
}

// After the server has restarted (the test above stopped it; the script's command starts it again
// with the tone), recording works again in the same process, the first attempt having said that
// there was no server.
TEST(SonPulse, ServeurRedemarre)
{
    const QString relance = qEnvironmentVariable("MOVANU_PULSE_RELANCE");
    if (relance.isEmpty()) {
        GTEST_SKIP() << "MOVANU_PULSE_RELANCE n'est pas donné par le script";
    }
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/relance.wav";
    EnregistreurSon e;
    QSignalSpy fin(&e, &EnregistreurSon::termine);
    QString erreur;
    EXPECT_FALSE(e.demarre(fichier, 22050, 16, &erreur));
    EXPECT_TRUE(erreur.contains("serveur de son")) << erreur.toStdString();
    ASSERT_EQ(movanu::test::Execute("sh", {"-c", relance}), 0);
    QElapsedTimer t;
    t.start();
    bool demarre = false;
    while (!demarre && t.elapsed() < 10000) {
        demarre = e.demarre(fichier, 22050, 16, &erreur);
        if (!demarre) {
            QTest::qWait(200);
        }
    }
    ASSERT_TRUE(demarre) << erreur.toStdString();
    attendSon(e, 1.2);
    e.arrete();
    ASSERT_TRUE(fin.wait(3000));
    ResultatWav r;
    EXPECT_NEAR(frequenceDe(fichier, r), 440, 4.4);
    EXPECT_GT(r.NbEchantillons, 22050 / 2);
}
