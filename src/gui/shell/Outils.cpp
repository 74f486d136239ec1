#include "shell/Outils.h"

#include "sound/TWaveForm.h"

namespace movanu::gui {

Fabriques FabriquesMovanu()
{
    Fabriques f;
    f[Outil::Wav] = FabriqueOutil{[](QWidget* proprietaire) { return new TWaveForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TWaveForm*>(fenetre)->RepertoireWav = QString::fromStdString(r.RepertoireWav);
        },
        [](QWidget* fenetre, const QString& fichier) { return static_cast<TWaveForm*>(fenetre)->ChargeWav(fichier); }, {"wav"}};
    return f;
}

} // namespace movanu::gui
