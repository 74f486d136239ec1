// Serves one topic of the local channel: commands from processes of the same user go to a handler
// whose answer (accepted or refused) is sent back.
#pragma once

#include <QObject>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace movanu::plateforme {

class ServeurCommandes : public QObject {
    Q_OBJECT
public:
    using Gestionnaire = std::function<bool(const QString& commande)>;

    ServeurCommandes(const QString& service, const QString& sujet, Gestionnaire gestionnaire, QObject* parent = nullptr);
    ~ServeurCommandes() override;

    // Starts listening, replacing a socket file left by a dead server. The caller makes sure no
    // live server of the same name runs (a lock, or a failed connection first).
    bool ecoute(QString* erreur = nullptr);
    QString chemin() const { return chemin_; }

private:
    void nouvelleConnexion();
    void lit(QLocalSocket* s);

    QString chemin_;
    Gestionnaire gestionnaire_;
    QLocalServer* serveur_ = nullptr;
};

} // namespace movanu::plateforme
