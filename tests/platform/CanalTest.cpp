// The local channel against real sockets: answers, and what a hostile or broken client gets.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <unistd.h>

#include "platform/link/CanalLocal.h"
#include "platform/link/LienLocal.h"
#include "platform/link/ServeurCommandes.h"

using namespace movanu::plateforme;

namespace {

// Sends raw bytes and returns the answer byte, or -1 when the server closed without answering.
int envoieBrut(const QString& chemin, const QByteArray& octets, bool fermeAvant = false)
{
    QLocalSocket s;
    s.connectToServer(chemin);
    EXPECT_TRUE(s.waitForConnected(1000));
    s.write(octets);
    s.flush();
    if (fermeAvant) {
        s.disconnectFromServer();
        return -1;
    }
    QElapsedTimer t;
    t.start();
    while (s.bytesAvailable() == 0 && s.state() == QLocalSocket::ConnectedState && t.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        s.waitForReadyRead(20);
    }
    char c = 0;
    return s.read(&c, 1) == 1 ? c : -1;
}

class Canal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ancien = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", ancien); }

    QTemporaryDir runtime;
    QByteArray ancien;
};

} // namespace

TEST_F(Canal, CommandesAccepteesOuRefusees)
{
    QStringList recues;
    ServeurCommandes serveur("Essai", "ServeurDDE", [&](const QString& c) {
        recues << c;
        return c == "CLIP|LOAD";
    });
    ASSERT_TRUE(serveur.ecoute());
    EXPECT_EQ(serveur.chemin(), runtime.path() + "/Essai.ServeurDDE");
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray("CLIP|LOAD", 10)), 1);
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray("CLIP|ADD", 9)), 0);
    EXPECT_EQ(recues, (QStringList{"CLIP|LOAD", "CLIP|ADD"}));
}

TEST_F(Canal, ClientsDefaillantsSansDommage)
{
    int appels = 0;
    ServeurCommandes serveur("Essai", "ServeurDDE", [&](const QString&) {
        ++appels;
        return true;
    });
    ASSERT_TRUE(serveur.ecoute());
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray(kTailleCommandeMax + 10, 'x')), -1); // oversized
    envoieBrut(serveur.chemin(), "CLIP|LO", true); // truncated
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray("\xff\xfe\0", 3)), 0); // not UTF-8
    EXPECT_EQ(appels, 0);
    // Still serving afterwards.
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray("x\0suite ignorée", 16)), 1);
    EXPECT_EQ(appels, 1);
}

TEST_F(Canal, LienVersUnServeurEtSemaphore)
{
    ServeurCommandes serveur("Essai", "Sujet", [](const QString& c) { return c == "bonjour"; });
    ASSERT_TRUE(serveur.ecoute());
    LienLocal lien;
    lien.definitLien("Essai", "Sujet");
    ASSERT_TRUE(lien.ouvreLien());
    EXPECT_TRUE(lien.executeCommande("bonjour"));
    lien.fermeLien();
    lien.definitLien("Absent", "Sujet");
    EXPECT_FALSE(lien.ouvreLien()); // no program path: no start
    lien.setCheminApplication("/chemin/inexistant/plotvexa");
    EXPECT_FALSE(lien.lancePlotvexa());
    EXPECT_FALSE(lien.ouvreLien());

    const std::string nom = "MovanuEssai" + std::to_string(QCoreApplication::applicationPid());
    EXPECT_FALSE(SemaphoreExiste(nom));
    {
        SemaphoreDetenue s(nom);
        ASSERT_TRUE(s.valide());
        EXPECT_TRUE(SemaphoreExiste(nom));
    }
    EXPECT_FALSE(SemaphoreExiste(nom));
}

// Another user's Plotvexa holds its own semaphore: ours must not take it for a running one.
TEST_F(Canal, SemaphoreParUtilisateur)
{
    const std::string nom = "MovanuAutre" + std::to_string(QCoreApplication::applicationPid());
    const std::string autre = "/" + nom + "-" + std::to_string(::getuid() + 1);
    sem_t* s = ::sem_open(autre.c_str(), O_CREAT, 0600, 0);
    ASSERT_NE(s, SEM_FAILED);
    ::sem_close(s);
    const std::string nu = "/" + nom; // a name without a user, as older versions held it
    s = ::sem_open(nu.c_str(), O_CREAT, 0600, 0);
    ASSERT_NE(s, SEM_FAILED);
    ::sem_close(s);
    EXPECT_FALSE(SemaphoreExiste(nom));
    {
        SemaphoreDetenue mien(nom);
        EXPECT_TRUE(SemaphoreExiste(nom));
    }
    ::sem_unlink(autre.c_str());
    ::sem_unlink(nu.c_str());
}

// A handler that runs past the arrival timeout still has its answer delivered.
TEST_F(Canal, TraitementLongApresReceptionComplete)
{
    ServeurCommandes serveur("Essai", "Lent", [](const QString&) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 6500) { // longer than the 5 s allowed for a command to arrive
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    });
    ASSERT_TRUE(serveur.ecoute());
    EXPECT_EQ(envoieBrut(serveur.chemin(), QByteArray("CLIP|LOAD", 10)), 1);
}
