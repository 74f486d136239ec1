// The V4L2 adapter against a scripted model of a UVC webcam behind the device calls (no webcam
// exists on these machines): the frames delivered with rows wider than the picture, the rate changed
// while streaming (UVC refuses it then: the stream is stopped and started again) and the rate the
// device really gives, a frame flagged as damaged, and the webcam unplugged; then what real webcams
// also do: refusals at opening or busy later, a restart that fails, sizes in steps, frames the
// driver drops, clocks that stop or leap, short frames, a passing read error, metadata nodes.
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <unistd.h>
#include <vector>

#include "platform/camera/CameraV4l2.h"
#include "platform/camera/internal/AppelsV4l2.h"

using namespace movanu::plateforme;

namespace {

// A UVC webcam as libv4l2 shows it: planar YUV 4:2:0, rows padded to `pasLigne` bytes, four
// buffers, a pipe whose read end stands for the device (a byte per frame ready, hung up when
// unplugged).
class WebcamScriptee : public AppelsV4l2 {
public:
    int largeur = 320;
    int hauteur = 240;
    int pasLigne = 384;
    double cadenceMax = 30; // the fastest the device goes
    bool pleineEchelle = false; // an MJPEG webcam's levels (libv4l2 keeps them when it converts)
    // Sizes offered (none: the one above, whatever is asked); a size asked among them is given.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> taillesOffertes;
    int ouvertures = 0;
    int fermetures = 0;
    double cadence = 0;
    bool enMarche = false;
    int refusEnMarche = 0; // S_PARM refused with EBUSY while streaming
    int arrets = 0;
    int dequeues = 0;
    std::vector<std::vector<std::uint8_t>> tampons;
    std::deque<std::uint32_t> libres; // queued by the adapter
    struct Pret {
        std::uint32_t index = 0;
        std::uint32_t drapeaux = 0;
        std::uint32_t sequence = 0;
        double temps = 0;
        std::uint32_t octets = 0;
    };
    std::deque<Pret> prets; // filled
    int erreur = 0; // errno of every next DQBUF
    int erreursPassageres = 0; // the next DQBUFs fail with EIO, the frame staying ready
    int erreurOuverture = 0; // errno of opening
    unsigned long occupeSur = 0; // this request answers EBUSY
    int demarragesPermis = -1; // STREAMONs that succeed (-1: all)
    bool metadonnees = false; // the node gives metadata only (another node of the device films)
    bool etapes = false; // sizes in steps: 160 x 120 to 1280 x 960, by 32 x 24
    std::uint32_t sequence = 0; // the next frame's number
    double temps = 12.5; // the next frame's time stamp
    bool court = false; // the next frames hold fewer bytes than a picture
    int tube[2] = {-1, -1};

    WebcamScriptee() { EXPECT_EQ(pipe(tube), 0); }
    ~WebcamScriptee() override
    {
        for (int fd : tube) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    std::size_t tailleTampon() const { return static_cast<std::size_t>(pasLigne) * static_cast<std::size_t>(hauteur) * 3 / 2; }

    // Fills the next queued buffer with one colour; false when the adapter left none queued.
    bool livre(std::uint8_t y, std::uint8_t u, std::uint8_t v, std::uint32_t drapeaux = 0)
    {
        if (libres.empty() || !enMarche) {
            return false;
        }
        const std::uint32_t i = libres.front();
        libres.pop_front();
        auto& t = tampons[i];
        std::fill(t.begin(), t.end(), std::uint8_t{0xEE}); // padding a reader must skip
        const std::size_t plan = static_cast<std::size_t>(pasLigne) * static_cast<std::size_t>(hauteur);
        for (int r = 0; r < hauteur; ++r) {
            std::memset(&t[static_cast<std::size_t>(r * pasLigne)], y, static_cast<std::size_t>(largeur));
        }
        for (int r = 0; r < hauteur / 2; ++r) {
            std::memset(&t[plan + static_cast<std::size_t>(r * pasLigne / 2)], u, static_cast<std::size_t>(largeur / 2));
            std::memset(&t[plan + plan / 4 + static_cast<std::size_t>(r * pasLigne / 2)], v, static_cast<std::size_t>(largeur / 2));
        }
        prets.push_back({i, drapeaux, sequence++, temps,
            static_cast<std::uint32_t>(court ? tailleTampon() / 2 : tailleTampon())});
        temps += 1 / std::max(cadence, 1.0);
        const char octet = 1;
        return write(tube[1], &octet, 1) == 1;
    }

    void debranche()
    {
        erreur = ENODEV;
        close(tube[1]); // the read end now reports a hang-up, always ready
        tube[1] = -1;
    }

    int ouvre(const char*, int) override
    {
        ++ouvertures;
        if (erreurOuverture) {
            errno = erreurOuverture;
            return -1;
        }
        return tube[0];
    }
    int ferme(int) override
    {
        ++fermetures;
        return 0;
    }
    void* mmap(std::size_t taille, int, off_t decalage) override
    {
        const auto i = static_cast<std::size_t>(decalage / 4096);
        return i < tampons.size() && taille <= tampons[i].size() ? tampons[i].data() : reinterpret_cast<void*>(-1);
    }
    int munmap(void*, std::size_t) override { return 0; }

    int ioctl(int, unsigned long requete, void* a) override
    {
        if (requete == occupeSur) {
            errno = EBUSY;
            return -1;
        }
        switch (requete) {
        case VIDIOC_QUERYCAP: {
            auto* c = static_cast<v4l2_capability*>(a);
            // The device's capabilities cover all its nodes; this node's are in device_caps.
            c->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_DEVICE_CAPS;
            c->device_caps = metadonnees ? V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING : V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* e = static_cast<v4l2_frmsizeenum*>(a);
            if (etapes) {
                if (e->index > 0) {
                    errno = EINVAL;
                    return -1;
                }
                e->type = V4L2_FRMSIZE_TYPE_STEPWISE;
                e->stepwise = {160, 1280, 32, 120, 960, 24};
                return 0;
            }
            if (e->index >= taillesOffertes.size() || e->pixel_format != V4L2_PIX_FMT_YUV420) {
                errno = EINVAL;
                return -1;
            }
            e->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            e->discrete.width = taillesOffertes[e->index].first;
            e->discrete.height = taillesOffertes[e->index].second;
            return 0;
        }
        case VIDIOC_S_FMT: {
            auto* f = static_cast<v4l2_format*>(a);
            const std::pair demandee{f->fmt.pix.width, f->fmt.pix.height};
            if (std::find(taillesOffertes.begin(), taillesOffertes.end(), demandee) != taillesOffertes.end()) {
                largeur = static_cast<int>(demandee.first);
                hauteur = static_cast<int>(demandee.second);
                pasLigne = largeur + 64;
            }
            f->fmt.pix.width = static_cast<std::uint32_t>(largeur);
            f->fmt.pix.height = static_cast<std::uint32_t>(hauteur);
            f->fmt.pix.bytesperline = static_cast<std::uint32_t>(pasLigne);
            f->fmt.pix.colorspace = pleineEchelle ? V4L2_COLORSPACE_JPEG : V4L2_COLORSPACE_SMPTE170M;
            f->fmt.pix.quantization = V4L2_QUANTIZATION_DEFAULT;
            return 0;
        }
        case VIDIOC_S_PARM: {
            if (enMarche) {
                ++refusEnMarche;
                errno = EBUSY;
                return -1;
            }
            const auto& t = static_cast<v4l2_streamparm*>(a)->parm.capture.timeperframe;
            cadence = std::min(cadenceMax, static_cast<double>(t.denominator) / t.numerator);
            return 0;
        }
        case VIDIOC_G_PARM: {
            auto& t = static_cast<v4l2_streamparm*>(a)->parm.capture.timeperframe;
            t.numerator = 1000;
            t.denominator = static_cast<std::uint32_t>(cadence * 1000);
            return 0;
        }
        case VIDIOC_REQBUFS: {
            auto* r = static_cast<v4l2_requestbuffers*>(a);
            r->count = 4;
            tampons.assign(4, std::vector<std::uint8_t>(tailleTampon()));
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* b = static_cast<v4l2_buffer*>(a);
            b->length = static_cast<std::uint32_t>(tailleTampon());
            b->m.offset = b->index * 4096;
            return 0;
        }
        case VIDIOC_QBUF: libres.push_back(static_cast<v4l2_buffer*>(a)->index); return 0;
        case VIDIOC_DQBUF: {
            ++dequeues;
            if (erreur) {
                errno = erreur;
                return -1;
            }
            if (erreursPassageres > 0) {
                --erreursPassageres;
                errno = EIO;
                return -1;
            }
            if (prets.empty()) {
                errno = EAGAIN;
                return -1;
            }
            char octet = 0;
            EXPECT_EQ(read(tube[0], &octet, 1), 1);
            auto* b = static_cast<v4l2_buffer*>(a);
            const Pret& p = prets.front();
            b->index = p.index;
            b->flags = p.drapeaux;
            b->sequence = p.sequence;
            const auto microsecondes = static_cast<long long>(std::llround(p.temps * 1e6));
            b->timestamp = {static_cast<time_t>(microsecondes / 1000000), static_cast<suseconds_t>(microsecondes % 1000000)};
            b->bytesused = p.octets;
            prets.pop_front();
            return 0;
        }
        case VIDIOC_STREAMON:
            if (demarragesPermis == 0) {
                errno = EIO;
                return -1;
            }
            if (demarragesPermis > 0) {
                --demarragesPermis;
            }
            enMarche = true;
            sequence = 0; // the driver numbers frames from 0 at each start
            return 0;
        case VIDIOC_STREAMOFF:
            enMarche = false;
            ++arrets;
            // Every buffer comes back to the application.
            libres.clear();
            prets.clear();
            return 0;
        default: errno = EINVAL; return -1;
        }
    }
};

} // namespace

TEST(WebcamScriptee, ImagesCadenceTamponAbimeEtDebranchement)
{
    auto webcam = std::make_shared<WebcamScriptee>();
    CameraV4l2 c("/dev/video0", nullptr, webcam);
    QSignalSpy connexions(&c, &Camera::Connexion);
    QSignalSpy images(&c, &Camera::NouvelleImage);
    c.RegleCadences(5, 5);
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    ASSERT_EQ(connexions.size(), 1);
    EXPECT_EQ(connexions[0][1].toInt(), 320);
    EXPECT_EQ(webcam->cadence, 5);
    EXPECT_EQ(c.CadenceCapture(), 5);
    EXPECT_EQ(webcam->libres.size(), 4u);

    // A frame: rows 384 bytes apart, the padding not read; every buffer back in the queue.
    c.Capture(true);
    ASSERT_TRUE(webcam->livre(81, 90, 240)); // BT.601 red
    ASSERT_TRUE(images.wait(2000));
    const movanu::ImageRvb rvb = c.CopieImage();
    ASSERT_EQ(rvb.largeur, 320);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 239}, std::pair{160, 120}}) {
        const std::uint8_t* p = rvb.pixel(x, y);
        EXPECT_NEAR(p[0], 255, 2);
        EXPECT_NEAR(p[1], 0, 2);
        EXPECT_NEAR(p[2], 0, 2);
    }
    const auto image = images[0][0].value<ImageCamera>();
    EXPECT_EQ(image.luminance[319 + 239 * 320], 81);
    EXPECT_DOUBLE_EQ(image.temps, 12.5);
    EXPECT_EQ(webcam->libres.size(), 4u);

    // 25 images/s asked while streaming: refused as UVC refuses, so stopped, asked, started again;
    // the device gives at most 15, and the adapter says so.
    webcam->cadenceMax = 15;
    c.RegleCadences(25, 25);
    EXPECT_EQ(webcam->refusEnMarche, 1);
    EXPECT_EQ(webcam->arrets, 1);
    EXPECT_TRUE(webcam->enMarche);
    EXPECT_EQ(webcam->libres.size(), 4u);
    EXPECT_EQ(webcam->cadence, 15);
    EXPECT_EQ(c.CadenceCapture(), 15);
    ASSERT_TRUE(webcam->livre(81, 90, 240));
    ASSERT_TRUE(images.wait(2000));
    EXPECT_EQ(images.size(), 2);

    // A frame the device flags as damaged is not delivered; its buffer is queued again.
    ASSERT_TRUE(webcam->livre(16, 128, 128, V4L2_BUF_FLAG_ERROR));
    QTest::qWait(200);
    EXPECT_EQ(images.size(), 2);
    EXPECT_EQ(webcam->libres.size(), 4u);

    // Unplugged: the connection ends once, says why, and the adapter stops listening.
    webcam->debranche();
    QTest::qWait(300);
    EXPECT_FALSE(c.Connectee());
    ASSERT_EQ(connexions.size(), 2);
    EXPECT_FALSE(connexions[1][0].toBool());
    EXPECT_EQ(c.Perte(), "Webcam /dev/video0 : débranchée.");
    const int dequeues = webcam->dequeues;
    QTest::qWait(200);
    EXPECT_EQ(webcam->dequeues, dequeues); // no spinning on the hang-up
    EXPECT_EQ(images.size(), 2);
}

// Mid grey as each kind of webcam sends it: video levels (YUYV) and full range (MJPEG). Both give
// the same grey and the same luminance in video levels, which the measurements read.
TEST(WebcamScriptee, NiveauxVideoEtPleineEchelle)
{
    for (const bool pleine : {false, true}) {
        auto webcam = std::make_shared<WebcamScriptee>();
        webcam->pleineEchelle = pleine;
        CameraV4l2 c("/dev/video0", nullptr, webcam);
        QSignalSpy images(&c, &Camera::NouvelleImage);
        QString erreur;
        ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
        c.Capture(true);
        // Grey 128 of 255: 126 in video levels, 128 in full range.
        ASSERT_TRUE(webcam->livre(pleine ? 128 : 126, 128, 128));
        ASSERT_TRUE(images.wait(2000));
        const movanu::ImageRvb image = c.CopieImage();
        const std::uint8_t* p = image.pixel(100, 100);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p[k], 128, 1) << pleine;
        }
        EXPECT_EQ(images[0][0].value<ImageCamera>().luminance[100 * 320 + 100], 126) << pleine;
        // White and black stay white and black.
        ASSERT_TRUE(webcam->livre(pleine ? 255 : 235, 128, 128));
        ASSERT_TRUE(images.wait(2000));
        EXPECT_EQ(c.CopieImage().pixel(5, 5)[0], 255) << pleine;
        ASSERT_TRUE(webcam->livre(pleine ? 0 : 16, 128, 128));
        ASSERT_TRUE(images.wait(2000));
        EXPECT_EQ(c.CopieImage().pixel(5, 5)[0], 0) << pleine;
    }
}

// The sizes the device offers, asked before connecting (the device opened for the question and
// closed again) and while connected; a size asked among them is the one delivered.
TEST(WebcamScriptee, TaillesProposeesEtTailleDemandee)
{
    auto webcam = std::make_shared<WebcamScriptee>();
    webcam->taillesOffertes = {{1280, 720}, {320, 240}, {640, 480}, {320, 240}};
    CameraV4l2 c("/dev/video0", nullptr, webcam);
    const std::vector<QSize> attendues{{320, 240}, {640, 480}, {1280, 720}};
    EXPECT_EQ(c.Tailles(), attendues);
    EXPECT_EQ(webcam->ouvertures, 1);
    EXPECT_EQ(webcam->fermetures, 1);
    QSignalSpy connexion(&c, &Camera::Connexion);
    c.DemandeTaille({1280, 720});
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    ASSERT_EQ(connexion.size(), 1);
    EXPECT_EQ(connexion[0][1].toInt(), 1280);
    EXPECT_EQ(connexion[0][2].toInt(), 720);
    EXPECT_EQ(c.Taille(), QSize(1280, 720));
    EXPECT_EQ(c.Tailles(), attendues); // on the open device
    EXPECT_EQ(webcam->ouvertures, 2);
    c.Capture(true);
    c.RegleCadences(30, 30);
    QSignalSpy images(&c, &Camera::NouvelleImage);
    ASSERT_TRUE(webcam->livre(180, 128, 128));
    ASSERT_TRUE(images.wait(2000));
    EXPECT_EQ(c.CopieImage().largeur, 1280);
    EXPECT_EQ(c.CopieImage().hauteur, 720);
}

// What the device refuses says why in French, and leaves nothing open: the account not in the
// "video" group, another program holding it (at opening, or only when the format or the buffers are
// asked), a node of the webcam that gives metadata only.
TEST(WebcamScriptee, RefusDuPeripherique)
{
    struct Cas {
        const char* nom;
        int erreurOuverture;
        unsigned long occupeSur;
        bool metadonnees;
        const char* message;
    };
    const Cas cas[] = {
        {"accès refusé", EACCES, 0, false, "votre compte n'est pas dans le groupe « video »"},
        {"occupée à l'ouverture", EBUSY, 0, false, "déjà utilisée par un autre programme"},
        {"occupée au format", 0, VIDIOC_S_FMT, false, "déjà utilisée par un autre programme"},
        {"occupée aux tampons", 0, VIDIOC_REQBUFS, false, "déjà utilisée par un autre programme"},
        {"nœud de métadonnées", 0, 0, true, "ne donne que des métadonnées"},
    };
    for (const Cas& c : cas) {
        auto webcam = std::make_shared<WebcamScriptee>();
        webcam->erreurOuverture = c.erreurOuverture;
        webcam->occupeSur = c.occupeSur;
        webcam->metadonnees = c.metadonnees;
        CameraV4l2 camera("/dev/video0", nullptr, webcam);
        QString erreur;
        EXPECT_FALSE(camera.Connecte(&erreur)) << c.nom;
        EXPECT_TRUE(erreur.startsWith("Webcam /dev/video0 : ")) << c.nom << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.message))) << c.nom << " : " << erreur.toStdString();
        EXPECT_FALSE(camera.Connectee()) << c.nom;
        EXPECT_EQ(webcam->fermetures, c.erreurOuverture ? 0 : 1) << c.nom;
    }
}

// The stream stopped for a new rate that will not start again: the connection ends by itself and
// says why, instead of waiting for frames that never come.
TEST(WebcamScriptee, RedemarrageRefuseApresChangementDeCadence)
{
    auto webcam = std::make_shared<WebcamScriptee>();
    webcam->demarragesPermis = 1;
    CameraV4l2 c("/dev/video0", nullptr, webcam);
    QSignalSpy connexions(&c, &Camera::Connexion);
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    c.RegleCadences(25, 25);
    EXPECT_EQ(webcam->arrets, 2); // stopped for the rate, then by the disconnection
    EXPECT_FALSE(c.Connectee());
    ASSERT_EQ(connexions.size(), 2);
    EXPECT_FALSE(connexions[1][0].toBool());
    EXPECT_TRUE(c.Perte().contains("la capture ne reprend pas après le changement de cadence")) << c.Perte().toStdString();
}

// Sizes in steps: only those the steps reach, and the largest.
TEST(WebcamScriptee, TaillesParEtapes)
{
    auto webcam = std::make_shared<WebcamScriptee>();
    webcam->etapes = true; // 160 x 120 to 1280 x 960, by 32 x 24
    CameraV4l2 c("/dev/video0", nullptr, webcam);
    const std::vector<QSize> attendues{{320, 240}, {640, 480}, {800, 600}, {1280, 720}, {1280, 960}};
    EXPECT_EQ(c.Tailles(), attendues);
}

// Frames the driver dropped are counted from the gaps in its numbering and told with the next
// frame; a clock that stops or leaps is taken up one period on; a short frame and a passing read
// error cost one frame each; the connection stays, and every frame received is delivered. Read
// errors that go on end it.
TEST(WebcamScriptee, ImagesPerduesHorlogeEtErreursPassageres)
{
    auto webcam = std::make_shared<WebcamScriptee>();
    CameraV4l2 c("/dev/video0", nullptr, webcam);
    QSignalSpy images(&c, &Camera::NouvelleImage);
    c.RegleCadences(10, 10);
    QString erreur;
    ASSERT_TRUE(c.Connecte(&erreur)) << erreur.toStdString();
    c.Capture(true);
    auto recoit = [&](int n) {
        while (images.size() < n && images.wait(2000)) { }
        return images.size() == n;
    };
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(recoit(1));
    webcam->sequence += 2; // two frames the driver dropped
    webcam->temps += 0.2;
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(recoit(2));
    webcam->temps -= 0.1; // the clock stops for a frame
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(recoit(3));
    webcam->temps += 50; // then leaps
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(recoit(5));
    webcam->court = true; // a frame cut short
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    QTest::qWait(200);
    EXPECT_EQ(images.size(), 5);
    webcam->court = false;
    webcam->erreursPassageres = 1; // one read error, then the frame
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    ASSERT_TRUE(recoit(6));
    EXPECT_TRUE(c.Connectee());
    const double attendus[] = {12.5, 12.8, 12.9, 13.0, 13.1, 13.3};
    const int perdues[] = {0, 2, 0, 0, 0, 0}; // the short frame was received: damaged, not dropped
    for (int i = 0; i < 6; ++i) {
        const auto image = images[i][0].value<ImageCamera>();
        EXPECT_NEAR(image.temps, attendus[i], 1e-6) << i;
        EXPECT_EQ(image.perduesAvant, perdues[i]) << i;
    }
    EXPECT_EQ(c.Incidents(), QString::fromUtf8("Webcam /dev/video0 : 2 image(s) perdue(s) par le pilote, 2 image(s) abîmée(s) "
                                               "écartée(s), horloge arrêtée ou en saut 2 fois, les temps suivants recalés sur la cadence."));
    EXPECT_EQ(webcam->libres.size(), 4u);

    // Read errors one after another: the webcam is failing, the connection ends and says so.
    webcam->erreursPassageres = 10;
    ASSERT_TRUE(webcam->livre(126, 128, 128));
    QTest::qWait(300);
    EXPECT_FALSE(c.Connectee());
    EXPECT_TRUE(c.Perte().contains("erreur de lecture répétée")) << c.Perte().toStdString();
    EXPECT_EQ(images.size(), 6);
}
