// Orvanel: Plotvexa's default settings for every user of this computer, in the "plotvexa.ini"
// Plotvexa reads for everyone: beside Plotvexa, or under /etc when Plotvexa is installed in a
// system folder.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "orvanel/core/Emplacement.h"
#include "orvanel/gui/TOptionsDlg.h"

namespace {

bool executable(const std::string& chemin)
{
    return QFileInfo(QString::fromStdString(chemin)).isFile() && ::access(chemin.c_str(), X_OK) == 0;
}

// The folder the user points at, until it holds Plotvexa or the user gives up.
QString demandeDossier()
{
    QString depart = QDir::homePath();
    for (;;) {
        const QString dossier = QFileDialog::getExistingDirectory(nullptr, "Où se trouve Plotvexa ?", depart);
        if (dossier.isEmpty()) {
            return {};
        }
        if (executable((dossier + "/plotvexa").toStdString())) {
            return dossier;
        }
        QMessageBox::warning(nullptr, "Orvanel", "Plotvexa n'est pas dans " + dossier + ".");
        depart = dossier;
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "Usage : orvanel\n\nModifie les réglages par défaut de Plotvexa pour tous les utilisateurs de l'ordinateur\n"
                         "(plotvexa.ini à côté de Plotvexa, ou /etc/plotvexa.ini quand Plotvexa est installé dans un\n"
                         "dossier du système).\n";
            return std::cout.flush() ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "orvanel " << MOVANU_VERSION << '\n';
            return std::cout.flush() ? 0 : 1;
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "orvanel : aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvanel");
    // Orvanel speaks French: Qt's own buttons and dialogs too.
    QTranslator qtFrancais;
    if (qtFrancais.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtFrancais);
    }
    // Plotvexa found as Movanu finds it; asked of the user when it is nowhere to be found.
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/movanu";
    orvanel::SourcesEmplacement sources;
    sources.dossierOrvanel = QApplication::applicationDirPath().toStdString();
    sources.reglagesMovanu = {sources.dossierOrvanel + "/movanu.INI", (configuration + "/movanu.INI").toStdString()};
    sources.registre = (configuration + "/registre.ini").toStdString();
    sources.cheminRecherche = qEnvironmentVariable("PATH").toStdString();
    QString dossier = QString::fromStdString(orvanel::DossierPlotvexa(sources, executable));
    if (dossier.isEmpty()) {
        dossier = demandeDossier();
        if (dossier.isEmpty()) {
            std::cerr << "orvanel : Plotvexa est introuvable : rien à configurer.\n";
            return 1;
        }
    }
    // PLOTVEXA_ETC stands for /etc in the tests.
    const QString etc = qEnvironmentVariable("PLOTVEXA_ETC", "/etc");
    const QString fichier = QString::fromStdString(orvanel::FichierCommun(dossier.toStdString(), etc.toStdString()));
    orvanel::TOptionsDlg options(fichier, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    options.show();
    return QApplication::exec();
}
