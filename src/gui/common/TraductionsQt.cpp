/*
 * Swaps the application's Qt translators when the windows' language changes. Two are kept in
 * static pointers: a small built-in table for file type names, and Qt's own translation file. Both
 * old ones are removed before the new language is worked out, and the default locale is set along
 * with them.
 */
#include "common/TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <memory>

#include "shell/Langues.h"

namespace movanu::gui {

namespace {

// Qt 6 asks for the file dialog's "Type" column under a context its shipped translations do not
// carry yet, so "Folder" stayed English in a French dialog.
class ComplementQt : public QTranslator {
public:
    explicit ComplementQt(bool espagnol) : espagnol_(espagnol) {}

    // A QTranslator with no file loaded reports itself empty; this one has its texts in a table.
    bool isEmpty() const override { return false; }

    QString translate(const char* contexte, const char* source, const char* /*precision*/, int /*n*/) const override
    {
        if (!contexte || !source || std::strcmp(contexte, "QAbstractFileIconProvider") != 0) {
            // A null string means "not translated here", and Qt goes on to the next installed
            // translator.
            return {};
        }
        struct Entree {
            const char* anglais;
            const char* francais;
            const char* espagnol;
        };
        static const Entree table[] = {
            {"Folder", "Dossier", "Carpeta"},
            {"File Folder", "Dossier", "Carpeta"},
            {"Drive", "Lecteur", "Unidad"},
            {"Shortcut", "Raccourci", "Acceso directo"},
            {"Alias", "Alias", "Alias"},
            {"Unknown", "Inconnu", "Desconocido"},
        };
        for (const Entree& e : table) {
            if (std::strcmp(source, e.anglais) == 0) {
                return QString::fromUtf8(espagnol_ ? e.espagnol : e.francais);
            }
        }
        return {};
    }

private:
    bool espagnol_;
};

} // namespace

bool ChargeTraductionsQt(int langue)
{
    static std::unique_ptr<QTranslator> courant;
    static std::unique_ptr<QTranslator> complement;
    for (auto* t : {&courant, &complement}) {
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
    // The locale is resolved first, so that the choices below see an actual language.
    if (langue == kLangueAucune) {
        langue = LangueDepuisLocale(QLocale::system().name().toStdString());
    }
    // Spanish and English are recognised; every other value ends up as French, here and in the
    // default locale.
    const char* code = langue == kLangueEspagnol ? "es" : langue == kLangueAnglais ? nullptr : "fr";
    // Type names in file dialogs (the system's MIME descriptions) follow the default locale.
    QLocale::setDefault(QLocale(langue == kLangueEspagnol ? QLocale::Spanish
                                : langue == kLangueAnglais ? QLocale::English
                                                           : QLocale::French));
    if (!code) {
        return true; // Qt's own language
    }
    complement = std::make_unique<ComplementQt>(langue == kLangueEspagnol);
    // Installed before the file is loaded, so these few names are translated even when the
    // function returns false.
    QCoreApplication::installTranslator(complement.get());
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(t.get());
    // The application does not own its translators: the static pointer keeps this one alive after
    // the return.
    courant = std::move(t);
    return true;
}

} // namespace movanu::gui
