// Tells input that is late from input that is lost: the frames received against the time the
// input has run. Late frames come in a rush once the reader runs again, lost ones never do, so a
// lag that stays above the smallest one seen (the device's own latency) while blocks keep coming
// is a loss, and where it began is known.
#pragma once

#include <cstdint>
#include <vector>

namespace movanu {

class SuiviPertes {
public:
    struct Perte {
        double debut; // where in the recording, in seconds, the missing frames were due
        double duree; // seconds missing
    };

    explicit SuiviPertes(double imagesParSeconde);

    // A block came: `secondes` since the input started, `images` received so far in all.
    void bloc(double secondes, std::int64_t images);
    const std::vector<Perte>& pertes() const { return pertes_; }

private:
    double imagesParSeconde_;
    double retardMin_ = 0;
    bool premier_ = true;
    // A lag too large, not yet confirmed: where it started and when it was first seen.
    double suspectDebut_ = -1;
    double suspectDepuis_ = 0;
    std::vector<Perte> pertes_;
};

} // namespace movanu
