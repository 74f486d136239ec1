#include "common/TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "shell/Langues.h"

namespace movanu::gui {

bool ChargeTraductionsQt(int langue)
{
    static std::unique_ptr<QTranslator> courant;
    if (courant) {
        QCoreApplication::removeTranslator(courant.get());
        courant.reset();
    }
    if (langue == kLangueAucune) {
        langue = LangueDepuisLocale(QLocale::system().name().toStdString());
    }
    const char* code = langue == kLangueEspagnol ? "es" : langue == kLangueAnglais ? nullptr : "fr";
    if (!code) {
        return true; // Qt's own language
    }
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(t.get());
    courant = std::move(t);
    return true;
}

} // namespace movanu::gui
