// Every caption of the windows built so far has its English and Spanish entry, so that the language
// box really switches them.
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "TempDir.h"
#include "common/Traducteur.h"
#include "image/TBitmapForm.h"
#include "michelson/TMichelsonForm.h"
#include "michelson/TMichelsonHlp.h"
#include "optics/TOptiqueForm.h"
#include "shell/Dictionnaire.h"
#include "shell/Langues.h"
#include "shell/TImageFormMain.h"
#include "sound/TTestWavDlg.h"
#include "sound/TWaveForm.h"
#include "transfer/TConstanteDlg.h"
#include "common/TAideForm.h"
#include "sound/TSpectreForm.h"
#include "video/TAideCodecDlg.h"
#include "video/TAviForm.h"
#include "video/TMovieForm.h"

using namespace movanu;
using namespace movanu::gui;

TEST(Traductions, ChaqueTexteDesFenetresAUneEntreeParLangue)
{
    Dictionnaire d;
    d.chargeRepertoire(MOVANU_TRADUCTIONS);
    ASSERT_TRUE(d.erreur().empty()) << d.erreur();
    movanu::test::DossierTemporaire dossier;
    std::vector<std::unique_ptr<QWidget>> fenetres;
    fenetres.push_back(std::make_unique<TImageFormMain>(
        Fabriques{}, QString::fromStdString(dossier / "movanu.INI"), QString::fromStdString(dossier.chemin())));
    fenetres.push_back(std::make_unique<TAviForm>());
    fenetres.push_back(std::make_unique<TMovieForm>());
    fenetres.push_back(std::make_unique<TOptiqueForm>());
    fenetres.push_back(std::make_unique<TBitmapForm>()); // with its axes dialog
    auto michelson = std::make_unique<TMichelsonForm>();
    new TMichelsonHlp(michelson.get());
    fenetres.push_back(std::move(michelson));
    auto son = std::make_unique<TWaveForm>();
    new TTestWavDlg(son.get()); // owned by the sound window, and walked with it
    fenetres.push_back(std::move(son));
    fenetres.push_back(std::make_unique<TSpectreForm>());
    fenetres.push_back(std::make_unique<TAideForm>());
    fenetres.push_back(std::make_unique<TConstanteDlg>());
    fenetres.push_back(std::make_unique<TAideCodecDlg>());
    // Numbers, units and names need no translation.
    const QRegularExpression sansMot("^[^A-Za-zÀ-ÿ]*([A-Za-zÀ-ÿ][^A-Za-zÀ-ÿ]*)?$");
    int textes = 0;
    for (const auto& f : fenetres) {
        for (const QString& t : TextesATraduire(f.get())) {
            if (sansMot.match(t).hasMatch()) {
                continue;
            }
            ++textes;
            for (int langue : {kLangueEspagnol, kLangueAnglais}) {
                EXPECT_TRUE(d.contient(langue, t.toStdString()))
                    << f->objectName().toStdString() << ", langue " << langue << " : « " << t.toStdString() << " »";
            }
        }
    }
    EXPECT_GT(textes, 60);
}
