// The amplitude spectrum of a stretch of sound: Hann window, FFT zero-padded to at least four
// times the stretch, amplitudes scaled so that a sine of amplitude A reads A at its peak, and
// peaks refined between bins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

class TTamponSon;

struct Spectre {
    double pas = 0; // Hz between two values
    std::vector<double> amplitudes; // from 0 Hz to Fech / 2, in the first channel's sample units
    double frequence(std::size_t i) const { return pas * static_cast<double>(i); }
};

struct Pic {
    double frequence = 0; // Hz, refined between bins
    double amplitude = 0;
};

// Frames `debut` to `fin` of the first channel, at `Fech` Hz. Empty when fewer than 2 frames.
Spectre CalculeSpectre(const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin);

// The local maxima standing above `seuilRelatif` of the highest, strongest first, at most
// `nombreMax`. Each frequency comes from the parabola through the logarithms of the three values
// around the maximum, which a Hann window's peak follows closely.
std::vector<Pic> Pics(const Spectre& s, std::size_t nombreMax = 10, double seuilRelatif = 0.1);

// The value nearest to `frequence`, for the window's cursor.
double AmplitudeA(const Spectre& s, double frequence);

// Rows for Plotvexa and for a text file, up to `frequenceMax` Hz (all when absent). Beyond
// `lignesMax` rows, each row stands for a group of neighbouring values and keeps the highest, so
// that no peak is lost.
TableSpectre TableDuSpectre(const Spectre& s, std::optional<std::string> fichier, std::optional<double> frequenceMax = {},
    std::size_t lignesMax = 32768);

// "440.000312 Hz : 8000" per line, strongest first.
std::string TextePics(const std::vector<Pic>& pics);

} // namespace movanu
