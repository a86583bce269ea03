/*
 * Notes the runner's z before the base start lays its blocks, so the reported distance counts from
 * there.
 */
#include "world/obs.h"

#include "platform/engine_report.h"

namespace rr {

void Obs::Start() {
    if (PlayerTransf) startZ_ = PlayerTransf->position().z;
    BlockSpawner::Start();
}

void Obs::Report(rr::Report& report) const {
    report.Set("distance", PlayerTransf ? PlayerTransf->position().z - startZ_ : 0.0);
    report.Set("blocks_laid", blocksLaid());
}

}  // namespace rr
