// An intensity profile with m = 50 (101 lines) across a 4000 x 3000 photo against one plain pass
// summing the same samples (red + green + blue at the same positions), at 8 and 16 bits.
#include <benchmark/benchmark.h>

#include <random>

#include "optics/ModeleProfil.h"

namespace {

// Noise from 0 to 249 in each channel, built once from a fixed seed and shared by the profile and
// its reference, so both read the same pixels.
movanu::ImageRvb& photo()
{
    static movanu::ImageRvb image = [] {
        movanu::ImageRvb i(4000, 3000);
        std::mt19937 alea(3);
        for (auto& octet : i.rvb) {
            octet = static_cast<std::uint8_t>(alea() % 250);
        }
        return i;
    }();
    return image;
}

// A slanted line, as users draw them across fringes.
void prepare(movanu::ModeleProfil& m)
{
    // The two points give a slope of 100 / 1000 = 0.1. The reference loops repeat this slope, the
    // centre (2000, 1500) and the 50 lines on each side as plain constants: a change here must be
    // made there too.
    m.ImagePleineResolution(photo(), "photo.jpg");
    m.PointOrigine = {2000, 1500};
    m.PointDirection = {3000, 1600};
    m.Moyenne = 50;
    m.TypeEchelle = 1;
}

void ProfilLissage50(benchmark::State& etat)
{
    movanu::ModeleProfil m;
    // Loading the picture and setting the line stay outside the timed loop, which measures
    // CalculeProfil and the reading of one value.
    prepare(m);
    for (auto _ : etat) {
        m.CalculeProfil();
        benchmark::DoNotOptimize(m.Intensite(0));
    }
}
BENCHMARK(ProfilLissage50)->Unit(benchmark::kMillisecond);

void ReferenceSomme(benchmark::State& etat)
{
    const movanu::ImageRvb& img = photo();
    const double pente = 0.1;
    std::vector<double> somme(4001);
    for (auto _ : etat) {
        // The sums are added to in place, so they must start from zero at each pass.
        std::fill(somme.begin(), somme.end(), 0.0);
        for (int k = -50; k <= 50; ++k) {
            // The bounds keep every sample inside the picture without a test: x runs from 50 to
            // 3950 and y from 1255 to 1745. For i = 1000 and k = -50, the pixel is (3000, 1550)
            // and its sum goes to somme[3000].
            for (int i = -1950; i <= 1950; ++i) {
                const int x = 2000 + i;
                const int y = 1500 + k + static_cast<int>(std::lround(i * pente));
                const std::uint8_t* p = img.pixel(x, y);
                somme[static_cast<std::size_t>(i + 2000)] += p[0] + p[1] + p[2];
            }
        }
        benchmark::DoNotOptimize(somme.data());
    }
}
BENCHMARK(ReferenceSomme)->Unit(benchmark::kMillisecond);

// The same on a 16-bit picture, read at its own depth (what a drag recomputes at each mouse move).
movanu::ImageProfonde& photo16()
{
    static movanu::ImageProfonde image = [] {
        movanu::ImageProfonde i;
        i.largeur = 4000;
        i.hauteur = 3000;
        i.rvb.resize(static_cast<std::size_t>(i.largeur) * static_cast<std::size_t>(i.hauteur) * 3);
        std::mt19937 alea(3);
        for (auto& v : i.rvb) {
            v = static_cast<std::uint16_t>(alea() % 64000);
        }
        return i;
    }();
    return image;
}

void ProfilLissage50SeizeBits(benchmark::State& etat)
{
    movanu::ModeleProfil m;
    prepare(m);
    // prepare has loaded the 8-bit picture alone; this second load hands over the 16-bit one as
    // well. Both have the same size, so the same line fits.
    m.ImagePleineResolution(photo(), "photo.png", false, photo16());
    for (auto _ : etat) {
        m.CalculeProfil();
        benchmark::DoNotOptimize(m.Intensite(0));
    }
}
BENCHMARK(ProfilLissage50SeizeBits)->Unit(benchmark::kMillisecond);

// Same positions as ReferenceSomme, on samples twice as wide. The three channels are added as int,
// so their sum, at most 191,997, does not wrap at 16 bits.
void ReferenceSommeSeizeBits(benchmark::State& etat)
{
    const movanu::ImageProfonde& img = photo16();
    const double pente = 0.1;
    std::vector<double> somme(4001);
    for (auto _ : etat) {
        std::fill(somme.begin(), somme.end(), 0.0);
        for (int k = -50; k <= 50; ++k) {
            for (int i = -1950; i <= 1950; ++i) {
                const int x = 2000 + i;
                const int y = 1500 + k + static_cast<int>(std::lround(i * pente));
                const std::uint16_t* p = img.pixel(x, y);
                somme[static_cast<std::size_t>(i + 2000)] += p[0] + p[1] + p[2];
            }
        }
        benchmark::DoNotOptimize(somme.data());
    }
}
BENCHMARK(ReferenceSommeSeizeBits)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
