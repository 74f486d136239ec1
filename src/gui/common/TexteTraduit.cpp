/*
 * Looks a French text up in the windows' shared dictionary, or returns it unchanged when none is
 * set.
 */
#include "common/TexteTraduit.h"

#include "common/TTradForm.h"
#include "shell/Dictionnaire.h"

namespace movanu::gui {

QString TexteTraduit(const char* francais)
{
    const Dictionnaire* d = TTradForm::Dictionary();
    return d ? QString::fromStdString(d->traduit(francais)) : QString::fromUtf8(francais);
}

} // namespace movanu::gui
