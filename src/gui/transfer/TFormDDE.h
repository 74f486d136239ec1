// The hidden transfer object: the link to Plotvexa (ClientDDE) and Movanu's own topic (ServeurDDE).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/link/LienLocal.h"

namespace movanu::plateforme {
class ServeurCommandes;
}

namespace movanu::gui {

class TConstanteDlg;

class TFormDDE : public QObject {
    Q_OBJECT
public:
    // `nomService`: Movanu's own service name (the executable's name).
    explicit TFormDDE(const QString& nomService, QObject* parent = nullptr);
    ~TFormDDE() override;

    // Sets the service-application path from the launcher's directory and the registry file.
    void CherchePlotvexa(const std::string& repertoirePlotvexa);
    const std::string& CheminPlotvexa() const { return ClientDDE.cheminApplication(); }

    // Hands the clipboard over; shows the message of a failure. Returns true on success.
    bool EnvoiePlotvexa(bool nouvellePage);
    // Puts `texte` on the clipboard and hands it over, holding the per-user transfer lock throughout.
    bool Transfere(const std::string& texte, bool nouvellePage);

    // Any command on Movanu's topic brings the launcher to the front.
    bool ServeurDDEExecuteMacro(const QString& commande);

    // Replaced by tests and by the batch interface.
    std::function<void(const QString& message)> AfficheMessage;
    std::function<void()> AuPremierPlan;
    QString fichierRegistre;

    plateforme::LienLocal ClientDDE;

private:
    std::unique_ptr<plateforme::ServeurCommandes> ServeurDDE;
    void Signale(const std::string& message);
};

// The windows created at start and kept for the whole run.
extern TFormDDE* FormDDE;
extern TConstanteDlg* ConstanteDlg;

} // namespace movanu::gui
