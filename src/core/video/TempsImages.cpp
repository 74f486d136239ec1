/*
 * Finds the frame whose start matches a given time, by a binary search followed by a tolerance
 * check on its neighbours. The times must be in increasing order.
 */
#include "video/TempsImages.h"

#include <algorithm>

namespace movanu {

int ImageQuiCommenceA(const std::vector<double>& tempsMs, double ms)
{
    if (tempsMs.empty() || std::isnan(ms)) {
        return -1;
    }
    const auto n = static_cast<int>(tempsMs.size());
    const auto it = std::lower_bound(tempsMs.begin(), tempsMs.end(), ms - 0.5);
    const int centre = static_cast<int>(it - tempsMs.begin());
    // The nearest starts around the place found: the one before it, it, and the one after.
    for (int i = std::max(centre - 1, 0); i <= std::min(centre + 1, n - 1); ++i) {
        // The last frame has no successor and borrows the previous duration. With starts 0, 40 and
        // 80, a time of 85 is within 40 / 4 = 10 ms of 80 and gives frame 2, while 60 gives -1.
        const double duree = i + 1 < n ? tempsMs[static_cast<std::size_t>(i + 1)] - tempsMs[static_cast<std::size_t>(i)]
            : i > 0                     ? tempsMs[static_cast<std::size_t>(i)] - tempsMs[static_cast<std::size_t>(i - 1)]
                                        : 40;
        if (std::fabs(tempsMs[static_cast<std::size_t>(i)] - ms) <= std::max(1.0, duree / 4)) {
            return i;
        }
    }
    return -1;
}

} // namespace movanu
