// A WAV sound in one fixed buffer: reading, selection rules, export rows and our WAV writer.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

enum FormatSon : std::uint8_t { Mono8 = 0, Mono16 = 1, Stereo16 = 2, Stereo8 = 3 };

inline constexpr std::size_t TailleMax = 4'194'304;
inline constexpr std::size_t kTailleTampon = 4'194'310;
inline constexpr int kTailleSelection = 32768;

// The sound buffer: the layout code at byte 0, then the samples (from byte 1 for 8 bits, 2 for 16).
class TTamponSon {
public:
    TTamponSon()
        : octets_(kTailleTampon, 0)
    { }

    FormatSon format() const { return static_cast<FormatSon>(octets_[0]); }
    bool stereo() const { return format() == Stereo16 || format() == Stereo8; }
    bool seizeBits() const { return format() == Mono16 || format() == Stereo16; }
    // The first channel of frame i, as drawn: 0..255 for 8 bits, -32768..32767 for 16 bits.
    int premiereVoie(std::int32_t i) const;
    // Values as exported: 8-bit samples minus 128, 16-bit samples signed.
    int gauche(std::int32_t i) const;
    int droite(std::int32_t i) const;

    std::uint8_t* donnees() { return octets_.data(); }
    const std::uint8_t* donnees() const { return octets_.data(); }

private:
    int mot(std::size_t numero) const;
    std::vector<std::uint8_t> octets_;
};

struct ResultatWav {
    bool fichierAbsent = false; // nothing changed: the previous sound stays
    bool ok = false;
    std::string erreur; // shown in the status bar; empty for "no sample"
    std::uint32_t Fech = 0;
    int bits = 0;
    int voies = 1; // in the file
    int voie = -1; // the one read from a file of three or more (a stereo file keeps both)
    std::int32_t NbEchantillons = 0;
    double Tronque = 1.0;
    std::int32_t DebutSel = 0; // the initial selection
    std::int32_t FinSel = 0;
};

// Any WAV file libsndfile reads (integer 8 to 32 bits, float, A-law, µ-law, extensible, any chunk
// order): 8-bit unsigned files stay 8 bits, every other coding becomes 16 bits. Of three channels or
// more, `voie` (from 0) is read as mono.
ResultatWav ChargeWav(const std::string& chemin, TTamponSon& tampon, int voie = 0);
ResultatWav ChargeWavFlux(std::istream& flux, TTamponSon& tampon, int voie = 0);

// Frames where a channel reaches full scale (0 or 255 in 8 bits, within 0.1 % of -32768 or 32767
// in 16): most likely a clipped recording, or a file whose samples went beyond full scale. In
// increasing order.
std::vector<std::int32_t> ImagesEcretees(const TTamponSon& son, std::int32_t NbEchantillons);
std::int32_t EcreteesDans(const std::vector<std::int32_t>& images, std::int32_t debut, std::int32_t fin);

struct Decimation {
    std::uint16_t PasEch = 1;
    std::uint32_t FechTransfert = 0;
    bool FechValide = false; // kept as it was for rates outside both families
};

void CalculePas(std::uint32_t Fech, std::int32_t DebutSel, std::int32_t FinSel, Decimation& d);

// Texts of the window ("Fech=", "Durée : ", the sub-sampling hint).
std::string TexteFechFichier(std::uint32_t Fech, int bits);
std::string TexteFechTransfert(const Decimation& d);
std::string TexteDuree(double secondes, char separateur);
std::string TexteSousEchantillonnage(std::int32_t NbEchantillons, std::uint32_t Fech, char separateur);

// Rows of the transfer (every PasEch-th frame, counted from the start of the sound) and of the
// text file (every frame). `stereo`: StereoCB checked on a stereo sound.
TableSon TableTransfertSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, std::uint16_t pasEch,
    bool stereo, std::optional<std::string> fichier);
TableSon TableFichierSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, bool stereo);

// A canonical PCM WAV file of the whole sound; false when it cannot be written.
// The 44-byte header of a PCM WAV file with `tailleDonnees` bytes of samples.
std::array<std::uint8_t, 44> EnTeteWav(std::uint32_t Fech, int bits, int voies, std::uint32_t tailleDonnees);

bool EcritWav(const std::string& chemin, const TTamponSon& t, std::uint32_t Fech, std::int32_t NbEchantillons);

} // namespace movanu
