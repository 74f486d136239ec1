// Frame-exact access to any video FFmpeg reads (AVI, MPEG, DivX, MP4, MOV, MKV), through FFMS2's
// index of every frame. Recent frames are kept so that stepping back costs about a step forward.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "video/SourceImages.h"

struct FFMS_Frame;
struct AVFrame;

namespace movanu::plateforme {

template <class Image> class CacheImages;
struct ImageCodee;
class DecodageEnOrdre;
struct ClefFilm;

class DecodeurFfms : public SourceImages {
public:
    // At most this many decoded frames are kept, as the codec gave them (and never more than
    // 160 MiB); the last few shown are kept in RGB as well.
    static constexpr std::size_t kImagesEnCache = 64;
    static constexpr std::size_t kImagesRvbEnCache = 1;

    DecodeurFfms();
    ~DecodeurFfms() override;

    bool ouvre(const std::string& chemin, std::string& erreur) override;
    void ferme() override;
    bool ouverte() const override { return source_ != nullptr; }
    const InfosVideo& infos() const override { return infos_; }
    double tempsImage(int n) const override;
    std::shared_ptr<const ImageRvb> image(int n) override;
    // False once jumps have had to fall back on FFMS2 (from the film's start in some formats).
    bool sautsDepuisUneClef() const { return sautFiable_; }

    // For a run through the whole film in order (a chronophotography): frames are not kept, which
    // spares copying each one and filling fresh memory with frames nobody will ask for again.
    void ParcoursSequentiel(bool oui) { parcours_ = oui; }

private:
    const ::FFMS_Frame* trame(int n);
    // FFMS2's decoder, made at the first frame it must give; false with FFMS2's reason.
    bool creeVideo(std::string& texte);
    // The jumping decoder, at the film's first frame (returned), or null when it cannot number
    // the film's frames as the index does. `pret`: one already opened and at that frame.
    struct SautPret {
        std::unique_ptr<DecodageEnOrdre> decodeur;
        const AVFrame* premiere = nullptr;
    };
    const AVFrame* preparesSaut(SautPret pret);
    std::shared_ptr<const ImageCodee> decode(int n);
    std::shared_ptr<ImageRvb> tamponRvb();
    std::shared_ptr<const ImageRvb> versRvb(int n, const std::uint8_t* const plans[4], const int pas[4], int format);
    std::shared_ptr<const ImageRvb> versRvb(int n, const ImageCodee& c);

    struct Source;
    std::unique_ptr<Source> source_;
    std::unique_ptr<CacheImages<ImageCodee>> codees_;
    std::unique_ptr<CacheImages<ImageRvb>> rvb_;
    InfosVideo infos_;
    std::vector<double> tempsMs_;
    std::vector<bool> clefs_;
    int dernierDecode_ = -1;
    int demande_ = -1; // the frame asked last
    std::size_t gardesEnAvant_ = 1; // frames kept when not stepping back
    static constexpr int kGardesApresSaut = 8;
    bool lineaire_ = false; // frames decoded in order: the container's timestamps cannot place a seek
    bool parcours_ = false;
    // A run in order reads the film with plain FFmpeg, as long as its frames keep FFMS2's times.
    std::string chemin_;
    int piste_ = -1;
    std::unique_ptr<DecodageEnOrdre> enOrdre_;
    double debutEnOrdre_ = 0; // the time of its first frame
    bool enOrdreFiable_ = true;
    std::shared_ptr<const ImageRvb> imageEnOrdre(int n);
    // Films FFMS2 decodes from the start for every jump back: a seek to the key frame before the
    // frame, then decoding in order, each frame checked against the index's time; null when that
    // cannot be trusted (FFMS2 then does it the slow way).
    // `pasEnArriere`: n lies a step (one or two frames) before the one asked last.
    std::shared_ptr<const ImageRvb> imageParSaut(int n, bool pasEnArriere);
    void fermeSaut(); // reopened at the next jump
    // FFmpeg's frame n kept in the cache of coded frames, by reference.
    std::shared_ptr<const ImageCodee> garde(int n, const ::AVFrame* f);
    // Frame n's planes copied into the cache of coded frames (FFMS2 writes over its own).
    std::shared_ptr<const ImageCodee> copie(int n, const std::uint8_t* const source[4], const int pas[4], int format);
    int trouveImage(double tempsRelatif) const; // the index's frame at that time, -1 when none
    std::unique_ptr<DecodageEnOrdre> saut_;
    int positionSaut_ = -1; // the last frame it gave
    bool sautFiable_ = true;
    double origineMs_ = 0; // the stream's time of frame 0
    // Jumps in films without an index: their key frames' file places and times.
    bool sautParPlaces_ = false;
    std::vector<ClefFilm> placesClefs_;
    double origineSaut_ = 0; // frame 0's time in the jumping decoder's stream
    std::array<std::shared_ptr<ImageRvb>, 3> anneauParcours_; // its RGB frames, reused once let go
    int rotation_ = 0; // clockwise quarter turns, in degrees, to show the picture upright
    int largeurCodee_ = 0;
    int hauteurCodee_ = 0;
    int largeurAffichee_ = 0; // in square pixels, before turning
    int hauteurAffichee_ = 0;
};

} // namespace movanu::plateforme
