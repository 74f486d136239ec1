#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "common/BarreEtat.h"
#include "sound/TWaveForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// A 16-bit WAV of `frames` frames at `fech` Hz: left = frame number, right = -frame number.
QString ecritWav(const QString& dossier, const QString& nom, int fech, int voies, int bits, int frames)
{
    QByteArray donnees;
    for (int i = 0; i < frames; ++i) {
        for (int v = 0; v < voies; ++v) {
            const int valeur = v == 0 ? i % 30000 : -(i % 30000);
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
    EXPECT_EQ(w.FreqLabel->text(), "Fech=44100 Hz ; 16 bits");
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

    // A 24-bit file leaves the window empty, without a message box.
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    const QString vingtQuatre = ecritWav(dossier.path(), "p24.wav", 44100, 1, 16, 10);
    {
        QFile g(vingtQuatre);
        g.open(QIODevice::ReadWrite);
        g.seek(34);
        g.write("\x18\x00", 2);
    }
    EXPECT_FALSE(w.ChargeWav(vingtQuatre));
    EXPECT_TRUE(w.NomFichier.isEmpty());
    EXPECT_FALSE(w.PlotvexaBtn->isVisible());
    EXPECT_EQ(w.StatusBar->panneau(0), "Format du fichier WAV non reconnu");
    EXPECT_TRUE(messages.isEmpty());

    // A missing file keeps the previous sound.
    ASSERT_TRUE(w.ChargeWav(stereo));
    EXPECT_FALSE(w.ChargeWav(dossier.path() + "/absent.wav"));
    EXPECT_EQ(w.NomFichier, stereo);

    // Without an audio output, playback says so; with one, it plays.
    w.PlayBtnClick();
    if (!messages.isEmpty()) {
        EXPECT_EQ(messages.first(), "Aucune sortie son disponible : impossible d'écouter le son.");
        EXPECT_TRUE(w.PlayBtn->isVisible());
    }
    w.StopBtnClick();
}
