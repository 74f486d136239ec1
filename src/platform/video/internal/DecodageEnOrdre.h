// Plain FFmpeg decoding of one video stream from its start, frame after frame in the order shown:
// for runs through a whole film, where seeking is never needed.
#pragma once

#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace movanu::plateforme {

class DecodageEnOrdre {
public:
    DecodageEnOrdre(const std::string& chemin, int flux);
    ~DecodageEnOrdre();
    DecodageEnOrdre(const DecodageEnOrdre&) = delete;
    DecodageEnOrdre& operator=(const DecodageEnOrdre&) = delete;

    bool ok() const { return codec_ != nullptr; }
    // The next frame, null at the end or on an error; numero() is then its number from 0.
    const AVFrame* suivante();
    int numero() const { return numero_; }
    // The frame's own time in milliseconds, NaN when it has none.
    double tempsMs(const AVFrame* f) const;

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* image_ = nullptr;
    AVPacket* paquet_ = nullptr;
    int flux_ = -1;
    int numero_ = -1;
    bool vide_ = false; // the file is read: the decoder gives its last frames
};

} // namespace movanu::plateforme
