#include "platform/link/LienLocal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <fcntl.h>
#include <semaphore.h>
#include <string>
#include <unistd.h>

#include "platform/link/CanalLocal.h"

namespace movanu::plateforme {

namespace {
// The analysis program reads the clipboard before it answers: long enough for a large table.
constexpr int kDelaiReponseMs = 15000;

// Named semaphores are shared by every user of the machine while the channel is per user: the
// user's id keeps one user's Plotvexa from hiding another's.
std::string nomPosix(const std::string& nom)
{
    return "/" + nom + "-" + std::to_string(::getuid());
}
} // namespace

LienLocal::LienLocal() = default;
LienLocal::~LienLocal() = default;

void LienLocal::definitLien(const std::string& service, const std::string& sujet)
{
    fermeLien();
    service_ = QString::fromStdString(service);
    sujet_ = QString::fromStdString(sujet);
}

bool LienLocal::connecte()
{
    const QString chemin = CheminCanal(service_, sujet_);
    if (chemin.isEmpty()) {
        return false;
    }
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(chemin);
    // Only this user's Plotvexa gets the command: a socket another user left in a shared folder is
    // refused like no socket at all.
    if (socket_->waitForConnected(1000) && MemeUtilisateur(socket_->socketDescriptor())) {
        return true;
    }
    socket_.reset();
    return false;
}

bool LienLocal::ouvreLien()
{
    if (connecte()) {
        return true;
    }
    if (cheminApplication_.empty()) {
        return false;
    }
    lancePlotvexa();
    return connecte();
}

bool LienLocal::executeCommande(const std::string& commande)
{
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState) {
        return false;
    }
    QByteArray donnees = QByteArray::fromStdString(commande);
    donnees.append('\0');
    socket_->write(donnees);
    socket_->flush();
    // Wait for the answer while still serving the clipboard to the other side.
    QEventLoop boucle;
    QTimer delai;
    delai.setSingleShot(true);
    QObject::connect(&delai, &QTimer::timeout, &boucle, &QEventLoop::quit);
    QObject::connect(socket_.get(), &QLocalSocket::readyRead, &boucle, &QEventLoop::quit);
    QObject::connect(socket_.get(), &QLocalSocket::disconnected, &boucle, &QEventLoop::quit);
    delai.start(kDelaiReponseMs);
    while (socket_->bytesAvailable() == 0 && socket_->state() == QLocalSocket::ConnectedState && delai.isActive()) {
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    char reponse = 0;
    return socket_->read(&reponse, 1) == 1 && reponse == 1;
}

void LienLocal::fermeLien()
{
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
}

bool LienLocal::plotvexaTourne()
{
    return SemaphoreExiste(kSemaphorePlotvexa);
}

bool LienLocal::lancePlotvexa()
{
    if (cheminApplication_.empty()) {
        return false;
    }
    // Detached in its own session, with none of our standard streams: a script reading our output
    // (x=$(movanu-cli envoi …)) must not wait for the Plotvexa it started to end.
    QProcess p;
    p.setProgram(QString::fromStdString(cheminApplication_));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

void LienLocal::attend(int millisecondes)
{
    // The interface stays blocked for input, but windows repaint and the clipboard is served.
    QEventLoop boucle;
    QTimer::singleShot(millisecondes, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

bool SemaphoreExiste(const std::string& nom)
{
    sem_t* s = ::sem_open(nomPosix(nom).c_str(), 0);
    if (s == SEM_FAILED) {
        return false;
    }
    ::sem_close(s);
    return true;
}

SemaphoreDetenue::SemaphoreDetenue(const std::string& nom)
    : nom_(nom)
{
    sem_t* s = ::sem_open(nomPosix(nom).c_str(), O_CREAT, 0600, 0);
    valide_ = s != SEM_FAILED;
    if (valide_) {
        ::sem_close(s); // the name stays until it is unlinked
    }
}

SemaphoreDetenue::~SemaphoreDetenue()
{
    if (valide_) {
        ::sem_unlink(nomPosix(nom_).c_str());
    }
}

} // namespace movanu::plateforme
