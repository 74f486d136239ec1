// The second video window on a 10-second, 250-frame MPEG-2 film with B-frames whose frame n shows
// a dark bar at x = 20 + n: steps by frame number, times from the player's position, the end of
// the film, the refused extension, the too-near scale end and clicks beyond the frame.
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Commande.h"
#include "common/BarreEtat.h"
#include "platform/desktop/Bureau.h"
#include "platform/video/TActiveMovie.h"
#include "shell/Repertoires.h"
#include "video/BandeFilm.h"
#include "video/BoiteGrossissement.h"
#include "video/TAviForm.h"
#include "video/TMovieForm.h"

using namespace movanu;
using namespace movanu::gui;

namespace {

QString filmBarre(const QString& dossier)
{
    const QString chemin = dossier + "/barre.mpg";
    const QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "color=c=white:s=320x48:r=25:d=10,format=gray,geq=lum='if(between(X,20+N,21+N),16,235)'", "-c:v", "mpeg2video", "-bf",
        "2", "-q:v", "2", chemin};
    EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0);
    return chemin;
}

// The column of the bar in the picture shown, -1 when there is no picture.
int barreAffichee(TMovieForm& f)
{
    const auto image = f.imageAffichee();
    if (!image) {
        return -1;
    }
    int meilleur = -1;
    int plusSombre = 256;
    for (int x = 0; x < image->largeur; ++x) {
        const int v = image->rvb[static_cast<std::size_t>((24 * image->largeur + x) * 3)];
        if (v < plusSombre) {
            plusSombre = v;
            meilleur = x;
        }
    }
    return meilleur;
}

// Until the picture shows frame n (the player's events come through the event loop).
bool attendImage(TMovieForm& f, int n)
{
    for (int i = 0; i < 400; ++i) {
        if (f.MediaPlayer->NumeroImage() == static_cast<unsigned>(n) && std::abs(barreAffichee(f) - (20 + n)) <= 1) {
            QTest::qWait(5);
            return true;
        }
        QTest::qWait(5);
    }
    return false;
}

QString cellule(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

} // namespace

TEST(TMovieForm, PasParNumeroTempsDuLecteurEtFinDuFilm)
{
    QTemporaryDir dossier;
    const QString film = filmBarre(dossier.path());
    TMovieForm f;
    QStringList messages;
    f.AfficheMessage = [&](const QString& m) { messages << m; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "Lecture de fichier AVI pour Plotvexa");
    EXPECT_FALSE(f.Bande->isVisible());
    EXPECT_EQ(f.Status->nombrePanneaux(), 4);

    // The extension test ignores case.
    const QString majuscules = dossier.path() + "/CLIP.Mpeg";
    ASSERT_TRUE(QFile::copy(film, majuscules));
    ASSERT_TRUE(f.OuvreVideo(majuscules));
    EXPECT_EQ(f.windowTitle(), "Lecture de fichier video pour Plotvexa [CLIP.Mpeg]");
    EXPECT_EQ(f.MediaPlayer->etat(), plateforme::TActiveMovie::EnLecture); // plays at once, at half speed
    EXPECT_DOUBLE_EQ(f.MediaPlayer->Rate, 0.5);
    EXPECT_TRUE(f.Bande->isVisible());
    f.Bande->PauseBtn->click();
    EXPECT_EQ(f.MediaPlayer->etat(), plateforme::TActiveMovie::EnPause);

    ASSERT_TRUE(f.OuvreVideo(film));
    f.Bande->PauseBtn->click();
    EXPECT_EQ(f.MediaPlayer->NombreImages(), 250u);
    EXPECT_TRUE(f.ModeImage());
    EXPECT_DOUBLE_EQ(f.DureeImage(), 0.04);
    EXPECT_EQ(f.LargeurVideo, 320);
    EXPECT_FALSE(f.Status->panneau(3).isEmpty()); // the decoder's name

    // Another extension: refused, and the film stays open.
    messages.clear();
    EXPECT_FALSE(f.OuvreVideo(dossier.path() + "/notes.txt"));
    EXPECT_EQ(messages, QStringList{"Extension non reconnue"});
    EXPECT_TRUE(f.modele->VideoOuverte);
    EXPECT_TRUE(f.NomVideo.endsWith("barre.mpg"));

    // "Mesures" pressed at 1.24 s: the row clicked on that frame is at t = 0, the next at 0.04 s.
    ASSERT_TRUE(f.MediaPlayer->AllerTemps(1.24));
    ASSERT_TRUE(attendImage(f, 31));
    EXPECT_EQ(f.Status->panneau(0), "1240 ms");
    EXPECT_EQ(f.Status->panneau(1), "n°=31");
    f.MesureBtn->click();
    ASSERT_EQ(f.pointage->Etat, EtatPointage::Mesure);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(51, 24));
    ASSERT_TRUE(attendImage(f, 32));
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(52, 24));
    ASSERT_TRUE(attendImage(f, 33));
    const QChar virgule(plateforme::SeparateurDecimal());
    EXPECT_EQ(cellule(f.Grid, 1, 0), "0");
    EXPECT_EQ(cellule(f.Grid, 2, 0), QString("0.04").replace('.', virgule));

    // To the end: the row completed on the last frame stops measuring, nothing past it.
    ASSERT_TRUE(f.MediaPlayer->AllerImage(247));
    ASSERT_TRUE(attendImage(f, 247));
    for (int n = 247; n <= 249; ++n) {
        ASSERT_TRUE(f.MesureBtn->isChecked()) << n;
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(20 + n, 24));
        if (n < 249) {
            ASSERT_TRUE(attendImage(f, n + 1)) << n;
        }
    }
    QTest::qWait(50);
    EXPECT_FALSE(f.MesureBtn->isChecked());
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_EQ(f.modele->NbreLignes, 5);
    EXPECT_EQ(f.MediaPlayer->NumeroImage(), 249u);
    EXPECT_EQ(f.Status->panneau(1), "n°=249");
    EXPECT_EQ(cellule(f.Grid, 5, 0), QString("8.72").replace('.', virgule)); // (249 - 31) x 0.04
    EXPECT_TRUE(f.PlotvexaBtn->isEnabled());

    // Undo steps back one frame.
    f.pointage->MesureEnfonce = true;
    f.pointage->Etat = EtatPointage::Mesure;
    f.UndoBtnClick();
    ASSERT_TRUE(attendImage(f, 248));
    EXPECT_EQ(f.modele->NbreLignes, 4);

    // "1 trame sur 2": two frames a step.
    f.MpegCB->click();
    EXPECT_DOUBLE_EQ(f.DureeImage(), 0.08);
    ASSERT_TRUE(f.MediaPlayer->AllerImage(100));
    ASSERT_TRUE(attendImage(f, 100));
    f.SuivantBtnClick();
    ASSERT_TRUE(attendImage(f, 102));
    f.PrecedentBtnClick();
    ASSERT_TRUE(attendImage(f, 100));
}

TEST(TMovieForm, EchelleTropCourteEtClicsHorsImage)
{
    QTemporaryDir dossier;
    const QString film = filmBarre(dossier.path());
    TMovieForm f;
    QStringList messages;
    f.AfficheMessage = [&](const QString& m) { messages << m; };
    f.DemandeLongueur = [](const QString&) { return std::optional<QString>("0.5"); };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    f.Bande->PauseBtn->click();

    // An end 5 pixels from the start: "Points trop proches", and the end is asked again.
    f.EchelleBtnClick();
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(103, 22));
    EXPECT_EQ(messages, QStringList{"Points trop proches"});
    EXPECT_EQ(f.pointage->Etat, EtatPointage::FinEchelle);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(f.pointage->Etat, EtatPointage::Repos);
    EXPECT_DOUBLE_EQ(f.modele->FacteurX, 0.005);

    // At magnification 2, a click below the frame's bottom edge is ignored.
    f.ZoomSE->choisit(Grossissement(2));
    EXPECT_EQ(f.Vue.zoom, 2);
    f.MesureBtn->click();
    f.PaintBoxMouseDown(100, 2 * 48 + 6);
    f.PaintBoxMouseUp(100, 2 * 48 + 6);
    EXPECT_EQ(f.modele->NbreLignes, 0);
    // Nor on the row just past the last one (frame row 48 of a 48-row film).
    f.PaintBoxMouseDown(100, 2 * 48);
    f.PaintBoxMouseUp(100, 2 * 48);
    EXPECT_EQ(f.modele->NbreLignes, 0);
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(2 * 20, 2 * 24));
    EXPECT_EQ(f.modele->NbreLignes, 1);
}

// Both video windows keep their drawing and pointer settings in the same section: a change in one
// shows in the other at its next creation. Only the first window writes the send destination.
TEST(TMovieForm, ReglagesPartagesAvecLaPremiereFenetre)
{
    QTemporaryDir dossier;
    const std::string ancien = std::exchange(NomFichierIni, (dossier.path() + "/movanu.INI").toStdString());
    auto choisitCurseur = [](FenetrePointage& f, int tag) {
        for (QAction* a : f.CurseurGroupe->actions()) {
            if (a->data().toInt() == tag) {
                a->trigger();
            }
        }
    };
    auto curseurCoche = [](FenetrePointage& f) {
        for (QAction* a : f.CurseurGroupe->actions()) {
            if (a->isChecked()) {
                return a->data().toInt();
            }
        }
        return -1;
    };
    {
        TMovieForm film;
        choisitCurseur(film, 7);
        film.TraceEchCB->setChecked(false);
        film.close();
    }
    QFile ini(dossier.path() + "/movanu.INI");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(texte.contains("Cible=7")) << texte.toStdString();
    EXPECT_FALSE(texte.contains("[Save]")) << texte.toStdString();
    {
        TAviForm avi;
        EXPECT_EQ(curseurCoche(avi), 7);
        EXPECT_FALSE(avi.TraceEchCB->isChecked());
        choisitCurseur(avi, 6);
        avi.close();
    }
    {
        TMovieForm film;
        EXPECT_EQ(curseurCoche(film), 6);
    }
    NomFichierIni = ancien;
}

TEST(TMovieForm, CurseurGlissePuisMesuresAuTempsDeLImage)
{
    // The slider released between two frames (1.25 s on a 25 images/s film) shows frame 31; every
    // time recorded is that frame's own (1.24 s), not the slider's millisecond.
    QTemporaryDir dossier;
    TMovieForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(filmBarre(dossier.path())));
    f.Bande->PauseBtn->click();
    f.Bande->Curseur->setValue(1250);
    ASSERT_TRUE(attendImage(f, 31));
    EXPECT_EQ(f.Status->panneau(0), "1240 ms");
    f.MesureBtn->click();
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(51, 24));
    ASSERT_TRUE(attendImage(f, 32));
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(52, 24));
    ASSERT_TRUE(attendImage(f, 33));
    ASSERT_EQ(f.modele->NbreLignes, 2);
    EXPECT_DOUBLE_EQ(f.modele->Temps[0], 1.24);
    EXPECT_DOUBLE_EQ(f.modele->Temps[1], 1.28);
    const TableVideo t = f.modele->Table();
    EXPECT_DOUBLE_EQ(t.lignes[0].t, 0);
    EXPECT_NEAR(t.lignes[1].t, 0.04, 1e-12);
}

TEST(TMovieForm, CurseurTireAToutesVitessesPuisRelache)
{
    // The handle dragged across a 10-second H.264 film with B-frames in quick moves, forward and
    // back, then released at 7.48 s: the frame shown is the handle's (187), it stays so, and the
    // next step shows 188.
    QTemporaryDir dossier;
    const QString film = dossier.path() + "/barre.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                             "color=c=white:s=320x48:r=25:d=10,format=gray,geq=lum='if(between(X,20+N,21+N),16,235)'",
                                             "-c:v", "libx264", "-bf", "2", "-g", "50", "-pix_fmt", "yuv420p", film}),
        0);
    TMovieForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.OuvreVideo(film));
    f.Bande->PauseBtn->click();
    QSlider* c = f.Bande->Curseur;
    c->setSliderDown(true);
    for (const int ms : {500, 2000, 4000, 9000, 9900, 6000, 3000, 1000, 8000, 7000, 7480}) {
        c->setSliderPosition(ms);
        QTest::qWait(15);
    }
    c->setSliderDown(false);
    ASSERT_TRUE(attendImage(f, 187)) << f.MediaPlayer->NumeroImage();
    QTest::qWait(400); // nothing left over moves it
    EXPECT_EQ(f.MediaPlayer->NumeroImage(), 187u);
    EXPECT_NEAR(barreAffichee(f), 20 + 187, 1);
    EXPECT_EQ(c->value(), 7480);
    f.SuivantBtnClick();
    EXPECT_TRUE(attendImage(f, 188));
}
