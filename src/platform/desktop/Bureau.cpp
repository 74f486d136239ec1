#include "platform/desktop/Bureau.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

namespace movanu::plateforme {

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
