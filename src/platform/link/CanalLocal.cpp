#include "platform/link/CanalLocal.h"

#include <QDir>
#include <QFileInfo>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movanu::plateforme {

QString RepertoireCanaux()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    const QString prive = QDir::tempPath() + QString("/movanu-%1").arg(::getuid());
    ::mkdir(prive.toLocal8Bit().constData(), 0700);
    struct stat st = {};
    // Someone else's folder, or one others can write into, would let them stand in for Plotvexa.
    if (::lstat(prive.toLocal8Bit().constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0) {
        return {};
    }
    return prive;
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
