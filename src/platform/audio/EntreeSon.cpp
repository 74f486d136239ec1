/*
 * Records from the PulseAudio server's default source and passes the bytes on through bloc.
 * demarre connects, looks the source up, creates a stream and waits until it is ready; from then
 * on the library's thread calls lit, which gathers fragments in reste, and livre cuts them into
 * blocks. That state sits in Connexion and is shared by the caller's thread and the loop's thread,
 * so it is touched under the loop's lock or once the loop has stopped. Waiting gives that lock up
 * until a callback signals. Closing stops the loop, so it has to be done with the lock released.
 */
#include "platform/audio/EntreeSon.h"

#include <pulse/pulseaudio.h>

#include <QElapsedTimer>
#include <atomic>

namespace movanu::plateforme {

namespace {

constexpr int kAttenteMs = 5000; // a server that does not answer within this is taken as absent

QString texte(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The server could not be reached: in French for the usual cases, with the library's words else.
QString pasDeServeur(int code)
{
    const QString pourquoi = code == PA_ERR_CONNECTIONREFUSED || code == PA_ERR_NOENTITY || code == PA_ERR_CONNECTIONTERMINATED
        ? QStringLiteral("le serveur de son (PulseAudio) ne répond pas")
        : code == PA_ERR_TIMEOUT ? QStringLiteral("le serveur de son (PulseAudio) met trop de temps à répondre")
        : code == PA_ERR_ACCESS  ? QStringLiteral("le serveur de son (PulseAudio) refuse la connexion")
                                 : "le serveur de son (PulseAudio) est injoignable (" + texte(pa_strerror(code)) + ")";
    return "Pas d'entrée son : " + pourquoi + ". Vérifier que le son de la session fonctionne.";
}

} // namespace

// A connection to the server on its own thread (libpulse's threaded main loop). Callbacks run on
// that thread with the loop locked; everything else takes the lock.
struct EntreeSon::Connexion {
    // Stays null in disponible, which creates no stream and so has nothing to emit.
    EntreeSon* proprietaire = nullptr;
    pa_threaded_mainloop* boucle = nullptr;
    pa_context* contexte = nullptr;
    pa_stream* flux = nullptr;
    QString source; // the input's name
    QString description; // and what the user knows it as
    // Bytes read but not yet emitted; with a block size set, less than one block is left here
    // after livre(false).
    QByteArray reste;
    int tailleBloc = 0;
    bool huitBits = false; // unsigned: silence is 128
    // Atomic because EntreeSon::actif reads it and ferme clears it without taking the lock.
    std::atomic<bool> actif{false};
    bool finSignalee = false;

    ~Connexion() { ferme(); }

    // Connects and waits until the server is ready; false with the reason.
    bool ouvre(QString* erreur)
    {
        boucle = pa_threaded_mainloop_new();
        if (!boucle) {
            *erreur = "Pas de son : la bibliothèque PulseAudio n'a pas pu démarrer.";
            return false;
        }
        contexte = pa_context_new(pa_threaded_mainloop_get_api(boucle), "Movanu");
        // Set before connecting so that no change of state is missed. It does nothing but wake the
        // wait below, which reads the state itself.
        pa_context_set_state_callback(
            contexte, [](pa_context*, void* b) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(b), 0); }, boucle);
        if (pa_context_connect(contexte, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 || pa_threaded_mainloop_start(boucle) < 0) {
            *erreur = pasDeServeur(pa_context_errno(contexte));
            return false;
        }
        pa_threaded_mainloop_lock(boucle);
        QElapsedTimer t;
        t.start();
        pa_context_state_t etat = pa_context_get_state(contexte);
        // A wake-up may only announce an intermediate step of the connection, so the state is read
        // again each time. A failed or terminated context is no longer "good" and ends the loop
        // early. On failure nothing is freed here: the destructor closes whatever was created.
        while (etat != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(etat) && t.elapsed() < kAttenteMs) {
            pa_threaded_mainloop_wait(boucle);
            etat = pa_context_get_state(contexte);
        }
        pa_threaded_mainloop_unlock(boucle);
        if (etat != PA_CONTEXT_READY) {
            *erreur = pasDeServeur(pa_context_errno(contexte));
            return false;
        }
        return true;
    }

    // The default input's name and description, with the loop locked.
    bool sourceParDefaut()
    {
        // Both callbacks write into this local through a pointer, so the function must not return
        // while either operation is still running.
        struct Reponse {
            pa_threaded_mainloop* boucle;
            QString nom;
            QString description;
            bool fini = false;
        } r{boucle, {}, {}};
        // The wait releases the lock, without which the callbacks could not run. A null operation
        // (request not sent) is passed over and leaves r as it was, which then reads as no answer.
        auto attend = [&](pa_operation* o) {
            while (o && pa_operation_get_state(o) == PA_OPERATION_RUNNING) {
                pa_threaded_mainloop_wait(boucle);
            }
            if (o) {
                pa_operation_unref(o);
            }
        };
        attend(pa_context_get_server_info(
            contexte,
            [](pa_context*, const pa_server_info* i, void* u) {
                auto* rep = static_cast<Reponse*>(u);
                if (i) {
                    rep->nom = texte(i->default_source_name);
                }
                pa_threaded_mainloop_signal(rep->boucle, 0);
            },
            &r));
        if (r.nom.isEmpty()) {
            return false;
        }
        const QByteArray nom = r.nom.toUtf8();
        attend(pa_context_get_source_info_by_name(
            contexte, nom.constData(),
            [](pa_context*, const pa_source_info* i, int fin, void* u) {
                auto* rep = static_cast<Reponse*>(u);
                // The library calls this once with the entry and once more to mark the end of the
                // list, or with an error and no entry. fini therefore means that an entry was
                // found, not that the operation is over.
                if (i && !fin) {
                    rep->description = texte(i->description);
                    rep->fini = true;
                }
                pa_threaded_mainloop_signal(rep->boucle, 0);
            },
            &r));
        if (!r.fini) {
            return false; // the default names an input that is not there
        }
        source = r.nom;
        description = r.description.isEmpty() ? r.nom : r.description;
        return true;
    }

    // Hands over what the stream holds, with the loop locked.
    void lit()
    {
        const void* donnees = nullptr;
        std::size_t n = 0;
        // An empty buffer gives n == 0 and ends the loop without a drop. On a failed stream the
        // peek returns an error, which ends it too, and what reste already holds can still be
        // delivered.
        while (flux && pa_stream_readable_size(flux) > 0 && pa_stream_peek(flux, &donnees, &n) == 0 && n > 0) {
            if (donnees) {
                reste.append(static_cast<const char*>(donnees), static_cast<qsizetype>(n));
            } else {
                // A hole (what the server could not keep for us): silence, so that time is kept.
                reste.append(QByteArray(static_cast<qsizetype>(n), huitBits ? '\x80' : '\0'));
            }
            // Needed after a hole as well as after data, else the next peek would return the same
            // fragment. The bytes were copied first because the library's pointer does not outlive
            // the drop.
            pa_stream_drop(flux);
        }
        livre(false);
    }

    // With blocks of 1000 bytes and 2500 waiting, livre(false) emits two blocks and keeps 500 for
    // the next read; livre(true) then emits those 500 as a short block. The lock is held during
    // the emit, on the loop's thread for a read callback and on the caller's for vide.
    void livre(bool tout)
    {
        if (tailleBloc <= 0 || tout) {
            if (!reste.isEmpty()) {
                const QByteArray b = reste;
                reste.clear();
                emit proprietaire->bloc(b);
            }
            return;
        }
        while (reste.size() >= tailleBloc) {
            const QByteArray b = reste.left(tailleBloc);
            reste.remove(0, tailleBloc);
            emit proprietaire->bloc(b);
        }
    }

    // The stream or the server ended without being asked, with the loop locked.
    void perdu()
    {
        // Before actif is set, demarre reports the failure itself; once ferme has cleared it, the
        // end was asked for. finSignalee limits the notice to one per connection.
        if (!actif || finSignalee) {
            return;
        }
        finSignalee = true;
        const bool serveur = !PA_CONTEXT_IS_GOOD(pa_context_get_state(contexte));
        const QString raison = serveur
            ? QStringLiteral("Le serveur de son s'est arrêté.")
            : "L'entrée son « " + description + " » a disparu (périphérique débranché ou retiré).";
        // Queued so that the signal is emitted in the owner's thread, where a slot may call
        // arrete; stopping the loop from its own thread would wait for itself. If the owner is
        // destroyed first, the call is dropped with it.
        QMetaObject::invokeMethod(proprietaire, [p = proprietaire, raison] { emit p->interrompu(raison); }, Qt::QueuedConnection);
    }

    // Copes with a connection opened only in part, since any pointer may still be null. Stopping
    // the loop joins its thread, so no callback can run afterwards and the rest needs no lock.
    // Callbacks are removed before disconnecting, which can itself change a state, and the loop is
    // freed last because stream and context depend on it.
    void ferme()
    {
        actif = false;
        if (boucle) {
            pa_threaded_mainloop_stop(boucle);
        }
        if (flux) {
            pa_stream_set_read_callback(flux, nullptr, nullptr);
            pa_stream_set_state_callback(flux, nullptr, nullptr);
            pa_stream_disconnect(flux);
            pa_stream_unref(flux);
            flux = nullptr;
        }
        if (contexte) {
            pa_context_set_state_callback(contexte, nullptr, nullptr);
            pa_context_disconnect(contexte);
            pa_context_unref(contexte);
            contexte = nullptr;
        }
        if (boucle) {
            pa_threaded_mainloop_free(boucle);
            boucle = nullptr;
        }
    }
};

EntreeSon::EntreeSon(QObject* parent)
    : QObject(parent)
{ }

EntreeSon::~EntreeSon()
{
    arrete();
}

// Makes a whole connection and closes it on return. `nom` is left untouched when the server cannot
// be reached, and set to an empty string when there is no usable source.
bool EntreeSon::disponible(QString* nom)
{
    Connexion c;
    QString erreur;
    if (!c.ouvre(&erreur)) {
        return false;
    }
    pa_threaded_mainloop_lock(c.boucle);
    const bool ok = c.sourceParDefaut();
    pa_threaded_mainloop_unlock(c.boucle);
    if (nom) {
        *nom = c.description;
    }
    return ok;
}

bool EntreeSon::supporte(int fech, int bits)
{
    return fech > 0 && (bits == 8 || bits == 16) && disponible();
}

// A loss announced by interrompu does not clear this; arrete does.
bool EntreeSon::actif() const
{
    return c_ && c_->actif;
}

bool EntreeSon::demarre(int fech, int bits, int tailleBloc, QString* erreur)
{
    arrete();
    QString raison;
    // Destroying c_ stops the loop, so each caller unlocks first, and builds its message
    // beforehand because the error code and description go with c_.
    auto echec = [&](const QString& t) {
        if (erreur) {
            *erreur = t;
        }
        c_.reset();
        return false;
    };
    c_ = std::make_unique<Connexion>();
    c_->proprietaire = this;
    c_->tailleBloc = tailleBloc;
    c_->huitBits = bits == 8;
    if (!c_->ouvre(&raison)) {
        return echec(raison);
    }
    pa_threaded_mainloop_lock(c_->boucle);
    if (!c_->sourceParDefaut()) {
        pa_threaded_mainloop_unlock(c_->boucle);
        return echec("Pas d'entrée son : aucun micro ni entrée ligne n'est disponible.");
    }
    const pa_sample_spec echantillons{bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE, static_cast<std::uint32_t>(fech), 1};
    c_->flux = pa_stream_new(c_->contexte, "Enregistrement", &echantillons, nullptr);
    if (!c_->flux) {
        const QString t = QString("L'entrée son refuse ce mode (%1 Hz, %2 bits) : %3.")
                              .arg(fech)
                              .arg(bits)
                              .arg(texte(pa_strerror(pa_context_errno(c_->contexte))));
        pa_threaded_mainloop_unlock(c_->boucle);
        return echec(t);
    }
    // The raw pointer stays valid for the callbacks because ferme stops the loop before the
    // Connexion goes away. While starting, the signal is what wakes the wait below.
    pa_stream_set_state_callback(
        c_->flux,
        [](pa_stream* s, void* u) {
            auto* c = static_cast<Connexion*>(u);
            const pa_stream_state_t e = pa_stream_get_state(s);
            if (e == PA_STREAM_FAILED || e == PA_STREAM_TERMINATED) {
                c->perdu();
            }
            pa_threaded_mainloop_signal(c->boucle, 0);
        },
        c_.get());
    pa_stream_set_read_callback(c_->flux, [](pa_stream*, std::size_t, void* u) { static_cast<Connexion*>(u)->lit(); }, c_.get());
    // Fragments of a twentieth of a second: the counter moves in such steps, and Stop ends that
    // close to it (or blocks of the size asked).
    pa_buffer_attr attributs{};
    attributs.maxlength = static_cast<std::uint32_t>(-1);
    // In bytes: 44100 Hz at 16 bits gives 4410, while 8000 Hz at 8 bits would give 400 and is
    // raised to 512.
    attributs.fragsize = static_cast<std::uint32_t>(tailleBloc > 0 ? tailleBloc : std::max(512, fech * bits / 8 / 20));
    const QByteArray source = c_->source.toUtf8();
    // DONT_MOVE keeps the server from shifting the stream to another source, so a vanished input
    // ends the stream and reaches perdu. ADJUST_LATENCY asks for the device's latency to follow
    // fragsize.
    const auto drapeaux = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(c_->flux, source.constData(), &attributs, drapeaux) < 0) {
        const QString t = "L'entrée son « " + c_->description + " » refuse l'enregistrement : "
            + texte(pa_strerror(pa_context_errno(c_->contexte))) + ".";
        pa_threaded_mainloop_unlock(c_->boucle);
        return echec(t);
    }
    QElapsedTimer t;
    t.start();
    pa_stream_state_t etat = pa_stream_get_state(c_->flux);
    while (etat == PA_STREAM_CREATING && t.elapsed() < kAttenteMs) {
        pa_threaded_mainloop_wait(c_->boucle);
        etat = pa_stream_get_state(c_->flux);
    }
    // Covers a refusal as well as a stream still being created when the time ran out.
    if (etat != PA_STREAM_READY) {
        const QString m = "L'entrée son « " + c_->description + " » refuse l'enregistrement ("
            + QString("%1 Hz, %2 bits").arg(fech).arg(bits) + ") : " + texte(pa_strerror(pa_context_errno(c_->contexte))) + ".";
        pa_threaded_mainloop_unlock(c_->boucle);
        return echec(m);
    }
    c_->actif = true;
    pa_threaded_mainloop_unlock(c_->boucle);
    return true;
}

// lit emits the full blocks first, then livre(true) sends the remainder. To keep the tail of a
// recording, call this before arrete, which discards reste.
void EntreeSon::vide()
{
    if (!c_ || !c_->boucle) {
        return;
    }
    pa_threaded_mainloop_lock(c_->boucle);
    c_->lit();
    c_->livre(true);
    pa_threaded_mainloop_unlock(c_->boucle);
}

void EntreeSon::arrete()
{
    c_.reset();
}

} // namespace movanu::plateforme
