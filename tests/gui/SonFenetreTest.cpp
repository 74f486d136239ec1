#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <cmath>
#include <numbers>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "LimiteTailleFichier.h"
#include "common/BarreEtat.h"
#include "platform/audio/EntreeSon.h"
#include "platform/audio/LecteurSon.h"
#include "sound/TTestWavDlg.h"
#include "sound/TWaveForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// A 16-bit WAV of `frames` frames at `fech` Hz: left = frame number, right = -frame number, any
// further channel v = 1000 v + frame number % 1000; with
// `frequence`, a tone of that frequency in both.
QString ecritWav(const QString& dossier, const QString& nom, int fech, int voies, int bits, int frames, double frequence = 0)
{
    QByteArray donnees;
    for (int i = 0; i < frames; ++i) {
        for (int v = 0; v < voies; ++v) {
            int valeur = v == 0 ? i % 30000 : v == 1 ? -(i % 30000) : 1000 * v + i % 1000;
            if (frequence > 0) {
                valeur = static_cast<int>(std::lround(10000 * std::sin(2 * std::numbers::pi * frequence * i / fech)));
            }
            if (bits == 16) {
                donnees.append(static_cast<char>(valeur & 0xFF));
                donnees.append(static_cast<char>((valeur >> 8) & 0xFF));
            } else {
                donnees.append(static_cast<char>(v == 0 ? 200 : 100));
            }
        }
    }
    auto u32 = [](QByteArray& b, quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](QByteArray& b, quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    QByteArray f = "RIFF";
    u32(f, static_cast<quint32>(36 + donnees.size()));
    f += "WAVEfmt ";
    u32(f, 16);
    u16(f, 1);
    u16(f, static_cast<quint16>(voies));
    u32(f, static_cast<quint32>(fech));
    u32(f, static_cast<quint32>(fech * voies * bits / 8));
    u16(f, static_cast<quint16>(voies * bits / 8));
    u16(f, static_cast<quint16>(bits));
    f += "data";
    u32(f, static_cast<quint32>(donnees.size()));
    f += donnees;
    const QString chemin = dossier + "/" + nom;
    QFile sortie(chemin);
    sortie.open(QIODevice::WriteOnly);
    sortie.write(f);
    return chemin;
}

} // namespace

TEST(TWaveForm, ChargementSelectionEtExports)
{
    QTemporaryDir dossier;
    TWaveForm w;
    w.resize(800, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.PlotvexaBtn->isVisible());

    const QString stereo = ecritWav(dossier.path(), "stereo.wav", 44100, 2, 16, 100000);
    ASSERT_TRUE(w.ChargeWav(stereo));
    EXPECT_EQ(w.windowTitle(), "Lecture de fichier son pour Plotvexa [stereo.wav]");
    EXPECT_EQ(w.FreqLabel->text(), "Fech=44100 Hz ; 16 bits ; stéréo (voie gauche tracée)");
    EXPECT_TRUE(w.StereoCB->isVisible());
    EXPECT_TRUE(w.PlotvexaBtn->isVisible());
    EXPECT_EQ(w.DebutSel, (100000 - 32768) / 2);
    EXPECT_EQ(w.FinSel, w.DebutSel + 32767);
    EXPECT_EQ(w.FreqRegLabel->text(), "Fech=44100 Hz");
    EXPECT_FALSE(w.StatusBar->panneau(1).isEmpty());

    // Dragging the left cursor past the left edge clamps the selection to frame 0.
    QTest::qWait(20);
    const int y = w.PaintBox->height() / 2;
    QTest::mousePress(w.PaintBox, Qt::LeftButton, {}, QPoint(w.CurseurG, y));
    EXPECT_EQ(w.ModeSouris, 1);
    QTest::mouseMove(w.PaintBox, QPoint(1, y));
    QTest::mouseRelease(w.PaintBox, Qt::LeftButton, {}, QPoint(-20, y));
    EXPECT_EQ(w.DebutSel, 0);
    EXPECT_EQ(w.FreqRegLabel->text(), "Fech=11025 Hz"); // 0 .. 66383: step 3, snapped to 11025

    // Text file of a small stretch, both channels.
    w.DebutSel = 10;
    w.FinSel = 12;
    w.StereoCB->setChecked(true);
    const QString texte = dossier.path() + "/donnees.txt";
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return texte; };
    w.SaveDataBtnClick();
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    EXPECT_TRUE(contenu.startsWith("t\tsonGauche\tsonDroit\r\ns\t\t\r\n0\t10\t-10\r\n")) << contenu.toStdString();
    EXPECT_EQ(contenu.count('\n'), 5);

    // WAV copy: the transfers now refer to it.
    const QString copie = dossier.path() + "/copie";
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return copie; };
    w.SaveFileBtnClick();
    EXPECT_EQ(w.NomFichier, copie + ".wav");
    EXPECT_TRUE(QFile::exists(copie + ".wav"));

    // A coding nobody knows leaves the window empty, without a message box.
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    const QString inconnu = ecritWav(dossier.path(), "inconnu.wav", 44100, 1, 16, 10);
    {
        QFile g(inconnu);
        g.open(QIODevice::ReadWrite);
        g.seek(20);
        g.write("\x34\x12", 2);
    }
    EXPECT_FALSE(w.ChargeWav(inconnu));
    EXPECT_TRUE(w.NomFichier.isEmpty());
    EXPECT_FALSE(w.PlotvexaBtn->isVisible());
    EXPECT_EQ(w.StatusBar->panneau(0), "Format incorrect");
    EXPECT_TRUE(messages.isEmpty());

    // The next recording takes the loaded sound's sample size: 16 bits for anything but 8.
    EXPECT_EQ(w.Controleur.BitsEnregistrement, 16);
    ASSERT_TRUE(w.ChargeWav(ecritWav(dossier.path(), "huit.wav", 8000, 1, 8, 100)));
    EXPECT_EQ(w.Controleur.BitsEnregistrement, 8);

    // Four channels: the first drawn, another chosen in the window, the selection kept; the text
    // export holds the channel chosen.
    ASSERT_TRUE(w.ChargeWav(ecritWav(dossier.path(), "quatre.wav", 8000, 4, 16, 2000)));
    EXPECT_TRUE(w.VoieBoite->isVisibleTo(&w));
    EXPECT_FALSE(w.StereoCB->isVisibleTo(&w));
    EXPECT_EQ(w.VoieSpin->value(), 1);
    w.DebutSel = 100;
    w.FinSel = 101;
    w.VoieSpin->setValue(3);
    EXPECT_EQ(w.DebutSel, 100);
    EXPECT_EQ(w.FinSel, 101);
    EXPECT_TRUE(w.FreqLabel->text().contains("4 voies (voie 3 tracée)")) << w.FreqLabel->text().toStdString();
    const QString voie3 = dossier.path() + "/voie3.txt";
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return voie3; };
    w.SaveDataBtnClick();
    QFile v3(voie3);
    ASSERT_TRUE(v3.open(QIODevice::ReadOnly));
    const QByteArray lu = v3.readAll();
    EXPECT_TRUE(lu.contains("\r\n0\t2100\r\n") && lu.endsWith("\t2101\r\n")) << lu.toStdString();
    ASSERT_TRUE(w.ChargeWav(stereo));
    EXPECT_FALSE(w.VoieBoite->isVisibleTo(&w));

    // A missing file keeps the previous sound.
    ASSERT_TRUE(w.ChargeWav(stereo));
    EXPECT_FALSE(w.ChargeWav(dossier.path() + "/absent.wav"));
    EXPECT_EQ(w.NomFichier, stereo);

    // These tests run without a sound server (PULSE_SERVER names none): playback says so in
    // French and the window stays ready to play. Playback itself is tested over PulseAudio.
    ASSERT_FALSE(plateforme::LecteurSon::sortieDisponible());
    w.PlayBtnClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "Aucune sortie son disponible : impossible d'écouter le son.");
    EXPECT_TRUE(w.PlayBtn->isVisible());
    EXPECT_FALSE(w.StopBtn->isVisible());
}

// Faults a new user met: keys after a click, the tail of a long sound, stale labels, names.
TEST(TWaveForm, ClavierSauvegardeEntiereEtLibelles)
{
    QTemporaryDir dossier;
    TWaveForm w;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    w.resize(800, 500);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // Arrow keys move the pointer even after a click gave a child the focus.
    QTest::mouseClick(w.BoucleCB, Qt::LeftButton);
    w.BoucleCB->setFocus();
    ASSERT_TRUE(w.BoucleCB->hasFocus());
    QCursor::setPos(200, 200);
    QTest::keyClick(w.BoucleCB, Qt::Key_Right);
    QTest::keyClick(w.BoucleCB, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(QCursor::pos(), QPoint(211, 200));
    EXPECT_TRUE(w.BoucleCB->hasFocus());

    // A sound longer than the buffer: the WAV saved is the whole file, tail included.
    const QString long16 = ecritWav(dossier.path(), "long.wav", 44100, 1, 16, 2'200'000);
    ASSERT_TRUE(w.ChargeWav(long16));
    EXPECT_GT(w.Tronque, 1.0);
    const QString copie = dossier.path() + "/copie.wav";
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return copie; };
    w.SaveFileBtnClick();
    EXPECT_EQ(QFileInfo(copie).size(), QFileInfo(long16).size());
    EXPECT_EQ(w.NomFichier, copie);

    // A load during playback leaves "Ecouter" alone; a failed load clears the figures.
    w.StopBtn->show();
    w.PlayBtn->hide();
    const QString stereo = ecritWav(dossier.path(), "stereo.wav", 44100, 2, 16, 100000);
    ASSERT_TRUE(w.ChargeWav(stereo));
    EXPECT_TRUE(w.PlayBtn->isVisible());
    EXPECT_FALSE(w.StopBtn->isVisible());
    QFile abime(dossier.path() + "/abime.wav");
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(QByteArray(100, 'x'));
    abime.close();
    EXPECT_FALSE(w.ChargeWav(abime.fileName()));
    EXPECT_TRUE(w.DureeTot->text().isEmpty());
    EXPECT_TRUE(w.FreqRegLabel->text().isEmpty());
    EXPECT_TRUE(w.DureeReg->text().isEmpty());
    EXPECT_TRUE(w.StatusBar->panneau(1).isEmpty());

    // The data export says what it saves, and a name without extension gets ".txt".
    EXPECT_EQ(w.SaveDataBtn->text(), "Enregistrer");
    EXPECT_TRUE(w.SaveDataBtn->toolTip().contains("données"));
    ASSERT_TRUE(w.ChargeWav(stereo));
    w.DebutSel = 0;
    w.FinSel = 3;
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return dossier.path() + "/mesures"; };
    w.SaveDataBtnClick();
    EXPECT_TRUE(QFile::exists(dossier.path() + "/mesures.txt"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A disk that fills up (here a file size limit, which fails writes as a full disk does): the text
// export says so in a message box and leaves the earlier file whole, never an empty or cut one.
TEST(TWaveForm, ExportSurDisquePleinDitPourquoi)
{
    QTemporaryDir dossier;
    TWaveForm w;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    ASSERT_TRUE(w.ChargeWav(ecritWav(dossier.path(), "long.wav", 44100, 1, 16, 100000)));
    const QString texte = dossier.path() + "/donnees.txt";
    {
        QFile avant(texte);
        ASSERT_TRUE(avant.open(QIODevice::WriteOnly));
        avant.write("mesures d'hier\n");
    }
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return texte; };
    {
        const test::LimiteTailleFichier plein(4096);
        ASSERT_TRUE(plein.active());
        w.SaveDataBtnClick();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Impossible d'écrire " + texte)) << messages.first().toStdString();
    QFile apres(texte);
    ASSERT_TRUE(apres.open(QIODevice::ReadOnly));
    EXPECT_EQ(apres.readAll(), "mesures d'hier\n");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

// Beyond measuring by eye: the Z key snaps the cursors to rising zero crossings and gives the
// frequency from the whole periods between them.
TEST(TWaveForm, PeriodesParLaToucheZ)
{
    QTemporaryDir dossier;
    TWaveForm w;
    w.resize(800, 500);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.ChargeWav(ecritWav(dossier.path(), "la.wav", 44100, 1, 16, 30000, 440)));
    w.DebutSel = 1000;
    w.FinSel = 20000;
    w.OpenFileBtn->setFocus();
    QTest::keyClick(w.OpenFileBtn, Qt::Key_Z);
    EXPECT_TRUE(w.StatusBar->panneau(0).contains(" périodes entre les curseurs : 440.0")) << w.StatusBar->panneau(0).toStdString();
    // Crossings inside the selection, within two periods of its ends.
    EXPECT_GE(w.DebutSel, 1000);
    EXPECT_LT(w.DebutSel, 1201);
    EXPECT_LE(w.FinSel, 20000);
    EXPECT_GT(w.FinSel, 19799);
    // The whole result shows, unit included.
    QLabel* resultat = nullptr;
    for (QLabel* l : w.StatusBar->findChildren<QLabel*>()) {
        if (l->text() == w.StatusBar->panneau(0)) {
            resultat = l;
        }
    }
    ASSERT_NE(resultat, nullptr);
    EXPECT_GE(resultat->width(), resultat->fontMetrics().horizontalAdvance(resultat->text()));
    // Moving a cursor takes the result away: it was for the cursors as they were.
    QTest::mousePress(w.PaintBox, Qt::LeftButton, {}, QPoint(w.CurseurG, 20));
    QTest::mouseRelease(w.PaintBox, Qt::LeftButton, {}, QPoint(w.CurseurG - 20, 20));
    EXPECT_LT(w.DebutSel, 1000);
    EXPECT_TRUE(w.StatusBar->panneau(0).isEmpty()) << w.StatusBar->panneau(0).toStdString();
    // The same from the plot's menu, which also offers the pitch.
    const auto actions = w.PaintBox->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.first()->text(), "Caler les curseurs sur des passages par zéro");
    EXPECT_EQ(actions.last()->text(), "Hauteur de la sélection vers Plotvexa");

    ASSERT_TRUE(w.ChargeWav(ecritWav(dossier.path(), "silence.wav", 44100, 1, 8, 30000)));
    w.CalePeriodes();
    EXPECT_EQ(w.StatusBar->panneau(0), "Aucun passage par zéro : pas de période à mesurer dans la sélection");
}

// Without a sound server: recording and its dialog say so in French; the sound on screen stays.
TEST(TWaveForm, EnregistrementSansEntreeSon)
{
    ASSERT_FALSE(plateforme::EntreeSon::disponible());
    QTemporaryDir dossier;
    TWaveForm w;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    const QString son = ecritWav(dossier.path(), "son.wav", 11025, 1, 8, 5000);
    ASSERT_TRUE(w.ChargeWav(son));
    w.RecordBtnClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Pas d'entrée son")) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains("serveur de son (PulseAudio) ne répond pas")) << messages.first().toStdString();
    EXPECT_EQ(w.NomFichier, son);
    EXPECT_TRUE(w.RecordBtn->isVisibleTo(&w));
    EXPECT_FALSE(w.StopBtn->isVisibleTo(&w));

    // An unsaved recording on screen (the working file): a second recording that cannot start
    // leaves it on screen and on disk, still offered for saving, and the save writes it.
    w.FichierTravail = dossier.path() + "/movanu.wav";
    ASSERT_TRUE(QFile::copy(son, w.FichierTravail));
    ASSERT_TRUE(w.ChargeWav(w.FichierTravail));
    EXPECT_TRUE(w.SaveFileBtn->isVisibleTo(&w));
    QStringList questions;
    w.Confirme = [&](const QString& q) {
        questions << q;
        return true;
    };
    messages.clear();
    w.RecordBtnClick();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(w.NomFichier, w.FichierTravail);
    EXPECT_EQ(QFileInfo(w.FichierTravail).size(), QFileInfo(son).size());
    EXPECT_TRUE(w.SaveFileBtn->isVisibleTo(&w));
    const QString garde = dossier.path() + "/garde.wav";
    w.ChoixFichier = [&](const QString&, const QString&, bool) { return garde; };
    w.SaveFileBtnClick();
    EXPECT_EQ(QFileInfo(garde).size(), QFileInfo(son).size());
    EXPECT_FALSE(w.SaveFileBtn->isVisibleTo(&w));

    TTestWavDlg dlg(&w);
    QStringList dialogue;
    dlg.AfficheMessage = [&](const QString& m) { dialogue << m; };
    EXPECT_FALSE(dlg.Pret());
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(dialogue, QStringList{"Pas d'entrée son"});
    EXPECT_EQ(w.Fech, 11025u);
}
