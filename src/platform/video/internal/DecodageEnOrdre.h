// Plain FFmpeg decoding of one video stream from its start, frame after frame in the order shown:
// for runs through a whole film; or from a key frame found by seeking, for jumps in films whose
// frames FFMS2 can only reach from the start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace movanu::plateforme {

// A key frame's place in the file and its time.
struct ClefFilm {
    std::int64_t place;
    double ms;
};

class DecodageEnOrdre {
public:
    // `fils`: decoding threads (1 for a run, whose caller works on the other core meanwhile).
    DecodageEnOrdre(const std::string& chemin, int flux, int fils = 1);
    ~DecodageEnOrdre();
    DecodageEnOrdre(const DecodageEnOrdre&) = delete;
    DecodageEnOrdre& operator=(const DecodageEnOrdre&) = delete;

    bool ok() const { return codec_ != nullptr; }
    // The next frame, null at the end or on an error; numero() is then its number from 0.
    const AVFrame* suivante();
    int numero() const { return numero_; }
    // The frame's own time in milliseconds, NaN when it has none.
    double tempsMs(const AVFrame* f) const;
    // Decoding starts again from the key frame at or before `ms` (the stream's own time); frame
    // numbers are unknown from then on. False when the file cannot seek.
    bool cherche(double ms);
    static bool cle(const AVFrame* f);
    // The shape of a stored pixel (the container's when it says, else the frame's); 0/1 unknown.
    void aspect(const AVFrame* f, int& num, int& den) const;
    // The display matrix's turn in degrees, clockwise as FFMS2 gives it; 0 when none.
    int rotation() const;

    // Formats without an index (MPEG program and transport streams) seek by timestamp through a
    // search that lands anywhere; their key frames are reached by their place in the file instead.
    bool sansIndex() const;
    // AVI stamps a frame with the decoding slot of the packet that let it out: with B-frames, the
    // decoder's delay later than the slot it is shown in, the same for every frame.
    bool tempsDeDecodage() const;
    // The stream's key packets in file order, from one pass of the demuxer (no decoding): where
    // each begins and its presentation time in milliseconds (NaN when it has none). Reading then
    // starts again from the beginning.
    using Clef = ClefFilm;
    std::vector<Clef> clefs();
    // Decoding starts again at the packet that begins at `place`.
    bool chercheOctet(std::int64_t place);

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* image_ = nullptr;
    AVPacket* paquet_ = nullptr;
    int flux_ = -1;
    int numero_ = -1;
    bool vide_ = false; // the file is read: the decoder gives its last frames
    void recommence();
    double ms(std::int64_t pts) const;
};

} // namespace movanu::plateforme
