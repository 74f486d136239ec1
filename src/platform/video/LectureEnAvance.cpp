/*
 * Runs a producer thread that decodes frames in order into a short queue, which suivante empties
 * from the caller's side. One mutex guards the queue and both flags, and one condition variable
 * serves both directions.
 */
#include "platform/video/LectureEnAvance.h"

namespace movanu::plateforme {

namespace {
constexpr std::size_t kAvance = 2;
}

// The thread starts in the last initializer; fil_ is declared last, so the mutex, queue and flags
// already exist when decode() runs.
LectureEnAvance::LectureEnAvance(SourceImages& source, int debut, int fin)
    : source_(source)
    , debut_(debut)
    , fin_(fin)
    , fil_([this] { decode(); })
{ }

LectureEnAvance::~LectureEnAvance()
{
    {
        const std::lock_guard<std::mutex> l(verrou_);
        arret_ = true;
    }
    change_.notify_all();
    fil_.join();
}

void LectureEnAvance::decode()
{
    for (int n = debut_; n <= fin_; ++n) {
        // Decoded without the lock, so the caller can take queued frames meanwhile.
        std::shared_ptr<const ImageRvb> image = source_.image(n);
        std::unique_lock<std::mutex> l(verrou_);
        change_.wait(l, [this] { return arret_ || prets_.size() < kAvance; });
        if (arret_) {
            return;
        }
        prets_.emplace_back(n, std::move(image));
        change_.notify_all();
    }
    const std::lock_guard<std::mutex> l(verrou_);
    fini_ = true;
    change_.notify_all();
}

bool LectureEnAvance::suivante(int& numero, std::shared_ptr<const ImageRvb>& image)
{
    std::unique_lock<std::mutex> l(verrou_);
    change_.wait(l, [this] { return fini_ || !prets_.empty(); });
    if (prets_.empty()) {
        return false;
    }
    numero = prets_.front().first;
    image = std::move(prets_.front().second);
    prets_.pop_front();
    change_.notify_all();
    return true;
}

} // namespace movanu::plateforme
