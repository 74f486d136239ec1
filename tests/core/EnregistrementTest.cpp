// Recording modes, the input level meter and period measurement on the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "sound/ModesEnregistrement.h"
#include "sound/Hauteur.h"
#include "sound/Periodes.h"
#include "sound/Son.h"
#include "sound/VuMetre.h"

using namespace movanu;

namespace {

// A mono 16-bit sound in the buffer, through a real WAV header.
std::int32_t chargeSon16(TTamponSon& t, std::uint32_t fech, const std::vector<std::int16_t>& e)
{
    // The header wants the data size in bytes: two for each mono sample, so 5 samples give 10.
    const auto taille = static_cast<std::uint32_t>(e.size() * 2);
    const auto entete = EnTeteWav(fech, 16, 1, taille);
    // The length is passed because the header holds zero bytes, which would end a plain C string
    // early.
    std::string octets(reinterpret_cast<const char*>(entete.data()), entete.size());
    octets.append(reinterpret_cast<const char*>(e.data()), taille);
    std::istringstream flux(octets);
    const ResultatWav r = ChargeWavFlux(flux, t);
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void. After a failed
    // load the test goes on with whatever count the reader gave.
    EXPECT_TRUE(r.ok) << r.erreur;
    return r.NbEchantillons;
}

// A sine of n samples plus uniform noise within plus or minus bruit. The sum is cast without
// clamping, so amplitude + bruit must stay within 32767.
std::vector<std::int16_t> sinus(double frequence, std::uint32_t fech, int n, double amplitude = 12000, double bruit = 0)
{
    std::vector<std::int16_t> e(static_cast<std::size_t>(n));
    unsigned graine = 12345;
    for (int i = 0; i < n; ++i) {
        // A fixed seed and unsigned wrap-around give the same noise on every run.
        graine = graine * 1103515245u + 12345u;
        // The remainder runs from 0 to 2000, so the factor runs from -1 to 1: 500 gives -0.5, and
        // with bruit 120 that adds -60.
        const double b = bruit * ((graine >> 16) % 2001 / 1000.0 - 1.0);
        e[static_cast<std::size_t>(i)]
            = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * frequence * i / fech) + b));
    }
    return e;
}

} // namespace

TEST(ModesEnregistrement, ListeSelectionEtRepli)
{
    const auto tous = [](const TModeEnreg&) { return true; };
    // The rates rise and 8 bits comes before 16 within a rate, so 22050 Hz 16 bits is item 3. The
    // settings match a mode here, so the last argument, 0, is not used.
    ChoixModes c = ChoisitModes(tous, 22050, 16, 0);
    ASSERT_EQ(c.Modes.size(), 6u);
    EXPECT_EQ(c.Modes[0].Libelle, "11025 Hz 8 bits");
    EXPECT_EQ(c.Modes[5].Libelle, "44100 Hz 16 bits");
    EXPECT_EQ(c.Selection, 3);
    // A device with a single mode: the settings match nothing, item ModeEnreg is clamped to it.
    const auto seul = [](const TModeEnreg& m) { return m.Fech == 22050 && m.NbBits == 16; };
    c = ChoisitModes(seul, 11025, 8, 4);
    ASSERT_EQ(c.Modes.size(), 1u);
    EXPECT_EQ(c.Modes[0].Libelle, "22050 Hz 16 bits");
    EXPECT_EQ(c.Selection, 0);
    // No mode has 8000 Hz, so the fallback item is taken: 2 is within the six modes and stays, and
    // -1 stays "nothing selected".
    EXPECT_EQ(ChoisitModes(tous, 8000, 8, 2).Selection, 2);
    EXPECT_EQ(ChoisitModes(tous, 8000, 8, -1).Selection, -1);
    c = ChoisitModes([](const TModeEnreg&) { return false; }, 11025, 8, 0);
    EXPECT_TRUE(c.Modes.empty());
    // With an empty list even fallback item 0 has nothing to point to, so the selection is -1.
    EXPECT_EQ(c.Selection, -1);
}

TEST(VuMetre, NiveauxEtCreteSurLHistorique)
{
    // 16 bits: full scale reads 128, silence 0.
    std::vector<std::uint8_t> plein(VuMetre::kTailleTampon, 0);
    // Low byte first: 0x00 then 0x80 is 0x8000, the most negative sample. One such sample in the
    // buffer is enough to set the level, 32768 / 256 = 128.
    plein[10] = 0x00;
    plein[11] = 0x80; // -32768
    EXPECT_EQ(VuMetre::Niveau(plein.data(), plein.size(), false), 128);
    const std::vector<std::uint8_t> silence16(VuMetre::kTailleTampon, 0);
    EXPECT_EQ(VuMetre::Niveau(silence16.data(), silence16.size(), false), 0);
    // 8 bits: only swings above 128 count.
    std::vector<std::uint8_t> bas(VuMetre::kTailleTampon, 20);
    EXPECT_EQ(VuMetre::Niveau(bas.data(), bas.size(), true), 0);
    bas[7] = 255;
    // 255 - 128 = 127, so 8 bits cannot reach the 128 that 16 bits does.
    EXPECT_EQ(VuMetre::Niveau(bas.data(), bas.size(), true), 127);

    struct {
        int fech;
        bool huit;
        int nbHisto;
    } longueurs[] = {{11025, true, 4}, {11025, false, 8}, {22050, true, 8}, {22050, false, 16}, {44100, true, 16}, {44100, false, 32}};
    // The history doubles with the rate and with the sample width, as the bytes per second do:
    // 11025 bytes a second for 4 buffers, 88200 for 32. With buffers of one size, a mono peak is
    // therefore held equally long in each mode.
    for (const auto& l : longueurs) {
        VuMetre v;
        v.choisitMode(l.fech, l.huit);
        EXPECT_EQ(v.NbHisto(), l.nbHisto) << l.fech << " " << l.huit;
    }

    // Peak hold: a loud buffer is held for NbHisto more buffers, then forgotten.
    VuMetre v;
    v.choisitMode(11025, true); // NbHisto 4
    std::vector<std::uint8_t> fort(VuMetre::kTailleTampon, 128);
    fort[0] = 228; // level 100
    const std::vector<std::uint8_t> calme(VuMetre::kTailleTampon, 138); // level 10
    EXPECT_EQ(v.ajoute(fort.data(), fort.size()), 100);
    for (int k = 0; k < 4; ++k) {
        // ajoute returns the highest level of the current buffer and the NbHisto before it, while
        // niveau gives that of the last buffer alone.
        EXPECT_EQ(v.ajoute(calme.data(), calme.size()), 100) << k;
        EXPECT_EQ(v.niveau(), 10);
    }
    // The fifth quiet buffer: the loud one is now five back, outside the four remembered.
    EXPECT_EQ(v.ajoute(calme.data(), calme.size()), 10);
}

TEST(Periodes, CurseursSurPassagesParZeroEtFrequence)
{
    auto t = std::make_unique<TTamponSon>();
    const std::uint32_t fech = 44100;
    // A noisy 440 Hz tone: noise of 1 % of the amplitude must not add crossings.
    const std::int32_t n = chargeSon16(*t, fech, sinus(440, fech, 44100, 12000, 120));
    const Periodes p = CalePassagesParZero(*t, n, fech, 5000, 20000);
    ASSERT_TRUE(p.trouve);
    for (std::int32_t c : {p.debut, p.fin}) {
        // The clean tone climbs about 750 a sample at a crossing, so a margin of 200 allows for
        // the noise of 120 while still placing the cursor on the crossing itself.
        EXPECT_LT(t->gauche(c - 1), 200) << c; // just after a rising crossing
        EXPECT_GE(t->gauche(c), -200) << c;
        // Ten samples are a tenth of a period, where the tone has climbed to about 7000, far above
        // the noise; a falling crossing would fail here.
        EXPECT_GT(t->gauche(c + 10), t->gauche(c)) << c;
    }
    // Inside the selection, within one period of its ends.
    EXPECT_GE(p.debut, 5000);
    // A period is 44100 / 440 = 100.2 samples, rounded up to 101.
    EXPECT_LT(p.debut, 5000 + 101);
    EXPECT_LE(p.fin, 20000);
    EXPECT_GT(p.fin, 20000 - 101);
    // The count must agree with the distance between the cursors: the 15000 samples selected hold
    // 149.7 periods, so at most 149 whole ones.
    EXPECT_EQ(p.nombre, static_cast<int>(std::lround((p.fin - p.debut) * 440.0 / fech)));
    EXPECT_NEAR(p.frequence, 440, 0.44); // 0.1 %
    // rfind from position 0 tests that the text begins this way; the last digits of the frequency
    // are left free.
    EXPECT_EQ(TextePeriodes(p).rfind(std::to_string(p.nombre) + " périodes entre les curseurs : 44", 0), 0u)
        << TextePeriodes(p); // "150 périodes entre les curseurs : 440.00 Hz"

    // A selection shorter than a period, and silence: no crossing.
    EXPECT_EQ(CalePassagesParZero(*t, n, fech, 5000, 5001).issue, IssuePeriodes::AucunPassage);
    // This load replaces the tone in the same buffer, so n no longer describes it and m must be
    // used from here.
    const std::int32_t m = chargeSon16(*t, fech, std::vector<std::int16_t>(20000, 0));
    const Periodes rien = CalePassagesParZero(*t, m, fech, 100, 10000);
    EXPECT_FALSE(rien.trouve);
    EXPECT_EQ(TextePeriodes(rien), "Aucun passage par zéro : pas de période à mesurer dans la sélection");
}

// What real recordings hold: noise, an offset, harmonics, a clap before a quiet tone.
TEST(Periodes, SignauxReels)
{
    const std::uint32_t fech = 44100;
    // One generator serves all the cases and moves on even when bruit is 0, so adding or
    // reordering cases changes the noise of those after them.
    std::mt19937 alea(7);
    auto fabrique = [&](double bruit, double continu, double harmonique3, bool claque, double ton) {
        std::normal_distribution<double> g(0, 1);
        std::vector<std::int16_t> v(44100);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double x = 2 * M_PI * 440 * static_cast<double>(i) / fech;
            // An offset of 12000 under a tone of 4000 keeps the wave between 8000 and 16000, so it
            // never reaches zero and its crossings can only be found about its own mean. With a
            // third harmonic of 0.8 the wave dips to 0.2 of the tone at the quarter period, close
            // to a false crossing.
            double s = ton * (std::sin(x) + harmonique3 * std::sin(3 * x)) + continu + bruit * g(alea);
            // The clap has decayed to about 38 by sample 2000, and its case selects from 5000, so
            // the tone of 300 is measured alone although the buffer holds a far louder part.
            if (claque && i < 2000) {
                s += 30000 * std::exp(-static_cast<double>(i) / 300) * g(alea);
            }
            // The clap can exceed 16 bits, and an unclamped cast would wrap it to the other sign.
            // The bounds are long because std::clamp needs the type lround returns.
            v[i] = static_cast<std::int16_t>(std::clamp(std::lround(s), -32768L, 32767L));
        }
        return v;
    };
    // Noise given by its RMS against the tone's (amplitude 8000, RMS 5657): 26 dB is 283, 20 dB 566.
    struct Cas {
        const char* nom;
        std::vector<std::int16_t> son;
        std::int32_t debut;
        IssuePeriodes issue;
    };
    const std::vector<Cas> cas = {
        {"bruit 26 dB", fabrique(283, 0, 0, false, 8000), 1000, IssuePeriodes::Trouve},
        {"bruit 20 dB", fabrique(566, 0, 0, false, 8000), 1000, IssuePeriodes::Trouve},
        {"continu plus grand que l'amplitude", fabrique(0, 12000, 0, false, 4000), 1000, IssuePeriodes::Trouve},
        {"troisième harmonique forte", fabrique(0, 0, 0.8, false, 8000), 1000, IssuePeriodes::Trouve},
        {"ton faible après un claquement", fabrique(0, 0, 0, true, 300), 5000, IssuePeriodes::Trouve},
        {"bruit blanc", fabrique(6000, 0, 0, false, 0), 1000, IssuePeriodes::NonPeriodique},
    };
    auto t = std::make_unique<TTamponSon>();
    for (const Cas& c : cas) {
        const std::int32_t n = chargeSon16(*t, fech, c.son);
        const Periodes p = CalePassagesParZero(*t, n, fech, c.debut, 40000);
        EXPECT_EQ(p.issue, c.issue) << c.nom << " : " << TextePeriodes(p);
        if (c.issue == IssuePeriodes::Trouve) {
            EXPECT_NEAR(p.frequence, 440, 0.44) << c.nom;
            EXPECT_GE(p.debut, c.debut) << c.nom;
            EXPECT_LE(p.fin, 40000) << c.nom;
        } else {
            // The one failing case in the table is NonPeriodique; a case with another issue would
            // need its own text here.
            EXPECT_EQ(TextePeriodes(p), "Signal non périodique : pas de fréquence à mesurer dans la sélection");
        }
    }
}

// Pitch frame by frame: a steady tone to 0.01 % on every frame, one frame per step, centred;
// silence and noise unvoiced, with no frequency.
TEST(Hauteur, TonSilenceEtBruit)
{
    auto t = std::make_unique<TTamponSon>();
    const std::uint32_t fech = 44100;
    std::int32_t n = chargeSon16(*t, fech, sinus(261.63, fech, 44100, 12000, 30));
    const std::vector<PointHauteur> ton = SuitHauteur(*t, fech, 0, n - 1);
    // One second at a step of 0.01 s gives about 100 frames; 90 leaves room for those lost at the
    // ends.
    ASSERT_GE(ton.size(), 90u);
    for (const PointHauteur& p : ton) {
        ASSERT_TRUE(p.voise) << p.t;
        // 0.01 % of 261.63 Hz is 0.026 Hz.
        EXPECT_NEAR(p.frequence, 261.63, 0.026) << p.t;
        EXPECT_GT(p.confiance, 0.9);
    }
    EXPECT_NEAR(ton[1].t - ton[0].t, 0.01, 1e-4);
    EXPECT_NEAR(*FrequenceMediane(ton), 261.63, 0.026);
    const TableHauteur table = TableDeHauteur(ton, std::string("do.wav"));
    EXPECT_EQ(table.temps.size(), ton.size());

    n = chargeSon16(*t, fech, std::vector<std::int16_t>(20000, 0));
    const std::vector<PointHauteur> rien = SuitHauteur(*t, fech, 0, n - 1);
    // Silence still yields frames. Without this check none_of would also pass on an empty list.
    EXPECT_FALSE(rien.empty());
    EXPECT_TRUE(std::none_of(rien.begin(), rien.end(), [](const PointHauteur& p) { return p.voise; }));
    // With no voiced frame there is no median, and the optional is empty.
    EXPECT_FALSE(FrequenceMediane(rien));
    std::mt19937 alea(3);
    std::normal_distribution<double> g(0, 5000);
    std::vector<std::int16_t> bruit(44100);
    for (auto& v : bruit) {
        v = static_cast<std::int16_t>(std::clamp(std::lround(g(alea)), -32768L, 32767L));
    }
    n = chargeSon16(*t, fech, bruit);
    const std::vector<PointHauteur> souffle = SuitHauteur(*t, fech, 0, n - 1);
    // Noise can look periodic by chance in a short frame, so up to two voiced frames are accepted.
    EXPECT_LT(std::count_if(souffle.begin(), souffle.end(), [](const PointHauteur& p) { return p.voise; }), 3);
    // Shorter than two periods of the highest pitch sought: no frame.
    EXPECT_TRUE(SuitHauteur(*t, fech, 0, 20).empty());
}

TEST(EnTeteWav, RelueParLeLecteur)
{
    auto t = std::make_unique<TTamponSon>();
    const std::vector<std::int16_t> e{1, -2, 3};
    // The reader returns a count of samples, 5, and not the 10 bytes of data.
    EXPECT_EQ(chargeSon16(*t, 22050, {1, -2, 3, 4, 5}), 5);
    EXPECT_EQ(t->gauche(1), -2);
    const auto h = EnTeteWav(11025, 8, 1, 100);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h.data()), 4), "RIFF");
    // Sizes are stored low byte first; 136 fits in the first byte.
    EXPECT_EQ(h[4], 136); // 36 + 100
    // One byte a sample in mono makes the byte rate equal to the sample rate: 17 + 43 x 256 =
    // 11025.
    EXPECT_EQ(h[28] | (h[29] << 8), 11025); // bytes per second
    EXPECT_EQ(h[34], 8);
}
