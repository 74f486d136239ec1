// The sound window's settings kept from one session to the next (section "Wav"): the next
// recording's rate and sample size, and the recording mode chosen.
#pragma once

#include "common/FichierIni.h"

namespace movanu {

struct ReglagesSon {
    long fech = 11025; // Hz, 1 to 1 000 000
    int bits = 16; // 8 or 16
    int mode = 0; // the recording mode's place in the list
};

ReglagesSon LitReglagesSon(const FichierIni& ini);
void EcritReglagesSon(FichierIni& ini, const ReglagesSon& r);

} // namespace movanu
