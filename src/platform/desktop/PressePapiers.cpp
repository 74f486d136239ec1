#include "platform/desktop/PressePapiers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace movanu::plateforme {

void EcritPressePapiers(const std::string& texteUtf8)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(texteUtf8));
    // Let the ownership reach the display server now: another program told to read the clipboard
    // right after must not find the previous owner's answer.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::string LitPressePapiers()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace movanu::plateforme
