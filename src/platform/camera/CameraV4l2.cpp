/*
 * Drives one V4L2 webcam through an AppelsV4l2 object. Connecting agrees on a planar 4:2:0 format,
 * maps and queues the driver's buffers and starts the stream, after which a socket notifier calls
 * lit() when a frame is ready. lit() takes one buffer, checks it, converts it to RGB and a
 * luminance plane, emits both, and hands the buffer back. The state everything hangs on is fd_,
 * negative while disconnected; failures while connecting or reading end in Deconnecte(), which
 * undoes whatever was set up. The free functions at the end look through /dev with calls of their
 * own.
 */
#include "platform/camera/CameraV4l2.h"

#include "platform/camera/internal/AppelsV4l2.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

namespace movanu::plateforme {

namespace {

// The v4l2_ functions go together: the library keeps its conversion state per descriptor, so one
// opened here must also be queried, mapped and closed through it.
class Libv4l2 : public AppelsV4l2 {
public:
    int ouvre(const char* chemin, int drapeaux) override { return v4l2_open(chemin, drapeaux); }
    int ioctl(int fd, unsigned long requete, void* argument) override { return v4l2_ioctl(fd, requete, argument); }
    void* mmap(std::size_t taille, int fd, off_t decalage) override
    {
        return v4l2_mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_SHARED, fd, decalage);
    }
    int munmap(void* debut, std::size_t taille) override { return v4l2_munmap(debut, taille); }
    int ferme(int fd) override { return v4l2_close(fd); }
};

// Repeats a call that a signal interrupted; any other failure comes back with errno untouched. It
// takes the descriptor as a parameter so that Tailles() and Webcams() can use it on one that is
// not a camera's fd_.
int ioctlSur(AppelsV4l2& appels, int fd, unsigned long requete, void* arg)
{
    int r = 0;
    do {
        r = appels.ioctl(fd, requete, arg);
    } while (r < 0 && errno == EINTR);
    return r;
}

// The colour sums below overshoot a byte: full-range Y 255 with V 255 gives a red of 433, which
// would wrap to 177 without the clamp.
std::uint8_t borne(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Why the device refused, for the user, from the call's errno; `sinon` for the rest.
QString raison(int erreur, const QString& sinon)
{
    switch (erreur) {
    case EACCES:
    case EPERM: return "accès refusé : votre compte n'est pas dans le groupe « video » (sudo adduser $USER video, puis rouvrez la session)";
    case EBUSY: return "déjà utilisée par un autre programme : fermez-le, puis reconnectez";
    case ENOENT:
    case ENODEV:
    case ENXIO: return "introuvable (débranchée ?)";
    default: return sinon + " (" + QString::fromLocal8Bit(std::strerror(erreur)) + ")";
    }
}

// What this node does: a device with several nodes says it per node (`device_caps`), the
// capabilities being those of the whole device.
std::uint32_t capacitesNoeud(const v4l2_capability& c)
{
    return (c.capabilities & V4L2_CAP_DEVICE_CAPS) ? c.device_caps : c.capabilities;
}

constexpr int kErreursTolerees = 3; // read errors in a row before the webcam counts as failing

} // namespace

std::shared_ptr<AppelsV4l2> AppelsLibv4l2()
{
    return std::make_shared<Libv4l2>();
}

// Opens nothing: the device is first touched by Connecte() or Tailles().
CameraV4l2::CameraV4l2(QString peripherique, QObject* parent, std::shared_ptr<AppelsV4l2> appels)
    : Camera(parent)
    , peripherique_(std::move(peripherique))
    , appels_(appels ? std::move(appels) : AppelsLibv4l2())
{ }

int CameraV4l2::ioctl(unsigned long requete, void* argument)
{
    return ioctlSur(*appels_, fd_, requete, argument);
}

CameraV4l2::~CameraV4l2()
{
    Deconnecte();
}

// Callers pass a reason already built from errno, so the closing calls made by Deconnecte() cannot
// spoil the message. Returns false so that Connecte() can end with it at any stage, even before
// the device is open.
bool CameraV4l2::echec(QString* erreur, const QString& raison)
{
    if (erreur) {
        *erreur = "Webcam " + peripherique_ + " : " + raison + ".";
    }
    Deconnecte();
    return false;
}

bool CameraV4l2::Connecte(QString* erreur)
{
    Deconnecte();
    // Cleared here and not in Deconnecte(), so that Perte() and Incidents() still answer after a
    // connection has ended.
    perte_.clear();
    sequence_ = -1;
    dernierTemps_ = -1;
    decalageTemps_ = 0;
    perdues_ = abimees_ = tempsDouteux_ = erreursSuivies_ = 0;
    // Non-blocking, so that a wake-up without a frame gives EAGAIN in lit() instead of freezing
    // the event loop.
    fd_ = appels_->ouvre(peripherique_.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    if (fd_ < 0) {
        return echec(erreur, raison(errno, "impossible de l'ouvrir"));
    }
    v4l2_capability cap{};
    if (ioctl(VIDIOC_QUERYCAP, &cap) < 0) {
        return echec(erreur, "ce périphérique ne filme pas");
    }
    const std::uint32_t caps = capacitesNoeud(cap);
    // Both are needed: frames are taken from mapped buffers, with no fallback to plain reads.
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
        return echec(erreur, caps & V4L2_CAP_META_CAPTURE
                ? "ce nœud ne donne que des métadonnées, pas d'images : choisissez l'autre nœud de la même webcam"
                : "ce périphérique ne filme pas");
    }
    v4l2_format f{};
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // An invalid QSize has sides of -1, which would turn into 4294967295 once unsigned. The size
    // is only a wish: the driver may change it.
    f.fmt.pix.width = static_cast<std::uint32_t>(std::max(1, tailleDemandee_.width()));
    f.fmt.pix.height = static_cast<std::uint32_t>(std::max(1, tailleDemandee_.height()));
    f.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420; // libv4l2 converts from the device's own format
    f.fmt.pix.field = V4L2_FIELD_ANY;
    if (ioctl(VIDIOC_S_FMT, &f) < 0) {
        return echec(erreur, raison(errno, "format d'image non pris en charge"));
    }
    // The call can succeed with another format put in place of the one asked, and lit() reads only
    // this layout.
    if (f.fmt.pix.pixelformat != V4L2_PIX_FMT_YUV420) {
        return echec(erreur, "format d'image non pris en charge");
    }
    largeur_ = static_cast<int>(f.fmt.pix.width);
    hauteur_ = static_cast<int>(f.fmt.pix.height);
    // Bytes from one row to the next, padding included; a driver that leaves it at 0 gets the
    // width.
    pasLigne_ = std::max(largeur_, static_cast<int>(f.fmt.pix.bytesperline));
    // MJPEG webcams send full-range levels (0 black, 255 white), others video levels (16 to 235).
    pleineEchelle_ = f.fmt.pix.quantization == V4L2_QUANTIZATION_FULL_RANGE
        || (f.fmt.pix.quantization == V4L2_QUANTIZATION_DEFAULT && f.fmt.pix.colorspace == V4L2_COLORSPACE_JPEG);
    // Asked before any buffer exists: with tampons_ empty, demandeCadence() cannot enter its
    // stop-and-restart branch, which needs a stream already running.
    demandeCadence();
    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (ioctl(VIDIOC_REQBUFS, &req) < 0) {
        return echec(erreur, raison(errno, "mémoire de capture refusée"));
    }
    // The driver may grant another number than 4. With fewer than two, it would have nowhere to
    // write while lit() holds one.
    if (req.count < 2) {
        return echec(erreur, "mémoire de capture refusée");
    }
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (ioctl(VIDIOC_QUERYBUF, &b) < 0) {
            return echec(erreur, "mémoire de capture refusée");
        }
        void* p = appels_->mmap(b.length, fd_, static_cast<off_t>(b.m.offset));
        if (p == MAP_FAILED) {
            return echec(erreur, "mémoire de capture refusée");
        }
        // Recorded as soon as it is mapped, so that a failure on the next call still gets it
        // unmapped by Deconnecte(). Its place in the list equals the driver's index, on which
        // lit() and redemarre() rely.
        tampons_.push_back({p, b.length});
        if (ioctl(VIDIOC_QBUF, &b) < 0) {
            return echec(erreur, "mémoire de capture refusée");
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (ioctl(VIDIOC_STREAMON, &type) < 0) {
        return echec(erreur, raison(errno, "la capture ne démarre pas"));
    }
    // Created last, once frames can arrive, and without a parent: the unique_ptr owns it until
    // Deconnecte() lets it go.
    notificateur_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notificateur_.get(), &QSocketNotifier::activated, this, &CameraV4l2::lit);
    depuisDerniere_.start();
    emit Connexion(true, largeur_, hauteur_);
    return true;
}

// Does nothing, and emits nothing, when already disconnected, so any path may call it. The stream
// stops before the buffers are unmapped, and they are unmapped before the descriptor closes.
void CameraV4l2::Deconnecte()
{
    if (fd_ < 0) {
        return;
    }
    if (notificateur_) {
        // Possibly from its own signal: disabled now, deleted once back in the event loop.
        notificateur_->setEnabled(false);
        notificateur_.release()->deleteLater();
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The result is ignored: the stream may never have started, or the device may be gone.
    ioctl(VIDIOC_STREAMOFF, &type);
    for (const Tampon& t : tampons_) {
        appels_->munmap(t.debut, t.taille);
    }
    tampons_.clear();
    appels_->ferme(fd_);
    // Reset before the signal, so that a receiver asking Connectee() gets false and may connect
    // again at once.
    fd_ = -1;
    emit Connexion(false, 0, 0);
}

void CameraV4l2::demandeCadence()
{
    v4l2_streamparm p{};
    p.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // V4L2 wants the time per frame, not the rate: 12.5 frames a second becomes 1000/12500 of a
    // second. Rates under 1 are asked as 1.
    p.parm.capture.timeperframe.numerator = 1000;
    p.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(std::max(1.0, capture_) * 1000);
    if (ioctl(VIDIOC_S_PARM, &p) < 0 && errno == EBUSY && !tampons_.empty()) {
        // UVC devices take a new rate only while stopped: stop, ask, start again.
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        ioctl(VIDIOC_STREAMOFF, &type); // which gives every buffer back to us
        ioctl(VIDIOC_S_PARM, &p); // refused again: the old rate stays, said below
        if (!redemarre()) {
            // This closes the device, hence the return: there is no descriptor left to ask for the
            // rate.
            perdue(raison(errno, "la capture ne reprend pas après le changement de cadence"));
            return;
        }
    }
    // The rate the device actually gives, which may not be the one asked.
    v4l2_streamparm obtenu{};
    obtenu.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    const auto& t = obtenu.parm.capture.timeperframe;
    // Turned back from a duration into a rate: 1/30 s gives 30. The 0 kept when the device does
    // not say makes CadenceCapture() fall back on the rate asked.
    cadenceObtenue_ = ioctl(VIDIOC_G_PARM, &obtenu) == 0 && t.numerator > 0 ? static_cast<double>(t.denominator) / t.numerator : 0;
}

// Expects a stopped stream whose buffers are still mapped. Stopping took them all off the driver's
// queue, so each is queued again before the start.
bool CameraV4l2::redemarre()
{
    for (std::size_t i = 0; i < tampons_.size(); ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = static_cast<std::uint32_t>(i);
        if (ioctl(VIDIOC_QBUF, &b) < 0) {
            return false;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (ioctl(VIDIOC_STREAMON, &type) < 0) {
        return false;
    }
    sequence_ = -1; // the driver numbers frames from 0 again
    // The next frame is then not compared with one from before the stop, and the pause does not
    // count as a clock leap. decalageTemps_ stays, so that later times keep the same base.
    dernierTemps_ = -1;
    return true;
}

void CameraV4l2::perdue(const QString& pourquoi)
{
    perte_ = "Webcam " + peripherique_ + " : " + pourquoi + "."; // readable by whoever hears of the end
    Deconnecte();
}

QString CameraV4l2::Incidents() const
{
    QStringList l;
    if (perdues_ > 0) {
        l << QString("%1 image(s) perdue(s) par le pilote").arg(perdues_);
    }
    if (abimees_ > 0) {
        l << QString("%1 image(s) abîmée(s) écartée(s)").arg(abimees_);
    }
    if (tempsDouteux_ > 0) {
        l << QString("horloge arrêtée ou en saut %1 fois, les temps suivants recalés sur la cadence").arg(tempsDouteux_);
    }
    return l.isEmpty() ? QString() : "Webcam " + peripherique_ + " : " + l.join(", ") + ".";
}

// Zero or negative rates become 25 and 2, which also keeps lit() from dividing by zero. While
// connected the device is asked at once, and the connection may end if the stream cannot restart;
// otherwise the rate waits for Connecte().
void CameraV4l2::RegleCadences(double capture, double apercu)
{
    capture_ = capture > 0 ? capture : 25;
    apercu_ = apercu > 0 ? apercu : 2;
    if (fd_ >= 0) {
        demandeCadence();
    }
}

// Handles one frame per wake-up. A buffer taken from the driver goes back at the end even when its
// picture is not used, or the driver would soon have none left to fill.
void CameraV4l2::lit()
{
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (ioctl(VIDIOC_DQBUF, &b) < 0) {
        if (errno == EAGAIN) {
            return; // woken for nothing
        }
        // A read error now and then (EIO on a frame the USB link garbled; libv4l2 after a JPEG it
        // cannot decode) costs that frame only. Unplugged (ENODEV), or failing again and again,
        // the connection ends and says why, rather than waking up on every hang-up for ever.
        if (errno != ENODEV && ++erreursSuivies_ < kErreursTolerees) {
            // The first two failures in a row stop here; the third brings the counter to 3 and
            // ends the connection.
            ++abimees_;
            return;
        }
        perdue(errno == ENODEV ? QString("débranchée") : QString("erreur de lecture répétée (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    erreursSuivies_ = 0;
    // Frames the driver dropped show as a gap in its numbering (after a restart it counts from 0).
    int perduesAvant = 0;
    if (sequence_ >= 0 && b.sequence > sequence_ + 1) {
        // After frame 10, frame 14 means 14 - 10 - 1 = 3 lost. The cap keeps a wild number within
        // an int.
        perduesAvant = static_cast<int>(std::min<long long>(b.sequence - sequence_ - 1, 1000000));
        perdues_ += perduesAvant;
    }
    // Updated for damaged and skipped frames too, so that they are not counted as lost by the
    // driver.
    sequence_ = b.sequence;
    // A frame flagged damaged, or shorter than a picture, is not delivered; its buffer goes back.
    const std::size_t attendu = static_cast<std::size_t>(pasLigne_) * static_cast<std::size_t>(hauteur_) * 3 / 2;
    const bool abimee = (b.flags & V4L2_BUF_FLAG_ERROR) || (b.bytesused > 0 && b.bytesused < attendu);
    if (abimee) {
        ++abimees_;
    }
    // Every frame while capturing; at the preview rate otherwise.
    const bool livre = !abimee && (captureMarche_ || (apercuMarche_ && depuisDerniere_.elapsed() >= 900 / apercu_));
    if (livre && b.index < tampons_.size()) {
        depuisDerniere_.restart();
        const auto* y = static_cast<const std::uint8_t*>(tampons_[b.index].debut);
        // The planes follow one another: for unpadded 640 x 480, U starts at byte 307200 and V at
        // 384000. Their rows are half as long, and each of their samples serves a square of 2 x 2
        // pixels, hence r / 2 and c / 2 below.
        const std::size_t plan = static_cast<std::size_t>(pasLigne_) * static_cast<std::size_t>(hauteur_);
        const int pasChroma = pasLigne_ / 2;
        const std::uint8_t* u = y + plan;
        const std::uint8_t* v = u + plan / 4;
        if (derniere_.largeur != largeur_ || derniere_.hauteur != hauteur_) {
            derniere_ = ImageRvb(largeur_, hauteur_);
        }
        luminance_.resize(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_));
        for (int r = 0; r < hauteur_; ++r) {
            const std::uint8_t* ly = y + static_cast<std::ptrdiff_t>(r) * pasLigne_;
            const std::uint8_t* lu = u + static_cast<std::ptrdiff_t>(r / 2) * pasChroma;
            const std::uint8_t* lv = v + static_cast<std::ptrdiff_t>(r / 2) * pasChroma;
            std::uint8_t* lum = luminance_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(largeur_);
            std::uint8_t* p = derniere_.pixel(0, r);
            if (pleineEchelle_) {
                // JPEG's full-range YCbCr; the luminance handed on in video levels, as for every source.
                for (int c = 0; c < largeur_; ++c, p += 3) {
                    const int yy = 256 * ly[c];
                    const int uu = lu[c / 2] - 128;
                    const int vv = lv[c / 2] - 128;
                    // Fixed-point factors times 256, with 128 added to round. Y 76, U 85, V 255
                    // gives 254, 0, 0: red.
                    p[0] = borne((yy + 359 * vv + 128) >> 8);
                    p[1] = borne((yy - 88 * uu - 183 * vv + 128) >> 8);
                    p[2] = borne((yy + 454 * uu + 128) >> 8);
                    // Squeezes 0..255 into 16..235: 0 gives 16, 128 gives 126, 255 gives 235.
                    lum[c] = static_cast<std::uint8_t>(16 + (ly[c] * 219 + 127) / 255);
                }
                continue;
            }
            // Already in video levels; copying row by row leaves out the padding, as luminance_
            // has none.
            std::memcpy(lum, ly, static_cast<std::size_t>(largeur_));
            for (int c = 0; c < largeur_; ++c, p += 3) {
                // Stretches 16..235 to the full range: 235 gives (298 * 219 + 128) >> 8 = 255.
                // Levels under 16 go negative and are clamped to 0.
                const int yy = 298 * (ly[c] - 16);
                const int uu = lu[c / 2] - 128;
                const int vv = lv[c / 2] - 128;
                p[0] = borne((yy + 409 * vv + 128) >> 8);
                p[1] = borne((yy - 100 * uu - 208 * vv + 128) >> 8);
                p[2] = borne((yy + 516 * uu + 128) >> 8);
            }
        }
        // The driver's time stamp (the steady clock for UVC devices): when the frame was taken. A
        // clock that stops, goes back, or leaps far beyond the frames between is taken up again
        // one frame period (or the frames dropped) after the last: the times go on evenly.
        double temps = static_cast<double>(b.timestamp.tv_sec) + static_cast<double>(b.timestamp.tv_usec) / 1e6;
        if (temps > 0) {
            if (dernierTemps_ > 0) {
                // In seconds: at 25 frames a second, with two dropped before this one, 3 / 25 =
                // 0.12.
                const double prevu = (perduesAvant + 1) / std::max(1.0, CadenceCapture());
                const double ecart = temps - dernierTemps_;
                if (ecart <= 0 || ecart > prevu + 1.0) {
                    ++tempsDouteux_;
                    // At 25 frames a second, stamps of 10.00 then 50.00 leave a gap of 40 where
                    // 0.04 was due: 39.96 is taken off from now on, and the frame goes out at
                    // 10.04.
                    decalageTemps_ += ecart - prevu;
                }
            }
            // The raw stamp is kept, not the corrected one, since the next gap is measured on the
            // device's own clock.
            dernierTemps_ = temps;
            temps -= decalageTemps_;
        }
        // The pointers lead into derniere_ and luminance_, which the next delivered frame
        // overwrites: a receiver must copy what it keeps. A time of -1 means there is no usable
        // stamp.
        emit NouvelleImage({largeur_, hauteur_, derniere_.rvb.data(), luminance_.data(), temps > 0 ? temps : -1, perduesAvant});
    }
    // A receiver of the signal may have disconnected the camera, and the buffer is then already
    // unmapped.
    if (fd_ >= 0) {
        ioctl(VIDIOC_QBUF, &b);
    }
}

std::vector<ControleCamera> CameraV4l2::Controles()
{
    std::vector<ControleCamera> liste;
    if (fd_ < 0) {
        return liste;
    }
    v4l2_queryctrl q{};
    // With this flag the driver answers with the first control whose number is above the one
    // given, so the loop needs no list of known controls and ends when the call fails.
    q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (ioctl(VIDIOC_QUERYCTRL, &q) == 0) {
        if (!(q.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY))
            && (q.type == V4L2_CTRL_TYPE_INTEGER || q.type == V4L2_CTRL_TYPE_BOOLEAN || q.type == V4L2_CTRL_TYPE_MENU)) {
            ControleCamera c;
            c.id = q.id;
            c.nom = QString::fromUtf8(reinterpret_cast<const char*>(q.name));
            c.genre = q.type == V4L2_CTRL_TYPE_BOOLEAN ? ControleCamera::Genre::Booleen
                : q.type == V4L2_CTRL_TYPE_MENU        ? ControleCamera::Genre::Menu
                                                       : ControleCamera::Genre::Entier;
            c.minimum = q.minimum;
            c.maximum = q.maximum;
            c.pas = std::max(1, q.step);
            c.defaut = q.default_value;
            v4l2_control v{q.id, 0};
            c.valeur = ioctl(VIDIOC_G_CTRL, &v) == 0 ? v.value : q.default_value;
            if (c.genre == ControleCamera::Genre::Menu) {
                // One entry per index, even where the driver has no name for it, so that entry k
                // stands for the value minimum + k.
                for (int i = q.minimum; i <= q.maximum; ++i) {
                    v4l2_querymenu m{};
                    m.id = q.id;
                    m.index = static_cast<std::uint32_t>(i);
                    c.choix << (ioctl(VIDIOC_QUERYMENU, &m) == 0 ? QString::fromUtf8(reinterpret_cast<const char*>(m.name))
                                                                         : QString::number(i));
                }
            }
            liste.push_back(c);
        }
        // The driver has replaced the id with that of the control found, without the flag.
        q.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    return liste;
}

bool CameraV4l2::RegleControle(std::uint32_t id, int valeur)
{
    v4l2_control c{id, valeur};
    return fd_ >= 0 && ioctl(VIDIOC_S_CTRL, &c) == 0;
}

std::vector<QSize> CameraV4l2::Tailles()
{
    // Asked of the open device, or of the device opened for the question.
    const bool ouvert = Connectee();
    const int fd = ouvert ? fd_ : appels_->ouvre(peripherique_.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    std::vector<QSize> tailles;
    const auto ajoute = [&](std::uint32_t l, std::uint32_t h) {
        const QSize t(static_cast<int>(l), static_cast<int>(h));
        if (t.width() > 0 && t.height() > 0 && std::find(tailles.begin(), tailles.end(), t) == tailles.end()) {
            tailles.push_back(t);
        }
    };
    // The bound ends the loop even with a driver that never says the list is over.
    for (std::uint32_t i = 0; i < 64; ++i) {
        v4l2_frmsizeenum e{};
        e.index = i;
        e.pixel_format = V4L2_PIX_FMT_YUV420; // libv4l2 answers with the sizes of the format it converts from
        if (ioctlSur(*appels_, fd, VIDIOC_ENUM_FRAMESIZES, &e) < 0) {
            break;
        }
        if (e.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            ajoute(e.discrete.width, e.discrete.height);
            continue;
        }
        // A range (stepwise, or continuous with steps of 1): the usual sizes the steps reach, and
        // the largest.
        const auto& r = e.stepwise;
        const std::uint32_t pasL = e.type == V4L2_FRMSIZE_TYPE_STEPWISE ? std::max(1u, r.step_width) : 1u;
        const std::uint32_t pasH = e.type == V4L2_FRMSIZE_TYPE_STEPWISE ? std::max(1u, r.step_height) : 1u;
        for (const auto& [l, h] : {std::pair{320u, 240u}, {640u, 480u}, {800u, 600u}, {1280u, 720u}, {1920u, 1080u}}) {
            // The minimum is tested before the subtraction because the values are unsigned. With a
            // minimum of 160 and steps of 16, a width of 320 is reached in 10 steps.
            if (l >= r.min_width && l <= r.max_width && h >= r.min_height && h <= r.max_height && (l - r.min_width) % pasL == 0
                && (h - r.min_height) % pasH == 0) {
                ajoute(l, h);
            }
        }
        if (r.max_width >= r.min_width && r.max_height >= r.min_height) {
            // Rounded down to a whole step: from 160 to 1930 by 16, the largest width is 160 + 110
            // * 16 = 1920.
            ajoute(r.min_width + (r.max_width - r.min_width) / pasL * pasL, r.min_height + (r.max_height - r.min_height) / pasH * pasH);
        }
        break;
    }
    // Only a descriptor opened here is closed; that of a connected camera is still streaming.
    if (!ouvert) {
        appels_->ferme(fd);
    }
    // By area, then by width between equal areas.
    std::sort(tailles.begin(), tailles.end(),
        [](QSize a, QSize b) { return std::pair(a.width() * a.height(), a.width()) < std::pair(b.width() * b.height(), b.width()); });
    return tailles;
}

std::vector<WebcamTrouvee> Webcams()
{
    std::vector<WebcamTrouvee> trouvees;
    const QDir dev("/dev");
    Libv4l2 appels;
    // Device nodes are not regular files, hence the System filter. The order is that of the text,
    // so video10 comes before video2. Nodes that cannot be opened are left out.
    for (const QString& nom : dev.entryList({"video*"}, QDir::System, QDir::Name)) {
        const QString chemin = dev.filePath(nom);
        const int fd = appels.ouvre(chemin.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        v4l2_capability cap{};
        const bool filme = ioctlSur(appels, fd, VIDIOC_QUERYCAP, &cap) == 0 && (capacitesNoeud(cap) & V4L2_CAP_VIDEO_CAPTURE);
        appels.ferme(fd);
        if (filme) {
            const auto* carte = reinterpret_cast<const char*>(cap.card);
            // The name sits in a fixed array, so the length is bounded in case no zero ends it.
            trouvees.push_back({chemin, QString::fromUtf8(carte, static_cast<qsizetype>(strnlen(carte, sizeof cap.card)))});
        }
    }
    return trouvees;
}

QString PremiereWebcam()
{
    const auto w = Webcams();
    return w.empty() ? QString() : w.front().chemin;
}

} // namespace movanu::plateforme
