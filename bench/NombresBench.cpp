// FormatNombre and LitNombre against std::to_chars and std::from_chars on the same million values.
// Read the ratios (ours / reference), not the times: the machines are shared.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "common/Nombres.h"

namespace {

// A million values built once from a fixed seed, so that every benchmark works on the same list.
// The power of ten, from -8 to 8, spreads the sizes: 2.5 with exponent -3 gives 0.0025, and the
// largest stay within 1e9 in absolute value.
const std::vector<double>& valeurs()
{
    static const std::vector<double> v = [] {
        std::mt19937_64 gen(20261215);
        std::uniform_real_distribution<double> mantisse(-10.0, 10.0);
        std::uniform_int_distribution<int> exposant(-8, 8);
        std::vector<double> r(1000000);
        for (double& x : r) {
            x = mantisse(gen) * std::pow(10.0, exposant(gen));
        }
        return r;
    }();
    return v;
}

// The same values as our formatter writes them, with a comma, and as to_chars writes them.
const std::vector<std::string>& textesVirgule()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> r;
        r.reserve(valeurs().size());
        for (double x : valeurs()) {
            r.push_back(movanu::FormatNombre(x, ','));
        }
        return r;
    }();
    return t;
}

// Texts with a point and six significant digits, for from_chars: 1234567 becomes 1.23457e+06.
const std::vector<std::string>& textesC()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> r;
        r.reserve(valeurs().size());
        char buf[32];
        for (double x : valeurs()) {
            auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
            // to_chars writes no final zero, so the end of the text is the pointer it returns. The
            // longest texts here, such as -1.23457e+08, take 12 characters of the 32.
            r.emplace_back(buf, res.ptr);
        }
        return r;
    }();
    return t;
}

void ReferenceToChars(benchmark::State& state)
{
    char buf[32];
    for (auto _ : state) {
        for (double x : valeurs()) {
            auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
            // The string is built inside the timed loop because FormatNombre also returns one:
            // both sides pay for it.
            std::string s(buf, r.ptr);
            benchmark::DoNotOptimize(s);
        }
    }
}

void FormatNombreMillion(benchmark::State& state)
{
    for (auto _ : state) {
        for (double x : valeurs()) {
            std::string s = movanu::FormatNombre(x, ',');
            benchmark::DoNotOptimize(s);
        }
    }
}

void ReferenceFromChars(benchmark::State& state)
{
    for (auto _ : state) {
        // from_chars knows only the point as decimal mark. On the comma texts it would stop early,
        // reading 2,5 as 2, hence the separate list.
        for (const std::string& s : textesC()) {
            double v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            benchmark::DoNotOptimize(v);
        }
    }
}

void LitNombreMillion(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& s : textesVirgule()) {
            // The separator must be the one textesVirgule was written with.
            double v = movanu::LitNombre(s, ',');
            benchmark::DoNotOptimize(v);
        }
    }
}

} // namespace

// One iteration handles the whole million, so a time in milliseconds reads directly as nanoseconds
// per value: 50 ms means 50 ns each.
BENCHMARK(ReferenceToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatNombreMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(LitNombreMillion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
