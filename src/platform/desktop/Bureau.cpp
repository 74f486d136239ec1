/*
 * Answers what the programs ask of the desktop: whether there is a display, the locale, and where
 * files are read and written. The folders depend on one question, whether the program is installed
 * or runs from a writable folder of its own, and settings and work files follow the same answer.
 */
#include "platform/desktop/Bureau.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

namespace movanu::plateforme {

// A platform named in QT_QPA_PLATFORM is enough, since some, such as offscreen, need no display.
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
    // Only a single ASCII character fits the return type; a locale using U+066B, for example, gets
    // the point.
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

namespace {
// Beside the program when its folder is writable (the build tree, a folder a teacher copied it
// into), but never for an installed program (under /usr, or with its help under ../share/movanu),
// even run as root.
bool ecritACoteDuProgramme()
{
    const QString dossier = RepertoireProgramme();
    const bool installe = dossier.startsWith("/usr/") || RepertoireRessources() != dossier;
    // Creating a file in a folder takes both write and search permission on it.
    return !installe && ::access(QFile::encodeName(dossier).constData(), W_OK | X_OK) == 0;
}
} // namespace

QString RepertoireRessources()
{
    const QString programme = RepertoireProgramme();
    if (QFileInfo(programme + "/help").isDir()) {
        return programme;
    }
    // For a program in /opt/x/bin this is /opt/x/share/movanu. Without either folder the program's
    // own is returned, which ecritACoteDuProgramme() reads as not installed.
    const QString partage = QDir::cleanPath(programme + "/../share/movanu");
    return QFileInfo(partage).isDir() ? partage : programme;
}

QString FichierReglages(const QString& nomProgramme)
{
    const QString aCote = RepertoireProgramme() + "/" + nomProgramme + ".INI";
    if (ecritACoteDuProgramme()) {
        return aCote;
    }
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/movanu";
    const QString personnel = dossier + "/" + nomProgramme + ".INI";
    QDir().mkpath(dossier);
    // Settings found beside the program serve as a starting point once; an existing personal file
    // is never overwritten.
    if (!QFileInfo::exists(personnel) && QFileInfo::exists(aCote)) {
        QFile::copy(aCote, personnel);
        // The copy inherits the permissions of its source, which may be read-only.
        QFile(personnel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return personnel;
}

QString RepertoireTravail()
{
    if (ecritACoteDuProgramme()) {
        return RepertoireProgramme();
    }
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/movanu";
    QDir().mkpath(dossier);
    return dossier;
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
