// Movanu: turns videos, pictures and sounds into tables for Plotvexa.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "common/Aide.h"
#include "common/CurseursEcran.h"
#include "platform/desktop/ArretPropre.h"
#include "platform/desktop/Bureau.h"
#include "shell/TImageFormMain.h"
#include "transfer/TConstanteDlg.h"
#include "transfer/TFormDDE.h"

int main(int argc, char** argv)
{
    // Answered without a window, before anything else looks at the arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Words after "--" are not options, so a file named "--help" doesn't print the help.
        if (a == "--") {
            break;
        }
        if (a == "--help" || a == "-h") {
            std::cout << "Usage : movanu [--outil optique|image|video|mpg|son|michelson] [--mpg FILM] [FICHIER...]\n\n"
                         "Ouvre chaque fichier (vidéo, image, son) dans l'outil qui le lit : une image dans le numériseur\n"
                         "de courbes, ou dans la fenêtre d'intensité lumineuse avec --outil optique ;\n"
                         "--mpg ouvre un film dans la seconde fenêtre vidéo, --outil ouvre un outil au démarrage.\n";
            // A failed write, on a full disk for example, gives status 1 instead of a false
            // success.
            return std::cout.flush() ? 0 : 1;
        }
        if (a == "--version") {
            std::cout << "movanu " << MOVANU_VERSION << '\n';
            return std::cout.flush() ? 0 : 1;
        }
    }
    // Must precede QApplication, which would end the process itself for want of a display.
    if (!movanu::plateforme::AffichageDisponible("movanu")) {
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("movanu");
    QApplication::setWindowIcon(QIcon(movanu::plateforme::RepertoireRessources() + "/help/movanu/movanu.png"));
    movanu::gui::DefinitFichierAide("movanu.hlp");
    movanu::gui::ChargeCurseurs();
    movanu::plateforme::QuitteSurSignal();

    auto lanceur = std::make_unique<movanu::gui::TImageFormMain>();
    // Created at start and kept for the whole run.
    auto formDDE = std::make_unique<movanu::gui::TFormDDE>(QFileInfo(QApplication::applicationFilePath()).fileName());
    movanu::gui::FormDDE = formDDE.get();
    auto* constanteDlg = new movanu::gui::TConstanteDlg(lanceur.get());
    movanu::gui::ConstanteDlg = constanteDlg;
    formDDE->CherchePlotvexa(lanceur->repertoires().RepertoirePlotvexa);
    // The launcher and the link window call each other through these two functions rather than
    // holding pointers. Both lambdas capture the unique_ptr by reference, so each may be called
    // only while the other object exists.
    lanceur->CherchePlotvexa = [&formDDE](const std::string& repertoire) { formDDE->CherchePlotvexa(repertoire); };
    formDDE->AuPremierPlan = [&lanceur] {
        // showNormal brings the window back if it was minimised, raise puts it above the others,
        // and activateWindow asks for the keyboard.
        lanceur->showNormal();
        lanceur->raise();
        lanceur->activateWindow();
    };
    lanceur->show();

    // "--mpg FILE" opens FILE in the second video window; "--outil NAME" opens a tool (from a menu
    // entry or a script); other names go to their tool.
    QStringList fichiers;
    QStringList films;
    std::optional<movanu::gui::Outil> outilNomme; // pictures go to it rather than to the digitizer
    // Taken from Qt rather than argv: options Qt has used itself, such as "-style", are already
    // gone. mid(1) drops the program name.
    const QStringList arguments = QApplication::arguments().mid(1);
    const QMap<QString, movanu::gui::Outil> outils{{"optique", movanu::gui::Outil::Optique},
        {"image", movanu::gui::Outil::Bitmap}, {"video", movanu::gui::Outil::Avi}, {"mpg", movanu::gui::Outil::Movie},
        {"son", movanu::gui::Outil::Wav}, {"michelson", movanu::gui::Outil::Michelson}};
    // Names are only gathered here and opened after the loop, so "--outil" acts on files written
    // before it too. With several "--outil", each known tool is opened and the last one receives
    // the files. The i + 1 tests keep ++i inside the list.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--mpg" && i + 1 < arguments.size()) {
            films << arguments[++i];
        } else if (arguments[i] == "--outil" && i + 1 < arguments.size()) {
            const QString nom = arguments[++i];
            if (outils.contains(nom)) {
                // Goes through the launcher's button, so the tool opens just as it does for a
                // user's click.
                lanceur->boutonOutil(outils.value(nom))->click();
                outilNomme = outils.value(nom);
            } else {
                std::cerr << "movanu : outil inconnu « " << nom.toStdString()
                          << " » (optique, image, video, mpg, son ou michelson)\n";
            }
        } else if (arguments[i] != "--") {
            fichiers << arguments[i];
        }
    }
    if (!fichiers.isEmpty() || !films.isEmpty()) {
        // Two calls, since films go to the second video window whatever "--outil" says. With
        // "--outil optique a.png --mpg b.mpg", a.png is sent with Optique and b.mpg with Movie.
        // Without "--outil", outilNomme is empty and no tool is imposed on the files.
        QStringList refus = lanceur->OuvreFichiers(fichiers, outilNomme);
        refus << lanceur->OuvreFichiers(films, movanu::gui::Outil::Movie);
        if (!refus.isEmpty()) {
            for (const QString& r : refus) {
                std::cerr << "movanu : " << r.toStdString() << '\n';
            }
            // open() returns at once and the event loop starts only further down, so the box must
            // outlive this block: it is on the heap and deletes itself when closed.
            auto* message = new QMessageBox(QMessageBox::Warning, "Multimedia pour Plotvexa",
                movanu::gui::TImageFormMain::MessageFichiersRefuses(refus), QMessageBox::Ok, lanceur.get());
            message->setAttribute(Qt::WA_DeleteOnClose);
            message->open();
        }
    }
    const int code = QApplication::exec();
    // Without this line formDDE, declared later, would be destroyed first, leaving the launcher
    // with a CherchePlotvexa that refers to a dead object. The launcher must also go while the
    // application still exists.
    lanceur.reset(); // writes the settings
    return code;
}
