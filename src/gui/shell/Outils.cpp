#include "shell/Outils.h"

#include "sound/TWaveForm.h"
#include "video/TAviForm.h"

namespace movanu::gui {

Fabriques FabriquesMovanu()
{
    Fabriques f;
    f[Outil::Wav] = FabriqueOutil{[](QWidget* proprietaire) { return new TWaveForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TWaveForm*>(fenetre)->RepertoireWav = QString::fromStdString(r.RepertoireWav);
        },
        [](QWidget* fenetre, const QString& fichier) { return static_cast<TWaveForm*>(fenetre)->ChargeWav(fichier); }, {"wav"}};
    f[Outil::Avi] = FabriqueOutil{[](QWidget* proprietaire) { return new TAviForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TAviForm*>(fenetre)->RepertoireAvi = QString::fromStdString(r.RepertoireAvi);
        },
        [](QWidget* fenetre, const QString& fichier) { return static_cast<TAviForm*>(fenetre)->OuvreVideo(fichier); },
        {"avi", "mpg", "mpeg", "divx", "mp4", "mov", "mkv", "webm", "wmv", "m4v"}};
    return f;
}

} // namespace movanu::gui
