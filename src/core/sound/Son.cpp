#include "sound/Son.h"

#include "common/FichierAtomique.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace movanu {

int TTamponSon::mot(std::size_t numero) const
{
    const std::size_t o = numero * 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(octets_[o] | (octets_[o + 1] << 8)));
}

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

int TTamponSon::gauche(std::int32_t i) const
{
    return seizeBits() ? premiereVoie(i) : premiereVoie(i) - 128;
}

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

bool lit32(std::istream& f, std::uint32_t& v)
{
    unsigned char b[4];
    if (!f.read(reinterpret_cast<char*>(b), 4)) {
        return false;
    }
    v = static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16)) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool lit16(std::istream& f, std::uint16_t& v)
{
    unsigned char b[2];
    if (!f.read(reinterpret_cast<char*>(b), 2)) {
        return false;
    }
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

ResultatWav echec(ResultatWav r, const char* texte)
{
    r.ok = false;
    r.erreur = texte;
    return r;
}

} // namespace

ResultatWav ChargeWavFlux(std::istream& f, TTamponSon& tampon)
{
    ResultatWav r;
    std::uint32_t tailleRiff = 0;
    std::uint32_t fech = 0;
    std::uint16_t voies = 0;
    std::uint16_t bits = 0;
    // A header shorter than its fixed offsets is no WAV file we can read.
    if (!f.seekg(4) || !lit32(f, tailleRiff) || !f.seekg(22) || !lit16(f, voies) || !lit32(f, fech) || !f.seekg(34)
        || !lit16(f, bits)) {
        return echec(r, "Format incorrect");
    }
    r.Fech = fech;
    r.bits = bits;
    FormatSon format;
    if (bits == 8) {
        format = Mono8;
    } else if (bits == 16) {
        format = Mono16;
    } else {
        // 24-bit, 32-bit and floating-point files are common: say what is read instead.
        r.ok = false;
        r.erreur = "Format du fichier WAV non reconnu : " + std::to_string(bits)
            + " bits par échantillon ; seuls les fichiers de 8 et 16 bits sont lus.";
        return r;
    }
    // A rate of 0 or no channel would divide by zero later on.
    if (fech == 0 || voies == 0) {
        return echec(r, "Format du fichier WAV non reconnu");
    }
    if (voies == 2) {
        format = format == Mono8 ? Stereo8 : Stereo16;
    }
    r.voies = voies == 2 ? 2 : 1;

    char fenetre[4];
    if (!f.seekg(36) || !f.read(fenetre, 4)) {
        return echec(r, "Format incorrect");
    }
    std::uint64_t compteur = 40;
    while (compteur < tailleRiff && std::memcmp(fenetre, "data", 4) != 0) {
        char suivant = 0;
        if (!f.get(suivant)) {
            return echec(r, "Format incorrect"); // the file ends before its announced size
        }
        std::memmove(fenetre, fenetre + 1, 3);
        fenetre[3] = suivant;
        ++compteur;
    }
    // A "data" found at or past the announced RIFF size lies outside the file's own chunk.
    if (compteur >= tailleRiff || std::memcmp(fenetre, "data", 4) != 0) {
        return echec(r, "Format incorrect");
    }
    std::uint32_t taille = 0;
    if (!lit32(f, taille)) {
        return echec(r, "Format incorrect");
    }
    if (taille > TailleMax) {
        r.Tronque = static_cast<double>(taille) / static_cast<double>(TailleMax);
        taille = static_cast<std::uint32_t>(TailleMax);
    }
    std::uint8_t* d = tampon.donnees();
    d[0] = format;
    const std::size_t debut = (format == Mono8 || format == Stereo8) ? 1 : 2;
    f.read(reinterpret_cast<char*>(d + debut), static_cast<std::streamsize>(taille));
    const auto lus = static_cast<std::int64_t>(f.gcount());
    switch (format) {
    case Mono8: r.NbEchantillons = static_cast<std::int32_t>(lus); break;
    case Mono16:
    case Stereo8: r.NbEchantillons = static_cast<std::int32_t>(lus / 2); break;
    case Stereo16: r.NbEchantillons = static_cast<std::int32_t>(lus / 4); break;
    }
    if (r.NbEchantillons < 1) {
        return echec(r, "");
    }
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

ResultatWav ChargeWav(const std::string& chemin, TTamponSon& tampon)
{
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
    return ChargeWavFlux(f, tampon);
}

void CalculePas(std::uint32_t Fech, std::int32_t DebutSel, std::int32_t FinSel, Decimation& d)
{
    d.PasEch = static_cast<std::uint16_t>(std::max<std::int32_t>((FinSel - DebutSel) / kTailleSelection + 1, 1));
    d.FechTransfert = Fech / d.PasEch;
    auto dans
        = [](std::uint32_t v, std::initializer_list<std::uint32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (dans(Fech, {11025, 22050, 44100})) {
        d.FechValide = dans(d.FechTransfert, {11025, 22050, 44100});
        if (!d.FechValide && d.FechTransfert > 11025) {
            d.FechTransfert = 11025;
            d.PasEch = static_cast<std::uint16_t>(Fech / 11025);
            d.FechValide = true;
        }
    }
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
    if (NbEchantillons <= kTailleSelection || Fech == 0) {
        return {};
    }
    return "Sous échantillonnage si la durée excède " + fixe(static_cast<double>(kTailleSelection) / Fech, 2, separateur) + " s";
}

TableSon TableTransfertSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, std::uint16_t pasEch,
    bool stereo, std::optional<std::string> fichier)
{
    TableSon table;
    const std::uint16_t pas = std::max<std::uint16_t>(pasEch, 1);
    table.fechEffective = std::lround(std::nearbyint(static_cast<double>(Fech) / pas));
    table.stereo = stereo && t.stereo();
    table.fichier = std::move(fichier);
    std::int32_t i = debut + (pas - debut % pas) % pas; // the first multiple of the step
    for (; i <= fin; i += pas) {
        table.lignes.push_back({static_cast<double>(i - debut) / Fech, t.gauche(i), t.droite(i)});
    }
    return table;
}

TableSon TableFichierSon(const TTamponSon& t, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, bool stereo)
{
    TableSon table = TableTransfertSon(t, Fech, debut, fin, 1, stereo, std::nullopt);
    return table;
}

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
    const std::uint32_t bloc = static_cast<std::uint32_t>(voies * (bits / 8));
    texte(0, "RIFF");
    u32(4, 36 + tailleDonnees);
    texte(8, "WAVE");
    texte(12, "fmt ");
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

bool EcritWav(const std::string& chemin, const TTamponSon& t, std::uint32_t Fech, std::int32_t NbEchantillons)
{
    const int voies = t.stereo() ? 2 : 1;
    const int octetsParEchantillon = t.seizeBits() ? 2 : 1;
    const std::uint32_t bloc = static_cast<std::uint32_t>(voies * octetsParEchantillon);
    const std::uint32_t taille = static_cast<std::uint32_t>(std::max(NbEchantillons, 0)) * bloc;
    FichierAtomique f(chemin);
    const auto entete = EnTeteWav(Fech, octetsParEchantillon * 8, voies, taille);
    return f.ouvre() && f.ecrit(entete.data(), entete.size()) && f.ecrit(t.donnees() + octetsParEchantillon, taille) && f.termine();
}

} // namespace movanu
