// The amplitude spectrum of a stretch of sound: a window (Hann unless chosen), FFT zero-padded to
// at least four times the stretch, amplitudes scaled so that a sine of amplitude A reads A at its
// peak, peaks refined between bins; the harmonics of a periodic sound; note names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

class TTamponSon;

// Rectangle: the finest peaks, leaking far; Hann: the default; Hamming: lower first side lobe;
// Blackman-Harris: 92 dB of dynamic range; flat top: amplitudes true to 0.01 dB between bins.
enum class FenetreSpectre : std::uint8_t { Rectangle, Hann, Hamming, BlackmanHarris, FlatTop };

struct Spectre {
    FenetreSpectre fenetre = FenetreSpectre::Hann;
    double pas = 0; // Hz between two values
    std::vector<double> amplitudes; // from 0 Hz to Fech / 2, in the first channel's sample units
    double frequence(std::size_t i) const { return pas * static_cast<double>(i); }
};

struct Pic {
    double frequence = 0; // Hz, refined between bins
    double amplitude = 0;
};

// Frames `debut` to `fin` of the first channel, at `Fech` Hz. Empty when fewer than 2 frames.
Spectre CalculeSpectre(const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin,
    FenetreSpectre fenetre = FenetreSpectre::Hann);
Spectre CalculeSpectre(const std::vector<double>& echantillons, std::uint32_t Fech, FenetreSpectre fenetre = FenetreSpectre::Hann);

// The local maxima whose prominence (their height above the higher of the two lowest points that
// part them from any higher value on either side) is at least `seuilRelatif` of the highest value,
// strongest first, at most `nombreMax`: the ripples of a broad band are no peaks. Each frequency
// comes from the parabola through the logarithms of the three values around the maximum, which a
// Hann window's peak follows closely.
std::vector<Pic> Pics(const Spectre& s, std::size_t nombreMax = 10, double seuilRelatif = 0.1);

struct Harmonique {
    int rang = 0; // k
    double frequence = 0; // Hz, the peak found near k f1
    double amplitude = 0;
    double rapport = 0; // A_k / A_1 (over the lowest harmonic found when the fundamental is missing)
    double ecartCents = 0; // 1200 log2(f_k / (k f1))
};

// Harmonics 1 to `nombre` of a sound whose fundamental is near `f1`: the highest refined peak
// within 3 % of k f1 (at least two bins), skipped when there is none or it lies beyond Fech / 2.
// f1 is taken again from the first harmonic's own peak when there is one.
std::vector<Harmonique> Harmoniques(const Spectre& s, double f1, int nombre = 12);
TableHarmoniques TableDesHarmoniques(const std::vector<Harmonique>& h, std::optional<std::string> fichier);

// Amplitude spectra of successive frames of `taille` samples (a power of two, 64 to 65536) with
// the window chosen: time against frequency. Frames overlap by three quarters, or less so that
// there are at most `colonnesMax`; each column is a spectrum scaled as CalculeSpectre's.
struct Spectrogramme {
    double pasTemps = 0; // s between two columns
    double debut = 0; // s from the first sample to the first column's centre
    double pasFrequence = 0; // Hz between two rows (Fech / taille)
    std::size_t lignes = 0; // from 0 Hz to Fech / 2
    std::vector<std::vector<float>> colonnes;
};
Spectrogramme CalculeSpectrogramme(const std::vector<double>& echantillons, std::uint32_t Fech, std::size_t taille,
    FenetreSpectre fenetre = FenetreSpectre::Hann, std::size_t colonnesMax = 4000);

// The equal-tempered note nearest to `frequence` (La3 = 440 Hz, the French octave numbers) and the
// difference in cents: "La3 +2 c". Empty below 16 Hz.
std::string NomDeNote(double frequence);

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
