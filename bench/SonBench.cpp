// Loading a 4 MB WAV file against reading the same file with one read; drawing the whole-sound plot
// of 4,194,304 8-bit samples on 1000 columns against one pass finding their minimum and maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "common/Graphes.h"
#include "sound/Son.h"

namespace {

// Writes a mono 8-bit PCM file at 44,100 Hz on the first call of each run, replacing an earlier
// one. Its header takes 44 bytes, for 4,194,348 in all. The stream is closed when the lambda
// returns, so the data is on file before a caller opens the path.
const std::string& fichier()
{
    static const std::string chemin = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "movanu-bench-4mo.wav").string();
        std::ofstream f(p, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const std::uint32_t taille = 4'194'304;
        f.write("RIFF", 4);
        // The RIFF size leaves out the 8 bytes of its own tag and length: 44 - 8 = 36, plus the
        // samples.
        u32(36 + taille);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(44100);
        u32(44100);
        u16(1);
        u16(8);
        f.write("data", 4);
        u32(taille);
        std::vector<char> donnees(taille);
        std::mt19937 alea(1);
        for (auto& c : donnees) {
            c = static_cast<char>(alea());
        }
        f.write(donnees.data(), taille);
        return p;
    }();
    return chemin;
}

void ReferenceLecture(benchmark::State& state)
{
    // Slightly larger than the file, so that one read takes it whole and stops at the end of the
    // file.
    std::vector<char> tampon(4'194'400);
    for (auto _ : state) {
        // Opened at each iteration, since ChargeWav is given a path and must open the file too.
        std::ifstream f(fichier(), std::ios::binary);
        f.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
        benchmark::DoNotOptimize(tampon.data());
    }
}

void ChargeWav4Mo(benchmark::State& state)
{
    auto t = std::make_unique<movanu::TTamponSon>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(movanu::ChargeWav(fichier(), *t));
    }
}

// A canvas that paints nothing, so that DessineSonEntier times the work of the plot and not the
// painting. The coordinates are still consumed, or the compiler could drop their computation.
class ToileMuette : public movanu::Toile {
public:
    void remplit(const movanu::Rectangle&, movanu::CouleurRvb) override { }
    void crayon(movanu::CouleurRvb, int) override { }
    void deplace(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void ligneVers(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void pixel(int, int, movanu::CouleurRvb) override { }
};

void ReferenceMinMax(benchmark::State& state)
{
    auto t = std::make_unique<movanu::TTamponSon>();
    movanu::ChargeWav(fichier(), *t);
    // The pass skips the first element and covers 1 to 4,194,304.
    const std::uint8_t* d = t->donnees() + 1;
    for (auto _ : state) {
        const auto [mini, maxi] = std::minmax_element(d, d + 4'194'304);
        benchmark::DoNotOptimize(*mini + *maxi);
    }
}

void DessineSonEntier(benchmark::State& state)
{
    auto t = std::make_unique<movanu::TTamponSon>();
    const auto r = movanu::ChargeWav(fichier(), *t);
    ToileMuette toile;
    movanu::TgrapheSon g;
    // g keeps plain pointers to the canvas and the sound, both declared before it and so destroyed
    // after it.
    g.Canvas = &toile;
    g.Son = t.get();
    g.NbEchantillons = r.NbEchantillons;
    g.Cadre = {0, 0, 1000, 300};
    g.Debut = 0;
    // Fin is the last sample shown, not one past it. The whole sound on 1000 columns puts about
    // 4194 samples in each.
    g.Fin = r.NbEchantillons - 1;
    for (auto _ : state) {
        g.Dessine();
    }
}

} // namespace

BENCHMARK(ReferenceLecture)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargeWav4Mo)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceMinMax)->Unit(benchmark::kMillisecond);
BENCHMARK(DessineSonEntier)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
