// plotvexa: a stand-in for the analysis program. While it runs it holds the semaphore "Plotvexa",
// serves the topic "ServeurDDE", and on "CLIP|LOAD" or "CLIP|ADD" reads and shows the clipboard.
// With PLOTVEXA_JOURNAL naming a file, each executed command is appended to it as
// "<command>\n<length in bytes>\n<clipboard text>\n".
#include <QApplication>
#include <QFile>
#include <QEventLoop>
#include <QLockFile>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <iostream>

#include "FenetrePlotvexa.h"
#include "orvanel/core/Emplacement.h"
#include "orvanel/core/ImageIni.h"
#include "platform/desktop/ArretPropre.h"
#include "platform/desktop/Bureau.h"
#include "platform/desktop/PressePapiers.h"
#include "platform/link/CanalLocal.h"
#include "platform/link/LienLocal.h"
#include "platform/link/ServeurCommandes.h"
#include "transfer/Envoi.h"

namespace {

void journalise(const QString& commande, const std::string& texte)
{
    const QString chemin = qEnvironmentVariable("PLOTVEXA_JOURNAL");
    if (chemin.isEmpty()) {
        return;
    }
    QFile f(chemin);
    if (f.open(QIODevice::Append)) {
        f.write(commande.toUtf8() + "\n" + QByteArray::number(static_cast<qlonglong>(texte.size())) + "\n");
        f.write(texte.data(), static_cast<qint64>(texte.size()));
        f.write("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The common settings, where Orvanel edits them: beside us, or under /etc (PLOTVEXA_ETC in the
    // tests) when we are installed in a system folder. "--reglages" tells which file and what it
    // holds, as a check of what Orvanel wrote.
    if (argc > 1 && std::string(argv[1]) == "--reglages") {
        const std::string dossier = std::filesystem::canonical("/proc/self/exe").parent_path().string();
        const char* etc = std::getenv("PLOTVEXA_ETC");
        const std::string fichier = orvanel::FichierCommun(dossier, etc ? etc : "/etc");
        orvanel::ImageIni ini;
        const bool lu = ini.charge(fichier);
        std::cout << fichier << (lu ? "" : " (absent)") << '\n';
        for (const auto& [section, cle, valeur] : ini.entrees()) {
            std::cout << section << '/' << cle << '=' << valeur << '\n';
        }
        return std::cout.flush() ? 0 : 1;
    }
    if (!movanu::plateforme::AffichageDisponible("plotvexa")) {
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("plotvexa");
    const QString dossier = movanu::plateforme::RepertoireCanaux();
    if (dossier.isEmpty()) {
        std::cerr << "plotvexa : aucun dossier privé pour le canal local.\n";
        return 1;
    }
    // One Plotvexa per user: a second start leaves the first one in charge.
    QLockFile verrou(dossier + "/Plotvexa.lock");
    if (!verrou.tryLock(0)) {
        std::cerr << "plotvexa : déjà lancé.\n";
        return 0;
    }
    movanu::plateforme::SemaphoreDetenue semaphore(movanu::kSemaphorePlotvexa);
    movanu::plateforme::QuitteSurSignal();

    movanu::plotvexa::FenetrePlotvexa fenetre;
    movanu::plateforme::ServeurCommandes serveur(movanu::kServicePlotvexa, movanu::kSujetServeur, [&](const QString& commande) {
        const bool clip = commande == movanu::kCommandeNouveauFichier || commande == movanu::kCommandeNouvellePage;
        std::string texte = clip ? movanu::plateforme::LitPressePapiers() : std::string();
        if (clip && texte.empty()) {
            // The sender may still be taking the clipboard over: ask once more a moment later.
            QEventLoop attente;
            QTimer::singleShot(200, &attente, &QEventLoop::quit);
            attente.exec(QEventLoop::ExcludeUserInputEvents);
            texte = movanu::plateforme::LitPressePapiers();
        }
        const bool accepte = fenetre.executeCommande(commande, texte);
        if (accepte) {
            journalise(commande, texte);
        } else {
            std::cerr << "plotvexa : " << commande.toStdString() << " refusé : " << fenetre.derniereErreur().toStdString() << " ("
                      << texte.size() << " octets lus)\n";
        }
        return accepte;
    });
    QString erreur;
    if (!serveur.ecoute(&erreur)) {
        std::cerr << "plotvexa : impossible d'ouvrir le canal : " << erreur.toStdString() << '\n';
        return 1;
    }
    fenetre.show();
    return QApplication::exec();
}
