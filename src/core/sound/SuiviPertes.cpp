#include "sound/SuiviPertes.h"

#include <algorithm>

namespace movanu {

namespace {
// A quarter of a second of margin for a busy machine, and the drift of a sound card's clock
// against the system's (well under 0.1 %).
double seuil(double secondes)
{
    return 0.25 + 0.001 * secondes;
}
// How long a lag must last while blocks come to count as a loss.
constexpr double kConfirmation = 1.0;
} // namespace

SuiviPertes::SuiviPertes(double imagesParSeconde)
    : imagesParSeconde_(imagesParSeconde > 0 ? imagesParSeconde : 1)
{ }

void SuiviPertes::bloc(double secondes, std::int64_t images)
{
    const double recu = static_cast<double>(images) / imagesParSeconde_;
    const double retard = secondes - recu;
    if (premier_) {
        retardMin_ = retard;
        premier_ = false;
    }
    retardMin_ = std::min(retardMin_, retard);
    if (retard - retardMin_ <= seuil(secondes)) {
        suspectDebut_ = -1; // it was only late: everything came
        return;
    }
    if (suspectDebut_ < 0) {
        suspectDebut_ = recu;
        suspectDepuis_ = secondes;
    } else if (secondes - suspectDepuis_ >= kConfirmation) {
        pertes_.push_back({suspectDebut_, retard - retardMin_});
        retardMin_ = retard; // the next loss is measured from here
        suspectDebut_ = -1;
    }
}

} // namespace movanu
