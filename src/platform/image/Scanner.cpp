/*
 * Lists scanners, reads their choices and scans a picture through SANE's C interface. Each public
 * call holds one lock from start to end and starts SANE if needed; Choix and Numerise then open
 * the device in a handle that closes itself on return. Numerise applies the settings, reads one
 * frame or several into TrameScan blocks and lets AssembleScan make the picture. Failures come
 * back as false or an empty list, with a French sentence in `erreur` when the caller gave one.
 */
#include "platform/image/Scanner.h"

#include "image/TrameScan.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace movanu::plateforme {

namespace {

// Built on first use. It is not recursive, so the helpers below must not take it again. A scan
// holds it throughout: listing the devices meanwhile waits for the scan to end.
std::mutex& verrou()
{
    static std::mutex m;
    return m;
}

// SANE is started once and closed at exit.
class Session {
public:
    Session()
    {
        SANE_Int version = 0;
        // No callback is given for devices that ask for a name and password.
        etat_ = sane_init(&version, nullptr);
    }
    ~Session()
    {
        // sane_exit is called only if the start succeeded.
        if (etat_ == SANE_STATUS_GOOD) {
            sane_exit();
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool ok() const { return etat_ == SANE_STATUS_GOOD; }

private:
    SANE_Status etat_;
};

bool session(std::string* erreur)
{
    // Built at the first call, under the caller's lock. The result is kept for the life of the
    // program, so a failed start is not tried again.
    static Session s;
    if (!s.ok() && erreur) {
        *erreur = "Le service de numérisation (SANE) ne démarre pas.";
    }
    return s.ok();
}

// A fragment without capital or full stop, because callers put it inside their own sentence.
std::string raison(SANE_Status s)
{
    switch (s) {
    case SANE_STATUS_CANCELLED: return "numérisation annulée";
    case SANE_STATUS_DEVICE_BUSY: return "le scanner est occupé";
    case SANE_STATUS_JAMMED: return "le papier est coincé";
    case SANE_STATUS_NO_DOCS: return "il n'y a pas de document dans le chargeur";
    case SANE_STATUS_COVER_OPEN: return "le capot du scanner est ouvert";
    case SANE_STATUS_IO_ERROR: return "erreur de communication avec le scanner";
    case SANE_STATUS_NO_MEM: return "mémoire insuffisante";
    case SANE_STATUS_ACCESS_DENIED: return "accès refusé au scanner";
    case SANE_STATUS_UNSUPPORTED: return "opération non prise en charge par le scanner";
    case SANE_STATUS_INVAL: return "réglage refusé par le scanner";
    default: return "le scanner ne répond pas";
    }
}

// Closes the device when the Poignee goes away. Declare a Poignee after the lock guard: locals are
// destroyed in reverse order, so the device is closed while the lock is still held.
struct Fermeture {
    void operator()(SANE_Handle h) const
    {
        sane_close(h);
    }
};
using Poignee = std::unique_ptr<void, Fermeture>;

Poignee ouvre(const std::string& appareil, std::string* erreur)
{
    SANE_Handle h = nullptr;
    const SANE_Status s = sane_open(appareil.c_str(), &h);
    // A good status with a null handle also counts as failure; raison then gives its default text.
    if (s != SANE_STATUS_GOOD || !h) {
        if (erreur) {
            *erreur = "Impossible d'ouvrir le scanner " + appareil + " : " + raison(s) + ".";
        }
        return nullptr;
    }
    return Poignee(h);
}

// SANE started and the device opened; the caller holds the lock.
Poignee demarre(const std::string& appareil, std::string* erreur)
{
    return session(erreur) ? ouvre(appareil, erreur) : nullptr;
}

// Index of the option with that name, or -1.
int option(SANE_Handle h, const std::string& nom, const SANE_Option_Descriptor** descripteur)
{
    // Option 0 holds the number of options, itself included, so the real ones run from 1 to n - 1.
    SANE_Int n = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &n, nullptr) != SANE_STATUS_GOOD) {
        return -1;
    }
    for (SANE_Int i = 1; i < n; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        // An option may have no name, hence the null test. `descripteur` is written only when the
        // option is found.
        if (d && d->name && nom == d->name) {
            *descripteur = d;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Sets an option from its text (a word, an integer or a decimal number, yes/no).
bool regle(SANE_Handle h, const std::string& nom, const std::string& valeur, std::string* erreur)
{
    const SANE_Option_Descriptor* d = nullptr;
    const int i = option(h, nom, &d);
    // An option that exists but is inactive or read-only is reported just like a missing one.
    if (i < 0 || !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap)) {
        if (erreur) {
            *erreur = "Le scanner n'a pas de réglage « " + nom + " ».";
        }
        return false;
    }
    // Stays refused for the types not handled below, such as buttons and groups.
    SANE_Status s = SANE_STATUS_INVAL;
    try {
        switch (d->type) {
        case SANE_TYPE_STRING: {
            // The descriptor's size is the room the scanner may use when it writes the value back,
            // so the buffer has at least that much. With a size of 10, "Gray" gets 10 zero-filled
            // bytes; a longer text gets its own length plus the ending NUL.
            std::vector<char> texte(std::max<std::size_t>(static_cast<std::size_t>(d->size), valeur.size() + 1), '\0');
            std::memcpy(texte.data(), valeur.c_str(), valeur.size());
            s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, texte.data(), nullptr);
            break;
        }
        case SANE_TYPE_BOOL: {
            // Any other text means no; nothing is refused here as unreadable.
            SANE_Bool b = (valeur == "yes" || valeur == "oui" || valeur == "1") ? SANE_TRUE : SANE_FALSE;
            s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &b, nullptr);
            break;
        }
        case SANE_TYPE_INT: {
            SANE_Int v = static_cast<SANE_Int>(std::stol(valeur));
            s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &v, nullptr);
            break;
        }
        case SANE_TYPE_FIXED: {
            // SANE's fixed numbers have 16 fractional bits: 1.5 becomes 98304.
            SANE_Fixed v = SANE_FIX(std::stod(valeur));
            s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &v, nullptr);
            break;
        }
        default: break;
        }
    } catch (const std::exception&) {
        // A text that is not a number, or one out of range for the conversion, is reported as a
        // refused value instead of letting the exception out.
        s = SANE_STATUS_INVAL;
    }
    if (s != SANE_STATUS_GOOD && erreur) {
        *erreur = "Le scanner refuse « " + valeur + " » pour « " + nom + " ».";
    }
    return s == SANE_STATUS_GOOD;
}

int entier(SANE_Value_Type type, SANE_Word w)
{
    // Fixed values are rounded to the nearest integer, so 299.9 gives 300; plain integers pass
    // unchanged.
    return type == SANE_TYPE_FIXED ? static_cast<int>(SANE_UNFIX(w) + 0.5) : static_cast<int>(w);
}

} // namespace

std::vector<AppareilScan> Scanner::Appareils(std::string* erreur)
{
    const std::lock_guard<std::mutex> garde(verrou());
    std::vector<AppareilScan> liste;
    if (!session(erreur)) {
        return liste;
    }
    const SANE_Device** appareils = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones. The array belongs to SANE and
    // lasts only until the next such call, so its strings are copied below.
    const SANE_Status s = sane_get_devices(&appareils, SANE_FALSE);
    if (s != SANE_STATUS_GOOD) {
        if (erreur) {
            *erreur = "La recherche des scanners a échoué : " + raison(s) + ".";
        }
        return liste;
    }
    // The array ends with a null pointer.
    for (int i = 0; appareils && appareils[i]; ++i) {
        const SANE_Device* a = appareils[i];
        const auto texte = [](const char* c) { return std::string(c ? c : ""); };
        liste.push_back({texte(a->name), texte(a->vendor) + " " + texte(a->model) + " (" + texte(a->type) + ")"});
    }
    // The search worked but found nothing: the empty list still comes with a reason.
    if (liste.empty() && erreur) {
        *erreur = "Aucun scanner n'est branché ou reconnu.";
    }
    return liste;
}

bool Scanner::Choix(const std::string& appareil, ChoixScan& choix, std::string* erreur)
{
    const std::lock_guard<std::mutex> garde(verrou());
    Poignee h = demarre(appareil, erreur);
    if (!h) {
        return false;
    }
    // Cleared only once the device is open, so a failed opening leaves the caller's choices alone.
    // A missing option leaves its fields empty or 0, and the call still succeeds.
    choix = {};
    const SANE_Option_Descriptor* d = nullptr;
    const int im = option(h.get(), SANE_NAME_SCAN_MODE, &d);
    if (im >= 0 && d->type == SANE_TYPE_STRING) {
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            for (const SANE_String_Const* m = d->constraint.string_list; *m; ++m) {
                choix.modes.emplace_back(*m);
            }
        }
        // One zero byte more than the scanner may fill, so the text is ended whatever it writes.
        std::vector<char> texte(static_cast<std::size_t>(std::max<SANE_Int>(d->size, 1)) + 1, '\0');
        if (sane_control_option(h.get(), im, SANE_ACTION_GET_VALUE, texte.data(), nullptr) == SANE_STATUS_GOOD) {
            choix.mode = texte.data();
        }
    }
    const int ir = option(h.get(), SANE_NAME_SCAN_RESOLUTION, &d);
    // The index must be tested first: when the resolution is not found, `d` still points at the
    // mode's descriptor, or is null. The size test keeps out options holding several words, since
    // `w` below has room for one.
    if (ir >= 0 && (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) && d->size == sizeof(SANE_Word)) {
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            // The first word is the count: {3, 100, 200, 300} gives the three values after it.
            for (SANE_Int k = 1; k <= d->constraint.word_list[0]; ++k) {
                choix.resolutions.push_back(entier(d->type, d->constraint.word_list[k]));
            }
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            // A range of 75 to 600 offers 75, 100, 150, 200, 300 and 600.
            const int mini = entier(d->type, d->constraint.range->min);
            const int maxi = entier(d->type, d->constraint.range->max);
            for (int r : {50, 75, 100, 150, 200, 300, 600, 1200}) {
                if (r >= mini && r <= maxi) {
                    choix.resolutions.push_back(r);
                }
            }
        }
        SANE_Word w = 0;
        if (sane_control_option(h.get(), ir, SANE_ACTION_GET_VALUE, &w, nullptr) == SANE_STATUS_GOOD) {
            choix.resolution = entier(d->type, w);
        }
    }
    return true;
}

bool Scanner::Numerise(const std::string& appareil, const OptionsScan& options, const std::function<void(int)>& progres,
    const std::atomic<bool>& annule, ImageRvb& image, std::string* erreur)
{
    const std::lock_guard<std::mutex> garde(verrou());
    Poignee h = demarre(appareil, erreur);
    if (!h) {
        return false;
    }
    // The mode goes first because in SANE one setting can make others active or inactive, and
    // regle refuses an inactive one. The further options follow in the caller's order, and the
    // first refusal ends the call before any scan starts.
    if (!options.mode.empty() && !regle(h.get(), SANE_NAME_SCAN_MODE, options.mode, erreur)) {
        return false;
    }
    if (options.resolution > 0 && !regle(h.get(), SANE_NAME_SCAN_RESOLUTION, std::to_string(options.resolution), erreur)) {
        return false;
    }
    for (const auto& [nom, valeur] : options.autres) {
        if (!regle(h.get(), nom, valeur, erreur)) {
            return false;
        }
    }
    // Common way out once scanning may have begun: sane_cancel returns the device to idle, then
    // the reason is written. It returns false so that callers can return its result directly.
    const auto echec = [&](SANE_Status s) {
        sane_cancel(h.get());
        if (erreur) {
            *erreur = s == SANE_STATUS_CANCELLED ? "Numérisation annulée." : "La numérisation a échoué : " + raison(s) + ".";
        }
        return false;
    };
    // A colour scan comes in one frame, or in three (red, green, blue) from a three-pass scanner.
    std::vector<TrameScan> trames;
    // Cancelling is checked between blocks, so this size also bounds how much is read before a
    // request is noticed.
    std::vector<SANE_Byte> tampon(64 * 1024);
    // Each turn reads one whole frame: start, parameters, then data up to the end-of-frame status.
    for (;;) {
        if (annule) {
            return echec(SANE_STATUS_CANCELLED);
        }
        SANE_Status s = sane_start(h.get());
        if (s != SANE_STATUS_GOOD) {
            return echec(s);
        }
        // Asked after sane_start, because only then do the parameters describe the frame really
        // being sent.
        SANE_Parameters p{};
        s = sane_get_parameters(h.get(), &p);
        if (s != SANE_STATUS_GOOD) {
            return echec(s);
        }
        TrameScan t;
        // A format other than the four colour ones is taken as grey.
        t.format = p.format == SANE_FRAME_RGB ? TrameScan::Format::Rvb
            : p.format == SANE_FRAME_RED      ? TrameScan::Format::Rouge
            : p.format == SANE_FRAME_GREEN    ? TrameScan::Format::Vert
            : p.format == SANE_FRAME_BLUE     ? TrameScan::Format::Bleu
                                              : TrameScan::Format::Gris;
        t.pixelsParLigne = p.pixels_per_line;
        t.octetsParLigne = p.bytes_per_line;
        t.profondeur = p.depth;
        // The frame's layout is checked before its data is read, and DefautTrame supplies the
        // message itself.
        if (const auto defaut = DefautTrame(t)) {
            if (erreur) {
                *erreur = *defaut;
            }
            sane_cancel(h.get());
            return false;
        }
        // The scanner may not know the height in advance; -1 then turns progress off, and reading
        // goes on to the end of the frame.
        const long attendu = p.lines > 0 ? static_cast<long>(p.lines) * p.bytes_per_line : -1;
        // Counted in pixels, whatever their depth: the RGB picture made of them stays within the cap.
        const long limite = OctetsMaxTrame(t, kPixelsScanMax);
        for (;;) {
            if (annule) {
                return echec(SANE_STATUS_CANCELLED);
            }
            SANE_Int lu = 0;
            s = sane_read(h.get(), tampon.data(), static_cast<SANE_Int>(tampon.size()), &lu);
            if (s == SANE_STATUS_EOF) {
                break;
            }
            if (s != SANE_STATUS_GOOD) {
                return echec(s);
            }
            // Keeps the count within the buffer, since it sets the end of the range copied below.
            lu = std::clamp<SANE_Int>(lu, 0, static_cast<SANE_Int>(tampon.size()));
            // Tested before the data grows, so an endless or oversized frame stops at the cap even
            // when its height was not announced.
            if (static_cast<long>(t.octets.size()) + lu > limite) {
                if (erreur) {
                    *erreur = "L'image numérisée est trop grande : choisir une résolution plus faible.";
                }
                sane_cancel(h.get());
                return false;
            }
            try {
                t.octets.insert(t.octets.end(), tampon.begin(), tampon.begin() + lu);
            } catch (const std::bad_alloc&) {
                if (erreur) {
                    *erreur = "Mémoire insuffisante pour l'image numérisée : choisir une résolution plus faible.";
                }
                sane_cancel(h.get());
                return false;
            }
            if (progres && attendu > 0) {
                // A single-channel colour frame means three passes, and the frames already stored
                // give the current one. Halfway through the second: passe is 1, fait is 50, so
                // (100 + 50) / 3 reports 50.
                const bool troisPasses = t.canaux() == 1 && t.format != TrameScan::Format::Gris;
                const int passe = troisPasses ? static_cast<int>(trames.size()) : 0;
                const int passes = troisPasses ? 3 : 1;
                const long fait = static_cast<long>(t.octets.size()) * 100 / attendu;
                // Held at 99, even if more bytes arrive than announced; 100 is sent only after the
                // picture is assembled.
                progres(static_cast<int>(std::min(99L, (passe * 100 + fait) / passes)));
            }
        }
        trames.push_back(std::move(t));
        // Three frames are the most a colour scan needs, so the loop ends there even if the
        // scanner never marks a last frame.
        if (p.last_frame || trames.size() >= 3) {
            break;
        }
    }
    sane_cancel(h.get()); // ends the scan cycle

    // Assembled aside, so the caller's picture is replaced only when everything has succeeded.
    ImageRvb sortie;
    if (!AssembleScan(trames, sortie, erreur)) {
        return false;
    }
    if (progres) {
        progres(100);
    }
    image = std::move(sortie);
    return true;
}

} // namespace movanu::plateforme
