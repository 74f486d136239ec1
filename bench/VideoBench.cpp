// One step forward and one step back, against the cost per frame of a plain sequential FFmpeg
// decode (with the same RGB conversion) of the same file in this run; on a 1280 x 720 MPEG-4 AVI
// and on a 1920 x 1080 H.264 MP4 with B-frames and key frames 2 s apart, as phones record.
// The steps are timed once the frame cache is full, as after the first seconds of use (filling it
// takes fresh memory, whose first touch the kernel must zero); "DepuisOuverture" times the first
// steps after opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string>

#include "DecodageSimple.h"
#include "platform/video/DecodeurFfms.h"

namespace {

std::string fabrique(const std::string& nom, const std::string& options)
{
    const std::string p = (std::filesystem::temp_directory_path() / nom).string();
    if (!std::filesystem::exists(p)) {
        const std::string commande = "ffmpeg -loglevel error -y -f lavfi -i " + options + " " + p;
        if (std::system(commande.c_str()) != 0) {
            std::abort();
        }
    }
    return p;
}

const std::string& avi720()
{
    static const std::string p
        = fabrique("movanu-bench-720p-20s.avi", "testsrc2=s=1280x720:r=25:d=20 -c:v mpeg4 -q:v 3 -g 12 -bf 0 -pix_fmt yuv420p");
    return p;
}

// MOVANU_BENCH_DUREE_1080=180 gives a 3-minute film, for measuring the memory of a long one.
const std::string& mp41080()
{
    static const std::string duree = [] {
        const char* d = std::getenv("MOVANU_BENCH_DUREE_1080");
        return std::string(d && std::string(d).find_first_not_of("0123456789") == std::string::npos && *d ? d : "20");
    }();
    static const std::string p = fabrique("movanu-bench-1080p-b-" + duree + "s.mp4",
        "testsrc2=s=1920x1080:r=30:d=" + duree + " -c:v libx264 -preset veryfast -bf 3 -g 60 -keyint_min 60 -pix_fmt yuv420p");
    return p;
}

// Films FFMS2 cannot seek exactly: a phone's HEVC MOV with key frames 2 s apart, an MPEG-2
// program stream and a DivX AVI with B-frames, key frames 10 s apart.
const std::string& hevc1080()
{
    static const std::string p = fabrique("movanu-bench-1080p-hevc-20s.mov",
        "testsrc2=s=1920x1080:r=30:d=20 -c:v libx265 -preset ultrafast -tag:v hvc1 "
        "-x265-params keyint=60:min-keyint=60:bframes=3:log-level=error -pix_fmt yuv420p");
    return p;
}
const std::string& mpeg2ps()
{
    static const std::string p
        = fabrique("movanu-bench-576p-mpeg2-20s.mpg", "testsrc2=s=720x576:r=25:d=20 -c:v mpeg2video -q:v 3 -g 250 -bf 2 -f mpeg");
    return p;
}
const std::string& divxAvi()
{
    static const std::string p
        = fabrique("movanu-bench-576p-divx-20s.avi", "testsrc2=s=720x576:r=25:d=20 -c:v mpeg4 -vtag DX50 -q:v 3 -g 250 -bf 2");
    return p;
}

// Jumps back to frames far behind (beyond any cache), each from the end of the film.
constexpr int kSauts[] = {590, 290, 450, 150, 520, 75, 380, 230};

void Saut(benchmark::State& state, const std::string& fichier)
{
    movanu::plateforme::DecodeurFfms d;
    std::string erreur;
    d.ouvre(fichier, erreur);
    const int fin = d.infos().images - 1;
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.image(fin);
        const int n = std::min(kSauts[k++ % std::size(kSauts)], fin - 100);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.image(n));
    }
}

// The same jumps with plain FFmpeg on two threads: a seek to the key frame before, then decoding.
void ReferenceSaut(benchmark::State& state, const std::string& fichier, double imagesParSeconde)
{
    DecodageSimple d(fichier, 2);
    std::size_t k = 0;
    for (auto _ : state) {
        const int n = kSauts[k++ % std::size(kSauts)];
        benchmark::DoNotOptimize(d.saute(n / imagesParSeconde));
    }
}

void Reference(benchmark::State& state, const std::string& fichier, int fils = 1)
{
    auto d = std::make_unique<DecodageSimple>(fichier, fils);
    for (auto _ : state) {
        if (!d->suivante()) {
            state.PauseTiming();
            d = std::make_unique<DecodageSimple>(fichier, fils);
            d->suivante();
            state.ResumeTiming();
        }
    }
}

constexpr int kPrechauffe = static_cast<int>(movanu::plateforme::DecodeurFfms::kImagesEnCache);

void Avant(benchmark::State& state, const std::string& fichier, bool prechauffe)
{
    movanu::plateforme::DecodeurFfms d;
    std::string erreur;
    d.ouvre(fichier, erreur);
    int n = 0;
    for (; prechauffe && n < kPrechauffe; ++n) {
        d.image(n);
    }
    for (auto _ : state) {
        if (n >= d.infos().images) {
            state.PauseTiming();
            d.ouvre(fichier, erreur);
            n = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.image(n++));
    }
}

void Arriere(benchmark::State& state, const std::string& fichier)
{
    movanu::plateforme::DecodeurFfms d;
    std::string erreur;
    d.ouvre(fichier, erreur);
    int n = d.infos().images - 1;
    d.image(n);
    for (int k = 0; k < kPrechauffe; ++k) {
        d.image(--n);
    }
    for (auto _ : state) {
        if (n <= 0) {
            state.PauseTiming();
            d.ouvre(fichier, erreur);
            n = d.infos().images - 1;
            d.image(n);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.image(--n));
    }
}

void ReferenceFfmpeg(benchmark::State& s)
{
    Reference(s, avi720());
}
void PasEnAvant(benchmark::State& s)
{
    Avant(s, avi720(), true);
}
void PasEnAvantDepuisOuverture(benchmark::State& s)
{
    Avant(s, avi720(), false);
}
void PasEnArriere(benchmark::State& s)
{
    Arriere(s, avi720());
}
void ReferenceFfmpeg1080(benchmark::State& s)
{
    Reference(s, mp41080());
}
// The decoder steps on two threads: the same reference on two threads, for a fair comparison too.
void ReferenceFfmpegDeuxFils(benchmark::State& s)
{
    Reference(s, avi720(), 2);
}
void ReferenceFfmpeg1080DeuxFils(benchmark::State& s)
{
    Reference(s, mp41080(), 2);
}
void PasEnAvant1080(benchmark::State& s)
{
    Avant(s, mp41080(), true);
}
void PasEnAvantDepuisOuverture1080(benchmark::State& s)
{
    Avant(s, mp41080(), false);
}
void PasEnArriere1080(benchmark::State& s)
{
    Arriere(s, mp41080());
}
void SautHevc(benchmark::State& s)
{
    Saut(s, hevc1080());
}
void ReferenceSautHevc(benchmark::State& s)
{
    ReferenceSaut(s, hevc1080(), 30);
}
void SautMpeg2(benchmark::State& s)
{
    Saut(s, mpeg2ps());
}
void ReferenceSautMpeg2(benchmark::State& s)
{
    ReferenceSaut(s, mpeg2ps(), 25);
}
void SautDivx(benchmark::State& s)
{
    Saut(s, divxAvi());
}
void ReferenceSautDivx(benchmark::State& s)
{
    ReferenceSaut(s, divxAvi(), 25);
}

// Opening a film, ready to show its first frame: the first time (its index made), and again (its
// index read back from the cache).
void OuvertureSansIndexGarde1080(benchmark::State& state)
{
    const std::string film = mp41080();
    const char* avant = std::getenv("XDG_CACHE_HOME");
    const std::string garde = avant ? avant : "";
    setenv("XDG_CACHE_HOME", "/proc/movanu-sans-cache", 1); // never writable: no index kept
    for (auto _ : state) {
        movanu::plateforme::DecodeurFfms d;
        std::string erreur;
        d.ouvre(film, erreur);
        benchmark::DoNotOptimize(d.image(0));
    }
    if (avant) {
        setenv("XDG_CACHE_HOME", garde.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}
void Ouverture1080(benchmark::State& state)
{
    const std::string film = mp41080();
    for (auto _ : state) {
        movanu::plateforme::DecodeurFfms d;
        std::string erreur;
        d.ouvre(film, erreur);
        benchmark::DoNotOptimize(d.image(0));
    }
}
// What `ffprobe -count_packets` does: one demuxing pass over the whole film, nothing decoded.
void ReferenceDemultiplexage1080(benchmark::State& state)
{
    const std::string film = mp41080();
    for (auto _ : state) {
        AVFormatContext* f = nullptr;
        avformat_open_input(&f, film.c_str(), nullptr, nullptr);
        avformat_find_stream_info(f, nullptr);
        AVPacket* p = av_packet_alloc();
        std::int64_t paquets = 0;
        while (av_read_frame(f, p) >= 0) {
            paquets += p->stream_index == 0;
            av_packet_unref(p);
        }
        benchmark::DoNotOptimize(paquets);
        av_packet_free(&p);
        avformat_close_input(&f);
    }
}

} // namespace

BENCHMARK(ReferenceDemultiplexage1080)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OuvertureSansIndexGarde1080)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Ouverture1080)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReferenceFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnAvant)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnAvantDepuisOuverture)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnArriere)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ReferenceFfmpeg1080)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(ReferenceFfmpegDeuxFils)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(ReferenceFfmpeg1080DeuxFils)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnAvant1080)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnAvantDepuisOuverture1080)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PasEnArriere1080)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK(ReferenceSautHevc)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(SautHevc)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(ReferenceSautMpeg2)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(SautMpeg2)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ReferenceSautDivx)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(SautDivx)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
