#include "platform/link/CanalLocal.h"

#include <QDir>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movanu::plateforme {

namespace {

// Someone else's folder, or one others can enter, would let them stand in for Plotvexa.
bool dossierPrive(const QString& dossier, bool suitLien)
{
    struct stat st = {};
    const QByteArray chemin = dossier.toLocal8Bit();
    const int r = suitLien ? ::stat(chemin.constData(), &st) : ::lstat(chemin.constData(), &st);
    return r == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

QString RepertoireCanaux()
{
    // XDG_RUNTIME_DIR is the user's own 0700 folder; a value pointing elsewhere is passed over.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && dossierPrive(runtime, true)) {
        return runtime;
    }
    const QString prive = QDir::tempPath() + QString("/movanu-%1").arg(::getuid());
    ::mkdir(prive.toLocal8Bit().constData(), 0700);
    return dossierPrive(prive, false) ? prive : QString();
}

QString CheminCanal(const QString& service, const QString& sujet)
{
    const QString dossier = RepertoireCanaux();
    return dossier.isEmpty() ? QString() : dossier + "/" + service + "." + sujet;
}

bool MemeUtilisateur(qintptr descripteur)
{
    struct ucred cred = {};
    socklen_t taille = sizeof cred;
    if (::getsockopt(static_cast<int>(descripteur), SOL_SOCKET, SO_PEERCRED, &cred, &taille) != 0) {
        return false;
    }
    return cred.uid == ::getuid();
}

} // namespace movanu::plateforme
