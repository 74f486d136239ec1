#include "platform/desktop/PressePapiers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace movanu::plateforme {

void EcritPressePapiers(const std::string& texteUtf8)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(texteUtf8));
}

std::string LitPressePapiers()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace movanu::plateforme
