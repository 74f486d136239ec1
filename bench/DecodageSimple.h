// The reference of the video benchmarks: a plain sequential FFmpeg decode with the RGB conversion.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// Plain FFmpeg: demux, decode (on `fils` threads), convert to RGB24, frame after frame.
class DecodageSimple {
public:
    explicit DecodageSimple(const std::string& fichier, int fils = 1)
    {
        avformat_open_input(&format_, fichier.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format_, nullptr);
        flux_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodecParameters* par = format_->streams[flux_]->codecpar;
        codec_ = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(codec_, par);
        codec_->thread_count = fils;
        avcodec_open2(codec_, avcodec_find_decoder(par->codec_id), nullptr);
        image_ = av_frame_alloc();
        paquet_ = av_packet_alloc();
        rgb_ = av_frame_alloc();
        rgb_->format = AV_PIX_FMT_RGB24;
        rgb_->width = par->width;
        rgb_->height = par->height;
        av_frame_get_buffer(rgb_, 0);
        sws_ = sws_getContext(par->width, par->height, static_cast<AVPixelFormat>(par->format), par->width, par->height,
            AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    }
    ~DecodageSimple()
    {
        sws_freeContext(sws_);
        av_frame_free(&rgb_);
        av_frame_free(&image_);
        av_packet_free(&paquet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }
    // To the key frame at or before `secondes`, then decoding from there up to the frame at that
    // time, which alone is converted: what any exact jump must at least do.
    bool saute(double secondes)
    {
        const AVRational base = format_->streams[flux_]->time_base;
        // Times count from the stream's start (0.54 s into an MPEG program stream, say).
        const std::int64_t debut = format_->streams[flux_]->start_time == AV_NOPTS_VALUE ? 0 : format_->streams[flux_]->start_time;
        const auto ts = debut + static_cast<std::int64_t>(secondes / av_q2d(base));
        // A seek by time may land past the key frame (MPEG program streams): back further until the
        // first key frame decoded is at or before the time.
        for (double recul = 0; recul < 60; recul = recul * 2 + 2) {
            const auto depart = ts - static_cast<std::int64_t>(recul / av_q2d(base));
            if (av_seek_frame(format_, flux_, depart, AVSEEK_FLAG_BACKWARD) < 0) {
                return false;
            }
            avcodec_flush_buffers(codec_);
            bool cle = false;
            for (;;) {
                if (avcodec_receive_frame(codec_, image_) == 0) {
                    const std::int64_t t = image_->best_effort_timestamp;
                    if (!cle) {
                        if (!image_->key_frame && image_->pict_type != AV_PICTURE_TYPE_I) {
                            continue;
                        }
                        cle = true;
                        if (t == AV_NOPTS_VALUE || t > ts + 1) {
                            break; // landed after the frame
                        }
                    }
                    if (t != AV_NOPTS_VALUE && t + 1 >= ts) {
                        sws_scale(sws_, image_->data, image_->linesize, 0, image_->height, rgb_->data, rgb_->linesize);
                        return true;
                    }
                    continue;
                }
                if (av_read_frame(format_, paquet_) < 0) {
                    return false;
                }
                if (paquet_->stream_index == flux_) {
                    avcodec_send_packet(codec_, paquet_);
                }
                av_packet_unref(paquet_);
            }
        }
        return false;
    }

    // False at the end of the file.
    bool suivante()
    {
        for (;;) {
            if (avcodec_receive_frame(codec_, image_) == 0) {
                sws_scale(sws_, image_->data, image_->linesize, 0, image_->height, rgb_->data, rgb_->linesize);
                return true;
            }
            if (av_read_frame(format_, paquet_) < 0) {
                return false;
            }
            if (paquet_->stream_index == flux_) {
                avcodec_send_packet(codec_, paquet_);
            }
            av_packet_unref(paquet_);
        }
    }

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* image_ = nullptr;
    AVFrame* rgb_ = nullptr;
    AVPacket* paquet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int flux_ = 0;
};
