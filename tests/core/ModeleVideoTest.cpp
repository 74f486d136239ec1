/*
 * Runs the video model the way a user would, but with no window: set a scale, click points row by
 * row, then read positions and times back. Clic[3] and Clic[4] hold the ends of the scale segment
 * and Clic[2] the fixed origin; CalculeEchelle turns them into metres per pixel. EnregistrePoint
 * then fills the current row one click at a time, and its result says whether that row is
 * complete. The later tests cover functions that need no model: frame rates, codec labels, stored
 * settings and prompts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "TempDir.h"
#include "video/ModeleVideo.h"

using namespace movanu;

namespace {

// The scale segment goes from x = 100 to x = 400, so 300 pixels stand for 0.6 m and one pixel for
// 0.002 m. The origin is at (200, 200).
std::unique_ptr<ModeleVideo> modeleEtalonne(DirectionAxe axe)
{
    auto m = std::make_unique<ModeleVideo>();
    m->OuvreVideo(640, 480);
    m->Clic[3] = {100, 50};
    m->Clic[4] = {400, 50};
    m->Clic[2] = {200, 200};
    m->LongueurEchelle = 0.6;
    m->Axe = axe;
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns a pointer.
    EXPECT_TRUE(m->CalculeEchelle());
    return m;
}

} // namespace

TEST(ModeleVideo, EchelleEtQuatreDirections)
{
    auto m = modeleEtalonne(DirectionAxe::HautDroite);
    EXPECT_DOUBLE_EQ(m->FacteurX, 0.002);
    // Negative because picture rows count downwards while this axis points up.
    EXPECT_DOUBLE_EQ(m->FacteurY, -0.002);
    EXPECT_DOUBLE_EQ(m->Resolution, 0.001);
    // One mobile and a fixed origin: a single click completes the row. It lies 30 pixels right of
    // the origin and 10 above, hence 30 * 0.002 = 0.06 m and -10 * -0.002 = 0.02 m.
    ASSERT_EQ(m->EnregistrePoint({230, 190}), ResultatPoint::LigneComplete);
    EXPECT_NEAR(m->XEnMetres(1, 0), 0.06, 1e-12);
    EXPECT_NEAR(m->YEnMetres(1, 0), 0.02, 1e-12);
    EXPECT_EQ(m->TexteX(1, 0, ','), "0,06");
    EXPECT_EQ(m->TexteY(1, 0, ','), "0,02");

    struct {
        DirectionAxe axe;
        double signeX, signeY; // for a point right of and above the origin
    } cas[] = {{DirectionAxe::HautDroite, 1, 1}, {DirectionAxe::HautGauche, -1, 1}, {DirectionAxe::BasDroite, 1, -1},
        {DirectionAxe::BasGauche, -1, -1}};
    for (const auto& c : cas) {
        // A new model for each case, so that the axis is in place before the scale is computed and
        // the click lands in row 0.
        auto n = modeleEtalonne(c.axe);
        n->EnregistrePoint({230, 190});
        EXPECT_NEAR(n->XEnMetres(1, 0), c.signeX * 0.06, 1e-12) << static_cast<int>(c.axe);
        EXPECT_NEAR(n->YEnMetres(1, 0), c.signeY * 0.02, 1e-12) << static_cast<int>(c.axe);
    }
}

TEST(ModeleVideo, EchelleDegenereeRefusee)
{
    auto m = modeleEtalonne(DirectionAxe::HautDroite);
    // Both ends on the same pixel give a length of zero pixels. The call must fail and leave the
    // earlier factors as they were.
    m->Clic[4] = m->Clic[3];
    EXPECT_FALSE(m->CalculeEchelle());
    EXPECT_DOUBLE_EQ(m->FacteurX, 0.002);
    // The end is put back so that the zero length in metres is the only reason left to refuse.
    m->Clic[4] = {400, 50};
    m->LongueurEchelle = 0;
    EXPECT_FALSE(m->CalculeEchelle());
    EXPECT_DOUBLE_EQ(m->Resolution, 0.001);
}

TEST(ModeleVideo, OrigineMobileEtConversion)
{
    auto m = modeleEtalonne(DirectionAxe::HautDroite);
    m->NbrePoints = 2;
    m->ChangeOrigineMobile(true, false);
    m->DebutMesure();
    // With a moving origin each row starts at point 0, the origin, followed by the two mobiles:
    // three clicks, of which only the last returns LigneComplete.
    EXPECT_EQ(m->PointCourant, 0);
    for (int i = 0; i < 8; ++i) {
        m->TempsCourant = 0.04 * i;
        EXPECT_EQ(m->EnregistrePoint({10 * i, 100}), ResultatPoint::Enregistre);
        EXPECT_EQ(m->EnregistrePoint({10 * i + 5, 90}), ResultatPoint::Enregistre);
        EXPECT_EQ(m->EnregistrePoint({10 * i + 20, 100}), ResultatPoint::LigneComplete);
    }
    EXPECT_EQ(m->NbreLignes, 8);
    // Row 3 has its origin at (30, 100) and mobile 1 at (35, 90): 5 pixels right and 10 up, so
    // 0.01 m and 0.02 m.
    EXPECT_NEAR(m->XEnMetres(1, 3), 0.01, 1e-12); // relative to that row's origin
    EXPECT_NEAR(m->YEnMetres(1, 3), 0.02, 1e-12);
    EXPECT_NEAR(m->XEnMetres(2, 7), 0.04, 1e-12);

    // Converts the rows already recorded: the old origin becomes mobile 1 and the others move up
    // one place, so mobile 2 is now found at index 3 and there are three mobiles.
    m->ChangeOrigineMobile(false, true);
    EXPECT_EQ(m->NbrePoints, 3);
    EXPECT_EQ(m->Points[1][5], (PointPixel{50, 100})); // the old origin is mobile 1
    EXPECT_EQ(m->Points[3][5], (PointPixel{70, 100}));
    EXPECT_EQ(m->Points[0][5], (PointPixel{200, 200})); // point 0 takes the single origin
    // The way back: mobile 1 becomes the moving origin again and the count drops to two.
    m->ChangeOrigineMobile(true, true);
    EXPECT_EQ(m->NbrePoints, 2);
    EXPECT_EQ(m->Points[0][5], (PointPixel{50, 100}));
}

TEST(ModeleVideo, OrigineDesTempsEtCadence)
{
    auto m = modeleEtalonne(DirectionAxe::HautDroite);
    m->DebutMesure();
    for (int i = 0; i < 6; ++i) {
        // Times start at 1 s, not 0, so that a time origin taken from a row differs from the
        // initial 0.
        m->TempsCourant = 0.04 * i + 1;
        m->EnregistrePoint({100 + 100 * i, 100});
    }
    EXPECT_FALSE(m->OrigineTempsParPoint({150, 170})); // 86 pixels from the nearest point 1
    EXPECT_EQ(m->OrigineTemps, 0);
    // About 14 pixels from the point of row 2 at (300, 100), close enough to take that row's time,
    // 1 + 2 * 0.04.
    EXPECT_TRUE(m->OrigineTempsParPoint({290, 110}));
    EXPECT_DOUBLE_EQ(m->OrigineTemps, 1.08);
    // The argument counts rows from 1, so this is the time at index 0. TexteTemps below counts
    // from 0: index 2 shows 1.08 - 1.0.
    m->OrigineTempsParLigne(1);
    EXPECT_DOUBLE_EQ(m->OrigineTemps, 1.0);
    EXPECT_EQ(m->TexteTemps(2, ','), "0,08");

    // A new rate rewrites the recorded times as index / rate, which also drops the 1 s start. The
    // current time follows: 6 rows * 0.1 s.
    EXPECT_TRUE(m->ChangeImagesParSeconde(10));
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(m->Temps[static_cast<std::size_t>(i)], 0.1 * i, 1e-12);
    }
    EXPECT_DOUBLE_EQ(m->TempsCourant, 0.6);
    // Unreadable text is refused and the frame duration stays at 0.1 s.
    EXPECT_FALSE(m->ChangeDuree("beaucoup", ','));
    EXPECT_DOUBLE_EQ(m->DureeImage, 0.1);
    EXPECT_TRUE(m->ChangeDuree("20 ms", ','));
    EXPECT_NEAR(m->Temps[5], 0.1, 1e-12);

    m->Defaire();
    EXPECT_EQ(m->NbreLignes, 5);
    m->RaZ();
    EXPECT_EQ(m->NbreLignes, 0);
}

TEST(ModeleVideo, TablePleineSansEcraser)
{
    auto m = std::make_unique<ModeleVideo>();
    m->OuvreVideo(100, 100);
    m->DebutMesure();
    for (int i = 0; i < kLignesMax; ++i) {
        ASSERT_EQ(m->EnregistrePoint({i % 100, 1}), ResultatPoint::LigneComplete);
    }
    // This point differs from the others in y, so a write over the last row would show in the
    // check on Points.
    EXPECT_EQ(m->EnregistrePoint({5, 5}), ResultatPoint::TablePleine);
    EXPECT_EQ(m->NbreLignes, kLignesMax);
    EXPECT_EQ(m->Points[1][kLignesMax - 1], (PointPixel{(kLignesMax - 1) % 100, 1}));
}

TEST(Cadence, ExemplesEtTempsAffiche)
{
    // The whole number of frames per second is only approximate: 1 frame in 30 ms is 33.3, given
    // as 33, while the duration keeps the exact 0.03 s.
    struct {
        std::int64_t images, ms;
        int ips;
        double duree, totale;
    } cas[] = {{250, 10000, 25, 0.04, 10}, {7, 1000, 7, 1.0 / 7, 1}, {1, 30, 33, 0.03, 0.03}};
    for (const auto& c : cas) {
        Cadence k;
        ASSERT_TRUE(LitCadence(c.images, c.ms, k));
        EXPECT_EQ(k.ImagesParSeconde, c.ips);
        EXPECT_DOUBLE_EQ(k.DureeImage, c.duree);
        EXPECT_DOUBLE_EQ(k.DureeTotale, c.totale);
    }
    Cadence k;
    EXPECT_FALSE(LitCadence(10, 0, k));
    EXPECT_DOUBLE_EQ(TempsDePosition(1500, FormatTemps::Millisecondes, 0.04), 1.5);
    EXPECT_DOUBLE_EQ(TempsDePosition(10, FormatTemps::Images, 0.04), 0.4);
    // The position is packed with the largest unit in the lowest byte: 1 hour, 2 minutes, 3
    // seconds.
    EXPECT_DOUBLE_EQ(TempsDePosition(1 | (2 << 8) | (3 << 16), FormatTemps::HMS, 0), 3600 + 120 + 3);
    // 2 minutes and 3 seconds; the third byte is the frame number, and with a frame duration of 0
    // it can add nothing.
    EXPECT_DOUBLE_EQ(TempsDePosition(2 | (3 << 8) | (9 << 16), FormatTemps::MSF, 0), 123);
    // The lowest byte is the track, 7, which does not count as time; minutes and seconds sit one
    // byte higher.
    EXPECT_DOUBLE_EQ(TempsDePosition(7 | (2 << 8) | (3 << 16), FormatTemps::TMSF, 0), 123);
}

TEST(Codec, Libelles)
{
    // A code with no label of its own, such as MJPG, is shown as it stands.
    struct {
        const char* code;
        const char* libelle;
        bool divx, msvc;
    } cas[] = {{"iv50", "Intel Video 5.0", false, false}, {"DIVX", "DIVX", true, false}, {"MJPG", "MJPG", false, false},
        {"MPG4", "MPEG 4", false, false}, {"msvc", "Microsoft Virtual Camera", false, true}, {"cvid", "Cinepack", false, false},
        {"I420", "Intel Video 4:2:0", false, false}};
    for (const auto& c : cas) {
        const Codec k = IdentifieCodecOctets(c.code);
        EXPECT_EQ(k.libelle, c.libelle);
        EXPECT_EQ(k.divx, c.divx);
        EXPECT_EQ(k.msvc, c.msvc);
    }
    movanu::test::DossierTemporaire d;
    // The four-letter code is read at byte 112 of the file, right after this filler.
    std::string entete(112, 'R');
    movanu::test::ecrisFichier(d / "a.avi", entete + "iv50" + "reste");
    EXPECT_EQ(IdentifieCodec(d / "a.avi").libelle, "Intel Video 5.0");
    // Too short to reach the code; like a missing file, it gives the unknown label instead of an
    // error.
    movanu::test::ecrisFichier(d / "court.avi", "RIFF");
    EXPECT_EQ(IdentifieCodec(d / "court.avi").libelle, "Codec inconnu");
    EXPECT_EQ(IdentifieCodec(d / "absent.avi").libelle, "Codec inconnu");
}

#include "common/FichierIni.h"
#include "video/ReglagesVideo.h"

TEST(ReglagesVideo, LectureEcritureEtInvites)
{
    FichierIni ini;
    // Altitude=0 with Droite=1 means down and right, PixelIncert is brought down to its maximum of
    // 8, and with both Save flags set the clipboard wins.
    ini.chargeTexte("[AVI]\nCible=3\nAltitude=0\nDroite=1\nPixelIncert=12\nCouleur2=255\n[Save]\nPlotvexa=1\nClip=1\n");
    ReglagesVideo r = LitReglagesVideo(ini);
    EXPECT_EQ(r.Cible, 3);
    EXPECT_EQ(r.Axe, DirectionAxe::BasDroite);
    EXPECT_EQ(r.PixelIncert, 8);
    EXPECT_EQ(r.Couleur[2], 255);
    EXPECT_EQ(r.envoi, Envoi::PressePapiers);
    FichierIni vide;
    const ReglagesVideo d = LitReglagesVideo(vide);
    EXPECT_EQ(d.Cible, 8);
    EXPECT_EQ(d.Axe, DirectionAxe::HautDroite);
    EXPECT_EQ(d.PixelIncert, 1);
    EXPECT_TRUE(d.TraceEchelle);
    r.Couleur[0] = 65280;
    EcritReglagesVideo(vide, r);
    // Compares the order of the keys as well as their names.
    EXPECT_EQ(vide.Cles("AVI"),
        (std::vector<std::string>{"FilterIndex", "TraceEchelle", "TracePoints", "CouleurEchelle", "Couleur0", "Couleur1",
            "Couleur2", "Couleur3", "Couleur4", "Couleur5", "Cible", "Altitude", "Droite", "PixelIncert", "SousPixel"}));
    EXPECT_EQ(vide.Sections().front(), "Save");
    EXPECT_EQ(LitReglagesVideo(vide).Couleur[0], 0); // the moving origin's colour is not read back

    // The label is cut to five characters, and a single mobile gets no suffix.
    EXPECT_EQ(EtiquettePoint(123456, 0, 1), "12345");
    EXPECT_EQ(EtiquettePoint(12, 2, 3), "12-2");
    EXPECT_EQ(InvitePremierPoint(1, 1), "|Cliquer sur le point à repérer (image n° 1)");
    EXPECT_EQ(InviteIemePoint(2, 5), "|Cliquer sur le 2ième point de l'image n° 5");
    EXPECT_EQ(InviteOrigine(3), "Cliquer sur l'origine du point n°3");
}
