// The frames of a run in order, decoded on a second thread one or two frames ahead of the caller,
// so that decoding the next frame and working on this one share the two cores. The source is
// used by that thread alone until the run ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "video/SourceImages.h"

namespace movanu::plateforme {

class LectureEnAvance {
public:
    // Frames debut to fin, both included.
    LectureEnAvance(SourceImages& source, int debut, int fin);
    ~LectureEnAvance(); // stops decoding and waits for the thread

    // The next frame with its number; false at the end. A frame that cannot be decoded comes as
    // null, so that the caller may say which.
    bool suivante(int& numero, std::shared_ptr<const ImageRvb>& image);

private:
    void decode();

    SourceImages& source_;
    int debut_;
    int fin_;
    std::mutex verrou_;
    std::condition_variable change_;
    std::deque<std::pair<int, std::shared_ptr<const ImageRvb>>> prets_;
    bool fini_ = false;
    bool arret_ = false;
    std::thread fil_;
};

} // namespace movanu::plateforme
