#include "platform/audio/EnregistreurSon.h"

#include <limits>

#include "sound/Son.h"

namespace movanu::plateforme {

namespace {
constexpr int kAttenteArretMs = 1000; // devices deliver at least every few hundred milliseconds
constexpr qint64 kOctetsMax = std::numeric_limits<std::uint32_t>::max() - 44;
} // namespace

EnregistreurSon::EnregistreurSon(QObject* parent)
    : QObject(parent)
{
    delaiArret_.setSingleShot(true);
    connect(&delaiArret_, &QTimer::timeout, this, [this] { finit({}); });
    connect(&entree_, &EntreeSon::bloc, this, &EnregistreurSon::ajoute);
    connect(&entree_, &EntreeSon::interrompu, this, [this](const QString& raison) {
        finit(raison + " L'enregistrement s'arrête là : ce qui a été capté est gardé.");
    });
}

EnregistreurSon::~EnregistreurSon()
{
    if (fichier_.isOpen()) {
        entree_.arrete();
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
    fichier_.setFileName(fichier);
    if (!fichier_.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        if (erreur) {
            *erreur = "Impossible d'écrire le fichier d'enregistrement " + fichier + " : " + fichier_.errorString();
        }
        return false;
    }
    const auto entete = EnTeteWav(fech_, bits_, 1, 0);
    fichier_.write(reinterpret_cast<const char*>(entete.data()), static_cast<qint64>(entete.size()));
    if (!entree_.demarre(static_cast<int>(fech_), bits_, 0, erreur)) {
        fichier_.close();
        fichier_.remove();
        return false;
    }
    return true;
}

void EnregistreurSon::arrete()
{
    if (!enCours() || arretDemande_) {
        return;
    }
    arretDemande_ = true;
    delaiArret_.start(kAttenteArretMs);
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
    if (fichier_.write(garde) != garde.size()) {
        finit("Écriture impossible dans " + fichier_.fileName() + " : " + fichier_.errorString()
            + ". L'enregistrement s'arrête là.");
        return;
    }
    octets_ += garde.size();
    // The header follows the data, so the file is a whole WAV file whatever happens next.
    const auto entete = EnTeteWav(fech_, bits_, 1, static_cast<std::uint32_t>(octets_));
    const qint64 fin = fichier_.pos();
    fichier_.seek(0);
    fichier_.write(reinterpret_cast<const char*>(entete.data()), static_cast<qint64>(entete.size()));
    fichier_.seek(fin);
    if (arretDemande_ || garde.size() < octets.size()) {
        finit(garde.size() < octets.size() ? QStringLiteral("Taille maximale d'un fichier WAV atteinte.") : QString());
    }
}

void EnregistreurSon::finit(const QString& message)
{
    if (!fichier_.isOpen()) {
        return;
    }
    delaiArret_.stop();
    entree_.arrete();
    fichier_.flush();
    fichier_.close();
    const bool ok = octets_ > 0;
    const QString texte = ok ? message : (message.isEmpty() ? QStringLiteral("Aucun son n'a été capté.") : message);
    QMetaObject::invokeMethod(this, [this, ok, texte] { emit termine(ok, texte); }, Qt::QueuedConnection);
}

} // namespace movanu::plateforme
