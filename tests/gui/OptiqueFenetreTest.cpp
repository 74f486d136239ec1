// The intensity window offscreen: loading, dragging the handles, averaging, scale box, exports.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "common/BarreEtat.h"
#include "optics/TOptiqueForm.h"
#include "shell/Repertoires.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// Vertical fringes of period 20 over a horizontal ramp of the mean, 300 x 150.
QString ecritFranges(const QString& dossier, const char* nom)
{
    QImage q(300, 150, QImage::Format_RGB888);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int v = static_cast<int>(std::lround(20 + 200 * (1 + std::cos(2 * std::numbers::pi * x / 20)) / 2 * y / 150.0));
            q.setPixel(x, y, qRgb(v, v, v));
        }
    }
    const QString chemin = dossier + "/" + nom;
    q.save(chemin);
    return chemin;
}

} // namespace

TEST(TOptiqueForm, ChargementPoigneesLissageEtExports)
{
    QTemporaryDir dossier;
    TOptiqueForm w;
    QStringList messages;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    w.resize(1300, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Lecture d'intensité lumineuse pour Plotvexa");
    EXPECT_FALSE(w.PlotvexaBtn->isEnabled());
    EXPECT_TRUE(w.ConnectBtn->isEnabled());
    EXPECT_FALSE(w.ConfigWebCamBtn->isEnabled()); // until connected
    EXPECT_EQ(w.EchelleLabel->text(), "Longueur de l'échelle");
    EXPECT_EQ(w.EchelleEdit->text(), "10.000");
    EXPECT_EQ(w.UniteCB->currentText(), "mm");

    // Another extension loads nothing.
    EXPECT_FALSE(w.ChargeImage(dossier.path() + "/notes.txt"));
    EXPECT_FALSE(w.Modele.ImagePresente());

    const QString franges = ecritFranges(dossier.path(), "franges.bmp");
    // Every format the platform reads opens here too, PNG and TIFF among them.
    for (const char* autre : {"franges.png", "franges.tif"}) {
        const QString copie = dossier.path() + "/" + autre;
        ASSERT_TRUE(QImage(franges).save(copie)) << autre;
        EXPECT_TRUE(w.ChargeImage(copie)) << autre;
        EXPECT_TRUE(w.windowTitle().endsWith(QString("[") + autre + "]")) << w.windowTitle().toStdString();
    }
    ASSERT_TRUE(w.ChargeImage(franges));
    EXPECT_EQ(w.windowTitle(), "Lecture d'images pour Plotvexa [franges.bmp]");
    EXPECT_EQ(w.dimLabel->text(), "300x150");
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    const double zoom = w.Modele.Zoom;
    ASSERT_GE(zoom, 1);
    EXPECT_EQ(w.Image1->size(), QSize(static_cast<int>(300 * zoom), static_cast<int>(150 * zoom)));
    EXPECT_EQ(w.Modele.PointOrigine, (PointProfil{150, 75}));

    // Drag the origin down to y = 120 and the direction to the right: the line stays horizontal.
    auto vue = [&](int x, int y) { return QPoint(static_cast<int>(x * zoom), static_cast<int>(y * zoom)); };
    QTest::mousePress(w.Image1, Qt::LeftButton, {}, vue(150, 75));
    EXPECT_EQ(w.Modele.Saisie, 1);
    QTest::mouseMove(w.Image1, vue(100, 120));
    QTest::mouseRelease(w.Image1, Qt::LeftButton, {}, vue(100, 120));
    EXPECT_EQ(w.Modele.PointOrigine, (PointProfil{100, 120}));
    EXPECT_EQ(w.Modele.PointDirection, (PointProfil{190, 120}));
    EXPECT_EQ(w.Modele.DerniereSaisie, 1);
    EXPECT_EQ(w.Modele.Saisie, 0);
    QTest::mousePress(w.Image1, Qt::LeftButton, {}, vue(190, 120));
    QTest::mouseMove(w.Image1, vue(250, 123));
    QTest::mouseRelease(w.Image1, Qt::LeftButton, Qt::ShiftModifier, vue(250, 123));
    EXPECT_EQ(w.Modele.PointDirection, (PointProfil{250, 123}));
    EXPECT_EQ(w.Modele.PointOrigine, (PointProfil{100, 123})); // Shift: the origin follows
    EXPECT_NEAR(w.Modele.Intensite(0), (20 + 200 * 123 / 150.0) / 255, 0.01);

    // Averaging over 10 lines each side: the mean of rows 113 to 133, at every index.
    w.MoyenneSE->setValue(10);
    const QImage source(franges);
    for (int i : {0, 5, 37}) {
        double somme = 0;
        for (int y = 113; y <= 133; ++y) {
            somme += 3 * qRed(source.pixel(100 + i, y));
        }
        EXPECT_DOUBLE_EQ(w.Modele.Intensite(i), somme / 765 / 21) << i;
    }
    EXPECT_EQ(w.Modele.Intensite(20), w.Modele.Intensite(0)); // one period further

    // The scale box: "%" is refused; Enter applies a new length.
    w.EchelleEdit->setFocus();
    w.EchelleEdit->selectAll();
    QTest::keyClicks(w.EchelleEdit, "%2%0");
    EXPECT_EQ(w.EchelleEdit->text(), "20");
    QTest::keyClick(w.EchelleEdit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.Modele.LongueurEchelle, 0.02);
    EXPECT_DOUBLE_EQ(w.Modele.Distance(1), 0.02 / 180); // the default segment: 180 pixels
    // Ticking "Pixel" applies that scale at once: the table saved and sent follows it.
    w.PixelRB->click();
    EXPECT_EQ(w.EchelleLabel->text(), "Dimension du pixel");
    EXPECT_EQ(w.UniteCB->currentText(), "µm");
    EXPECT_DOUBLE_EQ(w.Modele.Distance(100), 1.4e-03);
    ASSERT_LE(w.Modele.DebutProfil, 100);
    EXPECT_DOUBLE_EQ(w.Modele.Table().x.at(static_cast<std::size_t>(100 - w.Modele.DebutProfil)), 1.4e-03);

    // The text file and the picture with its marks.
    const QString texte = dossier.path() + "/profil";
    const QString image = dossier.path() + "/marques";
    w.ChoixFichier = [&](const QString&, const QString&, int* index, bool) {
        if (index) {
            *index = 0;
            return image;
        }
        return texte;
    };
    w.TextFileBtnClick();
    QFile f(texte + ".txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    EXPECT_TRUE(contenu.startsWith("x\tI\r\nm\t\r\nDistance\tIntensit\xc3\xa9 relative\r\n"));
    EXPECT_EQ(contenu.count('\n'), 3 + w.Modele.FinProfil - w.Modele.DebutProfil + 1);
    w.SaveFileBtnClick();
    const QImage sauvee(image + ".bmp");
    EXPECT_EQ(sauvee.size(), QSize(300, 150));
    EXPECT_NE(sauvee.pixel(100, 123), QImage(franges).pixel(100, 123)); // the line is drawn on it
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    w.grab().save(qEnvironmentVariable("MOVANU_CAPTURE", dossier.path() + "/capture.png"));
}

// The "Optique" settings survive the window: scale kind and values, averaging, linear intensity.
TEST(TOptiqueForm, ReglagesOptique)
{
    QTemporaryDir dossier;
    const std::string avant = NomFichierIni;
    NomFichierIni = (dossier.path() + "/movanu.INI").toStdString();
    {
        TOptiqueForm w;
        w.PixelRB->click();
        w.EchelleEdit->setText("7.5");
        w.UniteCB->setCurrentIndex(2); // µm
        w.EchelleRGClick();
        w.MoyenneSE->setValue(4);
        w.LineaireCB->setChecked(true);
        w.close();
    }
    {
        TOptiqueForm w;
        EXPECT_TRUE(w.PixelRB->isChecked());
        EXPECT_DOUBLE_EQ(w.Modele.DimPixel, 7.5e-6);
        EXPECT_EQ(w.EchelleEdit->text(), "7.5000");
        EXPECT_EQ(w.UniteCB->currentIndex(), 2);
        EXPECT_EQ(w.MoyenneSE->value(), 4);
        EXPECT_TRUE(w.LineaireCB->isChecked());
    }
    QFile ini(QString::fromStdString(NomFichierIni));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray texte = ini.readAll();
    EXPECT_TRUE(texte.contains("[Optique]")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("TypeEchelle=1"));
    EXPECT_TRUE(texte.contains("Moyenne=4"));
    NomFichierIni = avant;
}
