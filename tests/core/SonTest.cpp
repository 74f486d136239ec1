/*
 * Tests the sound side from bytes to drawings: loading WAV data into a TTamponSon, choosing the
 * decimation step, exporting tables and files, plotting, spotting lost input, and computing
 * spectra. Most WAV input is assembled in memory by the small byte writers, so each header field
 * can be set wrong on purpose, and is then loaded through a string stream. Plots draw on a canvas
 * that records strokes instead of showing them. The spectrum tests synthesise signals whose
 * frequencies and amplitudes are known and compare the results with those numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "TempDir.h"
#include "common/Graphes.h"
#include "sound/Son.h"
#include "sound/Spectre.h"
#include "sound/SuiviPertes.h"
#include "transfer/Redacteurs.h"

using namespace movanu;
using movanu::test::DossierTemporaire;

namespace {

// Appends the value low byte first, as RIFF wants, whatever the byte order of the machine: 0x1234
// gives 34 12 00 00.
void u32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void u16(std::string& s, std::uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// The size field holds the length of the contents without the pad byte: "abc" announces 3 but
// takes 4 bytes after the 8-byte header. A reader has to skip that extra byte to land on the next
// chunk.
std::string morceau(const char* id, const std::string& contenu)
{
    std::string m = id;
    u32(m, static_cast<std::uint32_t>(contenu.size()));
    m += contenu;
    if (contenu.size() % 2) {
        m += '\0'; // the pad byte of an odd-sized chunk
    }
    return m;
}

// A WAV file: `fmt` chunk of 16 or 18 bytes, chunks before it and between it and the data.
struct Wav {
    Wav(std::uint32_t f, int b, int v, std::string d)
        : fech(f)
        , bits(b)
        , voies(v)
        , donnees(std::move(d))
    { }
    // The setters return the object itself, so a test can chain the header oddities it wants in a
    // single expression.
    Wav& fmt18() { tailleFmt = 18; return *this; }
    Wav& avantLeFmt(std::string m) { avantFmt = std::move(m); return *this; }
    Wav& avantLesDonnees(std::string m) { avantDonnees = std::move(m); return *this; }
    Wav& annonce(std::int64_t t) { tailleAnnoncee = t; return *this; }
    Wav& codage(int c) { code = c; return *this; }

    std::uint32_t fech;
    int bits;
    int voies;
    std::string donnees;
    int tailleFmt = 16;
    // Inserted as they are, so they must be whole chunks, as morceau builds them.
    std::string avantFmt;
    std::string avantDonnees;
    // A negative value means that the true size of the data is announced; 0 is a real announcement
    // of empty data.
    std::int64_t tailleAnnoncee = -1;
    int code = 1; // PCM
};

std::string wav(const Wav& w)
{
    std::string fmt;
    u16(fmt, static_cast<std::uint32_t>(w.code));
    u16(fmt, static_cast<std::uint32_t>(w.voies));
    u32(fmt, w.fech);
    // Bytes per second: 48000 Hz with 2 channels of 16 bits gives 48000 * 4 = 192000. The next
    // field is the 4 bytes of one frame.
    u32(fmt, w.fech * static_cast<std::uint32_t>(w.voies * w.bits / 8));
    u16(fmt, static_cast<std::uint32_t>(w.voies * w.bits / 8));
    u16(fmt, static_cast<std::uint32_t>(w.bits));
    if (w.tailleFmt == 18) {
        u16(fmt, 0);
    }
    // The data chunk is put together by hand instead of with morceau, so that its announced size
    // can differ from what follows. The RIFF size below still counts the real bytes.
    std::string corps = "WAVE" + w.avantFmt + morceau("fmt ", fmt) + w.avantDonnees + "data";
    u32(corps, w.tailleAnnoncee < 0 ? static_cast<std::uint32_t>(w.donnees.size()) : static_cast<std::uint32_t>(w.tailleAnnoncee));
    corps += w.donnees;
    std::string f = "RIFF";
    u32(f, static_cast<std::uint32_t>(corps.size()));
    return f + corps;
}

std::string wav(std::uint32_t fech, int bits, int voies, const std::string& donnees, int tailleFmt = 16)
{
    Wav w(fech, bits, voies, donnees);
    return wav(tailleFmt == 18 ? w.fmt18() : w);
}

// A comment whose text holds "data" at an even or odd offset, as an editor writes it.
std::string commentaire(const std::string& texte)
{
    // A LIST chunk wraps the INFO tag and an ICMT chunk. The text starts at an even offset in the
    // file, so "metadata" puts "data" at an even place and "xdata" at an odd one.
    return morceau("LIST", "INFO" + morceau("ICMT", texte));
}

ResultatWav charge(const std::string& octets, TTamponSon& t)
{
    std::istringstream flux(octets);
    return ChargeWavFlux(flux, t);
}

std::string octets16(std::initializer_list<int> valeurs)
{
    std::string s;
    for (int v : valeurs) {
        // The conversion through int16_t keeps the two's complement bits: -2000 becomes 0xF830,
        // written 30 F8.
        u16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return s;
}

} // namespace

std::string octets24(std::initializer_list<int> valeurs)
{
    std::string s;
    for (int v : valeurs) {
        // The top byte is dropped, which keeps the sign for values within 24 bits: -0x123456 is
        // 0xFFEDCBAA and is written AA CB ED.
        const auto u = static_cast<std::uint32_t>(v);
        s += static_cast<char>(u & 0xFF);
        s += static_cast<char>((u >> 8) & 0xFF);
        s += static_cast<char>((u >> 16) & 0xFF);
    }
    return s;
}

std::string flottants(std::initializer_list<float> valeurs)
{
    std::string s;
    for (float v : valeurs) {
        std::uint32_t u = 0;
        // The bit pattern is copied, not the value converted: 0.5 is 0x3F000000 and goes out as 00
        // 00 00 3F.
        std::memcpy(&u, &v, 4);
        u32(s, u);
    }
    return s;
}

TEST(ChargeWav, CodagesVoiesEtMorceaux)
{
    // The same buffer is reloaded by every case, so each load has to replace the format and
    // samples of the previous one.
    auto t = std::make_unique<TTamponSon>();
    const std::string seize = octets16({1000, -2000, 3, 4, 0, 0, 0, 0});
    struct {
        const char* nom;
        std::string fichier;
        FormatSon format;
        int nb;
        // premier is the stored sample, gauche and droite are centred on zero. In 8 bits 200
        // becomes 200 - 128 = 72 and 16 becomes -112, while 16-bit samples need no shift. For mono
        // sound both sides give the same value.
        int premier, gauche, droite;
        int bits = 0, voies = 0;
    } cas[] = {
        {"mono 8", wav(11025, 8, 1, std::string("\x80\x00\xff", 3) + std::string(13, '\x80')), Mono8, 16, 128, 0, 0, 8, 1},
        {"stereo 8", wav(22050, 8, 2, std::string("\xc8\x10\x80\x80", 4) + std::string(12, '\x80')), Stereo8, 8, 200, 72, -112, 8, 2},
        {"mono 16, fmt de 18", wav(44100, 16, 1, octets16({-300, 5, 0, 0, 0, 0, 0, 0}), 18), Mono16, 8, -300, -300, -300, 16, 1},
        // Chunks are walked by their sizes: a comment holding "data", at an even or an odd offset,
        // is no sample; nor are JUNK before "fmt ", fact, or an odd-sized chunk and its pad byte.
        {"commentaire « data »", wav(Wav(48000, 16, 2, seize).avantLesDonnees(commentaire("metadata, datation"))), Stereo16, 4, 1000, 1000, -2000, 16, 2},
        {"commentaire « data » impair", wav(Wav(48000, 16, 2, seize).avantLesDonnees(commentaire("xdata"))), Stereo16, 4, 1000, 1000, -2000, 16, 2},
        {"JUNK avant fmt, fact, morceau impair",
            wav(Wav(48000, 16, 2, seize).avantLeFmt(morceau("JUNK", std::string(28, '\0'))).avantLesDonnees(morceau("fact", std::string("\x04\0\0\0", 4)) + morceau("xyzw", "abc"))),
            Stereo16, 4, 1000, 1000, -2000, 16, 2},
        // Wider codings become 16 bits, rounded; float beyond full scale is clipped.
        {"24 bits", wav(44100, 24, 1, octets24({0x123456, -0x123456, 0x7FFFFF})), Mono16, 3, 4660, 4660, 4660, 24, 1},
        {"flottant 32 bits", wav(Wav(44100, 32, 1, flottants({0.5F, -1.0F, 1.5F})).fmt18().avantLesDonnees(morceau("fact", std::string("\x03\0\0\0", 4))).codage(3)), Mono16, 3,
            16384, 16384, 16384, 32, 1},
        {"loi A", wav(Wav(8000, 8, 1, std::string("\xd5\x55\x2a")).fmt18().avantLesDonnees(morceau("fact", std::string("\x03\0\0\0", 4))).codage(6)), Mono16, 3, 8, 8, 8, 8, 1},
    };
    for (const auto& c : cas) {
        const ResultatWav r = charge(c.fichier, *t);
        ASSERT_TRUE(r.ok) << c.nom << " " << r.erreur;
        EXPECT_EQ(t->format(), c.format) << c.nom;
        EXPECT_EQ(r.NbEchantillons, c.nb) << c.nom;
        EXPECT_EQ(t->premiereVoie(0), c.premier) << c.nom;
        EXPECT_EQ(t->gauche(0), c.gauche) << c.nom;
        EXPECT_EQ(t->droite(0), c.droite) << c.nom;
        // The result describes the file, not the buffer: a 24-bit file reports 24 although it is
        // stored as Mono16.
        EXPECT_EQ(r.bits, c.bits) << c.nom;
        EXPECT_EQ(r.voies, c.voies) << c.nom;
        EXPECT_EQ(r.Tronque, 1.0);
        EXPECT_EQ(r.DebutSel, 0);
        EXPECT_EQ(r.FinSel, c.nb - 1);
    }
    // The samples after the first, in the codings that convert.
    ASSERT_TRUE(charge(wav(44100, 24, 1, octets24({0x123456, -0x123456, 0x7FFFFF})), *t).ok);
    // -0x123456 / 256 is -4660.3, rounded to -4660; a plain right shift would give -4661.
    EXPECT_EQ(t->premiereVoie(1), -4660);
    // 0x7FFFFF / 256 rounds to 32768, one more than 16 bits can hold, and is clipped to 32767.
    EXPECT_EQ(t->premiereVoie(2), 32767);
    // This file has no fact chunk, unlike the one in the table: a float file must load without it.
    ASSERT_TRUE(charge(wav(Wav(44100, 32, 1, flottants({0.5F, -1.0F, 1.5F})).fmt18().codage(3)), *t).ok);
    EXPECT_EQ(t->premiereVoie(1), -32768);
    EXPECT_EQ(t->premiereVoie(2), 32767);

    // Four channels: one second of four is one second, the chosen channel read as mono.
    std::string quatre;
    for (int i = 0; i < 100; ++i) {
        // Each value tells its channel and its frame, so a mix-up shows at once: channel 2 of
        // frame 7 must read 207.
        quatre += octets16({i, 100 + i, 200 + i, 300 + i});
    }
    for (int voie = 0; voie < 4; ++voie) {
        // The dereferenced pointer gives an lvalue stream from a temporary, which lives until the
        // call has returned.
        const ResultatWav r = ChargeWavFlux(*std::make_unique<std::istringstream>(wav(Wav(100, 16, 4, quatre))), *t, voie);
        ASSERT_TRUE(r.ok) << r.erreur;
        EXPECT_EQ(r.NbEchantillons, 100);
        EXPECT_EQ(r.voies, 4);
        EXPECT_EQ(r.voie, voie);
        EXPECT_EQ(t->format(), Mono16);
        EXPECT_EQ(t->premiereVoie(7), 100 * voie + 7);
    }
    std::istringstream flux(wav(Wav(100, 16, 4, quatre)));
    // Channels are numbered from 0 in the call and from 1 in the message.
    EXPECT_EQ(ChargeWavFlux(flux, *t, 4).erreur, "Voie 5 absente : le fichier a 4 voies");
}

TEST(ChargeWav, EchecsSansLireAuDela)
{
    auto t = std::make_unique<TTamponSon>();
    const std::string bon = wav(11025, 8, 1, std::string(100, '\x80'));
    // Cutting at 30 bytes ends inside the fmt chunk. Byte 36 is where "data" would start, so the
    // next case meets an unknown chunk with a huge size instead. A file with no samples fails too,
    // but with an empty message, which sets it apart from a bad format.
    struct {
        const char* nom;
        std::string fichier;
        const char* erreur;
    } cas[] = {
        {"0 Hz", wav(0, 8, 1, std::string(30, '\0')), "Format incorrect"},
        {"0 voie", wav(11025, 8, 0, std::string(30, '\0')), "Format incorrect"},
        {"codage inconnu", wav(Wav(8000, 8, 1, std::string(30, '\0')).codage(0x1234)), "Format incorrect"},
        {"en-tête coupé", bon.substr(0, 30), "Format incorrect"},
        {"sans data", bon.substr(0, 36) + std::string(200, 'x'), "Format incorrect"},
        {"pas un WAV", "RIFF\x10\0\0\0AVI LIST" + std::string(100, '\0'), "Format incorrect"},
        {"data vide", wav(11025, 8, 1, ""), ""},
        {"data annoncé vide", wav(Wav(11025, 8, 1, std::string(10, 'x')).annonce(0)), ""},
        {"vide", "", "Format incorrect"},
    };
    for (const auto& c : cas) {
        const ResultatWav r = charge(c.fichier, *t);
        EXPECT_FALSE(r.ok) << c.nom;
        EXPECT_EQ(r.erreur, c.erreur) << c.nom;
    }
    // A data size larger than the file reads what is there.
    const ResultatWav r = charge(wav(Wav(11025, 16, 1, octets16({1, 2, 3})).annonce(1'000'000)), *t);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.NbEchantillons, 3);
    // The ratio is worked out from the bytes present, not from the million announced, so nothing
    // counts as cut off.
    EXPECT_EQ(r.Tronque, 1.0);
}

TEST(ChargeWav, FichierTropLongEtSelectionsInitiales)
{
    DossierTemporaire d;
    auto t = std::make_unique<TTamponSon>();
    movanu::test::ecrisFichier(d / "long.wav", wav(44100, 16, 2, std::string(10'000'000, '\x01')));
    ResultatWav r = ChargeWav(d / "long.wav", *t);
    ASSERT_TRUE(r.ok);
    // The buffer holds 4,194,304 bytes of samples, which is 1,048,576 frames of 4 bytes. Tronque
    // is the size of the data divided by that capacity, about 2.38 here.
    EXPECT_EQ(r.NbEchantillons, 1'048'576);
    EXPECT_DOUBLE_EQ(r.Tronque, 10'000'000.0 / 4'194'304.0);
    EXPECT_TRUE(ChargeWav(d / "absent.wav", *t).fichierAbsent);

    // The initial selection holds at most 32768 samples, taken from the middle: for 40000, (40000
    // - 32768) / 2 = 3616, and the last one is 3616 + 32767 = 36383. With 32769 the halved excess
    // rounds down to 0. The hint about subsampling appears only above the limit.
    struct {
        int nb, debut, fin;
        bool indice;
    } cas[] = {{32767, 0, 32766, false}, {32768, 0, 32767, false}, {32769, 0, 32767, true}, {40000, 3616, 36383, true}};
    for (const auto& c : cas) {
        r = charge(wav(11025, 8, 1, std::string(static_cast<std::size_t>(c.nb), '\x80')), *t);
        EXPECT_EQ(r.DebutSel, c.debut) << c.nb;
        EXPECT_EQ(r.FinSel, c.fin) << c.nb;
        EXPECT_EQ(!TexteSousEchantillonnage(r.NbEchantillons, 11025, ',').empty(), c.indice) << c.nb;
    }
    // 32768 samples at 11025 Hz last 2.97 s.
    EXPECT_EQ(TexteSousEchantillonnage(40000, 11025, ','), "Sous échantillonnage si la durée excède 2,97 s");
    EXPECT_EQ(TexteDuree(50000.0 / 22050, ','), "Durée : 2,27 s");
    EXPECT_EQ(TexteFechFichier(44100, 16), "Fech=44100 Hz ; 16 bits");
}

TEST(CalculePas, ExemplesEtLimites)
{
    // The step is at least the number of frames over 32768, rounded up: 100000 gives 4, hence
    // 11025 Hz. 150000 would need 5, but 9600 Hz is not a recognised rate, so 6 is taken for 8000
    // Hz. 200000 finds none and keeps 7, with the Shannon label. Rates are cut to whole hertz, as
    // 5512 shows.
    struct {
        std::uint32_t fech;
        std::int32_t frames;
        int pas;
        std::uint32_t fechT;
        const char* libelle;
    } cas[] = {{44100, 100000, 4, 11025, "Fech=11025 Hz"}, {44100, 200000, 7, 6300, "Fech=? (Shannon !)"},
        {48000, 150000, 6, 8000, "Fech=8000 Hz"}, {11025, 32768, 1, 11025, "Fech=11025 Hz"},
        {11025, 32769, 2, 5512, "Fech=? (Shannon !)"}};
    for (const auto& c : cas) {
        Decimation d;
        // Both bounds are included, hence the frame count less one.
        CalculePas(c.fech, 0, c.frames - 1, d);
        EXPECT_EQ(d.PasEch, c.pas) << c.fech << " " << c.frames;
        EXPECT_EQ(d.FechTransfert, c.fechT) << c.fech << " " << c.frames;
        EXPECT_EQ(TexteFechTransfert(d), c.libelle);
    }
    Decimation autre;
    CalculePas(5512, 0, 99, autre);
    // A short selection keeps the file's own rate, yet the rate is still flagged when it is not a
    // recognised one.
    EXPECT_FALSE(autre.FechValide);
    EXPECT_EQ(autre.FechTransfert, 5512u);
}

TEST(ExportSon, LignesEtWav)
{
    auto t = std::make_unique<TTamponSon>();
    std::string donnees;
    // The left channel stays at 200, so 72 once centred, and the right one rises by one per frame,
    // so a row shows which frame it came from.
    for (int i = 0; i < 20; ++i) {
        donnees += static_cast<char>(200);
        donnees += static_cast<char>(100 + i);
    }
    ASSERT_TRUE(charge(wav(1000, 8, 2, donnees), *t).ok);
    TableSon table = TableTransfertSon(*t, 1000, 5, 19, 4, true, std::nullopt);
    ASSERT_EQ(table.lignes.size(), 3u); // frames 8, 12, 16
    // Rows are taken at multiples of the step inside 5 to 19, the first being frame 8, but time
    // runs from the start of the selection: (8 - 5) / 1000 s.
    EXPECT_DOUBLE_EQ(table.lignes[0].t, 0.003);
    EXPECT_EQ(table.lignes[0].gauche, 72);
    EXPECT_EQ(table.lignes[0].droite, 108 - 128);
    EXPECT_EQ(table.fechEffective, 250);
    EnTeteTransfert e{"/bin/movanu", true, "", {}, '.'};
    const std::string texte = TexteSon(e, table);
    EXPECT_EQ(texte.find("FICHIER"), std::string::npos); // an unsaved recording
    EXPECT_NE(texte.find("0.003\t72\t-20\r\n"), std::string::npos);
    // StereoCB unchecked on stereo sound: the left channel only.
    const TableSon gauche = TableFichierSon(*t, 1000, 0, 2, false);
    // Two heading lines, names then units, come before the rows. The decimal mark is the one
    // passed in.
    EXPECT_EQ(FichierTableSon(gauche, ','), "t\tson\r\ns\t\r\n0\t72\r\n0,001\t72\r\n0,002\t72\r\n");

    DossierTemporaire d;
    ASSERT_TRUE(EcritWav(d / "copie.wav", *t, 1000, 20));
    auto relu = std::make_unique<TTamponSon>();
    const ResultatWav r = ChargeWav(d / "copie.wav", *relu);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.NbEchantillons, 20);
    EXPECT_EQ(relu->droite(19), 119 - 128);
    // 44 bytes is the smallest header, with a 16-byte fmt and no extra chunk; then 20 frames of 2
    // bytes.
    EXPECT_EQ(movanu::test::litFichier(d / "copie.wav").size(), 44u + 40);
}

namespace {

// Records what the plots draw.
class ToileEnregistree : public Toile {
public:
    struct Trait {
        Pixel de, a;
    };
    std::vector<Trait> traits;
    std::vector<Pixel> pixels;
    int remplissages = 0;
    Pixel position;

    void remplit(const Rectangle&, CouleurRvb) override { ++remplissages; }
    void crayon(CouleurRvb, int) override { }
    // Moving leaves no stroke; it only sets where the next one will start.
    void deplace(int x, int y) override { position = {x, y}; }
    void ligneVers(int x, int y) override
    {
        // The stroke starts where the last one ended, so both ends can be checked although the
        // plot passes only the second.
        traits.push_back({position, {x, y}});
        position = {x, y};
    }
    void pixel(int x, int y, CouleurRvb) override { pixels.push_back({x, y}); }
};

} // namespace

TEST(TgrapheSon, ColonnesMinMaxEtTraitDirect)
{
    auto t = std::make_unique<TTamponSon>();
    std::string donnees;
    for (int i = 0; i < 40000; ++i) {
        // Every run of 55 or more samples does not hold a spike, since they are 100 apart, but the
        // first column holds the one at frame 0.
        donnees += octets16({i % 100 == 0 ? 30000 : 0, -5}); // first channel spikes, second constant
    }
    ASSERT_TRUE(charge(wav(44100, 16, 2, donnees), *t).ok);
    ToileEnregistree toile;
    TgrapheSon g;
    g.Canvas = &toile;
    g.Son = t.get();
    g.NbEchantillons = 40000;
    g.Cadre = {0, 0, 600, 200};
    g.Debut = 0;
    g.Fin = 32767;
    g.Dessine();
    EXPECT_TRUE(g.MinMax);
    ASSERT_EQ(toile.traits.size(), 596u); // k = 55: 595 full columns and a last one cut at Fin
    EXPECT_EQ(toile.traits[0].de.x, 0);
    // In this mode each column is a vertical stroke from its smallest sample to its largest: 0 to
    // 30000 in column 0.
    EXPECT_EQ(toile.traits[0].de.y, g.MondeVersPixel(0, 0).y);
    EXPECT_EQ(toile.traits[0].a.y, g.MondeVersPixel(0, 30000).y);

    toile.traits.clear();
    g.Fin = 2000;
    g.Dessine();
    EXPECT_FALSE(g.MinMax);
    // With few enough samples per pixel the points are joined one by one; the first point also
    // gives a stroke, so 2001 points give 2001.
    EXPECT_EQ(toile.traits.size(), 2001u);

    g.Fin = 6000;
    g.Dessine();
    double x = 0;
    double y = 0;
    g.Cadre = {0, 0, 600, 200};
    g.Dessine();
    g.PixelVersMonde(300, 0, x, y);
    // Frames 0 to 6000 spread over 600 pixels, ten per pixel, so pixel 300 is frame 3000 and the
    // reverse.
    EXPECT_DOUBLE_EQ(x, 3000);
    EXPECT_EQ(g.MondeVersPixel(3000, 0).x, 300);
    // Magnified four times: full scale at the edges becomes a quarter of it, zero stays in the middle.
    const int haut = g.MondeVersPixel(0, 32768).y;
    g.ZoomY = 4;
    g.Dessine();
    EXPECT_EQ(g.MondeVersPixel(0, 8192).y, haut);
    EXPECT_EQ(g.MondeVersPixel(0, 0).y, 100);
    g.ZoomY = 1;

    toile.traits.clear();
    // A selection of a single frame has no width to spread over the frame, and draws nothing.
    g.Fin = g.Debut;
    g.Dessine();
    EXPECT_TRUE(toile.traits.empty());

    // An 8-bit constant 128 is a horizontal line through the middle.
    ASSERT_TRUE(charge(wav(8000, 8, 1, std::string(100, '\x80')), *t).ok);
    // The graph points at the buffer that was just reloaded but keeps its own count and range,
    // which must be set to match the new sound.
    g.NbEchantillons = 100;
    g.Fin = 99;
    toile.traits.clear();
    g.Dessine();
    ASSERT_FALSE(toile.traits.empty());
    for (const auto& tr : toile.traits) {
        EXPECT_EQ(tr.a.y, 100);
    }
}

TEST(Tgraphe, ValeursManquantesEtBornes)
{
    auto g = std::make_unique<Tgraphe>();
    ToileEnregistree toile;
    g->Canvas = &toile;
    g->Cadre = {0, 0, 100, 100};
    g->MondeX.Mini = 0;
    g->MondeX.Maxi = 10;
    g->MondeY.Mini = 0;
    g->MondeY.Maxi = 10;
    for (int i = 0; i <= 10; ++i) {
        // World 0 to 10 maps to 100 pixels, so point i lies at x = 10 i and y = 50.
        g->ValeurX(i) = i;
        g->ValeurY(i) = 5;
    }
    g->ValeurY(4) = ValeurManquante;
    g->Debut = 1;
    g->Fin = 6;
    g->Dessine();
    ASSERT_EQ(toile.traits.size(), 5u); // points 1, 2, 3, 5, 6; 4 is bridged
    EXPECT_EQ(toile.traits[3].de, (Pixel{30, 50}));
    EXPECT_EQ(toile.traits[3].a, (Pixel{50, 50}));

    toile.traits.clear();
    g->Debut = 0; // maps to column 0: not drawn, still the start of the line
    g->Dessine();
    // Points 0, 1, 2, 3, 5 and 6 are valid, but the first only sets the start, which leaves five
    // strokes.
    EXPECT_EQ(toile.traits.front().de, (Pixel{0, 50}));
    EXPECT_EQ(toile.traits.size(), 5u);

    g->Fin = 40000;
    g->Dessine();
    // The end index is brought back into range and the corrected value is written to the field.
    EXPECT_EQ(g->Fin, 32768);
    toile.traits.clear();
    g->Debut = g->Fin = 3;
    g->Dessine();
    EXPECT_TRUE(toile.traits.empty());
    g->TraceLigne = false;
    g->Debut = 1;
    g->Fin = 3;
    g->Dessine();
    // Without lines each point is a single pixel. The count is never cleared before, so it also
    // proves that the earlier drawings set no pixels.
    EXPECT_EQ(toile.pixels.size(), 3u);
}

// Input arriving late (a busy machine) is not lost input; input that never comes is, and where.
TEST(SuiviPertes, RetardOuPerte)
{
    constexpr double fech = 44100;
    const int bloc = 2205; // 50 ms
    struct Cas {
        const char* nom;
        double attente; // the reader stalls this long at 5 s
        double perdu; // seconds the device drops at 5 s
        std::size_t pertes;
    };
    for (const Cas& c : {Cas{"régulier", 0, 0, 0}, Cas{"en retard de 2 s", 2.0, 0, 0}, Cas{"0,5 s perdue", 0, 0.5, 1},
             Cas{"retard et perte", 1.5, 0.4, 1}}) {
        SuiviPertes s(fech);
        std::int64_t recu = 0;
        double t = 0.08; // the device's latency
        bool cale = false;
        for (int i = 0; i < 400; ++i) {
            const double du = static_cast<double>(i + 1) * bloc / fech + 0.08; // when it is due
            // Happens once, at the first block due after 5 s.
            if (!cale && du >= 5) {
                cale = true;
                t += c.attente; // the backlog then comes at once
            }
            // Blocks never arrive before the previous one. After a stall t stays put until the due
            // times catch up, so the delay fades. A loss moves all later due times for good, and
            // that lasting shift is what tells the two apart. The i % 3 term adds up to 20 ms of
            // jitter.
            t = std::max(t, du + (i % 3) * 0.01 + c.perdu * (cale ? 1 : 0));
            recu += bloc;
            // Receives the arrival time and the total received so far, not the size of this block.
            s.bloc(t, recu);
        }
        ASSERT_EQ(s.pertes().size(), c.pertes) << c.nom;
        if (c.pertes) {
            EXPECT_NEAR(s.pertes()[0].debut, 5, 0.2) << c.nom;
            EXPECT_NEAR(s.pertes()[0].duree, c.perdu, 0.05) << c.nom;
        }
    }
}

// Two tones of known frequency and amplitude: the peaks are found, strongest first, within 0.1 %,
// with their amplitudes; the table keeps every peak when it must hold fewer rows than the spectrum.
TEST(Spectre, PicsAffinesEntreLesCases)
{
    auto t = std::make_unique<TTamponSon>();
    const std::uint32_t fech = 44100;
    auto* d = t->donnees();
    // Fills the buffer directly: the format tag in byte 0, the samples from byte 2 on, low byte
    // first.
    d[0] = Mono16;
    const std::int32_t n = 44100; // 1 s
    for (std::int32_t i = 0; i < n; ++i) {
        const double x = 2 * M_PI * static_cast<double>(i) / fech;
        // The peaks add up to at most 8000 + 4000 + 3000 = 15000, so nothing overflows 16 bits.
        // The 3000 is a constant offset that the spectrum has to remove.
        const auto v = static_cast<std::int16_t>(std::lround(8000 * std::sin(440 * x) + 4000 * std::sin(660 * x + 1) + 3000));
        d[2 + 2 * i] = static_cast<std::uint8_t>(v & 0xff);
        d[3 + 2 * i] = static_cast<std::uint8_t>((v >> 8) & 0xff);
    }
    // Both bounds are included, giving half a second. The second start changes the phase of the
    // tones, which must not move the peaks.
    for (std::int32_t debut : {0, 12345}) {
        const Spectre s = CalculeSpectre(*t, fech, debut, debut + 22049);
        const std::vector<Pic> p = Pics(s);
        ASSERT_EQ(p.size(), 2u) << TextePics(p);
        EXPECT_NEAR(p[0].frequence, 440, 0.44 / 10);
        EXPECT_NEAR(p[1].frequence, 660, 0.66 / 10);
        EXPECT_NEAR(p[0].amplitude, 8000, 80);
        EXPECT_NEAR(p[1].amplitude, 4000, 40);
        EXPECT_LT(AmplitudeA(s, 0), 100); // the offset is taken away
        const TableSpectre tab = TableDuSpectre(s, std::nullopt, 2000, 100);
        EXPECT_LE(tab.frequences.size(), 100u);
        // Fewer rows must still span the whole range up to 2000 Hz, not stop early.
        EXPECT_GT(tab.frequences.back(), 1900);
        // A row standing for several bins carries their largest amplitude; an average would
        // flatten the 440 Hz peak.
        EXPECT_NEAR(*std::max_element(tab.amplitudes.begin(), tab.amplitudes.end()), s.amplitudes[static_cast<std::size_t>(std::lround(440 / s.pas))], 1e-9);
    }
    EXPECT_TRUE(CalculeSpectre(*t, fech, 10, 10).amplitudes.empty());
}

// Every window reads a tone's amplitude (the flat top to 0.03 % wherever the tone falls between
// bins); a glide's flat band is one peak, not ripples; harmonics of a stiff string (partials
// k f1 sqrt(1 + B k^2)) with their ratios and their stretch in cents; noise gives none.
TEST(Spectre, FenetresGlissandoEtHarmoniques)
{
    const std::uint32_t fech = 44100;
    std::vector<double> ton(20000);
    for (std::size_t i = 0; i < ton.size(); ++i) {
        // 20000 samples hold about 559.9 periods of this tone. Not being a whole number, it puts
        // the tone between bins.
        ton[i] = 10000 * std::sin(2 * M_PI * 1234.567 * static_cast<double>(i) / fech + 0.3);
    }
    for (auto f : {FenetreSpectre::Rectangle, FenetreSpectre::Hann, FenetreSpectre::Hamming, FenetreSpectre::BlackmanHarris,
             FenetreSpectre::FlatTop}) {
        const std::vector<Pic> p = Pics(CalculeSpectre(ton, fech, f), 1);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].frequence, 1234.567, 0.05) << static_cast<int>(f);
        EXPECT_NEAR(p[0].amplitude, 10000, f == FenetreSpectre::FlatTop ? 3 : 1000) << static_cast<int>(f); // 0.03 %, 0.003 dB
    }

    std::vector<double> glisse(44100);
    for (std::size_t i = 0; i < glisse.size(); ++i) {
        const double t = static_cast<double>(i) / fech;
        // The frequency is the derivative of the phase, 500 + 500 t, which is why the square term
        // has 250.
        glisse[i] = 8000 * std::sin(2 * M_PI * (500 * t + 250 * t * t)); // 500 to 1000 Hz
    }
    EXPECT_EQ(Pics(CalculeSpectre(glisse, fech)).size(), 1u);

    const double f1 = 110;
    const double B = 4e-4;
    const double amplitudes[] = {3000, 6000, 2000, 1000, 500, 250};
    std::vector<double> corde(88200);
    for (std::size_t i = 0; i < corde.size(); ++i) {
        for (int k = 1; k <= 6; ++k) {
            // Adding k to the phase keeps the partials from all starting together.
            corde[i] += amplitudes[k - 1] * std::sin(2 * M_PI * k * f1 * std::sqrt(1 + B * k * k) * static_cast<double>(i) / fech + k);
        }
    }
    // The fundamental is given as 110.5 Hz while the first partial is at 110.02, so the search has
    // to correct the guess. Ten harmonics are asked for and only the six present may come back.
    const std::vector<Harmonique> h = Harmoniques(CalculeSpectre(corde, fech), 110.5, 10);
    ASSERT_EQ(h.size(), 6u);
    // Stretch is measured from the first partial as sounded, already raised by B, not from f1. The
    // second partial stands about 1.04 cents sharp by that measure.
    const double f1Vrai = f1 * std::sqrt(1 + B);
    for (const Harmonique& x : h) {
        const double fk = x.rang * f1 * std::sqrt(1 + B * x.rang * x.rang);
        EXPECT_NEAR(x.frequence, fk, 1e-3 * fk / 100) << x.rang;
        EXPECT_NEAR(x.rapport, amplitudes[x.rang - 1] / amplitudes[0], 1e-3 * x.rapport) << x.rang;
        EXPECT_NEAR(x.ecartCents, 1200 * std::log2(fk / (x.rang * f1Vrai)), 0.01) << x.rang;
    }
    EXPECT_GT(h[5].ecartCents, 10); // the sixth partial stands 11 cents sharp

    // The fixed seed gives the same noise on each run.
    std::mt19937 alea(5);
    std::normal_distribution<double> g(0, 3000);
    std::vector<double> bruit(44100);
    for (double& v : bruit) {
        v = g(alea);
    }
    EXPECT_LE(Harmoniques(CalculeSpectre(bruit, fech), 220, 10).size(), 1u);

    // Octaves follow the French numbering, where 440 Hz is La3, so 27.5 Hz, four octaves lower, is
    // La-1. 445 Hz is 19.6 cents above La3 and rounds to +20. A frequency as low as 10 Hz gets no
    // name.
    const std::pair<double, const char*> notes[] = {{440, "La3 0 c"}, {261.626, "Do3 0 c"}, {445, "La3 +20 c"}, {27.5, "La-1 0 c"},
        {4186.01, "Do7 0 c"}, {116.54, "La#1 0 c"}, {10, ""}};
    for (const auto& [f, nom] : notes) {
        EXPECT_EQ(NomDeNote(f), nom) << f;
    }
}

// The spectrogram of a glide 500 -> 1000 Hz: each column's strongest row is the frequency at its
// centre, within one row; columns every quarter frame, at most as many as asked.
TEST(Spectre, SpectrogrammeDUnGlissando)
{
    const std::uint32_t fech = 22050;
    std::vector<double> glisse(2 * fech);
    for (std::size_t i = 0; i < glisse.size(); ++i) {
        const double t = static_cast<double>(i) / fech;
        glisse[i] = 8000 * std::sin(2 * M_PI * (500 * t + 125 * t * t));
    }
    const Spectrogramme g = CalculeSpectrogramme(glisse, fech, 1024);
    // A frame of 1024 real samples gives 1024 / 2 + 1 rows, from 0 Hz up to half the sampling
    // rate.
    EXPECT_EQ(g.lignes, 513u);
    EXPECT_DOUBLE_EQ(g.pasFrequence, 22050.0 / 1024);
    EXPECT_DOUBLE_EQ(g.pasTemps, 256.0 / fech);
    // Only whole frames count: (44100 - 1024) / 256 + 1 = 169 columns.
    ASSERT_EQ(g.colonnes.size(), (glisse.size() - 1024) / 256 + 1);
    for (std::size_t c = 0; c < g.colonnes.size(); ++c) {
        const auto& col = g.colonnes[c];
        const auto k = static_cast<double>(std::max_element(col.begin(), col.end()) - col.begin());
        // debut is the centre of the first frame, not its start; the frequency found belongs to
        // that moment.
        const double t = g.debut + static_cast<double>(c) * g.pasTemps;
        EXPECT_NEAR(k * g.pasFrequence, 500 + 250 * t, g.pasFrequence) << t;
    }
    // At a quarter frame, 16 samples, there would be 2753 columns, so the spacing has to widen to
    // respect the limit.
    EXPECT_LE(CalculeSpectrogramme(glisse, fech, 64, FenetreSpectre::Hann, 100).colonnes.size(), 101u);
    EXPECT_EQ(CalculeSpectrogramme(glisse, fech, 65536).colonnes.size(), 0u); // longer than the sound
    EXPECT_EQ(CalculeSpectrogramme(glisse, fech, 100000).lignes, 0u);
}
