#include "platform/video/DecodeurFfms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ffms.h>
#include <future>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/video/internal/CacheImages.h"
#include "platform/video/internal/DecodageEnOrdre.h"
#include "platform/video/internal/ImageCodee.h"
#include "platform/video/internal/IndexEnCache.h"
#include "video/TempsImages.h"

namespace movanu::plateforme {

namespace {

// Decoded frames kept as coded: 64 at 720p, 38 at 1080p in YUV 4:2:0, so that a 1080p film
// stepped back stays under 300 MB for the whole process (the jumping decoder included), and a step
// back rarely decodes again.
constexpr std::size_t kOctetsCache = 160u * 1024 * 1024;
constexpr std::size_t kOctetsEnAvant = 32u * 1024 * 1024; // what stepping forward keeps

struct Erreur {
    char tampon[1024] = {};
    FFMS_ErrorInfo info{FFMS_ERROR_SUCCESS, FFMS_ERROR_SUCCESS, sizeof tampon, tampon};
    // The reason in French for the user.
    std::string texte() const
    {
        // The library's own words, in English, only for whoever asks for them.
        if (tampon[0] && std::getenv("MOVANU_JOURNAL_VIDEO")) {
            std::fprintf(stderr, "movanu : FFMS2 : %s\n", tampon);
        }
        switch (info.SubType) {
        case FFMS_ERROR_NO_FILE:
        case FFMS_ERROR_FILE_READ: return "le fichier est introuvable ou ne peut pas être lu";
        case FFMS_ERROR_UNSUPPORTED:
        case FFMS_ERROR_CODEC: return "format ou codec vidéo non pris en charge";
        case FFMS_ERROR_ALLOCATION_FAILED: return "mémoire insuffisante";
        default: break;
        }
        switch (info.ErrorType) {
        case FFMS_ERROR_PARSER:
        case FFMS_ERROR_INDEXING:
        case FFMS_ERROR_DECODING: return "le fichier est endommagé ou n'est pas une vidéo";
        default: return "le fichier n'est pas une vidéo lisible";
        }
    }
};

// The picture turned clockwise by a quarter, half or three quarters of a turn, into `b` (sized for
// the turned picture).
void tourne(const ImageRvb& a, int degres, ImageRvb* b)
{
    for (int y = 0; y < a.hauteur; ++y) {
        for (int x = 0; x < a.largeur; ++x) {
            int u = x;
            int v = y;
            switch (degres) {
            case 90:
                u = a.hauteur - 1 - y;
                v = x;
                break;
            case 180:
                u = a.largeur - 1 - x;
                v = a.hauteur - 1 - y;
                break;
            default:
                u = y;
                v = a.largeur - 1 - x;
                break; // 270
            }
            std::memcpy(b->pixel(u, v), a.pixel(x, y), 3);
        }
    }
}

// An AVI whose MPEG-4 or Motion-JPEG video has no B-frames: every frame is decoded in the order
// it is shown, and FFMS2's seek to the key frame before it lands exactly.
bool aviSansImagesB(const std::string& chemin)
{
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, chemin.c_str(), nullptr, nullptr) < 0) {
        return false;
    }
    bool sans = false;
    if (f->iformat && std::string(f->iformat->name) == "avi" && avformat_find_stream_info(f, nullptr) >= 0) {
        const int s = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (s >= 0) {
            const AVCodecParameters* p = f->streams[s]->codecpar;
            sans = p->codec_id == AV_CODEC_ID_MJPEG || (p->codec_id == AV_CODEC_ID_MPEG4 && p->video_delay == 0);
        }
    }
    avformat_close_input(&f);
    return sans;
}

void initialise()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        FFMS_Init(0, 0);
        FFMS_SetLogLevel(-8); // quiet: failures come back as errors
    });
}

} // namespace

struct DecodeurFfms::Source {
    FFMS_Index* index = nullptr;
    FFMS_VideoSource* video = nullptr;
    // Our own conversion to RGB: FFMS2's output conversion costs several times the decoding.
    SwsContext* conversion = nullptr;
    ImageRvb brute; // a frame in square pixels, before it is turned upright
    // swscale's RGB24 output writes up to 24 bytes past the last row when the width is not a
    // multiple of 16 (1080 pixels: a portrait phone film): such frames go through this, with room.
    std::vector<std::uint8_t> marge;
    ~Source()
    {
        sws_freeContext(conversion);
        if (video) {
            FFMS_DestroyVideoSource(video);
        }
        if (index) {
            FFMS_DestroyIndex(index);
        }
    }
};

DecodeurFfms::DecodeurFfms()
    : codees_(std::make_unique<CacheImages<ImageCodee>>())
    , rvb_(std::make_unique<CacheImages<ImageRvb>>())
{ }

DecodeurFfms::~DecodeurFfms() = default;

void DecodeurFfms::ferme()
{
    source_.reset();
    fermeSaut();
    sautFiable_ = true;
    anneauParcours_ = {};
    enOrdre_.reset();
    enOrdreFiable_ = true;
    codees_->vide();
    rvb_->vide();
    infos_ = {};
    tempsMs_.clear();
    clefs_.clear();
    dernierDecode_ = -1;
    demande_ = -1;
    sautParPlaces_ = false;
    placesClefs_.clear();
}

bool DecodeurFfms::ouvre(const std::string& chemin, std::string& erreur)
{
    ferme();
    initialise();
    Erreur e;
    FFMS_Indexer* indexeur = FFMS_CreateIndexer(chemin.c_str(), &e.info);
    if (!indexeur) {
        erreur = "Impossible de lire la vidéo " + chemin + " : " + e.texte() + ".";
        return false;
    }
    int piste = -1;
    for (int t = 0; t < FFMS_GetNumTracksI(indexeur); ++t) {
        if (FFMS_GetTrackTypeI(indexeur, t) == FFMS_TYPE_VIDEO) {
            piste = t;
            break;
        }
    }
    if (piste < 0) {
        FFMS_CancelIndexing(indexeur);
        erreur = "Aucune image dans " + chemin + " : ce fichier n'a pas de piste vidéo.";
        return false;
    }
    // The first frame is decoded on the other core while FFMS2 indexes the film on this one: the
    // index is a reading of the whole file, the first frame a few packets.
    auto enParallele = std::async(std::launch::async, [chemin, piste] {
        SautPret p;
        p.decodeur = std::make_unique<DecodageEnOrdre>(chemin, piste, 2);
        p.premiere = p.decodeur->ok() ? p.decodeur->suivante() : nullptr;
        return p;
    });
    // FFMS2's seeking was found exact only on H.264 in MP4/MOV and Matroska, where every frame
    // carries its own timestamp, and on AVI without B-frames (each frame in its shown order).
    // Elsewhere (MPEG program and transport streams, AVI with B-frames,
    // open-GOP HEVC) a seek can land on a neighbouring frame without a word: those files are
    // decoded linearly, from the start when going back, with the cache filled on each step back.
    const char* format = FFMS_GetFormatNameI(indexeur);
    const std::string conteneur = format ? format : "";
    const char* codec = FFMS_GetCodecNameI(indexeur, piste);
    const std::string nomCodec = codec ? codec : "";
    lineaire_
        = (nomCodec != "h264" || (conteneur.find("mp4") == std::string::npos && conteneur.find("matroska") == std::string::npos))
        && !aviSansImagesB(chemin);
    infos_.codec = codec ? codec : "";
    auto s = std::make_unique<Source>();
    s->index = IndexGarde(chemin);
    if (s->index && FFMS_GetFirstTrackOfType(s->index, FFMS_TYPE_VIDEO, &e.info) == piste) {
        FFMS_CancelIndexing(indexeur);
    } else {
        if (s->index) {
            FFMS_DestroyIndex(s->index);
            s->index = nullptr;
        }
        s->index = FFMS_DoIndexing2(indexeur, FFMS_IEH_ABORT, &e.info); // frees the indexer
        if (!s->index) {
            infos_ = {};
            erreur = "Vidéo endommagée ou illisible " + chemin + " : " + e.texte() + ".";
            return false;
        }
        GardeIndex(chemin, s->index);
    }
    // Frame times and key frames, from the index alone.
    FFMS_Track* pisteIndex = FFMS_GetTrackFromIndex(s->index, piste);
    infos_.images = pisteIndex ? FFMS_GetNumFrames(pisteIndex) : 0;
    if (infos_.images <= 0) {
        infos_ = {};
        erreur = "Vidéo sans image lisible " + chemin + " : aucune image dans l'index.";
        return false;
    }
    const FFMS_TrackTimeBase* base = FFMS_GetTimeBase(pisteIndex);
    tempsMs_.resize(static_cast<std::size_t>(infos_.images));
    clefs_.resize(static_cast<std::size_t>(infos_.images));
    std::int64_t pts0 = 0;
    for (int n = 0; n < infos_.images; ++n) {
        const FFMS_FrameInfo* fi = FFMS_GetFrameInfo(pisteIndex, n);
        if (n == 0) {
            pts0 = fi->PTS;
            origineMs_ = static_cast<double>(pts0) * static_cast<double>(base->Num) / static_cast<double>(base->Den);
        }
        // Each frame's own timestamp: variable frame rates keep their true times.
        tempsMs_[static_cast<std::size_t>(n)]
            = static_cast<double>(fi->PTS - pts0) * static_cast<double>(base->Num) / static_cast<double>(base->Den);
        clefs_[static_cast<std::size_t>(n)] = fi->KeyFrame != 0;
    }
    source_ = std::move(s);
    chemin_ = chemin;
    piste_ = piste;

    // The first frame. FFMS2's own decoder costs a third of a second and some 80 MB to make on a
    // 1080p H.264 film: it is made only for films the jumping decoder cannot number exactly.
    int formatCode = -1;
    int aspectNum = 0;
    int aspectDen = 1;
    const AVFrame* premiere = preparesSaut(enParallele.get());
    if (premiere) {
        largeurCodee_ = premiere->width;
        hauteurCodee_ = premiere->height;
        formatCode = premiere->format;
        saut_->aspect(premiere, aspectNum, aspectDen);
        rotation_ = saut_->rotation();
    } else {
        sautFiable_ = false;
        saut_.reset();
        std::string texte;
        if (!creeVideo(texte)) {
            ferme();
            erreur = "Vidéo illisible " + chemin + " : " + texte + ".";
            return false;
        }
        const FFMS_VideoProperties* p = FFMS_GetVideoProperties(source_->video);
        const FFMS_Frame* f = FFMS_GetFrame(source_->video, 0, &e.info);
        if (!f || f->EncodedWidth <= 0 || f->EncodedHeight <= 0) {
            ferme();
            erreur = "Vidéo sans image lisible " + chemin + " : " + e.texte() + ".";
            return false;
        }
        largeurCodee_ = f->EncodedWidth;
        hauteurCodee_ = f->EncodedHeight;
        formatCode = f->EncodedPixelFormat;
        aspectNum = p->SARNum;
        aspectDen = p->SARDen;
        rotation_ = p->Rotation;
    }
    // Phone videos: the picture is shown upright, as the display matrix asks (quarter turns only).
    rotation_ = ((rotation_ % 360) + 360) % 360;
    if (rotation_ % 90 != 0) {
        rotation_ = 0;
    }
    infos_.largeurStockee = largeurCodee_;
    infos_.hauteurStockee = hauteurCodee_;
    // Non-square pixels (PAL and NTSC MPEG-2, DV, anamorphic H.264): the frames are stretched to
    // square pixels, so that a metre measures the same across and up.
    largeurAffichee_ = largeurCodee_;
    hauteurAffichee_ = hauteurCodee_;
    if (aspectNum > 0 && aspectDen > 0) {
        AVRational a{aspectNum, aspectDen};
        av_reduce(&a.num, &a.den, a.num, a.den, 1 << 20);
        const double rapport = av_q2d(a);
        if (std::fabs(rapport - 1) > 1e-3 && rapport > 0.25 && rapport < 4) {
            infos_.aspectNum = a.num;
            infos_.aspectDen = a.den;
            if (rapport > 1) {
                largeurAffichee_ = static_cast<int>(std::lround(largeurCodee_ * rapport));
            } else {
                hauteurAffichee_ = static_cast<int>(std::lround(hauteurCodee_ / rapport));
            }
        }
    }
    const bool quart = rotation_ == 90 || rotation_ == 270;
    infos_.largeur = quart ? hauteurAffichee_ : largeurAffichee_;
    infos_.hauteur = quart ? largeurAffichee_ : hauteurAffichee_;
    // The last frame lasts as long as the one before it.
    const double fin = tempsMs_.back() + (infos_.images > 1 ? tempsMs_.back() - tempsMs_[tempsMs_.size() - 2] : 40);
    infos_.dureeMs = static_cast<std::int64_t>(std::llround(fin));
    const int octetsCodes = av_image_get_buffer_size(static_cast<AVPixelFormat>(formatCode), largeurCodee_, hauteurCodee_, 1);
    codees_->dimensionne(static_cast<std::size_t>(std::max(octetsCodes, 1)), kImagesEnCache, kOctetsCache);
    gardesEnAvant_ = std::max<std::size_t>(1, kOctetsEnAvant / static_cast<std::size_t>(std::max(octetsCodes, 1)));
    const std::size_t octetsRvb = static_cast<std::size_t>(infos_.largeur) * static_cast<std::size_t>(infos_.hauteur) * 3;
    rvb_->dimensionne(octetsRvb, kImagesRvbEnCache, kImagesRvbEnCache * octetsRvb);
    if (premiere) {
        garde(0, premiere);
    }
    return true;
}

bool DecodeurFfms::creeVideo(std::string& texte)
{
    Erreur e;
    source_->video = FFMS_CreateVideoSource(
        chemin_.c_str(), piste_, source_->index, 2, lineaire_ ? FFMS_SEEK_LINEAR : FFMS_SEEK_NORMAL, &e.info);
    if (!source_->video) {
        texte = e.texte();
    }
    return source_->video != nullptr;
}

const AVFrame* DecodeurFfms::preparesSaut(SautPret pret)
{
    const AVFrame* premiere = pret.premiere;
    if (pret.decodeur) {
        saut_ = std::move(pret.decodeur);
    } else {
        // Two threads, as the FFMS2 decoder it stands in for.
        saut_ = std::make_unique<DecodageEnOrdre>(chemin_, piste_, 2);
        premiere = saut_->ok() ? saut_->suivante() : nullptr;
    }
    if (!premiere || premiere->width <= 0 || premiere->height <= 0) {
        return nullptr;
    }
    // Program streams count their times from where FFMS2 does not, and AVI with B-frames one
    // decoding delay late: the origin is taken from our own reading. Every later frame is still
    // checked against the index, so a film whose offset is not constant hands over to FFMS2.
    sautParPlaces_ = saut_->sansIndex();
    origineSaut_ = sautParPlaces_ || saut_->tempsDeDecodage() ? saut_->tempsMs(premiere) - tempsImage(0) : origineMs_;
    if (!std::isfinite(origineSaut_) || trouveImage(saut_->tempsMs(premiere) - origineSaut_) != 0) {
        return nullptr;
    }
    positionSaut_ = 0;
    return premiere;
}

double DecodeurFfms::tempsImage(int n) const
{
    if (tempsMs_.empty()) {
        return 0;
    }
    return tempsMs_[static_cast<std::size_t>(std::clamp(n, 0, infos_.images - 1))];
}

const FFMS_Frame* DecodeurFfms::trame(int n)
{
    std::string texte;
    if (!source_->video && !creeVideo(texte)) {
        return nullptr;
    }
    Erreur e;
    const FFMS_Frame* f = FFMS_GetFrame(source_->video, n, &e.info);
    if (!f || !f->Data[0] || f->EncodedWidth != largeurCodee_ || f->EncodedHeight != hauteurCodee_) {
        return nullptr;
    }
    dernierDecode_ = n;
    return f;
}

std::shared_ptr<const ImageCodee> DecodeurFfms::decode(int n)
{
    const FFMS_Frame* f = trame(n);
    if (!f) {
        return nullptr;
    }
    const uint8_t* source[4] = {f->Data[0], f->Data[1], f->Data[2], f->Data[3]};
    return copie(n, source, f->Linesize, f->EncodedPixelFormat);
}

std::shared_ptr<ImageRvb> DecodeurFfms::tamponRvb()
{
    const std::size_t octets = static_cast<std::size_t>(infos_.largeur) * static_cast<std::size_t>(infos_.hauteur) * 3;
    if (!parcours_) {
        if (auto image = rvb_->tampon(octets)) {
            return image;
        }
        return std::make_shared<ImageRvb>(infos_.largeur, infos_.hauteur, ImageRvb::AEcrire{});
    }
    // A run in order hands each frame on while the next is decoded: a few buffers go round.
    std::shared_ptr<ImageRvb>* libre = nullptr;
    for (auto& b : anneauParcours_) {
        if (!b || (b.use_count() == 1 && b->taille() == octets)) {
            libre = &b;
            break;
        }
    }
    if (!libre) {
        libre = &anneauParcours_[0];
        libre->reset();
    }
    if (!*libre) {
        *libre = std::make_shared<ImageRvb>(infos_.largeur, infos_.hauteur, ImageRvb::AEcrire{});
    }
    return *libre;
}

std::shared_ptr<const ImageRvb> DecodeurFfms::versRvb(int n, const uint8_t* const plans[4], const int pas[4], int format)
{
    source_->conversion
        = sws_getCachedContext(source_->conversion, largeurCodee_, hauteurCodee_, static_cast<AVPixelFormat>(format),
            largeurAffichee_, hauteurAffichee_, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!source_->conversion) {
        return nullptr;
    }
    // Upright frames are converted straight into the picture kept; turned ones through a work buffer.
    std::shared_ptr<ImageRvb> image = tamponRvb();
    ImageRvb* cible = image.get();
    if (rotation_ != 0) {
        if (source_->brute.largeur != largeurAffichee_ || source_->brute.hauteur != hauteurAffichee_) {
            source_->brute = ImageRvb(largeurAffichee_, hauteurAffichee_);
        }
        cible = &source_->brute;
    }
    const bool avecMarge = largeurAffichee_ % 16 != 0;
    if (avecMarge) {
        source_->marge.resize(cible->rvb.size() + 256);
    }
    uint8_t* destination[4] = {avecMarge ? source_->marge.data() : cible->rvb.data(), nullptr, nullptr, nullptr};
    const int pasRvb[4] = {largeurAffichee_ * 3, 0, 0, 0};
    sws_scale(source_->conversion, plans, pas, 0, hauteurCodee_, destination, pasRvb);
    if (avecMarge) {
        std::memcpy(cible->rvb.data(), source_->marge.data(), cible->rvb.size());
    }
    if (rotation_ != 0) {
        tourne(source_->brute, rotation_, image.get());
    }
    if (!parcours_) {
        rvb_->range(n, image);
    }
    return image;
}

std::shared_ptr<const ImageRvb> DecodeurFfms::versRvb(int n, const ImageCodee& c)
{
    return versRvb(n, c.plans.data(), c.pas.data(), c.format);
}

std::shared_ptr<const ImageRvb> DecodeurFfms::imageEnOrdre(int n)
{
    if (!enOrdre_ || enOrdre_->numero() >= n) {
        enOrdre_ = std::make_unique<DecodageEnOrdre>(chemin_, piste_);
    }
    const AVFrame* f = nullptr;
    while (enOrdre_->ok() && enOrdre_->numero() < n) {
        f = enOrdre_->suivante();
        if (!f) {
            break;
        }
        if (enOrdre_->numero() == 0) {
            debutEnOrdre_ = enOrdre_->tempsMs(f);
        }
    }
    // The frame counts only when it is the one FFMS2 numbers n: same size, same time within a
    // quarter of a frame. Otherwise FFMS2 takes over for the rest of the run.
    const double pas
        = n + 1 < infos_.images ? tempsImage(n + 1) - tempsImage(n) : (n > 0 ? tempsImage(n) - tempsImage(n - 1) : 40);
    const bool juste = f && enOrdre_->numero() == n && f->width == largeurCodee_ && f->height == hauteurCodee_
        && std::fabs(enOrdre_->tempsMs(f) - debutEnOrdre_ - tempsImage(n)) <= std::max(1.0, pas / 4);
    if (!juste) {
        enOrdreFiable_ = false;
        enOrdre_.reset();
        return nullptr;
    }
    dernierDecode_ = n;
    return versRvb(n, f->data, f->linesize, f->format);
}

int DecodeurFfms::trouveImage(double t) const
{
    return ImageQuiCommenceA(tempsMs_, t);
}

void DecodeurFfms::fermeSaut()
{
    saut_.reset();
    positionSaut_ = -1;
}

void LibereTrame::operator()(AVFrame* f) const
{
    av_frame_free(&f);
}

std::shared_ptr<const ImageCodee> DecodeurFfms::garde(int n, const AVFrame* f)
{
    if (f->width != largeurCodee_ || f->height != hauteurCodee_) {
        return nullptr;
    }
    auto c = std::make_shared<ImageCodee>();
    c->trame.reset(av_frame_clone(f));
    if (!c->trame) {
        return nullptr;
    }
    c->format = f->format;
    c->largeur = f->width;
    c->hauteur = f->height;
    for (std::size_t i = 0; i < 4; ++i) {
        c->plans[i] = c->trame->data[i];
        c->pas[i] = c->trame->linesize[i];
    }
    codees_->range(n, c);
    return c;
}

std::shared_ptr<const ImageCodee> DecodeurFfms::copie(int n, const uint8_t* const source[4], const int pasSource[4], int formatCode)
{
    const auto format = static_cast<AVPixelFormat>(formatCode);
    const int octets = av_image_get_buffer_size(format, largeurCodee_, hauteurCodee_, 1);
    if (octets <= 0) {
        return nullptr;
    }
    std::shared_ptr<ImageCodee> c = codees_->tampon(static_cast<std::size_t>(octets));
    if (!c) {
        c = std::make_shared<ImageCodee>();
        c->octets.resize(static_cast<std::size_t>(octets));
    }
    c->format = format;
    c->largeur = largeurCodee_;
    c->hauteur = hauteurCodee_;
    uint8_t* plans[4] = {};
    int pas[4] = {};
    if (av_image_fill_arrays(plans, pas, c->octets.data(), format, largeurCodee_, hauteurCodee_, 1) < 0) {
        return nullptr;
    }
    av_image_copy(plans, pas, const_cast<const uint8_t**>(source), pasSource, format, largeurCodee_, hauteurCodee_);
    for (std::size_t i = 0; i < 4; ++i) {
        c->pas[i] = pas[i];
        c->plans[i] = plans[i];
    }
    codees_->range(n, c);
    return c;
}

std::shared_ptr<const ImageRvb> DecodeurFfms::imageParSaut(int n, bool pasEnArriere)
{
    if (!sautFiable_) {
        return nullptr;
    }
    constexpr int kAvanceMax = 48; // further ahead, a new seek costs less than decoding on
    const bool enChemin = saut_ && positionSaut_ >= 0 && n > positionSaut_ && n <= positionSaut_ + kAvanceMax;
    // FFMS2 goes on by itself when the frame lies just ahead of where it stands.
    const bool ffmsDevant = dernierDecode_ >= 0 && n > dernierDecode_ && n <= dernierDecode_ + kAvanceMax;
    if (source_->video && !enChemin && (ffmsDevant || dernierDecode_ < 0)) {
        return nullptr;
    }
    auto abandonne = [this] {
        // The film's times do not match what the seek gives: FFMS2 does it all from now on.
        sautFiable_ = false;
        fermeSaut();
        return nullptr;
    };
    if (!saut_ && !preparesSaut({})) {
        return abandonne();
    }
    // Keeps frames just before n, so that the next steps back only convert: as many as the cache
    // holds when stepping back, a few after a jump (each one kept holds a buffer of the decoder's
    // pool, which only grows).
    const int gardeDes = n - (pasEnArriere ? static_cast<int>(codees_->capacite()) - 1 : kGardesApresSaut);
    if (!enChemin && sautParPlaces_) {
        positionSaut_ = -1;
        if (placesClefs_.empty()) {
            placesClefs_ = saut_->clefs(); // one demuxing pass, at the first jump
            if (placesClefs_.empty()) {
                return abandonne();
            }
        }
        // The last key frame shown at or before n (its time within half a frame of n's at most).
        const double tn = origineSaut_ + tempsImage(n) + 0.5 * (n > 0 ? tempsImage(n) - tempsImage(n - 1) : 1);
        auto c = std::find_if(placesClefs_.rbegin(), placesClefs_.rend(), [tn](const DecodageEnOrdre::Clef& k) { return k.ms <= tn; });
        if (c == placesClefs_.rend() || !saut_->chercheOctet(c->place)) {
            return abandonne();
        }
        const AVFrame* f = saut_->suivante();
        while (f && !DecodageEnOrdre::cle(f)) {
            f = saut_->suivante(); // leading pictures of an open group
        }
        const int k = f ? trouveImage(saut_->tempsMs(f) - origineSaut_) : -1;
        if (k < 0 || k > n || saut_->tempsMs(f) != c->ms) {
            return abandonne();
        }
        positionSaut_ = k;
        if (k == n || k >= gardeDes) {
            const auto gardee = garde(k, f);
            if (k == n) {
                return gardee ? versRvb(n, *gardee) : abandonne();
            }
        }
    } else if (!enChemin) {
        positionSaut_ = -1;
        // The seek lands on a key frame at or before the time asked; when it lands after the frame
        // (a key frame's leading pictures, an imprecise index), it goes back further.
        const double pasImage = n + 1 < infos_.images ? tempsImage(n + 1) - tempsImage(n) : 40;
        double recul = pasImage / 2;
        for (int essai = 0; essai < 5 && positionSaut_ < 0; ++essai, recul = recul * 4 + 1000) {
            // Not before the first frame: AVI's index has nothing to seek back to there.
            if (!saut_->cherche(origineSaut_ + std::max(tempsImage(n) - recul, tempsImage(0)))) {
                return abandonne();
            }
            // Leading pictures before the first key frame may refer to frames never decoded: skipped.
            while (const AVFrame* f = saut_->suivante()) {
                if (!DecodageEnOrdre::cle(f)) {
                    continue;
                }
                // The key frame found by its time must be one in the index too: a time that names
                // a neighbour is caught here. FFMS2 flags the key frames of AVI films with B-frames
                // in their decoding places (two frames early with two B-frames): there the decoder's
                // own flag stands.
                const int k = trouveImage(saut_->tempsMs(f) - origineSaut_);
                if (k < 0 || (!clefs_[static_cast<std::size_t>(k)] && !saut_->tempsDeDecodage())) {
                    return abandonne();
                }
                if (k <= n) {
                    positionSaut_ = k;
                    if (k == n) {
                        const auto c = garde(n, f);
                        return c ? versRvb(n, *c) : abandonne();
                    }
                    if (k >= gardeDes) {
                        garde(k, f);
                    }
                }
                break;
            }
        }
        if (positionSaut_ < 0) {
            return abandonne();
        }
    }
    while (positionSaut_ < n) {
        const AVFrame* f = saut_->suivante();
        if (!f || std::isnan(saut_->tempsMs(f))) {
            // A program stream's last frame may come without a time, or not at all: FFMS2 gives it.
            positionSaut_ = -1;
            return nullptr;
        }
        const int k = positionSaut_ + 1;
        if (trouveImage(saut_->tempsMs(f) - origineSaut_) != k) {
            return abandonne();
        }
        positionSaut_ = k;
        if (k == n || k >= gardeDes) {
            const auto c = garde(k, f);
            if (k == n) {
                return c ? versRvb(n, *c) : abandonne();
            }
        }
    }
    return nullptr;
}

std::shared_ptr<const ImageRvb> DecodeurFfms::image(int n)
{
    if (!source_ || n < 0 || n >= infos_.images) {
        return nullptr;
    }
    // A step back is one frame, or two with "1 trame sur 2"; the frame shown asked again (a
    // repaint) changes nothing.
    constexpr int kPasArriereMax = 2;
    const bool memeImage = n == demande_;
    const bool pasEnArriere = n < demande_ && demande_ - n <= kPasArriereMax;
    demande_ = n;
    if (!pasEnArriere && !memeImage) {
        // Going forward or jumping (a chronophotograph steps through a whole film, its background
        // takes frames across it), a few seconds' worth of frames is enough to step back over;
        // the whole cache is filled going back.
        if (codees_->reduit(gardesEnAvant_) > gardesEnAvant_ && saut_) {
            // Those frames go back to the jumping decoder's pool, which keeps every buffer until
            // it closes: closed, it gives them back to the rest of the program (a
            // chronophotograph's pictures) for the cost of opening it again (30 ms at 1080p).
            fermeSaut();
        }
    }
    if (auto deja = rvb_->cherche(n)) {
        return deja;
    }
    if (auto codee = codees_->cherche(n)) {
        return versRvb(n, *codee);
    }
    if (!parcours_) {
        if (auto image = imageParSaut(n, pasEnArriere)) {
            return image;
        }
    }
    if (parcours_) {
        if (enOrdreFiable_) {
            if (auto image = imageEnOrdre(n)) {
                return image;
            }
        }
        // In order, nothing kept: straight from the decoder's frame to RGB.
        const FFMS_Frame* f = trame(n);
        return f ? versRvb(n, f->Data, f->Linesize, f->EncodedPixelFormat) : nullptr;
    }
    if (dernierDecode_ >= 0 && n < dernierDecode_) {
        // Going back: the decoder restarts from the key frame before n (from the start when
        // decoding linearly) anyway, so keep every frame it passes on the way; the next steps back
        // then only convert.
        int debut = n;
        while (!lineaire_ && debut > 0 && !clefs_[static_cast<std::size_t>(debut)]) {
            --debut;
        }
        debut = std::max(lineaire_ ? 0 : debut, n - static_cast<int>(codees_->capacite()) + 1);
        for (int k = debut; k < n; ++k) {
            if (!codees_->cherche(k) && !decode(k)) {
                break;
            }
        }
    }
    const std::shared_ptr<const ImageCodee> codee = decode(n);
    return codee ? versRvb(n, *codee) : nullptr;
}

} // namespace movanu::plateforme
