// envoi: hands a transfer text to Plotvexa through the clipboard, as the tools do.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "Commandes.h"
#include "platform/desktop/Bureau.h"
#include "platform/desktop/PressePapiers.h"
#include "platform/link/LienLocal.h"
#include "platform/link/VerrouTransfert.h"
#include "shell/Repertoires.h"
#include "transfer/Envoi.h"

namespace movanu::cli {

namespace {

// Argument and file errors come before the display check and the lock, so a bad call touches
// neither the clipboard nor another sender. Wrong arguments throw ErreurUsage, which execute in
// main.cpp turns into the usage status; every failure after that prints its reason and returns
// kErreurFichier.
int envoi(const Contexte& c)
{
    bool nouvellePage = false;
    std::vector<std::string> fichiers;
    for (const auto& a : c.arguments) {
        if (a == "--page") {
            nouvellePage = true;
        } else {
            // An unknown option counts as a file name here: "envoi --pages a.txt" gives two names
            // and ends in the usage error below.
            fichiers.push_back(a);
        }
    }
    if (fichiers.size() != 1) {
        throw ErreurUsage{"envoi attend un fichier"};
    }
    std::error_code ec;
    // A directory can be opened as a stream on Linux and fail only on reading, hence a test and
    // message of its own. With ec a missing path gives false rather than an exception, and the
    // open below reports it.
    if (std::filesystem::is_directory(fichiers[0], ec)) {
        std::cerr << "movanu-cli : " << fichiers[0] << " est un dossier, pas un fichier texte\n";
        return kErreurFichier;
    }
    // Binary mode and raw stream-buffer iterators keep each byte, spaces and line ends included.
    std::ifstream f(fichiers[0], std::ios::binary);
    std::string contenu;
    if (f.is_open()) {
        contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    if (!f.is_open() || f.bad()) {
        std::cerr << "movanu-cli : impossible de lire " << fichiers[0] << '\n';
        return kErreurFichier;
    }
    // QGuiApplication ends the process itself when it finds no display, so this must come first to
    // give a message and a status. QT_QPA_PLATFORM is enough alone, since a platform such as
    // "offscreen" needs no display.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "movanu-cli : aucun affichage, donc aucun presse-papiers (DISPLAY n'est pas défini).\n";
        return kErreurFichier;
    }
    // Qt keeps references to argc and argv as long as the application lives, so they are declared
    // before app and outlive it. Only the program name is passed, which keeps Qt from reading the
    // command's own arguments.
    int argc = 1;
    char nom[] = "movanu-cli";
    char* argv[] = {nom, nullptr};
    QGuiApplication app(argc, argv);
    // The clipboard and the command together, one sender at a time (windows and movanu-cli).
    const plateforme::VerrouTransfert verrou;
    if (!verrou.tenu()) {
        std::cerr << "movanu-cli : " << verrou.raison() << '\n';
        return kErreurFichier;
    }
    plateforme::EcritPressePapiers(contenu);
    // The same lookup as Movanu's: its launcher's Plotvexa directory, the registry file, beside us, PATH.
    const std::string ini = plateforme::FichierReglages("movanu").toStdString();
    plateforme::LienLocal lien;
    lien.setCheminApplication(CherchePlotvexa(LitRepertoires(ini).RepertoirePlotvexa, plateforme::FichierRegistre().toStdString(),
        plateforme::RepertoireProgramme().toStdString(), qEnvironmentVariable("PATH").toStdString()));
    // An empty message means success. The lock is still held here and goes only on return, so no
    // other holder of it can replace the text between the copy and the command.
    const std::string message = EnvoiePlotvexa(lien, nouvellePage);
    if (!message.empty()) {
        std::cerr << message << '\n';
        return kErreurFichier;
    }
    return kSucces;
}

} // namespace

std::vector<Commande> CommandesTransfert()
{
    return {
        {"envoi", "envoi [--page] FICHIER         texte de FICHIER vers Plotvexa (CLIP|LOAD, ou CLIP|ADD avec --page)", envoi},
    };
}

} // namespace movanu::cli
