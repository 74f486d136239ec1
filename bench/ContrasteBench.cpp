// The contrast curve over a 4000 x 3000 photo-like picture (into rows padded as the window's picture) against
// one plain copy of the same pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "image/Contraste.h"

namespace {

constexpr int kLargeur = 4000;
constexpr int kHauteur = 3000;
constexpr std::size_t kPas = kLargeur * 3;

const std::vector<std::uint8_t>& photo()
{
    static const std::vector<std::uint8_t> image = [] {
        // Like a photo: smooth shades with sensor noise of a few levels.
        std::vector<std::uint8_t> i(kPas * kHauteur);
        std::mt19937 alea(5);
        for (int y = 0; y < kHauteur; ++y) {
            for (int x = 0; x < kLargeur; ++x) {
                std::uint8_t* p = &i[static_cast<std::size_t>(y) * kPas + static_cast<std::size_t>(x) * 3];
                const int base = (x / 20 + y / 15) % 200;
                for (int k = 0; k < 3; ++k) {
                    p[k] = static_cast<std::uint8_t>(base + 20 * k + static_cast<int>(alea() % 9));
                }
            }
        }
        return i;
    }();
    return image;
}

void contraste(benchmark::State& etat, int reference)
{
    std::vector<std::uint8_t> sortie(kPas * kHauteur);
    const movanu::CourbeContraste c = movanu::CalculeCourbeContraste(reference, 8);
    for (auto _ : etat) {
        movanu::AppliqueContraste(c, photo().data(), kPas, sortie.data(), kPas, kLargeur, kHauteur);
        benchmark::DoNotOptimize(sortie.data());
        benchmark::ClobberMemory();
    }
}

// Reference 128 keeps black without a test per pixel; reference 60 needs the test.
void Contraste128(benchmark::State& etat)
{
    contraste(etat, 128);
}
BENCHMARK(Contraste128)->Unit(benchmark::kMillisecond);

void Contraste60(benchmark::State& etat)
{
    contraste(etat, 60);
}
BENCHMARK(Contraste60)->Unit(benchmark::kMillisecond);

// Worst case: every byte random, so the pair table is read all over.
void ContrasteBruit(benchmark::State& etat)
{
    static const std::vector<std::uint8_t> bruit = [] {
        std::vector<std::uint8_t> i(kPas * kHauteur);
        std::mt19937 alea(7);
        for (auto& octet : i) {
            octet = static_cast<std::uint8_t>(alea());
        }
        return i;
    }();
    std::vector<std::uint8_t> sortie(kPas * kHauteur);
    const movanu::CourbeContraste c = movanu::CalculeCourbeContraste(128, 8);
    for (auto _ : etat) {
        movanu::AppliqueContraste(c, bruit.data(), kPas, sortie.data(), kPas, kLargeur, kHauteur);
        benchmark::DoNotOptimize(sortie.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ContrasteBruit)->Unit(benchmark::kMillisecond);

void ReferenceCopie(benchmark::State& etat)
{
    std::vector<std::uint8_t> sortie(kPas * kHauteur);
    for (auto _ : etat) {
        std::memcpy(sortie.data(), photo().data(), sortie.size());
        benchmark::DoNotOptimize(sortie.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ReferenceCopie)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
