// The measuring tools the launcher can open. Each tool's window registers itself in Outils.cpp.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "shell/Repertoires.h"

class QWidget;

namespace movanu::gui {

enum class Outil { Optique, Bitmap, Avi, Movie, Wav, Michelson };

struct FabriqueOutil {
    // Creates the window, owned by the launcher.
    std::function<QWidget*(QWidget* proprietaire)> cree;
    // Gives the window the launcher's default directories (on every click).
    std::function<void(QWidget* fenetre, const Repertoires& r)> appliqueRepertoires;
    // Opens a file given on the command line; empty when it did, else why not (in French).
    std::function<QString(QWidget* fenetre, const QString& fichier)> ouvreFichier;
    // Lower-case extensions, without the dot, that this tool opens from the command line.
    QStringList extensions;
    // Such files go to this tool only when it is named ("--outil"); others take them by default.
    bool surDemande = false;
};

using Fabriques = std::map<Outil, FabriqueOutil>;

// The tools built so far.
Fabriques FabriquesMovanu();

} // namespace movanu::gui
