// Every caption of the windows built so far has its English and Spanish entry, so that the language
// box really switches them.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "TempDir.h"
#include "common/TAideForm.h"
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
#include "sound/TSpectreForm.h"
#include "transfer/TConstanteDlg.h"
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

// A language change retranslates captions and keeps what the program or the user put in the
// window since: the title's file name, the figures of a loaded sound, a button's state, a value
// typed. Back in French, the captions are French again.
TEST(Traductions, ChangerDeLangueGardeEtatsEtValeurs)
{
    Dictionnaire d;
    d.chargeRepertoire(MOVANU_TRADUCTIONS);
    ASSERT_TRUE(d.erreur().empty()) << d.erreur();
    d.choisitLangue(kLangueFrancais);
    TTradForm::DefinitDictionnaire(&d);
    movanu::test::DossierTemporaire dossier;
    const QString la = QString::fromStdString(dossier / "la.wav");
    ASSERT_EQ(QProcess::execute("sox", {"-q", "-n", "-r", "22050", "-c", "1", "-b", "16", la, "synth", "0.5", "sine", "440"}), 0);
    {
        TWaveForm son;
        ASSERT_TRUE(son.ChargeWav(la));
        const QString fichier = son.FreqLabel->text();
        const QString titre = son.windowTitle();
        TMichelsonForm michelson;
        michelson.ConnectBtn->setText("Déconnexion"); // as once the camera is connected
        TBitmapForm bitmap;
        auto* saisie = bitmap.findChild<QLineEdit*>();
        if (saisie) {
            saisie->setText("7,5");
        }
        for (int langue : {kLangueAnglais, kLangueEspagnol, kLangueFrancais}) {
            d.choisitLangue(langue);
            for (TTradForm* f : TTradForm::Fenetres()) {
                f->Traduit();
            }
            EXPECT_EQ(son.FreqLabel->text(), fichier) << langue;
            EXPECT_TRUE(son.windowTitle().contains("[la.wav]")) << langue << " " << son.windowTitle().toStdString();
            EXPECT_TRUE(son.DureeTot->text().contains("0")) << langue;
            EXPECT_EQ(michelson.ConnectBtn->text().trimmed().toStdString(), d.traduit("Déconnexion")) << langue;
            if (saisie) {
                EXPECT_EQ(saisie->text(), "7,5") << langue;
            }
        }
        EXPECT_EQ(son.OpenFileBtn->text(), "Ouvrir");
        EXPECT_EQ(son.windowTitle(), titre);
        d.choisitLangue(kLangueAnglais);
        son.Traduit();
        EXPECT_EQ(son.OpenFileBtn->text(), "Open");
    }
    TTradForm::DefinitDictionnaire(nullptr);
}
