// Where the digitizer's picture comes from and how it is shown: a GIF against its PNG twin, a
// failed load, saving, the zoom menu and buttons, the overview drag, the contrast, and a scan from
// SANE's test device.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <gtest/gtest.h>

#include "Commande.h"
#include "common/BarreEtat.h"
#include "common/ZoneDessin.h"
#include "image/TBitmapForm.h"
#include "image/TEchelleBmpDlg.h"
#include "image/TSourceScanDlg.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// A window with its dialogs answered: the axes dialog accepted as it stands, messages collected.
struct Fenetre {
    TBitmapForm w;
    QStringList messages;
    QStringList questions; // answered yes
    Fenetre()
    {
        w.Confirme = [this](const QString& m) {
            questions << m;
            return true;
        };
        w.DemandeEchelle = [this] {
            w.EchelleDlg->OKBtnClick();
            return true;
        };
        w.AfficheMessage = [this](const QString& m) { messages << m; };
        w.resize(1300, 740);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

// A picture whose colour tells where a pixel lies: red grows to the right, green downwards.
QString degrade(const QString& chemin, int l, int h, const char* format = nullptr)
{
    QImage q(l, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            q.setPixelColor(x, y, QColor(255 * x / l, 255 * y / h, 90));
        }
    }
    EXPECT_TRUE(q.save(chemin, format));
    return chemin;
}

bool memesPixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB888) == b.convertToFormat(QImage::Format_RGB888);
}

} // namespace

TEST(SourcesImage, GifEntrelaceEtChargementRate)
{
    QTemporaryDir dossier;
    // 256 colours (16 reds across, 16 greens down), so that the GIF holds them all exactly.
    QImage source(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            source.setPixelColor(x, y, QColor(17 * (x * 16 / 320), 17 * (y * 16 / 240), 90));
        }
    }
    const QString png = dossier.path() + "/jumeau.png";
    ASSERT_TRUE(source.save(png));
    const QString gif = dossier.path() + "/anime.gif";
    ASSERT_EQ(movanu::test::Execute("convert", {png, "-interlace", "GIF", gif}), 0);
    Fenetre f;
    QList<int> progres;
    QObject::connect(f.w.ProgressBar, &QProgressBar::valueChanged, [&](int v) { progres << v; });
    ASSERT_TRUE(f.w.ChargeFichier(gif));
    EXPECT_TRUE(memesPixels(f.w.ImageAffichee, QImage(png)));
    EXPECT_TRUE(std::any_of(progres.begin(), progres.end(), [](int v) { return v > 0 && v < 100; }));
    EXPECT_EQ(f.w.ProgressBar->value(), 0);
    EXPECT_FALSE(f.w.ProgressBar->isVisible());
    EXPECT_EQ(f.w.windowTitle(), "Lecture de bitmap pour Plotvexa [anime.gif]");
    EXPECT_EQ(f.w.Modele.NomFichier, gif.toStdString()); // nothing written beside it
    EXPECT_FALSE(QFile::exists(dossier.path() + "/anime.bmp"));
    EXPECT_FALSE(f.w.EnregistrerItem->isEnabled()); // a file, not a scan

    // A damaged JPEG: the picture and its name stay, the reason is told.
    QFile casse(dossier.path() + "/casse.jpg");
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write("\xFF\xD8\xFF\xE0 pas une image");
    casse.close();
    EXPECT_FALSE(f.w.ChargeFichier(casse.fileName()));
    EXPECT_EQ(f.w.Modele.NomFichier, gif.toStdString());
    EXPECT_EQ(f.w.windowTitle(), "Lecture de bitmap pour Plotvexa [anime.gif]");
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith("Impossible de lire l'image " + casse.fileName()));
    EXPECT_EQ(f.w.ImageAffichee.width(), 320);

    // An unknown extension loads nothing and says so: the picture in place stays, under its name.
    EXPECT_FALSE(f.w.ChargeFichier(dossier.path() + "/jumeau.xyz"));
    EXPECT_EQ(f.w.StatusBar->panneau(0), "Format d'image non reconnu : " + dossier.path() + "/jumeau.xyz.");
    EXPECT_EQ(f.w.Modele.NomFichier, gif.toStdString());
    EXPECT_EQ(f.w.ImageAffichee.width(), 320);

    // PNG, 16-bit grey PNG (shown in 8 bits) and TIFF load as any picture.
    QImage gris(64, 48, QImage::Format_Grayscale16);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            reinterpret_cast<quint16*>(gris.scanLine(y))[x] = static_cast<quint16>(1000 * x);
        }
    }
    ASSERT_TRUE(gris.save(dossier.path() + "/gris16.png"));
    ASSERT_EQ(QImage(dossier.path() + "/gris16.png").depth(), 16);
    for (const QString& nom : {degrade(dossier.path() + "/degrade.png", 80, 60), dossier.path() + "/gris16.png",
             degrade(dossier.path() + "/degrade.tif", 80, 60, "TIFF")}) {
        ASSERT_TRUE(f.w.ChargeFichier(nom)) << f.messages.join(" ").toStdString();
        EXPECT_EQ(f.w.Modele.NomFichier, nom.toStdString());
    }
    EXPECT_EQ(f.w.ImageAffichee.width(), 80);
    ASSERT_TRUE(f.w.ChargeFichier(dossier.path() + "/gris16.png"));
    EXPECT_EQ(qGray(f.w.ImageAffichee.pixel(63, 0)), 63000 * 255 / 65535);
}

TEST(SourcesImage, ZoomMenuBoutonsEtVignette)
{
    QTemporaryDir dossier;
    Fenetre f;
    ASSERT_TRUE(f.w.ChargeFichier(degrade(dossier.path() + "/grand.bmp", 2400, 1800)));
    TBitmapForm& w = f.w;
    const int pw = w.ImagePaintBox->width();
    EXPECT_EQ(w.Modele.RectSource.Right, std::min(pw, 2400));
    EXPECT_EQ(w.ZoomEdit->text(), "Taille réelle");

    // The menu's items by their captions, at the menu position (100, 80) of the picture.
    const auto item = [&](const QString& texte) {
        for (QAction* a : w.ZoomMenu->actions()) {
            if (a->text() == texte) {
                return a;
            }
        }
        ADD_FAILURE() << texte.toStdString();
        return w.ZoomMenu->actions().first();
    };
    w.PositionMenuZoom = w.ImagePaintBox->mapToGlobal(QPoint(100, 80));
    item("Zoom x&5")->trigger();
    EXPECT_EQ(w.ZoomEdit->text(), "Zoom X 5");
    // Image pixel (100, 80) stays under the menu position, within a magnified pixel.
    const PointImage d = w.Modele.Decalage();
    EXPECT_NEAR(100 * 5 + d.x, 100, 5);
    EXPECT_NEAR(80 * 5 + d.y, 80, 5);
    item("Zoom /2")->trigger();
    EXPECT_EQ(w.ZoomEdit->text(), "Zoom / 2");
    item("Taille réelle")->trigger();
    EXPECT_EQ(w.ZoomEdit->text(), "Taille réelle");

    // The buttons double and halve within 0.125 .. 8.
    for (int i = 0; i < 5; ++i) {
        w.ZoomAvantBtn->click();
    }
    EXPECT_DOUBLE_EQ(w.Modele.Zoom, 8);
    for (int i = 0; i < 8; ++i) {
        w.ZoomArriereBtn->click();
    }
    EXPECT_DOUBLE_EQ(w.Modele.Zoom, 0.125);
    EXPECT_EQ(w.ZoomEdit->text(), "Zoom / 8");
    EXPECT_EQ(w.Modele.RectDest().Right, 300); // the whole width: 2400 / 8

    // The overview: at magnification 1, its rectangle dragged far right puts the view against the
    // picture's right edge.
    item("Taille réelle")->trigger();
    const double s = w.Modele.EchelleVignette(w.Panel4->width(), w.Panel4->height());
    EXPECT_EQ(w.PaintBox->width(), std::lround(2400 * s));
    const RectangleVue v = w.Modele.RectVignette(s);
    const QPoint dedans((v.Left + v.Right) / 2, (v.Top + v.Bottom) / 2);
    QTest::mousePress(w.PaintBox, Qt::LeftButton, {}, dedans);
    QTest::mouseMove(w.PaintBox, dedans + QPoint(w.PaintBox->width(), 5));
    QTest::mouseRelease(w.PaintBox, Qt::LeftButton, {}, dedans + QPoint(w.PaintBox->width(), 5));
    EXPECT_EQ(w.Modele.RectSource.Right, 2400);
    EXPECT_EQ(w.Modele.RectSource.Left, 2400 - pw);
    // The picture now shows the right edge: its leftmost shown column is column 2400 - pw.
    const QImage ecran = w.ImagePaintBox->grab().toImage();
    EXPECT_EQ(ecran.pixelColor(0, 0).red(), 255 * (2400 - pw) / 2400);
}

TEST(SourcesImage, ContrasteEtEnregistrement)
{
    QTemporaryDir dossier;
    Fenetre f;
    TBitmapForm& w = f.w;
    ASSERT_TRUE(w.ChargeFichier(degrade(dossier.path() + "/photo.jpg", 400, 300, "JPG")));
    const QImage charge = w.ImageAffichee.copy();
    EXPECT_FALSE(w.ScrollBarGamma->isVisible());
    w.ContrasteCB->setChecked(true);
    EXPECT_TRUE(w.ScrollBarGamma->isVisible());
    EXPECT_TRUE(w.GammaPaintBox->isVisible());

    w.ScrollBarGamma->setValue(20);
    EXPECT_NE(w.ImageAffichee, charge);
    // Reference 128 with the slider at 0: the picture as loaded.
    w.ScrollBarGamma->setValue(0);
    EXPECT_EQ(w.ImageAffichee, charge);

    // Dragging the red line to a quarter of the box sets the reference there.
    const int l = w.GammaPaintBox->width();
    const int ligne = 128 * l / 255;
    QTest::mousePress(w.GammaPaintBox, Qt::LeftButton, {}, QPoint(ligne + 3, 5));
    QTest::mouseMove(w.GammaPaintBox, QPoint(l / 4, 5));
    QTest::mouseRelease(w.GammaPaintBox, Qt::LeftButton, {}, QPoint(l / 4, 5));
    EXPECT_EQ(w.NiveauReference, (l / 4) * 255 / l);
    w.ScrollBarGamma->setValue(8);
    const QImage ajustee = w.ImageAffichee.copy();
    EXPECT_NE(ajustee, charge);

    // Saving writes the adjusted picture, as BMP (exactly) or JPEG.
    w.ChoixEnregistrement = [&] { return std::pair<QString, int>(dossier.path() + "/ajustee", 1); };
    w.SaveFileBtnClick();
    EXPECT_TRUE(memesPixels(QImage(dossier.path() + "/ajustee.bmp"), ajustee));
    w.ChoixEnregistrement = [&] { return std::pair<QString, int>(dossier.path() + "/ajustee.jpg", 2); };
    w.SaveFileBtnClick();
    const QImage jpeg(dossier.path() + "/ajustee.jpg");
    ASSERT_EQ(jpeg.size(), ajustee.size());
    EXPECT_NEAR(jpeg.pixelColor(200, 150).red(), ajustee.pixelColor(200, 150).red(), 12);
    EXPECT_EQ(w.FilterSave, 2);
    // A folder that cannot be written: the reason, nothing else lost.
    w.ChoixEnregistrement = [&] { return std::pair<QString, int>("/proc/interdit.bmp", 1); };
    w.SaveFileBtnClick();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith("Impossible d'enregistrer l'image /proc/interdit.bmp"));
}

TEST(SourcesImage, NumerisationDepuisLeScannerDeTest)
{
    QTemporaryDir config;
    QFile dll(config.path() + "/dll.conf");
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    setenv("SANE_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);

    {
        TSourceScanDlg d({"Color", 75, {}}, "test:1", nullptr);
        ASSERT_FALSE(d.AucunAppareil());
        EXPECT_EQ(d.Appareil(), "test:1");
        EXPECT_EQ(d.Options().mode, "Color");
        EXPECT_EQ(d.Options().resolution, 75);
    }

    Fenetre f;
    TBitmapForm& w = f.w;
    w.Scanner = "test:0";
    w.OptionsScan = {"Color", 75, {{"test-picture", "Color pattern"}, {"read-limit", "yes"}, {"read-limit-size", "2048"}}};
    QList<int> progres;
    QObject::connect(w.ProgressBar, &QProgressBar::valueChanged, [&](int v) { progres << v; });
    w.AcquireBtnClick();
    EXPECT_TRUE(w.ScanEnCours());
    EXPECT_FALSE(w.AcquerirItem->isEnabled());
    for (int i = 0; i < 200 && w.ScanEnCours(); ++i) {
        QTest::qWait(50);
    }
    ASSERT_FALSE(w.ScanEnCours());
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(" ").toStdString();
    EXPECT_EQ(w.Modele.NomFichier, "Twain");
    EXPECT_EQ(w.windowTitle(), "Lecture de bitmap pour Plotvexa [Twain]");
    EXPECT_TRUE(w.EnregistrerItem->isEnabled());
    EXPECT_TRUE(w.AcquerirItem->isEnabled());
    EXPECT_GT(w.ImageAffichee.width(), 200);
    EXPECT_TRUE(std::any_of(progres.begin(), progres.end(), [](int v) { return v > 0 && v < 100; }));

    // Its points convert as for a file: saved with "Enregistrer" and opened in a second window, the
    // same click gives the same values in both tables.
    QTemporaryDir dossier;
    w.ChoixEnregistrement = [&] { return std::pair<QString, int>(dossier.path() + "/scan.bmp", 1); };
    w.SaveFileBtnClick();
    Fenetre f2;
    ASSERT_TRUE(f2.w.ChargeFichier(dossier.path() + "/scan.bmp"));
    EXPECT_TRUE(memesPixels(f2.w.ImageAffichee, w.ImageAffichee));
    for (TBitmapForm* x : {&w, &f2.w}) {
        x->EchelleDlg->EditX->setText("2");
        x->EchelleDlg->EditY->setText("3");
        x->EchelleBtnClick();
        x->MesureBtnClick();
        QTest::mouseClick(x->ImagePaintBox, Qt::LeftButton, {}, QPoint(200, 40));
        ASSERT_EQ(x->Modele.Nombre(1), 1);
    }
    const auto v1 = w.Modele.ValeursPixel(w.Modele.Point(1, 0).x, w.Modele.Point(1, 0).y);
    const auto v2 = f2.w.Modele.ValeursPixel(f2.w.Modele.Point(1, 0).x, f2.w.Modele.Point(1, 0).y);
    EXPECT_DOUBLE_EQ(*v1.x, *v2.x);
    EXPECT_DOUBLE_EQ(v1.y, v2.y);
    EXPECT_NE(v1.y, 0);
    EXPECT_EQ(w.Grid->item(0, 1)->text(), f2.w.Grid->item(0, 1)->text());

    // A jammed scanner: the reason in French, the scanned picture and its point kept.
    w.OptionsScan.autres = {{"read-return-value", "SANE_STATUS_JAMMED"}};
    w.AcquireBtnClick();
    for (int i = 0; i < 200 && w.ScanEnCours(); ++i) {
        QTest::qWait(50);
    }
    EXPECT_EQ(f.questions, QStringList{"Les points mesurés seront effacés. Acquérir une nouvelle image ?"});
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0], "La numérisation a échoué : le papier est coincé.");
    EXPECT_EQ(w.Modele.Nombre(1), 1);
    EXPECT_EQ(w.Modele.NomFichier, "Twain");
    w.OptionsScan.autres = {{"read-return-value", "Default"}};
}

// The distance line starts at the pixel pressed wherever the view has scrolled to: a picture
// scrolled 1000 pixels right still draws the line under the pointer's path.
TEST(SourcesImage, LigneDeDistanceSurUneVueDefilee)
{
    QTemporaryDir dossier;
    Fenetre f;
    TBitmapForm& w = f.w;
    QImage sombre(2400, 1800, QImage::Format_RGB888);
    sombre.fill(QColor(40, 40, 40));
    ASSERT_TRUE(sombre.save(dossier.path() + "/sombre.bmp"));
    ASSERT_TRUE(w.ChargeFichier(dossier.path() + "/sombre.bmp"));
    const double echelle = w.Modele.EchelleVignette(w.Panel4->width(), w.Panel4->height());
    w.Controleur.DeplaceVue(static_cast<int>(std::lround(1000 * echelle)), 0, echelle, w.ImagePaintBox->width(), w.ImagePaintBox->height());
    ASSERT_GT(w.Modele.RectSource.Left, 500);
    QTest::mousePress(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_TRUE(w.Controleur.LigneActive());
    QTest::mouseMove(w.ImagePaintBox, QPoint(500, 200));
    const QImage vue = w.ImagePaintBox->grab().toImage();
    EXPECT_GT(qGray(vue.pixel(400, 200)), 200) << "no line under the pointer's path";
    QTest::mouseRelease(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(500, 200));
}

// The scan worker's hand-overs (progress, cancel, the picture), against a scripted scanner that
// delivers its rows from the worker thread the way SANE does: the test run under the thread
// sanitizer, where SANE's own test device cannot be (it cancels its reader thread).
TEST(SourcesImage, NumerisationSurUnFilDeTravail)
{
    Fenetre f;
    TBitmapForm& w = f.w;
    std::atomic<int> appels{0};
    w.PiloteScanner.appareils = [](std::string*) { return std::vector<plateforme::AppareilScan>{{"scripte:0", "scanner de test"}}; };
    w.PiloteScanner.numerise = [&appels](const std::string& appareil, const plateforme::OptionsScan&,
                                   const std::function<void(int)>& progres, const std::atomic<bool>& annule, ImageRvb& image,
                                   std::string* erreur) {
        ++appels;
        EXPECT_EQ(appareil, "scripte:0");
        image = ImageRvb(300, 200);
        for (int y = 0; y < 200; ++y) {
            if (annule) {
                *erreur = "Numérisation annulée.";
                return false;
            }
            for (int x = 0; x < 300; ++x) {
                image.pixel(x, y)[0] = static_cast<std::uint8_t>(x);
                image.pixel(x, y)[1] = static_cast<std::uint8_t>(y);
                image.pixel(x, y)[2] = 0;
            }
            progres(y * 100 / 200);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    };
    QList<int> progres;
    QObject::connect(w.ProgressBar, &QProgressBar::valueChanged, [&](int v) { progres << v; });
    w.AcquireBtnClick();
    EXPECT_TRUE(w.ScanEnCours());
    for (int i = 0; i < 400 && w.ScanEnCours(); ++i) {
        QTest::qWait(25);
    }
    ASSERT_FALSE(w.ScanEnCours());
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(" ").toStdString();
    EXPECT_EQ(w.Scanner, "scripte:0"); // the first device found
    EXPECT_EQ(w.ImageAffichee.width(), 300);
    EXPECT_EQ(qRed(w.ImageAffichee.pixel(250, 150)), 250);
    EXPECT_EQ(qGreen(w.ImageAffichee.pixel(250, 150)), 150);
    EXPECT_TRUE(std::any_of(progres.begin(), progres.end(), [](int v) { return v > 0 && v < 100; }));

    // Cancelled half way: the picture in place stays, no message for a cancel the user asked.
    w.AcquireBtnClick();
    QTest::qWait(10);
    w.AnnuleScanBtn->click();
    for (int i = 0; i < 400 && w.ScanEnCours(); ++i) {
        QTest::qWait(25);
    }
    ASSERT_FALSE(w.ScanEnCours());
    EXPECT_EQ(appels, 2);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(" ").toStdString();
    EXPECT_EQ(w.ImageAffichee.width(), 300);
}

// Not a check: how long one step of the contrast slider takes on a 12-megapixel photo, curve and
// both pictures repainted (printed for the record).
TEST(SourcesImage, TempsDuContrasteSurUnePhotoDe12Megapixels)
{
    QTemporaryDir dossier;
    Fenetre f;
    TBitmapForm& w = f.w;
    ASSERT_TRUE(w.ChargeFichier(degrade(dossier.path() + "/photo.bmp", 4000, 3000)));
    w.ContrasteCB->setChecked(true);
    QElapsedTimer t;
    t.start();
    for (int k = 1; k <= 10; ++k) {
        w.ScrollBarGamma->setValue(k);
        w.ImagePaintBox->repaint();
        w.PaintBox->repaint();
    }
    std::printf("contraste 12 Mpx : %.1f ms par pas (image et vignette redessinées)\n", t.elapsed() / 10.0);
}
