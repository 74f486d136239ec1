// Orvanel: Plotvexa's default settings for every user of this computer. It lives in Plotvexa's
// folder and edits "plotvexa.ini" there.
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdlib>
#include <iostream>

#include "orvanel/gui/TOptionsDlg.h"

int main(int argc, char** argv)
{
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
    const QString dossier = QApplication::applicationDirPath();
    const QString plotvexa = dossier + "/plotvexa";
    if (!QFileInfo(plotvexa).isFile()) {
        std::cerr << "orvanel : Placer Orvanel dans le répertoire de Plotvexa\n";
        QMessageBox::critical(nullptr, "Orvanel", "Placer Orvanel dans le répertoire de Plotvexa");
        return 1;
    }
    orvanel::TOptionsDlg options(dossier + "/plotvexa.ini", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    options.show();
    return QApplication::exec();
}
