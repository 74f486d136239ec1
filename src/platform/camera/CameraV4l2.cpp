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

int ioctlSur(AppelsV4l2& appels, int fd, unsigned long requete, void* arg)
{
    int r = 0;
    do {
        r = appels.ioctl(fd, requete, arg);
    } while (r < 0 && errno == EINTR);
    return r;
}

std::uint8_t borne(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

std::shared_ptr<AppelsV4l2> AppelsLibv4l2()
{
    return std::make_shared<Libv4l2>();
}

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
    perte_.clear();
    fd_ = appels_->ouvre(peripherique_.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    if (fd_ < 0) {
        return echec(erreur, errno == EACCES ? "accès refusé (groupe video ?)" : errno == EBUSY ? "déjà utilisée par un autre programme"
                                                                                                : "impossible de l'ouvrir");
    }
    v4l2_capability cap{};
    if (ioctl(VIDIOC_QUERYCAP, &cap) < 0 || !(cap.capabilities & V4L2_CAP_VIDEO_CAPTURE)
        || !(cap.capabilities & V4L2_CAP_STREAMING)) {
        return echec(erreur, "ce périphérique ne filme pas");
    }
    v4l2_format f{};
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    f.fmt.pix.width = static_cast<std::uint32_t>(std::max(1, tailleDemandee_.width()));
    f.fmt.pix.height = static_cast<std::uint32_t>(std::max(1, tailleDemandee_.height()));
    f.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420; // libv4l2 converts from the device's own format
    f.fmt.pix.field = V4L2_FIELD_ANY;
    if (ioctl(VIDIOC_S_FMT, &f) < 0 || f.fmt.pix.pixelformat != V4L2_PIX_FMT_YUV420) {
        return echec(erreur, "format d'image non pris en charge");
    }
    largeur_ = static_cast<int>(f.fmt.pix.width);
    hauteur_ = static_cast<int>(f.fmt.pix.height);
    pasLigne_ = std::max(largeur_, static_cast<int>(f.fmt.pix.bytesperline));
    // MJPEG webcams send full-range levels (0 black, 255 white), others video levels (16 to 235).
    pleineEchelle_ = f.fmt.pix.quantization == V4L2_QUANTIZATION_FULL_RANGE
        || (f.fmt.pix.quantization == V4L2_QUANTIZATION_DEFAULT && f.fmt.pix.colorspace == V4L2_COLORSPACE_JPEG);
    demandeCadence();
    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (ioctl(VIDIOC_REQBUFS, &req) < 0 || req.count < 2) {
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
        tampons_.push_back({p, b.length});
        if (ioctl(VIDIOC_QBUF, &b) < 0) {
            return echec(erreur, "mémoire de capture refusée");
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (ioctl(VIDIOC_STREAMON, &type) < 0) {
        return echec(erreur, "la capture ne démarre pas");
    }
    notificateur_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notificateur_.get(), &QSocketNotifier::activated, this, &CameraV4l2::lit);
    depuisDerniere_.start();
    emit Connexion(true, largeur_, hauteur_);
    return true;
}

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
    ioctl(VIDIOC_STREAMOFF, &type);
    for (const Tampon& t : tampons_) {
        appels_->munmap(t.debut, t.taille);
    }
    tampons_.clear();
    appels_->ferme(fd_);
    fd_ = -1;
    emit Connexion(false, 0, 0);
}

void CameraV4l2::demandeCadence()
{
    v4l2_streamparm p{};
    p.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    p.parm.capture.timeperframe.numerator = 1000;
    p.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(std::max(1.0, capture_) * 1000);
    if (ioctl(VIDIOC_S_PARM, &p) < 0 && errno == EBUSY && !tampons_.empty()) {
        // UVC devices take a new rate only while stopped: stop, ask, start again.
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        ioctl(VIDIOC_STREAMOFF, &type); // which gives every buffer back to us
        ioctl(VIDIOC_S_PARM, &p);
        for (std::size_t i = 0; i < tampons_.size(); ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = static_cast<std::uint32_t>(i);
            ioctl(VIDIOC_QBUF, &b);
        }
        ioctl(VIDIOC_STREAMON, &type);
    }
    // The rate the device actually gives, which may not be the one asked.
    v4l2_streamparm obtenu{};
    obtenu.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    const auto& t = obtenu.parm.capture.timeperframe;
    cadenceObtenue_ = ioctl(VIDIOC_G_PARM, &obtenu) == 0 && t.numerator > 0 ? static_cast<double>(t.denominator) / t.numerator : 0;
}

void CameraV4l2::RegleCadences(double capture, double apercu)
{
    capture_ = capture > 0 ? capture : 25;
    apercu_ = apercu > 0 ? apercu : 2;
    if (fd_ >= 0) {
        demandeCadence();
    }
}

void CameraV4l2::lit()
{
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (ioctl(VIDIOC_DQBUF, &b) < 0) {
        if (errno == EAGAIN) {
            return; // woken for nothing
        }
        // Unplugged (ENODEV), or failing (EIO): the connection ends and says why, rather than
        // waking up on every hang-up for ever.
        const QString raison = errno == ENODEV ? "débranchée" : "erreur de lecture (" + QString::number(errno) + ")";
        perte_ = "Webcam " + peripherique_ + " : " + raison + "."; // readable by whoever hears of the end
        Deconnecte();
        return;
    }
    // Every frame while capturing; at the preview rate otherwise. A frame the device flags as
    // damaged is not delivered; its buffer goes back all the same.
    const bool livre = !(b.flags & V4L2_BUF_FLAG_ERROR)
        && (captureMarche_ || (apercuMarche_ && depuisDerniere_.elapsed() >= 900 / apercu_));
    if (livre && b.index < tampons_.size()) {
        depuisDerniere_.restart();
        const auto* y = static_cast<const std::uint8_t*>(tampons_[b.index].debut);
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
                    p[0] = borne((yy + 359 * vv + 128) >> 8);
                    p[1] = borne((yy - 88 * uu - 183 * vv + 128) >> 8);
                    p[2] = borne((yy + 454 * uu + 128) >> 8);
                    lum[c] = static_cast<std::uint8_t>(16 + (ly[c] * 219 + 127) / 255);
                }
                continue;
            }
            std::memcpy(lum, ly, static_cast<std::size_t>(largeur_));
            for (int c = 0; c < largeur_; ++c, p += 3) {
                const int yy = 298 * (ly[c] - 16);
                const int uu = lu[c / 2] - 128;
                const int vv = lv[c / 2] - 128;
                p[0] = borne((yy + 409 * vv + 128) >> 8);
                p[1] = borne((yy - 100 * uu - 208 * vv + 128) >> 8);
                p[2] = borne((yy + 516 * uu + 128) >> 8);
            }
        }
        // The driver's time stamp (the steady clock for UVC devices): when the frame was taken.
        const double temps = static_cast<double>(b.timestamp.tv_sec) + static_cast<double>(b.timestamp.tv_usec) / 1e6;
        emit NouvelleImage({largeur_, hauteur_, derniere_.rvb.data(), luminance_.data(), temps > 0 ? temps : -1});
    }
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
        // A range: the usual sizes within it.
        const auto& r = e.stepwise;
        for (const auto& [l, h] : {std::pair{320u, 240u}, {640u, 480u}, {800u, 600u}, {1280u, 720u}, {1920u, 1080u}}) {
            if (l >= r.min_width && l <= r.max_width && h >= r.min_height && h <= r.max_height) {
                ajoute(l, h);
            }
        }
        break;
    }
    if (!ouvert) {
        appels_->ferme(fd);
    }
    std::sort(tailles.begin(), tailles.end(),
        [](QSize a, QSize b) { return std::pair(a.width() * a.height(), a.width()) < std::pair(b.width() * b.height(), b.width()); });
    return tailles;
}

std::vector<WebcamTrouvee> Webcams()
{
    std::vector<WebcamTrouvee> trouvees;
    const QDir dev("/dev");
    Libv4l2 appels;
    for (const QString& nom : dev.entryList({"video*"}, QDir::System, QDir::Name)) {
        const QString chemin = dev.filePath(nom);
        const int fd = appels.ouvre(chemin.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        v4l2_capability cap{};
        const bool filme = ioctlSur(appels, fd, VIDIOC_QUERYCAP, &cap) == 0 && (cap.device_caps & V4L2_CAP_VIDEO_CAPTURE);
        appels.ferme(fd);
        if (filme) {
            const auto* carte = reinterpret_cast<const char*>(cap.card);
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
