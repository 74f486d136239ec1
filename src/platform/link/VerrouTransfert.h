// One hand-over to Plotvexa at a time per user: "set the clipboard, send the command, wait for the
// answer" must not interleave with another sender's (a window, movanu-cli), or one table would be
// read twice and the other never. Every sender holds this lock for the whole hand-over.
#pragma once

#include <string>

namespace movanu::plateforme {

class VerrouTransfert {
public:
    // Waits up to `attenteMs` for the other senders; `tenu()` says whether the lock was had.
    explicit VerrouTransfert(int attenteMs = 60000);
    ~VerrouTransfert();
    VerrouTransfert(const VerrouTransfert&) = delete;
    VerrouTransfert& operator=(const VerrouTransfert&) = delete;

    bool tenu() const { return descripteur_ >= 0; }
    // Why it was not had, in French.
    const std::string& raison() const { return raison_; }

private:
    int descripteur_ = -1;
    std::string raison_;
};

} // namespace movanu::plateforme
