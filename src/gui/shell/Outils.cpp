/*
 * Builds the table from which the launcher creates each tool window, gives it its default
 * directory and opens command-line files in it. The launcher passes these functions a window made
 * by the same entry's `cree`, which is what makes the static_casts from QWidget* valid. An opening
 * function answers with an empty string on success, otherwise with text read from the window's own
 * status bar.
 */
#include "shell/Outils.h"

#include <utility>

#include "common/BarreEtat.h"
#include "image/TBitmapForm.h"
#include "michelson/TMichelsonForm.h"
#include "optics/TOptiqueForm.h"
#include "platform/image/Images.h"
#include "sound/TWaveForm.h"
#include "video/TAviForm.h"
#include "video/TMovieForm.h"

namespace movanu::gui {

namespace {

// Opens a file given on the command line with the window's own message box shut: the launcher
// gathers the refusals in one message.
template <class Fenetre, class Ouvre> bool ouvreSansMessage(Fenetre* fenetre, Ouvre ouvre)
{
    // std::exchange puts in a silent handler and hands back the real one, which is reinstated
    // after the attempt so that later openings by hand show their messages again.
    const auto message = std::exchange(fenetre->AfficheMessage, [](const QString&) {});
    const bool ok = ouvre();
    fenetre->AfficheMessage = message;
    return ok;
}

} // namespace

// A tool left out of the returned map gets a disabled button in the launcher, and ouvreOutil
// ignores it.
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
            auto* video = static_cast<TAviForm*>(fenetre);
            // The opening runs first and the panel is read only if it failed, so the text is what
            // stands there after the attempt.
            return ouvreSansMessage(video, [&] { return video->OuvreVideo(fichier); }) ? QString() : video->Status->panneau(2);
        },
        {"avi", "mpg", "mpeg", "divx", "mp4", "mov", "mkv", "webm", "wmv", "m4v", "ts"}};
    // Reached from the command line only by "--mpg FILE": the first video window keeps the videos.
    f[Outil::Movie] = FabriqueOutil{[](QWidget* proprietaire) { return new TMovieForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            // Both video windows start from the same directory, so one folder button serves the
            // two.
            static_cast<TMovieForm*>(fenetre)->RepertoireAvi = QString::fromStdString(r.RepertoireAvi);
        },
        [](QWidget* fenetre, const QString& fichier) {
            auto* film = static_cast<TMovieForm*>(fenetre);
            return ouvreSansMessage(film, [&] { return film->OuvreVideo(fichier); }) ? QString() : film->Status->panneau(2);
        },
        {"avi", "mpg", "mpeg", "divx", "mp4", "mov", "mkv", "webm", "ts"}, true};
    f[Outil::Optique] = FabriqueOutil{[](QWidget* proprietaire) { return new TOptiqueForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            static_cast<TOptiqueForm*>(fenetre)->RepertoireOptique = QString::fromStdString(r.RepertoireOptique);
        },
        [](QWidget* fenetre, const QString& fichier) {
            auto* optique = static_cast<TOptiqueForm*>(fenetre);
            return ouvreSansMessage(optique, [&] { return optique->ChargeImage(fichier); }) ? QString()
                                                                                           : optique->StatusBar->texteSimple();
        },
        plateforme::ExtensionsImages(), true}; // a picture goes to the digitizer unless this tool is named
    f[Outil::Bitmap] = FabriqueOutil{[](QWidget* proprietaire) { return new TBitmapForm(proprietaire); },
        [](QWidget* fenetre, const Repertoires& r) {
            // The picture tool uses RepertoireMecanique, the field that champDe ties to BmpButton;
            // the two must stay in step.
            static_cast<TBitmapForm*>(fenetre)->RepertoireBmp = QString::fromStdString(r.RepertoireMecanique);
        },
        [](QWidget* fenetre, const QString& fichier) {
            auto* image = static_cast<TBitmapForm*>(fenetre);
            return ouvreSansMessage(image, [&] { return image->ChargeFichier(fichier); }) ? QString()
                                                                                          : image->StatusBar->panneau(0);
        },
        plateforme::ExtensionsImages()};
    // With empty functions and no extensions this tool opens from its button only: ouvreOutil
    // tests appliqueRepertoires before calling it, and OuvreFichiers can match no file to it.
    f[Outil::Michelson] = FabriqueOutil{[](QWidget* proprietaire) { return new TMichelsonForm(proprietaire); }, {}, {}, {}};
    return f;
}

} // namespace movanu::gui
