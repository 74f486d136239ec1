#include "transfer/TFormDDE.h"

#include <QApplication>

#include "platform/desktop/Bureau.h"
#include "platform/desktop/PressePapiers.h"
#include "platform/link/CanalLocal.h"
#include "platform/link/ServeurCommandes.h"
#include "platform/link/VerrouTransfert.h"
#include "transfer/Envoi.h"
#include "common/Dialogues.h"

namespace movanu::gui {

TFormDDE* FormDDE = nullptr;
TConstanteDlg* ConstanteDlg = nullptr;

TFormDDE::TFormDDE(const QString& nomService, QObject* parent)
    : QObject(parent)
    , fichierRegistre(plateforme::FichierRegistre())
{
    setObjectName("TFormDDE");
    AfficheMessage = BoiteMessage(nullptr);
    ServeurDDE = std::make_unique<plateforme::ServeurCommandes>(
        nomService, kSujetServeur, [this](const QString& c) { return ServeurDDEExecuteMacro(c); });
    // A second Movanu of the same user keeps the first one's topic.
    plateforme::LienLocal sonde;
    sonde.definitLien(nomService.toStdString(), kSujetServeur);
    if (!sonde.ouvreLien()) {
        ServeurDDE->ecoute();
    }
}

TFormDDE::~TFormDDE() = default;

void TFormDDE::CherchePlotvexa(const std::string& repertoirePlotvexa)
{
    ClientDDE.setCheminApplication(movanu::CherchePlotvexa(repertoirePlotvexa, fichierRegistre.toStdString(),
        plateforme::RepertoireProgramme().toStdString(), qEnvironmentVariable("PATH").toStdString()));
}

bool TFormDDE::Transfere(const std::string& texte, bool nouvellePage)
{
    // The clipboard and the command together, one sender at a time (windows and movanu-cli).
    const plateforme::VerrouTransfert verrou;
    if (!verrou.tenu()) {
        Signale(verrou.raison());
        return false;
    }
    plateforme::EcritPressePapiers(texte);
    return EnvoiePlotvexa(nouvellePage);
}

void TFormDDE::Signale(const std::string& message)
{
    if (!message.empty() && AfficheMessage) {
        // The message box is answered with the normal pointer, the busy one comes back after it.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        AfficheMessage(QString::fromStdString(message));
        QApplication::restoreOverrideCursor();
    }
}

bool TFormDDE::EnvoiePlotvexa(bool nouvellePage)
{
    const std::string message = movanu::EnvoiePlotvexa(ClientDDE, nouvellePage);
    Signale(message);
    return message.empty();
}

bool TFormDDE::ServeurDDEExecuteMacro(const QString&)
{
    if (AuPremierPlan) {
        AuPremierPlan();
    }
    return true;
}

} // namespace movanu::gui
