/*
 * Takes one command per connection, ended by a zero byte, and answers with a single byte, 1 or 0,
 * before hanging up. Once ecoute() has opened the socket, Qt's event loop drives the rest:
 * nouvelleConnexion() filters and arms each client, then lit() gathers its bytes until the command
 * is whole. What is known of a client lives on its socket, as two properties and a child timer, so
 * it goes when the socket goes and clients never mix.
 */
#include "platform/link/ServeurCommandes.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "common/Utf8.h"
#include "platform/link/CanalLocal.h"

namespace movanu::plateforme {

namespace {
constexpr int kDelaiCommandeMs = 5000; // a client that never finishes its command is dropped
}

ServeurCommandes::ServeurCommandes(const QString& service, const QString& sujet, Gestionnaire gestionnaire, QObject* parent)
    : QObject(parent)
    , chemin_(CheminCanal(service, sujet))
    , gestionnaire_(std::move(gestionnaire))
    , serveur_(new QLocalServer(this))
{
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    serveur_->setMaxPendingConnections(8);
    connect(serveur_, &QLocalServer::newConnection, this, &ServeurCommandes::nouvelleConnexion);
}

ServeurCommandes::~ServeurCommandes()
{
    serveur_->close();
}

bool ServeurCommandes::ecoute(QString* erreur)
{
    if (chemin_.isEmpty()) {
        if (erreur) {
            *erreur = "Aucun dossier privé pour le canal local.";
        }
        return false;
    }
    QLocalServer::removeServer(chemin_);
    if (!serveur_->listen(chemin_)) {
        if (erreur) {
            *erreur = serveur_->errorString();
        }
        return false;
    }
    return true;
}

void ServeurCommandes::nouvelleConnexion()
{
    while (QLocalSocket* s = serveur_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (!MemeUtilisateur(s->socketDescriptor())) {
            s->abort();
            continue;
        }
        auto* delai = new QTimer(s);
        delai->setSingleShot(true);
        connect(delai, &QTimer::timeout, s, [s] { s->abort(); });
        delai->start(kDelaiCommandeMs);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { lit(s); });
        // Bytes that came in before readyRead was connected may raise no further signal, so they
        // are read now.
        if (s->bytesAvailable() > 0) {
            lit(s);
        }
    }
}

void ServeurCommandes::lit(QLocalSocket* s)
{
    if (s->property("traitee").toBool()) {
        s->readAll();
        return;
    }
    QByteArray tampon = s->property("tampon").toByteArray() + s->readAll();
    const int nul = tampon.indexOf('\0');
    if (nul < 0) {
        if (tampon.size() > kTailleCommandeMax) {
            s->abort(); // oversized: dropped without an answer
            return;
        }
        s->setProperty("tampon", tampon);
        return;
    }
    // Set before the handler runs: if it spins an event loop, later bytes from this client
    // re-enter lit() and must not start a second command.
    s->setProperty("traitee", true);
    // The whole command is here: the handler may take as long as it needs.
    if (auto* delai = s->findChild<QTimer*>()) {
        delai->stop();
    }
    // Only what precedes the zero counts: "abc\0de" gives nul = 3 and the command "abc".
    const QByteArray brut = tampon.left(nul);
    bool accepte = false;
    // Bytes that are not valid UTF-8 never reach the handler and are answered 0, as is any command
    // when no handler is set.
    if (EstUtf8Valide(std::string_view(brut.constData(), static_cast<std::size_t>(brut.size())))) {
        accepte = gestionnaire_ && gestionnaire_(QString::fromUtf8(brut));
    }
    // The handler may have run a nested event loop: the client may be gone by now.
    if (s->state() == QLocalSocket::ConnectedState) {
        const char reponse = accepte ? 1 : 0;
        s->write(&reponse, 1);
        s->flush();
        s->disconnectFromServer();
    }
}

} // namespace movanu::plateforme
