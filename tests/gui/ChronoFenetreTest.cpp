// Chronophotography and automatic tracking through the video windows, on a film of a red disc
// moving 24 pixels a frame on a light grey background (25 frames): the run to the end, the table,
// the picture window, a run stopped half-way, and a plain run that leaves the measurement alone.
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Commande.h"
#include "common/BarreEtat.h"
#include "platform/video/LecteurVideo.h"
#include "platform/video/TActiveMovie.h"
#include "video/BandeFilm.h"
#include "video/TAviForm.h"
#include "video/TChronoForm.h"
#include "video/TMovieForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

// A red disc of radius 8 from x = 40, `pas` pixels a frame, on row 120 of a 640 x 240 film.
QString filmDisque(const QString& dossier, int pas = 24, int images = 25)
{
    const QString chemin = dossier + QString("/disque%1.avi").arg(pas);
    const QString disque = QString("lte(hypot(X-(40+%1*N),Y-120),8)").arg(pas);
    const QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
        QString("color=c=gray:s=640x240:r=25:d=%1,format=rgb24,geq=").arg(images / 25.0) + "r='if(" + disque + ",220,200)':g='if("
            + disque + ",30,200)':b='if(" + disque + ",30,200)'",
        "-c:v", "mjpeg", "-q:v", "2", chemin};
    EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0);
    return chemin;
}

bool attend(const std::function<bool()>& condition, int ms = 8000)
{
    for (int i = 0; i < ms / 5 && !condition(); ++i) {
        QTest::qWait(5);
    }
    return condition();
}

// Red pixels of a row of the picture, by runs: the centres of the discs drawn there (row 120 is
// their middle; on the window's picture the axes cross it, row 115 is clear).
std::vector<int> disquesRouges(const QImage& i, int y = 120)
{
    std::vector<int> centres;
    int debut = -1;
    for (int x = 0; x <= i.width(); ++x) {
        const bool rouge = x < i.width() && qRed(i.pixel(x, y)) > 180 && qGreen(i.pixel(x, y)) < 100;
        if (rouge && debut < 0) {
            debut = x;
        } else if (!rouge && debut >= 0) {
            centres.push_back((debut + x - 1) / 2);
            debut = -1;
        }
    }
    return centres;
}

} // namespace

TEST(Chrono, SuiviAutomatiqueJusquAuBoutPuisArretParMesures)
{
    QTemporaryDir dossier;
    const QString film = filmDisque(dossier.path());
    TAviForm f;
    QStringList messages;
    f.AfficheMessage = [&](const QString& m) { messages << m; };
    f.ChoixFichier = [&](bool, const QString&) { return dossier.path() + "/suivi"; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0 && f.imageAffichee(); }));
    ASSERT_TRUE(f.MesureAutoCB->isEnabled());

    // Two points per image asked: tracking takes one, and says so.
    f.NbreSE->setValue(2);
    f.MesureAutoCB->setChecked(true);
    f.ChronoPhotoBtn->click();
    EXPECT_EQ(messages, (QStringList{"Un seul mobile possible", "Cliquer sur la cible à suivre"}));
    EXPECT_EQ(f.NbreSE->value(), 1);
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Cible);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 120));
    ASSERT_TRUE(attend([&] { return !f.ChronoPhotoBtn->isChecked(); }));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    // Row 0 is the target clicked, then one row a frame; x grows by 24 pixels a frame.
    ASSERT_EQ(f.modele->NbreLignes, 25);
    for (int r = 1; r < 25; ++r) {
        EXPECT_NEAR(f.modele->Points[1][static_cast<std::size_t>(r)].x, 40 + 24 * r, 1) << r;
        EXPECT_NEAR(f.modele->Temps[static_cast<std::size_t>(r)], 0.04 * r, 1e-6);
    }
    EXPECT_EQ(f.Status->panneau(2), "Clic droit pour choix du curseur");
    // The picture: written, and shown on top with the disc at every place.
    TChronoForm* chrono = TChronoForm::Fenetre(&f);
    ASSERT_TRUE(chrono->isVisible());
    EXPECT_EQ(chrono->windowTitle(), "Chronophotographie à partir de AVI");
    EXPECT_EQ(chrono->size(), QSize(650, 514));
    EXPECT_TRUE(chrono->windowFlags() & Qt::WindowStaysOnTopHint);
    const QImage image(dossier.path() + "/suivi.bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.depth(), 32); // Qt's reading of a 24-bit BMP
    EXPECT_EQ(disquesRouges(image).size(), 25u); // every place, frame 0 included
    EXPECT_EQ(chrono->image(), image);

    // A longer film, started with "Mesures": released half-way, the run stops within one frame and
    // keeps the rows found, with no picture.
    ASSERT_TRUE(f.OuvreVideo(filmDisque(dossier.path(), 4, 125)));
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0 && f.imageAffichee(); }));
    QFile::remove(dossier.path() + "/suivi.bmp");
    f.MesureBtn->click();
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Cible);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 120));
    ASSERT_TRUE(attend([&] { return f.modele->NbreLignes >= 8; }));
    f.MesureBtn->click(); // released
    const int lignes = f.modele->NbreLignes;
    const int image0 = f.MediaPlayer->imageCourante();
    QTest::qWait(300);
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_LE(f.modele->NbreLignes, lignes + 1);
    EXPECT_LE(f.MediaPlayer->imageCourante(), image0 + 1);
    EXPECT_GE(f.modele->NbreLignes, 8);
    EXPECT_LT(f.modele->NbreLignes, 120);
    EXPECT_FALSE(QFile::exists(dossier.path() + "/suivi.bmp"));
}

TEST(Chrono, SimpleGardeLesMesuresEtArretAuMilieu)
{
    QTemporaryDir dossier;
    const QString film = filmDisque(dossier.path());
    TAviForm f;
    f.AfficheMessage = [](const QString&) {};
    f.ChoixFichier = [&](bool, const QString&) { return dossier.path() + "/simple.bmp"; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0 && f.imageAffichee(); }));
    // Four rows measured by hand.
    f.MesureBtn->click();
    for (int n = 0; n < 4; ++n) {
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40 + 8 * n, 120));
        ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == n + 1; }));
    }
    f.MesureBtn->click();
    ASSERT_EQ(f.modele->NbreLignes, 4);
    const auto avant = f.modele->Table().lignes;

    // "&Chrono" pressed and released after a few frames: the picture so far, the rows untouched.
    f.DebutBtnClick();
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0; }));
    f.ChronoPhotoBtn->click();
    EXPECT_FALSE(f.MesureBtn->isEnabled());
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() >= 6; }));
    f.ChronoPhotoBtn->click();
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_TRUE(f.MesureBtn->isEnabled());
    const QImage image(dossier.path() + "/simple.bmp");
    ASSERT_FALSE(image.isNull());
    const auto disques = disquesRouges(image);
    EXPECT_GE(disques.size(), 6u);
    EXPECT_LT(disques.size(), 20u);
    ASSERT_EQ(f.modele->NbreLignes, 4);
    const auto apres = f.modele->Table().lignes;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(apres[i].t, avant[i].t);
        EXPECT_EQ(apres[i].x, avant[i].x);
    }
}

TEST(Chrono, FilmDuDebutALaFinDansLaSecondeFenetre)
{
    QTemporaryDir dossier;
    const QString film = filmDisque(dossier.path());
    TMovieForm f;
    f.ChoixFichier = [&](bool, const QString&) { return dossier.path() + "/film.bmp"; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    f.Bande->StopBtn->click(); // back to the first frame
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->NumeroImage() == 0 && f.imageAffichee(); }));
    EXPECT_FALSE(f.MesureAutoCB->isVisible());
    f.ChronoPhotoBtn->click();
    // The picture keeps the first frame while the run composes every later one, then it ends alone.
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->NumeroImage() >= 10; }));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Chrono);
    EXPECT_EQ(disquesRouges(f.Image->grab().toImage(), 115), std::vector<int>{40});
    ASSERT_TRUE(attend([&] { return !f.ChronoPhotoBtn->isChecked(); }));
    EXPECT_EQ(f.MediaPlayer->NumeroImage(), 24u);
    EXPECT_EQ(f.modele->NbreLignes, 0);
    const QImage image(dossier.path() + "/film.bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(disquesRouges(image).size(), 25u); // every place, frame 0 included
}

TEST(Chrono, PendantLeSuiviLeFilmNeBougeQueParLeSuivi)
{
    // During a tracking run, "<", ">", the player and the scale are greyed and clicking them does
    // nothing: one row a frame, times strictly increasing, to the end of the film.
    QTemporaryDir dossier;
    const QString film = filmDisque(dossier.path(), 4, 100);
    TAviForm f;
    f.AfficheMessage = [](const QString&) { };
    f.ChoixFichier = [&](bool, const QString&) { return dossier.path() + "/suivi"; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0 && f.imageAffichee(); }));
    f.MesureAutoCB->setChecked(true);
    f.ChronoPhotoBtn->click();
    EXPECT_FALSE(f.PrecedentBtn->isEnabled());
    EXPECT_FALSE(f.OpenBtn->isEnabled());
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 120));
    ASSERT_TRUE(attend([&] { return f.modele->NbreLignes >= 5; }));
    EXPECT_FALSE(f.PrecedentBtn->isEnabled());
    EXPECT_FALSE(f.SuivantBtn->isEnabled());
    EXPECT_FALSE(f.EchelleBtn->isEnabled());
    EXPECT_FALSE(f.OrigineBtn->isEnabled());
    EXPECT_TRUE(f.ChronoPhotoBtn->isEnabled()); // it stops the run
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(f.PrecedentBtn, Qt::LeftButton);
        QTest::qWait(20);
    }
    ASSERT_TRUE(attend([&] { return !f.ChronoPhotoBtn->isChecked(); }, 20000));
    ASSERT_EQ(f.modele->NbreLignes, 100);
    for (int r = 1; r < 100; ++r) {
        EXPECT_GT(f.modele->Temps[static_cast<std::size_t>(r)], f.modele->Temps[static_cast<std::size_t>(r - 1)]) << r;
    }
    EXPECT_TRUE(f.PrecedentBtn->isEnabled());
    EXPECT_TRUE(f.OrigineItem->isChecked()); // tracking measures from a single origin, and the menu says so
}

TEST(Chrono, DerniereImageEtFermetureEnCours)
{
    QTemporaryDir dossier;
    const QString film = filmDisque(dossier.path(), 4, 100);
    TAviForm f;
    f.AfficheMessage = [](const QString&) { };
    QString sortie = dossier.path() + "/derniere";
    f.ChoixFichier = [&](bool, const QString&) { return sortie; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0 && f.imageAffichee(); }));

    // "&Chrono" on the last frame ends at once with that frame's picture.
    f.FinBtnClick();
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 99; }));
    f.ChronoPhotoBtn->click();
    ASSERT_TRUE(attend([&] { return !f.ChronoPhotoBtn->isChecked(); }, 2000));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    const QImage derniere(dossier.path() + "/derniere.bmp");
    ASSERT_FALSE(derniere.isNull());
    EXPECT_EQ(disquesRouges(derniere), std::vector<int>{40 + 4 * 99});
    TChronoForm::Fenetre(&f)->close();

    // Closing during a tracking run stops it; the rows found stay, and no picture pops up later.
    f.DebutBtnClick();
    ASSERT_TRUE(attend([&] { return f.MediaPlayer->imageCourante() == 0; }));
    sortie = dossier.path() + "/suivi";
    f.MesureAutoCB->setChecked(true);
    f.ChronoPhotoBtn->click();
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(40, 120));
    ASSERT_TRUE(attend([&] { return f.modele->NbreLignes >= 5; }));
    f.close();
    const int lignes = f.modele->NbreLignes;
    QTest::qWait(300);
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_EQ(f.modele->NbreLignes, lignes);
    EXPECT_LT(lignes, 100);
    EXPECT_FALSE(TChronoForm::Fenetre(&f)->isVisible());
    EXPECT_FALSE(f.ChronoPhotoBtn->isChecked());
}
