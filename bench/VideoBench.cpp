// One step forward and one step back through a 1280 x 720 MPEG-4 video, against the cost per frame
// of a plain sequential FFmpeg decode (with the same RGB conversion) of the same file in this run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/video/DecodeurFfms.h"

namespace {

const std::string& fichier()
{
    static const std::string chemin = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "movanu-bench-720p.avi").string();
        if (!std::filesystem::exists(p)) {
            const std::string commande = "ffmpeg -loglevel error -y -f lavfi -i testsrc2=s=1280x720:r=25:d=10 -c:v mpeg4 -q:v 3 "
                                         "-g 12 -bf 0 -pix_fmt yuv420p "
                + p;
            if (std::system(commande.c_str()) != 0) {
                std::abort();
            }
        }
        return p;
    }();
    return chemin;
}

// Plain FFmpeg: demux, decode, convert to RGB24, frame after frame.
class DecodageSimple {
public:
    DecodageSimple()
    {
        avformat_open_input(&format_, fichier().c_str(), nullptr, nullptr);
        avformat_find_stream_info(format_, nullptr);
        flux_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodecParameters* par = format_->streams[flux_]->codecpar;
        codec_ = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(codec_, par);
        codec_->thread_count = 1;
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

void ReferenceFfmpeg(benchmark::State& state)
{
    auto d = std::make_unique<DecodageSimple>();
    for (auto _ : state) {
        if (!d->suivante()) {
            state.PauseTiming();
            d = std::make_unique<DecodageSimple>();
            d->suivante();
            state.ResumeTiming();
        }
    }
}

void PasEnAvant(benchmark::State& state)
{
    movanu::plateforme::DecodeurFfms d;
    std::string erreur;
    d.ouvre(fichier(), erreur);
    int n = 0;
    for (auto _ : state) {
        if (n >= d.infos().images) {
            state.PauseTiming();
            d.ouvre(fichier(), erreur);
            n = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.image(n++));
    }
}

void PasEnArriere(benchmark::State& state)
{
    movanu::plateforme::DecodeurFfms d;
    std::string erreur;
    d.ouvre(fichier(), erreur);
    int n = d.infos().images - 1;
    d.image(n);
    for (auto _ : state) {
        if (n <= 0) {
            state.PauseTiming();
            d.ouvre(fichier(), erreur);
            n = d.infos().images - 1;
            d.image(n);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.image(--n));
    }
}

} // namespace

BENCHMARK(ReferenceFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnAvant)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnArriere)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
