// The V4L2 adapter against a scripted model of a UVC webcam behind the device calls (no webcam
// exists on these machines): the frames delivered with rows wider than the picture, the rate changed
// while streaming (UVC refuses it then: the stream is stopped and started again) and the rate the
// device really gives, a frame flagged as damaged, and the webcam unplugged.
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
    std::deque<std::pair<std::uint32_t, std::uint32_t>> prets; // filled: index, flags
    int erreur = 0; // errno of every next DQBUF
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
        prets.emplace_back(i, drapeaux);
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
        switch (requete) {
        case VIDIOC_QUERYCAP: {
            auto* c = static_cast<v4l2_capability*>(a);
            c->capabilities = c->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* e = static_cast<v4l2_frmsizeenum*>(a);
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
            if (prets.empty()) {
                errno = EAGAIN;
                return -1;
            }
            char octet = 0;
            EXPECT_EQ(read(tube[0], &octet, 1), 1);
            auto* b = static_cast<v4l2_buffer*>(a);
            b->index = prets.front().first;
            b->flags = prets.front().second;
            b->timestamp = {12, 500000};
            prets.pop_front();
            return 0;
        }
        case VIDIOC_STREAMON: enMarche = true; return 0;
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
