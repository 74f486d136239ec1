#include "shell/Outils.h"

#include <utility>

#include "common/BarreEtat.h"
#include "image/TBitmapForm.h"
#include "michelson/TMichelsonForm.h"
#include "optics/TOptiqueForm.h"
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
        [](QWidget* fenetre, const QString& fichier) {
            auto* son = static_cast<TWaveForm*>(fenetre);
            return son->ChargeWav(fichier) ? QString() : son->StatusBar->panneau(0);
        },
        {"wav"}};
    f[Outil::Avi] = FabriqueOutil{[](QWidget* proprietaire) { return new TAviForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TAviForm*>(fenetre)->RepertoireAvi = QString::fromStdString(r.RepertoireAvi);
        },
        [](QWidget* fenetre, const QString& fichier) {
            // The launcher gathers the refusals in one message: the window's own box stays shut.
            auto* video = static_cast<TAviForm*>(fenetre);
            const auto message = std::exchange(video->AfficheMessage, [](const QString&) {});
            const bool ok = video->OuvreVideo(fichier);
            video->AfficheMessage = message;
            return ok ? QString() : video->Status->panneau(2);
        },
        {"avi", "mpg", "mpeg", "divx", "mp4", "mov", "mkv", "webm", "wmv", "m4v", "ts"}};
    f[Outil::Optique] = FabriqueOutil{[](QWidget* proprietaire) { return new TOptiqueForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TOptiqueForm*>(fenetre)->RepertoireOptique = QString::fromStdString(r.RepertoireOptique);
        },
        {}, {}};
    f[Outil::Bitmap] = FabriqueOutil{[](QWidget* proprietaire) { return new TBitmapForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TBitmapForm*>(fenetre)->RepertoireBmp = QString::fromStdString(r.RepertoireMecanique);
        },
        [](QWidget* fenetre, const QString& fichier) {
            auto* image = static_cast<TBitmapForm*>(fenetre);
            const auto message = std::exchange(image->AfficheMessage, [](const QString&) {});
            const bool ok = image->ChargeFichier(fichier);
            image->AfficheMessage = message;
            return ok ? QString() : image->StatusBar->panneau(0);
        },
        {"bmp", "jpg", "jpeg", "gif"}};
    f[Outil::Michelson] = FabriqueOutil{[](QWidget* proprietaire) { return new TMichelsonForm(proprietaire); }, {}, {}, {}};
    return f;
}

} // namespace movanu::gui
