// The image digitizer offscreen: a plotted curve with known axes read back through the window, the
// same with a log-log plot of a power law, and the axes dialog's rules.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "Commande.h"
#include "common/BarreEtat.h"
#include "common/TTradForm.h"
#include "image/TBitmapForm.h"
#include "image/TEchelleBmpDlg.h"
#include "shell/Dictionnaire.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// A 600 x 400 white picture with the curve (x, f(x)) drawn in black through `pixel`.
QString dessineCourbe(const QString& chemin, const std::function<QPointF(double)>& point, double debut, double fin)
{
    QImage q(600, 400, QImage::Format_RGB888);
    q.fill(Qt::white);
    QPainter p(&q);
    p.setPen(QPen(Qt::black, 1));
    for (double x = debut; x < fin; x += (fin - debut) / 400) {
        p.drawLine(point(x), point(x + (fin - debut) / 400));
    }
    p.end();
    q.save(chemin);
    return chemin;
}

void glisse(TBitmapForm& w, QPoint de, QPoint a)
{
    QTest::mousePress(w.ImagePaintBox, Qt::LeftButton, {}, de);
    QTest::mouseMove(w.ImagePaintBox, a);
    QTest::mouseRelease(w.ImagePaintBox, Qt::LeftButton, {}, a);
}

// Opens the picture; in the axes dialog: two axes of any direction, the given lengths.
void ouvre(TBitmapForm& w, const QString& image, const std::function<void(TEchelleBmpDlg&)>& regle)
{
    w.DemandeEchelle = [&w, regle] {
        TEchelleBmpDlg& d = *w.EchelleDlg;
        d.AxesRG[1]->setChecked(true);
        d.AxesRGClick();
        regle(d);
        d.OKBtnClick();
        return d.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(w.ChargeFichier(image));
}

// The frame on the plot's axes: origin and both vectors start at (50, 350), X ends at (550, 350),
// Y at (50, 50). The three handles start together at the centre: the first press takes the origin.
void placeRepere(TBitmapForm& w)
{
    glisse(w, {300, 200}, {50, 350});
    glisse(w, {300, 200}, {50, 350});
    glisse(w, {300, 200}, {50, 350});
    glisse(w, {450, 200}, {550, 350});
    glisse(w, {300, 100}, {50, 50});
    ASSERT_EQ(w.Modele.PointsAxes[3], (PointImage{50, 350}));
    ASSERT_EQ(w.Modele.PointsAxes[4], (PointImage{50, 350}));
    ASSERT_EQ(w.Modele.PointsAxes[6], (PointImage{50, 350}));
    ASSERT_EQ(w.Modele.PointsAxes[5], (PointImage{550, 350}));
    ASSERT_EQ(w.Modele.PointsAxes[7], (PointImage{50, 50}));
}

} // namespace

TEST(TBitmapForm, CourbeReluePointParPoint)
{
    QTemporaryDir dossier;
    // x from 0 to 10 over pixels 50 to 550; y from 0 to 30 over pixels 350 to 50; y = 0.3 x^2.
    auto pixel = [](double x) { return QPointF(50 + 50 * x, 350 - 10 * 0.3 * x * x); };
    const QString image = dessineCourbe(dossier.path() + "/courbe.bmp", pixel, 0, 10);
    TBitmapForm w;
    w.resize(1300, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Lecture d'image pour Plotvexa");
    ouvre(w, image, [](TEchelleBmpDlg& d) {
        d.EditX->setText("10");
        d.EditY->setText("30");
    });
    EXPECT_EQ(w.windowTitle(), "Lecture de bitmap pour Plotvexa [courbe.bmp]");
    EXPECT_EQ(w.Modele.ModeAxes, 1);
    EXPECT_TRUE(w.MesureBtn->isVisible());
    placeRepere(w);

    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.MesureBtn->click();
    EXPECT_FALSE(w.EchelleBtn->isEnabled());
    // The picture holds the keys, not the button clicked: Enter records rather than stops.
    EXPECT_TRUE(w.ImagePaintBox->hasFocus());
    for (int k = 0; k < 20; ++k) {
        const QPointF p = pixel(0.25 + 0.5 * k);
        QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, p.toPoint());
    }
    ASSERT_EQ(w.Modele.Nombre(1), 20);
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    for (int i = 0; i < 20; ++i) {
        const auto v = w.Modele.ValeursPixel(w.Modele.Point(1, i).x, w.Modele.Point(1, i).y);
        EXPECT_NEAR(*v.x, 0.25 + 0.5 * i, 10.0 / 500) << i; // one pixel's worth
        EXPECT_NEAR(v.y, 0.3 * *v.x * *v.x, 30.0 / 300 + 0.6 * *v.x * 10.0 / 500) << i;
    }
    // The table shows the values rounded to the display step, the header names them.
    EXPECT_EQ(w.Grid->horizontalHeaderItem(1)->text(), "X1(m)");
    EXPECT_EQ(w.Grid->item(0, 0)->text(), "0");
    EXPECT_FALSE(w.Grid->item(19, 2)->text().isEmpty());
    // Deleting: Enter with no point within reach deletes nothing and brings the state back.
    const QString invite = w.StatusBar->panneau(0);
    w.SupprBtnClick();
    EXPECT_EQ(w.Modele.Etat, 2);
    EXPECT_EQ(w.StatusBar->panneau(0), "Suppression du point");
    if (QWidget* f = QApplication::focusWidget()) {
        f->clearFocus();
    }
    QCursor::setPos(w.ImagePaintBox->mapToGlobal(QPoint(580, 20)));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.Modele.Etat, 1);
    EXPECT_EQ(w.Modele.Nombre(1), 20);
    EXPECT_EQ(w.StatusBar->panneau(0), invite);
    // Enter while measuring records the point under the pointer.
    QCursor::setPos(w.ImagePaintBox->mapToGlobal(pixel(9.9).toPoint()));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.Modele.Nombre(1), 21);
    w.UndoBtnClick();
    // Undo, then the readout under the mouse.
    w.UndoBtnClick();
    EXPECT_EQ(w.Modele.Nombre(1), 19);
    QTest::mouseMove(w.ImagePaintBox, QPoint(300, 200));
    EXPECT_EQ(w.StatusBar->panneau(1), "X=5m");
    EXPECT_EQ(w.StatusBar->panneau(2), "Y=15m");
}

// A log-log plot of y = 2 x^1.5: x from 1 to 100 over pixels 50 to 550, y from 1 to 10000 over
// 350 to 50. The exponent read back from 20 clicked points is within 1 %.
TEST(TBitmapForm, LoiDePuissanceSurAxesLogarithmiques)
{
    QTemporaryDir dossier;
    auto pixel = [](double x) { return QPointF(50 + 250 * std::log10(x), 350 - 75 * std::log10(2 * std::pow(x, 1.5))); };
    const QString image = dessineCourbe(dossier.path() + "/loglog.bmp", pixel, 1, 100);
    TBitmapForm w;
    w.resize(1300, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ouvre(w, image, [](TEchelleBmpDlg& d) {
        d.LogXCB->setChecked(true);
        d.LogYCB->setChecked(true);
        d.OrigineXEdit->setText("1");
        d.OrigineYEdit->setText("1");
        d.EditX->setText("100");
        d.EditY->setText("10000");
    });
    ASSERT_TRUE(w.Modele.LogX && w.Modele.LogY);
    placeRepere(w);
    w.MesureBtnClick();
    for (int k = 0; k < 20; ++k) {
        QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, pixel(std::pow(10, 0.05 + 0.09 * k)).toPoint());
    }
    ASSERT_EQ(w.Modele.Nombre(1), 20);
    // Least squares of log y against log x.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < 20; ++i) {
        const auto v = w.Modele.ValeursPixel(w.Modele.Point(1, i).x, w.Modele.Point(1, i).y);
        const double lx = std::log(*v.x);
        const double ly = std::log(v.y);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
    }
    const double pente = (20 * sxy - sx * sy) / (20 * sxx - sx * sx);
    EXPECT_NEAR(pente, 1.5, 0.015);
}

TEST(TEchelleBmpDlg, AxesReferenceEtValeursRefusees)
{
    int couleur = 255;
    TEchelleBmpDlg d(couleur);
    const ReglagesEchelle& m = d.Reglages;
    QStringList messages;
    d.AfficheMessage = [&](const QString& t) { messages << t; };
    EXPECT_EQ(d.windowTitle(), "Détermination de l'échelle");
    d.FormActivate(ReglagesEchelle{});
    d.show();
    EXPECT_TRUE(d.AxesRG[2]->isChecked());
    // One axis: the X row goes and the Y row is renamed.
    d.AxesRG[0]->setChecked(true);
    d.AxesRGClick();
    EXPECT_EQ(d.LabelY->text(), "Axe unique");
    EXPECT_FALSE(d.NomX->isVisible());
    d.AxesRG[2]->setChecked(true);
    d.AxesRGClick();
    EXPECT_TRUE(d.NomX->isVisible());
    EXPECT_FALSE(d.EditX->isVisible());
    // OK in orthonormal mode copies the Y unit and length into the X boxes.
    d.EditY->setText("2,5");
    d.UniteY->setText("cm");
    d.ReferenceCB->setChecked(false);
    d.ReferenceCBClick();
    EXPECT_FALSE(d.nomT->isVisible());
    d.EditT->setText("7");
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.UniteX->text(), "cm");
    EXPECT_EQ(d.EditX->text(), "2,5");
    EXPECT_EQ(m.LongueurX, m.LongueurY);
    EXPECT_EQ(m.Increment, 1.0);
    // An empty box, a zero length or a log axis at 0 is refused and the dialog stays.
    d.setResult(0);
    d.AxesRG[1]->setChecked(true);
    d.AxesRGClick();
    d.EditX->setText("");
    d.OKBtnClick();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(messages.size(), 1);
    d.EditX->setText("1");
    d.EditY->setText("0");
    d.OKBtnClick();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(messages.size(), 2);
    d.EditY->setText("4");
    d.LogYCB->setChecked(true);
    d.OrigineYEdit->setText("0");
    d.OKBtnClick();
    EXPECT_EQ(messages.size(), 3);
    d.LogYCB->setChecked(false);
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m.LongueurX, 1.0);
    EXPECT_EQ(m.LongueurY, 4.0);
}

// "Echelle" reopened on a calibration in force and accepted as it stands changes no point, name or
// header, with the window's own dialog path (translated before each showing); a new picture keeps
// the whole calibration.
TEST(TBitmapForm, EchelleRouverteSansChangerLesPoints)
{
    Dictionnaire dico;
    dico.chargeRepertoire(MOVANU_TRADUCTIONS);
    TTradForm::DefinitDictionnaire(&dico); // French: each text is its own translation
    QTemporaryDir dossier;
    auto pixel = [](double x) { return QPointF(50 + 50 * x, 350 - 25 * x); };
    const QString image = dessineCourbe(dossier.path() + "/droite.bmp", pixel, 0, 10);
    TBitmapForm w;
    w.resize(1300, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto demandeReelle = w.DemandeEchelle;
    ouvre(w, image, [](TEchelleBmpDlg& d) {
        d.NomX->setText("t");
        d.UniteX->setText("s");
        d.EditX->setText("10");
        d.NomY->setText("U");
        d.UniteY->setText("V");
        d.EditY->setText("12");
    });
    placeRepere(w);
    w.MesureBtn->click();
    for (int k = 0; k < 20; ++k) {
        QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, pixel(0.25 + 0.5 * k).toPoint());
    }
    w.StopBtnClick();
    ASSERT_EQ(w.Modele.Nombre(1), 20);
    auto valeurs = [&] {
        std::vector<std::pair<double, double>> v;
        for (int i = 0; i < w.Modele.Nombre(1); ++i) {
            const auto p = w.Modele.ValeursPixel(w.Modele.Point(1, i).x, w.Modele.Point(1, i).y);
            v.emplace_back(*p.x, p.y);
        }
        return v;
    };
    const auto avant = valeurs();
    EXPECT_NEAR(avant[19].second, 12.0 * (0.25 + 0.5 * 19) * 25 / 300, 0.05);

    // The real dialog, accepted as it opens.
    w.DemandeEchelle = demandeReelle;
    auto accepte = [&] { QTimer::singleShot(0, w.EchelleDlg, [&] { w.EchelleDlg->OKBtnClick(); }); };
    accepte();
    w.EchelleBtnClick();
    EXPECT_EQ(w.Modele.LongueurX, 10);
    EXPECT_EQ(w.Modele.LongueurY, 12);
    EXPECT_EQ(valeurs(), avant);
    EXPECT_EQ(w.EchelleDlg->NomY->text(), "U");
    EXPECT_EQ(w.EchelleDlg->UniteX->text(), "s");
    // A new measurement with points on hand asks first; no erases nothing.
    QStringList demandes;
    bool reponse = false;
    w.Confirme = [&](const QString& m) {
        demandes << m;
        return reponse;
    };
    w.MesureBtn->click();
    EXPECT_EQ(w.Modele.Nombre(1), 20);
    w.RazBtn->click();
    EXPECT_EQ(w.Modele.Nombre(1), 20);
    EXPECT_EQ(demandes, (QStringList{"Les points mesurés seront effacés. Commencer une nouvelle mesure ?",
                            "Les points mesurés seront effacés. Tout remettre à zéro ?"}));
    reponse = true;
    w.MesureBtn->click();
    EXPECT_EQ(w.Modele.Nombre(1), 0);
    EXPECT_EQ(w.Grid->horizontalHeaderItem(1)->text(), "t1(s)");
    EXPECT_EQ(w.Grid->horizontalHeaderItem(2)->text(), "U1(V)");
    for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, pixel(2 + k).toPoint());
    }
    w.StopBtnClick();
    const auto mesures = valeurs();
    ASSERT_EQ(mesures.size(), 3u);

    // A refused file says why and keeps everything; another picture asks first, then keeps the
    // same calibration, whole.
    QStringList messages;
    QStringList questions;
    w.AfficheMessage = [&](const QString& m) { messages << m; };
    w.Confirme = [&](const QString& m) {
        questions << m;
        return true;
    };
    QFile tiff(dossier.path() + "/faux.xyz");
    ASSERT_TRUE(tiff.open(QIODevice::WriteOnly));
    tiff.write("rien");
    tiff.close();
    EXPECT_FALSE(w.ChargeFichier(tiff.fileName()));
    EXPECT_FALSE(w.ChargeFichier(dossier.path() + "/absent.png"));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Format d'image non reconnu")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains("fichier introuvable")) << messages[1].toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(valeurs(), mesures);
    accepte();
    ASSERT_TRUE(w.ChargeFichier(dessineCourbe(dossier.path() + "/autre.png", pixel, 0, 5)));
    EXPECT_EQ(questions, QStringList{"Les points mesurés seront effacés. Charger une autre image ?"});
    EXPECT_EQ(w.Modele.Nombre(1), 0);
    EXPECT_EQ(w.Modele.LongueurX, 10);
    EXPECT_EQ(w.Modele.LongueurY, 12);
    EXPECT_EQ(w.Modele.ModeAxes, 1);
    EXPECT_EQ(w.EchelleDlg->NomX->text(), "t");
    EXPECT_EQ(w.EchelleDlg->EditY->text(), "12");

    // Three series, "RàZ", then clicks: one series again, every point listed.
    QTimer::singleShot(0, w.EchelleDlg, [&] {
        w.EchelleDlg->NbreSE->setValue(3);
        w.EchelleDlg->OKBtnClick();
    });
    w.EchelleBtnClick();
    placeRepere(w);
    ASSERT_EQ(w.SerieSE->maximum(), 3);
    w.MesureBtn->click();
    w.SerieSE->setValue(3);
    QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, pixel(1).toPoint());
    EXPECT_EQ(w.Modele.Nombre(3), 1);
    w.RazBtnClick();
    EXPECT_EQ(w.SerieSE->maximum(), 1);
    w.SerieSE->setValue(3);
    EXPECT_EQ(w.Modele.SerieCourante, 1);
    w.MesureBtn->click();
    for (int k = 0; k < 4; ++k) {
        QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, pixel(1 + k).toPoint());
    }
    EXPECT_EQ(w.Modele.Nombre(1), 4);
    EXPECT_EQ(w.Grid->columnCount(), 3); // t, x1, y1
    EXPECT_FALSE(w.Grid->item(3, 2)->text().isEmpty());
    TTradForm::DefinitDictionnaire(nullptr);
}

// A click beside a picture smaller than its panel records nothing; a point's cross is drawn in the
// colour chosen (red on white stays red).
TEST(TBitmapForm, ClicHorsImageEtCouleurDesPoints)
{
    QTemporaryDir dossier;
    QImage blanc(200, 150, QImage::Format_RGB888);
    blanc.fill(Qt::white);
    ASSERT_TRUE(blanc.save(dossier.path() + "/blanc.png"));
    TBitmapForm w;
    w.resize(1300, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ouvre(w, dossier.path() + "/blanc.png", [](TEchelleBmpDlg&) {});
    w.Couleurs[1] = 0x0000FF; // red, as Windows writes it
    w.MesureBtn->click();
    QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(250, 100));
    EXPECT_EQ(w.Modele.Nombre(1), 0);
    EXPECT_EQ(w.StatusBar->panneau(0), "Hors de l'image : aucun point enregistré");
    QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(100, 40));
    ASSERT_EQ(w.Modele.Nombre(1), 1);
    const QImage vue = w.ImagePaintBox->grab().toImage();
    const QPoint croix = QPoint(100, 40) + QPoint(3, 0); // on the cross's arm
    EXPECT_EQ(QColor(vue.pixel(croix)), QColor(Qt::red)) << QColor(vue.pixel(croix)).name().toStdString();
}

// "Extraire" on a matplotlib graph (y = 2 sin x + 0.5 x, a red curve crossing it, a grid): one click
// on the blue curve adds its points to the series; each reads the function within 0.5 % of the
// axis; "Défaire" takes them all back at once.
TEST(TBitmapForm, ExtractionDUneCourbeMatplotlib)
{
    QTemporaryDir dossier;
    const QString image = dossier.path() + "/graphique.png";
    const QString reperes = dossier.path() + "/reperes.txt";
    ASSERT_EQ(movanu::test::Execute("sh", {"-c", QString("/usr/bin/python3 '%1' lineaire '%2' > '%3'").arg(MOVANU_GRAPHIQUE, image, reperes)}), 0);
    QFile f(reperes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ORIGINE="px,py,0.0,0.0" AXE_X="px,py,10.0" AXE_Y="px,py,5.0" DEPART="px,py"
    QMap<QString, QStringList> r;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const QList<QByteArray> kv = ligne.split('=');
        if (kv.size() == 2) {
            r[QString(kv[0])] = QString(kv[1]).remove('"').split(',');
        }
    }
    ASSERT_EQ(r["DEPART"].size(), 2);
    TBitmapForm w;
    w.resize(1300, 740);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ouvre(w, image, [](TEchelleBmpDlg& d) {
        d.EditX->setText("10");
        d.EditY->setText("5");
    });
    const auto pixel = [&](const char* cle) { return PointImage{r[cle][0].toInt(), r[cle][1].toInt()}; };
    for (int k : {3, 4, 6}) {
        w.Controleur.PoseRepere(k, pixel("ORIGINE"));
    }
    w.Controleur.PoseRepere(5, pixel("AXE_X"));
    ASSERT_FALSE(w.Controleur.PoseRepere(7, pixel("AXE_Y")));
    w.MesureBtn->click();
    const PointImage o = w.Modele.VersEcran(pixel("ORIGINE"));
    QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(o.x, o.y)); // a point pointed by hand first
    ASSERT_EQ(w.Modele.Nombre(1), 1);
    EXPECT_FALSE(w.ExtraireBtn->isHidden());
    ASSERT_TRUE(w.ExtraireBtn->isEnabled());
    w.ExtraireBtn->click();
    EXPECT_EQ(w.StatusBar->panneau(0), "Cliquer sur la courbe à extraire");
    const PointImage vue = w.Modele.VersEcran(pixel("DEPART"));
    QTest::mouseClick(w.ImagePaintBox, Qt::LeftButton, {}, QPoint(vue.x, vue.y));
    const int n = w.Modele.Nombre(1);
    ASSERT_GT(n, 450);
    EXPECT_TRUE(w.StatusBar->panneau(0).startsWith(QString::number(n - 1) + " points extraits")) << w.StatusBar->panneau(0).toStdString();
    double pire = 0;
    for (int i = 1; i < n; ++i) {
        const auto v = w.Modele.ValeursPixel(w.Modele.Point(1, i).x, w.Modele.Point(1, i).y);
        pire = std::max(pire, std::abs(v.y - (2 * std::sin(*v.x) + 0.5 * *v.x)) / 10);
    }
    EXPECT_LE(pire, 0.005);
    EXPECT_TRUE(w.PlotvexaBtn->isEnabled());
    w.UndoBtnClick();
    EXPECT_EQ(w.Modele.Nombre(1), 1); // the hand-pointed point stays
}

// The axes dialog: a length it cannot read ("8 cm") is refused with a message and the dialog
// stays open, never taken as 1; a value with more than five significant digits is shown whole, so
// OK on what is shown changes nothing.
TEST(TEchelleBmpDlg, ValeurIllisibleRefuseeEtValeurMontreeEntiere)
{
    int couleur = 0;
    TEchelleBmpDlg d(couleur);
    QStringList messages;
    d.AfficheMessage = [&](const QString& m) { messages << m; };
    ReglagesEchelle r;
    r.LongueurY = 1013.25;
    r.OrigineY = 0.000123456789;
    d.FormActivate(r);
    EXPECT_EQ(d.EditY->text().remove(',').remove('.'), "101325");
    d.OKBtnClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" ").toStdString();
    EXPECT_DOUBLE_EQ(d.Reglages.LongueurY, 1013.25);
    EXPECT_DOUBLE_EQ(d.Reglages.OrigineY, 0.000123456789);

    d.EditY->setText("8 cm");
    d.OKBtnClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("« 8 cm » ne se lit pas comme un nombre")) << messages[0].toStdString();
    EXPECT_DOUBLE_EQ(d.Reglages.LongueurY, 1013.25); // nothing applied
}
