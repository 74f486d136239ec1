/*
 * Loads WAV sound into one fixed buffer, measures and formats what the sound window shows,
 * extracts rows for plots, and writes the buffer back as WAV. The buffer opens with a format byte
 * that decides how the samples after it are read, so loading sets it before any sample accessor is
 * used. Samples are kept in 8 or 16 bits, mono or stereo, in WAV byte order, which lets saving
 * copy them unchanged. libsndfile does the decoding and encoding through callbacks, on a stream
 * for reading and on a memory block for writing.
 */
#include "sound/Son.h"

#include "common/FichierAtomique.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sndfile.h>

namespace movanu {

// Low byte first on any host: bytes 0x00 0x80 make 0x8000, returned as -32768. Word 0 holds the
// format byte, so samples start at word 1.
int TTamponSon::mot(std::size_t numero) const
{
    const std::size_t o = numero * 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(octets_[o] | (octets_[o + 1] << 8)));
}

// The samples follow a slot one sample wide, a byte or a word, and stereo channels alternate:
// frame 3 of Stereo16 has its left sample in word 7 and its right one in word 8. 8-bit codes come
// back raw, 0 to 255. The caller keeps `i` within the loaded frames.
int TTamponSon::premiereVoie(std::int32_t i) const
{
    const auto n = static_cast<std::size_t>(i);
    switch (format()) {
    case Mono8: return octets_[1 + n];
    case Stereo8: return octets_[1 + 2 * n];
    case Mono16: return mot(1 + n);
    case Stereo16: return mot(1 + 2 * n);
    }
    return 0;
}

// 8-bit codes are unsigned around 128, so the subtraction puts silence at 0 and the range at -128
// to 127; 16-bit words are already signed.
int TTamponSon::gauche(std::int32_t i) const
{
    return seizeBits() ? premiereVoie(i) : premiereVoie(i) - 128;
}

// A mono buffer gives its one channel here too, so a caller can read both sides without testing
// the format.
int TTamponSon::droite(std::int32_t i) const
{
    const auto n = static_cast<std::size_t>(i);
    switch (format()) {
    case Stereo8: return octets_[2 + 2 * n] - 128;
    case Stereo16: return mot(2 + 2 * n);
    default: return gauche(i);
    }
}

namespace {

ResultatWav echec(ResultatWav r, const char* texte)
{
    r.ok = false;
    r.erreur = texte;
    return r;
}

// libsndfile reads from our stream: a file, or bytes in memory for the tests and the fuzzer.
struct FluxSon {
    // Borrowed, not owned: the stream must outlive the decoder reading through it.
    std::istream& f;
    sf_count_t taille = 0;
};

sf_count_t tailleFlux(void* u)
{
    return static_cast<FluxSon*>(u)->taille;
}

// A read that ran into the end leaves failbit set, and seekg does not move while it is; the state
// is therefore cleared first, and again after a failed seek so that the next call can work.
sf_count_t placeFlux(sf_count_t decalage, int depuis, void* u)
{
    auto& s = *static_cast<FluxSon*>(u);
    s.f.clear();
    const std::ios::seekdir dir = depuis == SEEK_SET ? std::ios::beg : depuis == SEEK_CUR ? std::ios::cur : std::ios::end;
    if (!s.f.seekg(decalage, dir)) {
        s.f.clear();
        return -1;
    }
    return static_cast<sf_count_t>(s.f.tellg());
}

// A short read is normal at the end of the data: gcount tells how many bytes came, and clearing
// the state keeps tellg from answering -1 afterwards.
sf_count_t litFlux(void* ptr, sf_count_t n, void* u)
{
    auto& s = *static_cast<FluxSon*>(u);
    s.f.read(static_cast<char*>(ptr), static_cast<std::streamsize>(n));
    const auto lus = static_cast<sf_count_t>(s.f.gcount());
    s.f.clear();
    return lus;
}

// The decoder is opened for reading; this fills the table's write slot and accepts no byte.
sf_count_t ecritFlux(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t positionFlux(void* u)
{
    return static_cast<sf_count_t>(static_cast<FluxSon*>(u)->f.tellg());
}

// Bits per sample as the file stores them (what the window and son-info show).
int bitsDuCodage(int sousFormat)
{
    // This is the stored size, not the buffer's: a 24-bit file gives 24 though its samples are
    // kept in 16 bits, and A-law gives 8 though it is also kept in 16.
    switch (sousFormat) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_ULAW: return 8;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 32;
    case SF_FORMAT_DOUBLE: return 64;
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM: return 4;
    default: return 16;
    }
}

// Lets a unique_ptr close the decoder on every return path.
struct FermeSon {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

} // namespace

// `voie` counts from 0 and matters only above two channels. A refusal before decoding leaves the
// buffer untouched; a file that yields no frame fails with an empty text, after the format byte
// has been written.
ResultatWav ChargeWavFlux(std::istream& f, TTamponSon& tampon, int voie)
{
    ResultatWav r;
    // Only RIFF WAVE files (and their 64-bit form) reach the decoder: anything else is refused here.
    char entete[12] = {};
    if (!f.seekg(0) || !f.read(entete, 12) || (std::memcmp(entete, "RIFF", 4) != 0 && std::memcmp(entete, "RF64", 4) != 0)
        || std::memcmp(entete + 8, "WAVE", 4) != 0) {
        return echec(r, "Format incorrect");
    }
    f.clear();
    f.seekg(0, std::ios::end);
    FluxSon flux{f, static_cast<sf_count_t>(f.tellg())};
    f.seekg(0);
    SF_VIRTUAL_IO io{tailleFlux, placeFlux, litFlux, ecritFlux, positionFlux};
    SF_INFO info{};
    // Declared after `flux` and `io`, so it is destroyed before them and closing can still reach
    // the stream.
    std::unique_ptr<SNDFILE, FermeSon> son(sf_open_virtual(&io, SFM_READ, &info, &flux));
    if (!son) {
        // With no handle to ask, a null argument gives the error of the open that just failed.
        const int code = sf_error(nullptr);
        return echec(r, code == SF_ERR_UNSUPPORTED_ENCODING ? "Format du fichier WAV non reconnu" : "Format incorrect");
    }
    // The first bytes were tested above; this tests what the decoder actually recognised.
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX && type != SF_FORMAT_RF64) {
        return echec(r, "Format incorrect");
    }
    // A rate of 0 or no channel would divide by zero later on.
    if (info.samplerate <= 0 || info.channels <= 0) {
        return echec(r, "Format du fichier WAV non reconnu");
    }
    r.Fech = static_cast<std::uint32_t>(info.samplerate);
    r.bits = bitsDuCodage(info.format & SF_FORMAT_SUBMASK);
    r.voies = info.channels;
    // Only 8-bit PCM stays in 8 bits. A-law and µ-law also store 8 bits but span a wider range
    // once decoded, so they go to 16.
    const bool huitBits = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_U8 || (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_S8;
    const bool stereo = info.channels == 2;
    // Beyond two channels a single one is kept, as mono. The message counts from 1: `voie` 6 in a
    // six-channel file is reported as "Voie 7".
    if (info.channels > 2) {
        if (voie < 0 || voie >= info.channels) {
            r.ok = false;
            r.erreur = "Voie " + std::to_string(voie + 1) + " absente : le fichier a " + std::to_string(info.channels) + " voies";
            return r;
        }
        r.voie = voie;
    }
    const FormatSon format = huitBits ? (stereo ? Stereo8 : Mono8) : (stereo ? Stereo16 : Mono16);
    const int voiesGardees = stereo ? 2 : 1;
    const std::size_t octetsParTrame = static_cast<std::size_t>(voiesGardees) * (huitBits ? 1 : 2);
    // Rounded down to whole frames: Stereo16 takes 4 bytes a frame, so it fits a quarter of the
    // frames Mono8 does.
    const auto maxTrames = static_cast<sf_count_t>(TailleMax / octetsParTrame);

    std::uint8_t* d = tampon.donnees();
    d[0] = format;
    // In 16 bits the second byte is skipped, which puts the first sample at word 1, where `mot` is
    // asked for it.
    std::uint8_t* ecrit = d + (huitBits ? 1 : 2);
    // Read as doubles, which hold every integer and float sample exactly (libsndfile scales integers
    // by their full scale, 8-bit unsigned by 128), then put into the buffer's 8 or 16 bits.
    constexpr sf_count_t kBloc = 16384;
    std::vector<double> bloc(static_cast<std::size_t>(kBloc * info.channels));
    sf_count_t lues = 0;
    while (lues < maxTrames) {
        // The request is cut to the room left, so the writes below cannot pass `maxTrames` frames.
        const sf_count_t n = sf_readf_double(son.get(), bloc.data(), std::min(kBloc, maxTrames - lues));
        if (n <= 0) {
            break;
        }
        for (sf_count_t i = 0; i < n; ++i) {
            const double* trame = bloc.data() + i * info.channels;
            for (int v = 0; v < voiesGardees; ++v) {
                const double x = trame[info.channels > 2 ? voie : v];
                // Full scale does not fit on the positive side: in 8 bits -1.0 gives 0 and 0.0
                // gives 128, but 1.0 gives 256, clamped to 255. Float files may also go beyond
                // 1.0.
                if (huitBits) {
                    *ecrit++ = static_cast<std::uint8_t>(std::clamp(std::lround(x * 128.0) + 128, 0L, 255L));
                } else {
                    // 0.5 gives 16384, 0x4000, stored as 00 then 40; 1.0 gives 32768, clamped to
                    // 32767 so that it does not wrap to the negative end.
                    const auto m = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(std::lround(x * 32768.0), -32768L, 32767L)));
                    *ecrit++ = static_cast<std::uint8_t>(m & 0xFF);
                    *ecrit++ = static_cast<std::uint8_t>(m >> 8);
                }
            }
        }
        lues += n;
    }
    // Frames the header announces beyond the end of the file are not counted as lost.
    if (lues >= maxTrames) {
        // The ratio of the file's length to the buffer's capacity: twice too long gives 2. The
        // larger count is taken in case the header announces fewer frames than were read.
        const sf_count_t annoncees = std::max(info.frames, lues);
        r.Tronque = static_cast<double>(annoncees) / static_cast<double>(maxTrames);
    }
    r.NbEchantillons = static_cast<std::int32_t>(lues);
    if (r.NbEchantillons < 1) {
        return echec(r, "");
    }
    // A long sound starts with its middle selected. Both ends are inclusive, hence the -1.
    if (r.NbEchantillons >= kTailleSelection) {
        r.DebutSel = (r.NbEchantillons - kTailleSelection) / 2;
        r.FinSel = r.DebutSel + kTailleSelection - 1;
    } else {
        r.DebutSel = 0;
        r.FinSel = r.NbEchantillons - 1;
    }
    r.ok = true;
    return r;
}

ResultatWav ChargeWav(const std::string& chemin, TTamponSon& tampon, int voie)
{
    // The error_code form does not throw on a bad path. A missing file or a directory is reported
    // by `fichierAbsent`, with no error text.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec)) {
        ResultatWav r;
        r.fichierAbsent = true;
        return r;
    }
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        return echec(ResultatWav{}, "Problème d'ouverture");
    }
    return ChargeWavFlux(f, tampon, voie);
}

// A frame is listed once even when both channels clip, and the list is ascending, as the binary
// searches of `EcreteesDans` require.
std::vector<std::int32_t> ImagesEcretees(const TTamponSon& son, std::int32_t NbEchantillons)
{
    std::vector<std::int32_t> r;
    // Within 0.1 % of either end: a clipping converter or editor leaves its flat tops a little
    // below the last code as often as on it.
    const int haut = son.seizeBits() ? 32735 : 127;
    // In 16 bits the margin is 32 codes from each end. In 8 bits a single code is already about
    // 0.8 % of the half range, so the end codes alone count.
    const int bas = son.seizeBits() ? -32736 : -128;
    auto pleine = [&](int v) { return v >= haut || v <= bas; };
    for (std::int32_t i = 0; i < NbEchantillons; ++i) {
        if (pleine(son.gauche(i)) || (son.stereo() && pleine(son.droite(i)))) {
            r.push_back(i);
        }
    }
    return r;
}

// Both bounds are inclusive: for images 10, 20, 30, the range 10 to 20 gives 2. A reversed range
// gives 0.
std::int32_t EcreteesDans(const std::vector<std::int32_t>& images, std::int32_t debut, std::int32_t fin)
{
    const auto a = std::lower_bound(images.begin(), images.end(), debut);
    const auto b = std::upper_bound(images.begin(), images.end(), fin);
    return b > a ? static_cast<std::int32_t>(b - a) : 0;
}

// Picks a step that brings the selection down to at most `kTailleSelection` points, then lengthens
// it if needed to land on a usual rate. A selection of exactly that many frames keeps step 1. For
// a rate in neither list below, `FechValide` is not changed.
void CalculePas(std::uint32_t Fech, std::int32_t DebutSel, std::int32_t FinSel, Decimation& d)
{
    d.PasEch = static_cast<std::uint16_t>(std::max<std::int32_t>((FinSel - DebutSel) / kTailleSelection + 1, 1));
    d.FechTransfert = Fech / d.PasEch;
    auto dans
        = [](std::uint32_t v, std::initializer_list<std::uint32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (dans(Fech, {11025, 22050, 44100})) {
        d.FechValide = dans(d.FechTransfert, {11025, 22050, 44100});
        // 44100 Hz with step 3 gives 14700 Hz, so it drops to 11025 with step 4. Going down only
        // lengthens the step, so the point count stays within the limit; a rate already under
        // 11025 would need a shorter step and stays not valid.
        if (!d.FechValide && d.FechTransfert > 11025) {
            d.FechTransfert = 11025;
            d.PasEch = static_cast<std::uint16_t>(Fech / 11025);
            d.FechValide = true;
        }
    }
    // The same within the 8000 Hz family: 48000 Hz with step 5 gives 9600, replaced by 8000 with
    // step 6.
    if (dans(Fech, {8000, 12000, 16000, 24000, 32000, 48000})) {
        d.FechValide = dans(d.FechTransfert, {8000, 12000, 16000, 24000, 32000, 48000});
        if (!d.FechValide && d.FechTransfert > 8000) {
            d.FechTransfert = 8000;
            d.PasEch = static_cast<std::uint16_t>(Fech / 8000);
            d.FechValide = true;
        }
    }
}

namespace {
// 1.5 with two decimals and a comma gives "1,50".
std::string fixe(double v, int decimales, char separateur)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimales, v);
    std::string s(buf);
    std::replace(s.begin(), s.end(), '.', separateur);
    return s;
}
} // namespace

std::string TexteFechFichier(std::uint32_t Fech, int bits)
{
    return "Fech=" + std::to_string(Fech) + " Hz ; " + std::to_string(bits) + " bits";
}

std::string TexteFechTransfert(const Decimation& d)
{
    return d.FechValide ? "Fech=" + std::to_string(d.FechTransfert) + " Hz" : std::string("Fech=? (Shannon !)");
}

std::string TexteDuree(double secondes, char separateur)
{
    return "Durée : " + fixe(secondes, 2, separateur) + " s";
}

std::string TexteSousEchantillonnage(std::int32_t NbEchantillons, std::uint32_t Fech, char separateur)
{
    // The rate test also guards the division below.
    if (NbEchantillons <= kTailleSelection || Fech == 0) {
        return {};
    }
    return "Sous échantillonnage si la durée excède " + fixe(static_cast<double>(kTailleSelection) / Fech, 2, separateur) + " s";
}

// Frames are taken on multiples of the step counted from frame 0, not from `debut`, so moving the
// selection picks from the same set of frames. Times still count from `debut`.
TableSon TableTransfertSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, std::uint16_t pasEch,
    bool stereo, std::optional<std::string> fichier)
{
    TableSon table;
    const std::uint16_t pas = std::max<std::uint16_t>(pasEch, 1);
    // nearbyint, in the default rounding mode, sends halves to the even side: 22050 / 4 = 5512.5
    // gives 5512, where lround alone would give 5513.
    table.fechEffective = std::lround(std::nearbyint(static_cast<double>(Fech) / pas));
    table.stereo = stereo && t.stereo();
    table.fichier = std::move(fichier);
    // From 10 with step 4 this gives 12, whose time is 2 / Fech. The outer modulo keeps a start
    // already on a multiple from skipping a whole step.
    std::int32_t i = debut + (pas - debut % pas) % pas; // the first multiple of the step
    for (; i <= fin; i += pas) {
        table.lignes.push_back({static_cast<double>(i - debut) / Fech, t.gauche(i), t.droite(i)});
    }
    return table;
}

// Step 1 keeps every frame, and the table carries no file name.
TableSon TableFichierSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, bool stereo)
{
    TableSon table = TableTransfertSon(t, Fech, debut, fin, 1, stereo, std::nullopt);
    return table;
}

// The 44-byte header of a plain PCM file, numbers written low byte first by shifts, whatever the
// host's order.
std::array<std::uint8_t, 44> EnTeteWav(std::uint32_t Fech, int bits, int voies, std::uint32_t tailleDonnees)
{
    std::array<std::uint8_t, 44> e{};
    auto u32 = [&](std::size_t a, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            e[a + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
        }
    };
    auto u16 = [&](std::size_t a, std::uint32_t v) {
        e[a] = static_cast<std::uint8_t>(v);
        e[a + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto texte = [&](std::size_t a, const char* t) { std::memcpy(e.data() + a, t, 4); };
    // Bytes per frame: 16-bit stereo gives 4, hence 176400 bytes per second at 44100 Hz.
    const std::uint32_t bloc = static_cast<std::uint32_t>(voies * (bits / 8));
    texte(0, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    u32(4, 36 + tailleDonnees);
    texte(8, "WAVE");
    texte(12, "fmt ");
    // Length of the PCM format block, the fields from offset 20 to 35.
    u32(16, 16);
    u16(20, 1); // PCM
    u16(22, static_cast<std::uint32_t>(voies));
    u32(24, Fech);
    u32(28, Fech * bloc);
    u16(32, bloc);
    u16(34, static_cast<std::uint32_t>(bits));
    texte(36, "data");
    u32(40, tailleDonnees);
    return e;
}

namespace {

// libsndfile writes into memory; the file writer then puts it in place whole.
struct Memoire {
    std::string octets;
    sf_count_t position = 0;
};

sf_count_t tailleMemoire(void* u)
{
    return static_cast<sf_count_t>(static_cast<Memoire*>(u)->octets.size());
}

// A place before the start is refused and leaves the position as it was; one past the end is
// accepted, and a later write fills the gap with zeros.
sf_count_t placeMemoire(sf_count_t decalage, int depuis, void* u)
{
    auto& m = *static_cast<Memoire*>(u);
    const sf_count_t base = depuis == SEEK_SET ? 0 : depuis == SEEK_CUR ? m.position : static_cast<sf_count_t>(m.octets.size());
    if (base + decalage < 0) {
        return -1;
    }
    m.position = base + decalage;
    return m.position;
}

sf_count_t litMemoire(void* ptr, sf_count_t n, void* u)
{
    auto& m = *static_cast<Memoire*>(u);
    // Held at 0 when the position lies past the end, so the read returns nothing rather than a
    // negative count.
    const sf_count_t reste = std::max<sf_count_t>(0, static_cast<sf_count_t>(m.octets.size()) - m.position);
    const sf_count_t lus = std::min(n, reste);
    std::memcpy(ptr, m.octets.data() + m.position, static_cast<std::size_t>(lus));
    m.position += lus;
    return lus;
}

// Grows the block when needed but never shortens it: libsndfile goes back to complete the header
// after the samples, and that must leave them in place.
sf_count_t ecritMemoire(const void* ptr, sf_count_t n, void* u)
{
    auto& m = *static_cast<Memoire*>(u);
    const auto fin = static_cast<std::size_t>(m.position + n);
    if (fin > m.octets.size()) {
        m.octets.resize(fin);
    }
    std::memcpy(m.octets.data() + m.position, ptr, static_cast<std::size_t>(n));
    m.position += n;
    return n;
}

sf_count_t positionMemoire(void* u)
{
    return static_cast<Memoire*>(u)->position;
}

} // namespace

// The whole file is built in memory first, so a failed encoding returns before `chemin` is
// touched.
bool EcritWav(const std::string& chemin, const TTamponSon& t, std::uint32_t Fech, std::int32_t NbEchantillons)
{
    const int voies = t.stereo() ? 2 : 1;
    const int octetsParEchantillon = t.seizeBits() ? 2 : 1;
    const auto taille = static_cast<sf_count_t>(std::max(NbEchantillons, 0)) * voies * octetsParEchantillon;
    // The canonical PCM file: 8-bit unsigned or 16-bit, the buffer's bytes as they are.
    SF_INFO info{};
    info.samplerate = static_cast<int>(Fech);
    info.channels = voies;
    info.format = SF_FORMAT_WAV | (octetsParEchantillon == 1 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    Memoire m;
    // The extra 64 bytes leave room for the header and spare a reallocation; a longer result still
    // grows as it is written.
    m.octets.reserve(static_cast<std::size_t>(taille) + 64);
    SF_VIRTUAL_IO io{tailleMemoire, placeMemoire, litMemoire, ecritMemoire, positionMemoire};
    SNDFILE* son = sf_open_virtual(&io, SFM_WRITE, &info, &m);
    if (!son) {
        return false;
    }
    // The format slot is one sample wide, so this offset lands on the first sample. The raw call
    // skips conversion, which suits bytes already in the file's order.
    const bool ecrit = sf_write_raw(son, t.donnees() + octetsParEchantillon, taille) == taille;
    // The close comes first in the test so that it runs even after a short write, and before
    // `m.octets` is used, because closing completes the header.
    if (sf_close(son) != 0 || !ecrit) {
        return false;
    }
    return EcritFichier(chemin, m.octets);
}

} // namespace movanu
