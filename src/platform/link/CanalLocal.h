// The local channel that stands for the DDE conversations: one Unix socket per service and topic,
// in the user's private runtime folder. A client sends a command ended by a NUL byte; the server
// answers one byte, 1 when it accepted the command, 0 when it refused it.
#pragma once

#include <QString>

namespace movanu::plateforme {

inline constexpr int kTailleCommandeMax = 64 * 1024;

// The user's private folder for sockets and locks (XDG_RUNTIME_DIR, else a 0700 folder of ours
// under /tmp); empty when none can be had safely.
QString RepertoireCanaux();

// Socket path for a service and topic, e.g. ".../Plotvexa.ServeurDDE".
QString CheminCanal(const QString& service, const QString& sujet);

// Does the process at the other end of socket `descripteur` run as this user?
bool MemeUtilisateur(qintptr descripteur);

} // namespace movanu::plateforme
