#include "platform/audio/EnregistreurSon.h"

#include <cerrno>
#include <limits>

#include "platform/audio/EntreeSon.h"
#include "sound/Son.h"

namespace movanu::plateforme {

namespace {
constexpr qint64 kOctetsMax = std::numeric_limits<std::uint32_t>::max() - 44;

QString secondes(double s)
{
    return QString::number(s, 'f', s < 10 ? 2 : 1).replace('.', ',') + " s";
}
} // namespace

EnregistreurSon::EnregistreurSon(QObject* parent)
    : QObject(parent)
{
    fil_.setObjectName("EntreeSon");
    fil_.start(QThread::TimeCriticalPriority);
    entree_ = new EntreeSon;
    entree_->moveToThread(&fil_);
    // Queued: blocks wait in this thread's queue while the window is busy, none is dropped.
    connect(entree_, &EntreeSon::bloc, this, &EnregistreurSon::ajoute, Qt::QueuedConnection);
    connect(
        entree_, &EntreeSon::interrompu, this,
        [this](const QString& raison) { finit(raison + " L'enregistrement s'arrête là : ce qui a été capté est gardé."); },
        Qt::QueuedConnection);
}

EnregistreurSon::~EnregistreurSon()
{
    QMetaObject::invokeMethod(entree_, [e = entree_] { delete e; }, Qt::BlockingQueuedConnection);
    fil_.quit();
    fil_.wait();
    if (fichier_.isOpen()) {
        fichier_.close();
    }
}

bool EnregistreurSon::demarre(const QString& fichier, quint32 fech, int bits, QString* erreur)
{
    if (enCours()) {
        finit({});
    }
    fech_ = fech;
    bits_ = bits == 16 ? 16 : 8;
    octets_ = 0;
    arretDemande_ = false;
    QString raison;
    bool ok = false;
    QMetaObject::invokeMethod(
        entree_, [&] { ok = entree_->demarre(static_cast<int>(fech_), bits_, 0, &raison); }, Qt::BlockingQueuedConnection);
    if (!ok) {
        if (erreur) {
            *erreur = raison;
        }
        return false;
    }
    depuis_.start();
    pertes_ = std::make_unique<SuiviPertes>(static_cast<double>(fech_));
    fichier_.setFileName(fichier);
    // Unbuffered: a write that fails (disk full) fails at once and leaves nothing pending that a
    // later seek or close would try again.
    if (!fichier_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered) || !ecritEnTete()) {
        if (erreur) {
            *erreur = "Impossible d'écrire le fichier d'enregistrement " + fichier + " : " + fichier_.errorString();
        }
        QMetaObject::invokeMethod(entree_, &EntreeSon::arrete, Qt::BlockingQueuedConnection);
        fichier_.close();
        fichier_.remove();
        return false;
    }
    return true;
}

bool EnregistreurSon::ecritEnTete()
{
    const auto entete = EnTeteWav(fech_, bits_, 1, static_cast<std::uint32_t>(octets_));
    const qint64 fin = fichier_.pos();
    return fichier_.seek(0)
        && fichier_.write(reinterpret_cast<const char*>(entete.data()), static_cast<qint64>(entete.size()))
        == static_cast<qint64>(entete.size())
        && fichier_.seek(std::max<qint64>(fin, static_cast<qint64>(entete.size()))) && fichier_.flush();
}

void EnregistreurSon::arrete()
{
    if (!enCours() || arretDemande_) {
        return;
    }
    arretDemande_ = true;
    // What the device has captured up to now is handed over at once (its blocks are queued here
    // before the end below), and the recording ends with it: within a device block of Stop.
    QMetaObject::invokeMethod(entree_, &EntreeSon::vide, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(this, [this] { finit({}); }, Qt::QueuedConnection);
}

double EnregistreurSon::duree() const
{
    return static_cast<double>(octets_) / (fech_ * static_cast<quint32>(bits_ / 8));
}

void EnregistreurSon::ajoute(const QByteArray& octets)
{
    if (!fichier_.isOpen()) {
        return;
    }
    const qint64 place = kOctetsMax - octets_;
    const QByteArray garde = octets.left(static_cast<qsizetype>(std::min<qint64>(place, octets.size())));
    // Written through at each block, so that a full disk shows now and the header never counts
    // samples the file does not hold.
    errno = 0;
    const qint64 ecrits = fichier_.write(garde);
    if (ecrits != garde.size()) {
        const int numero = errno;
        const QString raison = numero == ENOSPC || numero == EDQUOT ? QStringLiteral("disque plein")
            : numero == EFBIG                                      ? QStringLiteral("fichier trop grand pour ce disque")
                                                                   : fichier_.errorString();
        // Every whole sample that reached the disk stays, and the header is set to them.
        const qint64 taille = bits_ / 8;
        octets_ += std::max<qint64>(0, ecrits) / taille * taille;
        fichier_.resize(44 + octets_);
        ecritEnTete();
        finit("Écriture impossible dans " + fichier_.fileName() + " : " + raison + ". L'enregistrement s'arrête là ("
            + secondes(duree()) + " gardées).");
        return;
    }
    octets_ += garde.size();
    pertes_->bloc(static_cast<double>(depuis_.nsecsElapsed()) / 1e9, octets_ / (bits_ / 8));
    if (!ecritEnTete()) {
        finit("Écriture impossible dans " + fichier_.fileName() + " : " + fichier_.errorString() + ". L'enregistrement s'arrête là.");
        return;
    }
    if (garde.size() < octets.size()) {
        finit(QStringLiteral("Taille maximale d'un fichier WAV atteinte."));
    }
}

QString EnregistreurSon::textePertes() const
{
    if (!pertes_ || pertes_->pertes().empty()) {
        return {};
    }
    QStringList ou;
    for (const auto& p : pertes_->pertes()) {
        ou << "vers " + secondes(p.debut) + " (" + secondes(p.duree) + " manquantes)";
    }
    return "Du son a été perdu, l'ordinateur étant trop occupé : " + ou.join(", ") + ".";
}

void EnregistreurSon::finit(const QString& message)
{
    if (!fichier_.isOpen()) {
        return;
    }
    QMetaObject::invokeMethod(entree_, &EntreeSon::arrete, Qt::BlockingQueuedConnection);
    fichier_.close();
    const bool ok = octets_ > 0;
    QString texte = ok ? message : (message.isEmpty() ? QStringLiteral("Aucun son n'a été capté.") : message);
    const QString perte = textePertes();
    if (!perte.isEmpty()) {
        texte = texte.isEmpty() ? perte : texte + " " + perte;
    }
    QMetaObject::invokeMethod(this, [this, ok, texte] { emit termine(ok, texte); }, Qt::QueuedConnection);
}

} // namespace movanu::plateforme
