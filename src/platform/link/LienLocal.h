// The real link to Plotvexa over the local channel: semaphore test, program start, connection,
// execution of one command.
#pragma once

#include <QString>
#include <memory>

#include "transfer/Envoi.h"

class QLocalSocket;

namespace movanu::plateforme {

class LienLocal : public LienPlotvexa {
public:
    LienLocal();
    ~LienLocal() override;

    // The service-application path: a program started directly, never through a shell.
    void setCheminApplication(const std::string& chemin) { cheminApplication_ = chemin; }
    const std::string& cheminApplication() const { return cheminApplication_; }

    void definitLien(const std::string& service, const std::string& sujet) override;
    bool ouvreLien() override;
    bool executeCommande(const std::string& commande) override;
    void fermeLien() override;
    bool plotvexaTourne() override;
    bool lancePlotvexa() override;
    void attend(int millisecondes) override;

private:
    bool connecte();

    std::string cheminApplication_;
    QString service_;
    QString sujet_;
    std::unique_ptr<QLocalSocket> socket_;
};

// Does this user's POSIX named semaphore `nom` exist? (Named "/<nom>-<uid>": one per user.)
bool SemaphoreExiste(const std::string& nom);

// Holds a named semaphore while it lives, and removes it at the end.
class SemaphoreDetenue {
public:
    explicit SemaphoreDetenue(const std::string& nom);
    ~SemaphoreDetenue();
    SemaphoreDetenue(const SemaphoreDetenue&) = delete;
    SemaphoreDetenue& operator=(const SemaphoreDetenue&) = delete;
    bool valide() const { return valide_; }

private:
    std::string nom_;
    bool valide_ = false;
};

} // namespace movanu::plateforme
