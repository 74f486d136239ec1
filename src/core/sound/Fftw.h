// FFTW's buffers and plans owned by unique_ptr, for the sound analyses. FFTW's planner is shared
// by the whole process: plans are made (`PlanifieFftw`) and destroyed one at a time.
#pragma once

#include <fftw3.h>

#include <memory>
#include <mutex>

namespace movanu {

inline std::mutex& VerrouPlansFftw()
{
    static std::mutex m;
    return m;
}

struct LibereFftw {
    void operator()(void* p) const { fftw_free(p); }
};

struct DetruitPlan {
    void operator()(fftw_plan_s* p) const
    {
        const std::lock_guard<std::mutex> g(VerrouPlansFftw());
        fftw_destroy_plan(p);
    }
};

using PlanFftw = std::unique_ptr<fftw_plan_s, DetruitPlan>;

} // namespace movanu
