#include "platform/desktop/Bureau.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

namespace movanu::plateforme {

bool AffichageDisponible(const char* programme)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s : aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n", programme);
        return false;
    }
    return true;
}

char SeparateurDecimal()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) {
        return static_cast<char>(point.at(0).unicode());
    }
    return '.';
}

QString CodeLocale()
{
    return QLocale::system().name();
}

QString RepertoireProgramme()
{
    return QCoreApplication::applicationDirPath();
}

bool OuvrePage(const QString& cheminOuAdresse)
{
    QUrl url = QFileInfo::exists(cheminOuAdresse) ? QUrl::fromLocalFile(cheminOuAdresse) : QUrl(cheminOuAdresse);
    return url.isValid() && QDesktopServices::openUrl(url);
}

QString FichierRegistre()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/movanu/registre.ini";
}

QString RepertoireDocuments()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace movanu::plateforme
