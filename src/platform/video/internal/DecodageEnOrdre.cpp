/*
 * Opens a film with libavformat, decodes one of its video streams with libavcodec and hands the
 * frames out one by one. The constructor sets codec_ last, so a non-null codec_ means that the
 * demuxer, decoder, frame and packet are all ready. Packets go from format_ through paquet_ to the
 * decoder, whose output lands in image_. A jump moves the demuxer first, then resets the decoder
 * and the counter through recommence().
 */
#include "platform/video/internal/DecodageEnOrdre.h"

#include <string_view>

#include <cmath>
#include <cstdint>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace movanu::plateforme {

DecodageEnOrdre::DecodageEnOrdre(const std::string& chemin, int flux, int fils)
{
    if (avformat_open_input(&format_, chemin.c_str(), nullptr, nullptr) < 0) {
        return;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0 || flux < 0 || flux >= static_cast<int>(format_->nb_streams)) {
        return;
    }
    const AVCodecParameters* p = format_->streams[flux]->codecpar;
    const AVCodec* decodeur = avcodec_find_decoder(p->codec_id);
    if (p->codec_type != AVMEDIA_TYPE_VIDEO || !decodeur) {
        return;
    }
    AVCodecContext* c = avcodec_alloc_context3(decodeur);
    // thread_count is read when the codec opens, so the comma expression sets it just before
    // avcodec_open2.
    if (!c || avcodec_parameters_to_context(c, p) < 0 || (c->thread_count = fils, avcodec_open2(c, decodeur, nullptr) < 0)) {
        avcodec_free_context(&c);
        return;
    }
    image_ = av_frame_alloc();
    paquet_ = av_packet_alloc();
    if (!image_ || !paquet_) {
        avcodec_free_context(&c);
        return;
    }
    codec_ = c;
    flux_ = flux;
}

DecodageEnOrdre::~DecodageEnOrdre()
{
    av_frame_free(&image_);
    av_packet_free(&paquet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

// The frame returned is image_ itself, which the next call overwrites: a caller that needs it
// longer takes its own reference or copy. The decoder is asked first and fed only when it answers
// EAGAIN, since one packet may give no frame or several.
const AVFrame* DecodageEnOrdre::suivante()
{
    if (!codec_) {
        return nullptr;
    }
    for (;;) {
        const int r = avcodec_receive_frame(codec_, image_);
        if (r == 0) {
            ++numero_;
            return image_;
        }
        if (r != AVERROR(EAGAIN) || vide_) {
            return nullptr;
        }
        // A read error counts as the end of the file: either way the null packet starts the drain,
        // and vide_ stops further reading.
        if (av_read_frame(format_, paquet_) < 0) {
            vide_ = true;
            avcodec_send_packet(codec_, nullptr); // the frames still held back
            continue;
        }
        if (paquet_->stream_index == flux_ && avcodec_send_packet(codec_, paquet_) < 0) {
            av_packet_unref(paquet_);
            return nullptr;
        }
        av_packet_unref(paquet_);
    }
}

bool DecodageEnOrdre::cherche(double ms)
{
    if (!codec_) {
        return false;
    }
    const AVRational base = format_->streams[flux_]->time_base;
    // Milliseconds become stream ticks, rounded down so as not to pass the time asked for: 1500 ms
    // with a time base of 1/90000 gives 135000.
    const auto ts = static_cast<std::int64_t>(std::floor(ms / 1000 / av_q2d(base)));
    if (av_seek_frame(format_, flux_, ts, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    recommence();
    return true;
}

void DecodageEnOrdre::recommence()
{
    // Without the flush the decoder would keep references from the old place, and after a drain it
    // would accept no more packets.
    avcodec_flush_buffers(codec_);
    vide_ = false;
    numero_ = -1;
}

bool DecodageEnOrdre::sansIndex() const
{
    return format_ && (format_->iformat->flags & AVFMT_TS_DISCONT) != 0;
}

bool DecodageEnOrdre::tempsDeDecodage() const
{
    return format_ && format_->iformat && std::string_view(format_->iformat->name) == "avi";
}

std::vector<DecodageEnOrdre::Clef> DecodageEnOrdre::clefs()
{
    std::vector<Clef> places;
    if (!codec_ || av_seek_frame(format_, flux_, 0, AVSEEK_FLAG_BYTE) < 0) {
        return places;
    }
    while (av_read_frame(format_, paquet_) >= 0) {
        if (paquet_->stream_index == flux_ && (paquet_->flags & AV_PKT_FLAG_KEY) != 0) {
            places.push_back({paquet_->pos, ms(paquet_->pts)});
        }
        av_packet_unref(paquet_);
    }
    // The pass has left the demuxer at the end; if it cannot be brought back to the start, the
    // list is dropped too.
    if (!chercheOctet(0)) {
        places.clear();
    }
    return places;
}

bool DecodageEnOrdre::chercheOctet(std::int64_t place)
{
    if (!codec_ || av_seek_frame(format_, flux_, place, AVSEEK_FLAG_BYTE) < 0) {
        return false;
    }
    recommence();
    return true;
}



bool DecodageEnOrdre::cle(const AVFrame* f)
{
    return f && (f->key_frame || f->pict_type == AV_PICTURE_TYPE_I);
}

double DecodageEnOrdre::tempsMs(const AVFrame* f) const
{
    return f ? ms(f->best_effort_timestamp) : std::numeric_limits<double>::quiet_NaN();
}

double DecodageEnOrdre::ms(std::int64_t pts) const
{
    if (pts == AV_NOPTS_VALUE) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return static_cast<double>(pts) * av_q2d(format_->streams[flux_]->time_base) * 1000;
}

} // namespace movanu::plateforme

namespace movanu::plateforme {

void DecodageEnOrdre::aspect(const AVFrame* f, int& num, int& den) const
{
    const AVRational a = av_guess_sample_aspect_ratio(format_, format_->streams[flux_], const_cast<AVFrame*>(f));
    num = a.num;
    // Keeps the denominator fit to divide by: 0/0 comes out as 0/1.
    den = a.den > 0 ? a.den : 1;
}

int DecodageEnOrdre::rotation() const
{
    std::size_t taille = 0;
    const std::uint8_t* m = av_stream_get_side_data(format_->streams[flux_], AV_PKT_DATA_DISPLAYMATRIX, &taille);
    if (!m || taille < 9 * sizeof(std::int32_t)) {
        return 0;
    }
    const double angle = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(m));
    // FFmpeg's angle is counterclockwise, hence the sign: -90 gives 90. A degenerate matrix gives
    // NaN, taken as no turn.
    return std::isfinite(angle) ? -static_cast<int>(std::lround(angle)) : 0;
}

} // namespace movanu::plateforme
