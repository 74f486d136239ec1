// Ends the event loop on SIGTERM, SIGINT or SIGHUP, so that settings are written as on a normal close.
#pragma once

namespace movanu::plateforme {

// Call once, after the application object exists.
void QuitteSurSignal();

} // namespace movanu::plateforme
