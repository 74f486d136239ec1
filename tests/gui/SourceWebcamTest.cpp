// Choosing the webcam's source: the dialog lists the webcams found with the sizes each offers, the
// film last used and "Une vidéo…"; a source chosen in the Michelson window's settings is remembered
// and the window connects to it, keeping the measures made.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "FilmGris.h"
#include "common/OuvreWebcam.h"
#include "common/TSourceWebcamDlg.h"
#include "michelson/TMichelsonForm.h"
#include "shell/Repertoires.h"

using namespace movanu;
using namespace movanu::gui;

TEST(TSourceWebcamDlg, WebcamsTaillesEtVideo)
{
    QTemporaryDir d;
    const QString film = FilmGris(d, "ancien.mp4", "64x48", 1, "128");
    const std::vector<plateforme::WebcamTrouvee> webcams{{"/dev/video0", "USB Camera"}, {"/dev/video2", "Integrated"}};
    TSourceWebcamDlg dlg(webcams, film, QSize(1280, 720));
    dlg.TaillesDe = [](const QString& chemin) {
        return chemin == "/dev/video0" ? std::vector<QSize>{{320, 240}, {640, 480}, {1280, 720}} : std::vector<QSize>{};
    };
    QStringList choixVideo;
    QString reponse;
    dlg.ChoixVideo = [&] {
        choixVideo << "?";
        return reponse;
    };
    QStringList textes;
    for (int i = 0; i < dlg.SourcesLB->count(); ++i) {
        textes << dlg.SourcesLB->item(i)->text();
    }
    EXPECT_EQ(textes, (QStringList{"USB Camera (/dev/video0)", "Integrated (/dev/video2)", "Vidéo : ancien.mp4", "Une vidéo…"}));
    EXPECT_EQ(dlg.SourcesLB->currentRow(), 2); // the film in use
    EXPECT_FALSE(dlg.TailleCB->isEnabled());
    // The first webcam: its sizes, the one remembered chosen.
    dlg.SourcesLB->setCurrentRow(0);
    ASSERT_EQ(dlg.TailleCB->count(), 3);
    EXPECT_TRUE(dlg.TailleCB->isEnabled());
    EXPECT_EQ(dlg.TailleCB->currentText(), "1280 × 720");
    dlg.TailleCB->setCurrentIndex(1);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Source(), "/dev/video0");
    EXPECT_EQ(dlg.Taille(), QSize(640, 480));
    // "Une vidéo…": no film chosen keeps the dialog open; a film chosen is the source.
    dlg.setResult(0);
    dlg.SourcesLB->setCurrentRow(3);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), 0);
    reponse = d.path() + "/autre.mp4";
    dlg.OKBtnClick();
    EXPECT_EQ(choixVideo.size(), 2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Source(), reponse);
    EXPECT_FALSE(dlg.Taille().isValid());
}

TEST(TMichelsonForm, AutreSourceChoisieDansLesReglages)
{
    QTemporaryDir d;
    const std::string ancien = std::exchange(NomFichierIni, (d.path() + "/movanu.INI").toStdString());
    const QString premier = FilmGris(d, "premier.mp4", "64x48", 2, "60");
    const QString second = FilmGris(d, "second.mp4", "80x60", 2, "200");
    RetientSourceWebcam(premier, {});
    {
        TMichelsonForm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.ConnectBtn->click();
        ASSERT_TRUE(w.Camera() && w.Camera()->Connectee());
        EXPECT_EQ(w.Camera()->Nom(), "Vidéo premier.mp4");
        EXPECT_EQ(w.Camera()->Taille(), QSize(64, 48));
        w.DialogueSource = [&] {
            RetientSourceWebcam(second, {}); // as the source dialog does on OK
            return true;
        };
        w.ConfigWebBtn->click();
        ASSERT_TRUE(w.Camera() && w.Camera()->Connectee());
        EXPECT_EQ(w.Camera()->Nom(), "Vidéo second.mp4");
        EXPECT_EQ(w.Camera()->Taille(), QSize(80, 60));
        EXPECT_EQ(SourceWebcamRetenue(), second);
    }
    NomFichierIni = ancien;
}
