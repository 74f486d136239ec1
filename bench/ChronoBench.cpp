// A whole chronophotography and a whole tracking run of a 640 x 480 clip of 250 frames (a red
// disc crossing a textured scene, MPEG-4 AVI), against a plain sequential FFmpeg decode of the
// same frames with the RGB conversion, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DecodageSimple.h"
#include "platform/video/DecodeurFfms.h"
#include "platform/video/LectureEnAvance.h"
#include "video/CourseChrono.h"

namespace {

// Path of the test clip, made on the first call and shared by the whole run. In frame N the disc,
// 14 pixels in radius, is centred on x = 40 + 2.2 N, y = 240: it starts at (40, 240) and ends near
// x = 588 in frame 249, so it stays whole inside the picture. Halving the background keeps its red
// at 127 or less, against 220 in the disc.
const std::string& clip()
{
    static const std::string p = [] {
        const std::string f = (std::filesystem::temp_directory_path() / "movanu-bench-chrono-640x480.avi").string();
        // A clip left by an earlier run is taken as it is: after a change to the command below,
        // delete the file or rename it, or the old clip is still measured.
        if (!std::filesystem::exists(f)) {
            const std::string c
                = "ffmpeg -loglevel error -y -f lavfi -i \"testsrc2=s=640x480:r=25:d=10,format=rgb24,"
                  "geq=r='if(lte(hypot(X-(40+2.2*N),Y-240),14),220,r(X,Y)/2)':g='if(lte(hypot(X-(40+2.2*N),Y-240),14),"
                  "30,g(X,Y)/2)':b='if(lte(hypot(X-(40+2.2*N),Y-240),14),30,b(X,Y)/2)'\" -c:v mpeg4 -q:v 3 -g 25 "
                  "-pix_fmt yuv420p "
                + f;
            if (std::system(c.c_str()) != 0) {
                std::abort();
            }
        }
        return f;
    }();
    return p;
}

void DecodageComplet(benchmark::State& state)
{
    // Each iteration opens its own decoder, because suivante only goes forward. The opening is
    // thus timed here, as it is in Course.
    for (auto _ : state) {
        DecodageSimple d(clip());
        int n = 0;
        while (d.suivante()) {
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

// Frame 0 goes to the constructor as fond, then frames 1 to the last go through Pas in order. With
// suivi, the run also gets a start point and Pas gets the model to work on.
void Course(benchmark::State& state, bool suivi)
{
    for (auto _ : state) {
        movanu::plateforme::DecodeurFfms d;
        std::string erreur;
        d.ouvre(clip(), erreur);
        d.ParcoursSequentiel(true);
        auto m = std::make_unique<movanu::ModeleVideo>();
        m->OuvreVideo(640, 480);
        // The disc's centre in frame 0, the same point as the one given to the run below: both
        // must follow the formula in clip().
        m->Points[1][0] = {40, 240};
        const auto fond = d.image(0);
        movanu::CourseChrono course(
            *fond, 1, suivi ? std::optional<movanu::PointPixel>(movanu::PointPixel{40, 240}) : std::nullopt);
        course.Debut(*m, 0);
        // Declared after d, which it reads from, so that it is destroyed before d.
        movanu::plateforme::LectureEnAvance lecture(d, 1, d.infos().images - 1);
        int n = 0;
        std::shared_ptr<const movanu::ImageRvb> image;
        while (lecture.suivante(n, image)) {
            course.Pas(*image, d.tempsImage(n) / 1000, suivi ? m.get() : nullptr);
        }
        benchmark::DoNotOptimize(m->NbreLignes);
    }
}

void ChronophotographieComplete(benchmark::State& s)
{
    Course(s, false);
}
void SuiviComplet(benchmark::State& s)
{
    Course(s, true);
}

} // namespace

// The same decode on two threads: the run decodes ahead on a second thread.
void DecodageCompletDeuxFils(benchmark::State& state)
{
    for (auto _ : state) {
        DecodageSimple d(clip(), 2);
        int n = 0;
        while (d.suivante()) {
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(DecodageComplet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodageCompletDeuxFils)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChronophotographieComplete)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SuiviComplet)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
