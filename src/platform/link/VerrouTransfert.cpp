#include "platform/link/VerrouTransfert.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/link/CanalLocal.h"

namespace movanu::plateforme {

VerrouTransfert::VerrouTransfert(int attenteMs)
{
    // In the user's private runtime folder, like the channel: another user can neither take it nor
    // hold it. The kernel lets it go when its holder dies (kill -9 included).
    const QString dossier = RepertoireCanaux();
    if (dossier.isEmpty()) {
        raison_ = "Aucun dossier privé pour le transfert vers Plotvexa";
        return;
    }
    const QByteArray chemin = (dossier + "/Plotvexa.transfert.lock").toLocal8Bit();
    const int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        raison_ = "Impossible de réserver le transfert vers Plotvexa";
        return;
    }
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(attenteMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= fin) {
            ::close(fd);
            raison_ = "Un autre transfert vers Plotvexa ne se termine pas";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    descripteur_ = fd;
}

VerrouTransfert::~VerrouTransfert()
{
    if (descripteur_ >= 0) {
        ::flock(descripteur_, LOCK_UN);
        ::close(descripteur_);
    }
}

} // namespace movanu::plateforme
