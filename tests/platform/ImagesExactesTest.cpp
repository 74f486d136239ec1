// Exact frames on the formats people bring: every frame carries its own number as a bar code of 16
// bands (white = bit set), so a neighbouring frame cannot pass for the one asked.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "Commande.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LectureEnAvance.h"

using namespace movanu;
using namespace movanu::plateforme;

namespace {

// The fixtures, made once for the whole run.
const QString& dossier()
{
    static QTemporaryDir d;
    static const QString chemin = d.path();
    return chemin;
}
const char* const kCode = "format=gray,geq=lum='if(mod(floor(N/pow(2,floor(X/20))),2),235,16)'";

QString fabrique(const QString& nom, const QStringList& options, const QString& source = "color=c=black:s=320x64:r=25:d=4")
{
    const QString chemin = dossier() + "/" + nom;
    if (!QFile::exists(chemin)) {
        QStringList args{"-loglevel", "error", "-y", "-f", "lavfi", "-i", source + "," + kCode};
        args << options << "-pix_fmt"
             << "yuv420p" << chemin;
        EXPECT_EQ(movanu::test::Execute("ffmpeg", args), 0) << nom.toStdString();
    }
    return chemin;
}

// The number a frame shows (-1 when a band is neither clearly black nor white).
int code(const ImageRvb& i, bool tourne = false)
{
    int n = 0;
    for (int k = 0; k < 16; ++k) {
        // Upright, or turned upright from a sideways recording (the bands then run up the picture).
        const std::uint8_t v = tourne ? i.pixel(32, 310 - 20 * k)[0] : i.pixel(20 * k + 10, 32)[0];
        if (v > 100 && v < 150) {
            return -1;
        }
        n |= (v >= 150) << k;
    }
    return n;
}

class ImagesExactes : public ::testing::TestWithParam<std::pair<const char*, QStringList>> { };

} // namespace

// Every frame in order, then a random mix of steps both ways, jumps, slider moves and repaints.
TEST_P(ImagesExactes, ChaqueNumeroDonneSonImage)
{
    const auto& [nom, options] = GetParam();
    DecodeurFfms d;
    std::string erreur;
    ASSERT_TRUE(d.ouvre(fabrique(nom, options).toStdString(), erreur)) << erreur;
    ASSERT_EQ(d.infos().images, 100) << nom;
    for (int n = 0; n < 100; ++n) {
        auto i = d.image(n);
        ASSERT_TRUE(i) << nom << " " << n;
        ASSERT_EQ(code(*i), n) << nom;
    }
    std::mt19937 alea(7);
    int n = 99;
    for (int k = 0; k < 120; ++k) {
        // Steps of one or two frames ("1 trame sur 2"), the frame shown asked again (a repaint).
        const int geste = static_cast<int>(alea() % 7);
        n = geste < 2    ? n - 1 - static_cast<int>(alea() % 2)
            : geste < 4  ? n + 1
            : geste == 4 ? static_cast<int>(alea() % 100)
            : geste == 5 ? n - 1 - static_cast<int>(alea() % 20)
                         : n;
        n = std::clamp(n, 0, 99);
        auto i = d.image(n);
        ASSERT_TRUE(i) << nom << " " << n;
        ASSERT_EQ(code(*i), n) << nom << " after " << k << " moves";
        EXPECT_NEAR(d.tempsImage(n), n * 40.0, 1.0) << nom;
    }
    // Jumps decode from the key frame before, not from the film's start (AVI with B-frames
    // included, whose frames are stamped one decoding delay late), except where FFMS2 seeks
    // exactly itself.
    const std::string format = nom;
    if (format != "mjpeg.avi") {
        EXPECT_TRUE(d.sautsDepuisUneClef()) << nom;
    }
}

// A run in order (a chronophotography), from the start and from frame 37, decoded ahead of the
// caller: the same frames as stepping.
TEST_P(ImagesExactes, ParcoursEnOrdre)
{
    const auto& [nom, options] = GetParam();
    DecodeurFfms d;
    std::string erreur;
    ASSERT_TRUE(d.ouvre(fabrique(nom, options).toStdString(), erreur)) << erreur;
    d.ParcoursSequentiel(true);
    for (const int debut : {0, 37}) {
        LectureEnAvance lecture(d, debut, 99);
        int n = 0;
        int attendu = debut;
        std::shared_ptr<const ImageRvb> i;
        while (lecture.suivante(n, i)) {
            ASSERT_EQ(n, attendu);
            ASSERT_TRUE(i) << nom << " " << n;
            ASSERT_EQ(code(*i), n) << nom << " from " << debut;
            ++attendu;
        }
        EXPECT_EQ(attendu, 100) << nom;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImagesExactes,
    ::testing::Values(std::pair<const char*, QStringList>{"mpeg2.mpg",
                          {"-c:v", "mpeg2video", "-bf", "2", "-g", "15", "-q:v", "3", "-f", "mpeg"}},
        std::pair<const char*, QStringList>{
            "mpeg2.ts", {"-c:v", "mpeg2video", "-bf", "2", "-g", "15", "-q:v", "3", "-f", "mpegts"}},
        std::pair<const char*, QStringList>{
            "mpeg1.mpg", {"-c:v", "mpeg1video", "-bf", "2", "-g", "12", "-q:v", "3", "-f", "mpeg"}},
        std::pair<const char*, QStringList>{"divx.avi", {"-c:v", "mpeg4", "-vtag", "DX50", "-bf", "2", "-g", "30", "-q:v", "3"}},
        std::pair<const char*, QStringList>{"xvid.avi", {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "2", "-g", "30", "-q:v", "3"}},
        std::pair<const char*, QStringList>{"mjpeg.avi", {"-c:v", "mjpeg", "-q:v", "3"}},
        std::pair<const char*, QStringList>{"mpeg4_sans_b.avi", {"-c:v", "mpeg4", "-bf", "0", "-g", "12", "-q:v", "3"}},
        std::pair<const char*, QStringList>{"h264.mp4", {"-c:v", "libx264", "-bf", "3", "-g", "60"}},
        std::pair<const char*, QStringList>{"h264.mov", {"-c:v", "libx264", "-bf", "3", "-g", "250", "-keyint_min", "250"}},
        std::pair<const char*, QStringList>{
            "hevc.mov", {"-c:v", "libx265", "-tag:v", "hvc1", "-x265-params", "bframes=3:keyint=50:log-level=error"}},
        std::pair<const char*, QStringList>{"h264.mkv", {"-c:v", "libx264", "-bf", "3", "-g", "60"}}),
    [](const auto& parametre) {
        std::string n = parametre.param.first;
        std::replace(n.begin(), n.end(), '.', '_');
        return n;
    });

// A variable frame rate: 30 frames at 1/30 s, then every other frame. Times come from each
// frame's own timestamp.
TEST(ImagesExactesVfr, TempsDeChaqueImage)
{
    QTemporaryDir d;
    const QString chemin = d.path() + "/vfr.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg",
                  {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QString("color=c=black:s=320x64:r=30:d=4,") + kCode, "-vf",
                      "select='lt(n\\,30)+not(mod(n\\,2))'", "-fps_mode", "vfr", "-c:v", "libx264", "-bf", "2", "-pix_fmt",
                      "yuv420p", chemin}),
        0);
    DecodeurFfms v;
    std::string erreur;
    ASSERT_TRUE(v.ouvre(chemin.toStdString(), erreur)) << erreur;
    ASSERT_EQ(v.infos().images, 75);
    for (int k : {74, 0, 29, 30, 31, 50, 12, 73}) {
        const int source = k < 30 ? k : 30 + 2 * (k - 30);
        auto i = v.image(k);
        ASSERT_TRUE(i);
        EXPECT_EQ(code(*i), source) << k;
        EXPECT_NEAR(v.tempsImage(k), source * 1000.0 / 30, 1.0) << k;
    }
}

// A phone video held sideways: the display matrix turns it upright, as players show it.
TEST(ImagesExactesRotation, PortraitRedresse)
{
    QTemporaryDir d;
    const QString brut = d.path() + "/brut.mp4";
    const QString portrait = d.path() + "/portrait.mp4";
    ASSERT_EQ(movanu::test::Execute("ffmpeg",
                  {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QString("color=c=black:s=320x64:r=25:d=1,") + kCode, "-c:v",
                      "libx264", "-pix_fmt", "yuv420p", brut}),
        0);
    ASSERT_EQ(movanu::test::Execute(
                  "ffmpeg", {"-loglevel", "error", "-y", "-i", brut, "-c", "copy", "-metadata:s:v:0", "rotate=90", portrait}),
        0);
    // What ffmpeg itself shows (it turns the picture by default): the reference.
    const QString brute = d.path() + "/reference.rgb";
    ASSERT_EQ(movanu::test::Execute("ffmpeg",
                  {"-loglevel", "error", "-y", "-i", portrait, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", brute}),
        0);
    QFile fichierReference(brute);
    ASSERT_TRUE(fichierReference.open(QIODevice::ReadOnly));
    const QByteArray reference = fichierReference.readAll();
    ASSERT_EQ(reference.size(), 64 * 320 * 3);
    DecodeurFfms v;
    std::string erreur;
    ASSERT_TRUE(v.ouvre(portrait.toStdString(), erreur)) << erreur;
    EXPECT_EQ(v.infos().largeur, 64);
    EXPECT_EQ(v.infos().hauteur, 320);
    for (int n : {7, 3}) {
        auto i = v.image(n);
        ASSERT_TRUE(i);
        EXPECT_EQ(code(*i, true), n);
    }
    auto premiere = v.image(0);
    int differents = 0;
    for (int k = 0; k < 64 * 320 * 3; ++k) {
        differents += std::abs(premiere->rvb[static_cast<std::size_t>(k)] - static_cast<std::uint8_t>(reference[k])) > 40;
    }
    EXPECT_LT(differents, 64 * 320 * 3 / 100) << "picture not turned as ffmpeg turns it";
}

// The index is kept in the user's cache for the next opening: a film replaced at the same place,
// or a damaged kept index, is indexed again.
TEST(ImagesExactesIndex, IndexGardeEntreDeuxOuvertures)
{
    QTemporaryDir cache;
    const QByteArray avant = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QTemporaryDir d;
    const QString film = d.path() + "/film.mp4";
    auto fabriqueFilm = [&](const char* duree) {
        return movanu::test::Execute("ffmpeg",
            {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QString("color=c=black:s=320x64:r=25:d=") + duree + "," + kCode,
                "-c:v", "libx264", "-bf", "2", "-pix_fmt", "yuv420p", film});
    };
    auto verifie = [&](int images) {
        DecodeurFfms v;
        std::string erreur;
        ASSERT_TRUE(v.ouvre(film.toStdString(), erreur)) << erreur;
        ASSERT_EQ(v.infos().images, images);
        for (int n : {images - 1, 0, images / 2}) {
            auto i = v.image(n);
            ASSERT_TRUE(i);
            EXPECT_EQ(code(*i), n);
        }
    };
    const QString dossierIndex = cache.path() + "/movanu/index";
    auto gardes = [&] { return QDir(dossierIndex).entryList({"*.ffindex"}, QDir::Files); };

    ASSERT_EQ(fabriqueFilm("4"), 0);
    verifie(100);
    ASSERT_EQ(gardes().size(), 1);
    const QDateTime ecrit = QFileInfo(dossierIndex + "/" + gardes().front()).lastModified();
    verifie(100);
    EXPECT_EQ(QFileInfo(dossierIndex + "/" + gardes().front()).lastModified(), ecrit) << "indexed again";

    QThread::msleep(20); // another date, as a copy over the film would have
    ASSERT_EQ(fabriqueFilm("2"), 0);
    verifie(50);
    for (const QString& g : gardes()) {
        QFile f(dossierIndex + "/" + g);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, '\x5a'));
    }
    verifie(50);
    if (avant.isNull()) {
        qunsetenv("XDG_CACHE_HOME");
    } else {
        qputenv("XDG_CACHE_HOME", avant);
    }
}
