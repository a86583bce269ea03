// What a person is given on the shipped road, from the fairness prover's human model:
//   world.min_warning_s: the least warning (real seconds from a solid coming into view, or a car
//                        setting off, to the last swipe that passes it) over every obstacle block
//                        at the paces proved, up to 3; at least the reaction time, 0.35 s
//   world.view_distance: how far ahead of the chicken the camera shows the lowest solid
#include <algorithm>

#include "bench/frame_timer.h"
#include "content/templates/block_templates.h"
#include "tools/fairness_checker.h"

int main() {
    const rr::FairnessChecker::HumanModel human;
    double least = 1e300;
    for (const rr::BlockMap* b : rr::BlockMapsOf(rr::BlockMap::Kind::Obstacle))
        for (const rr::FairnessChecker::Warning& w : rr::FairnessChecker({b}).Warnings(human))
            least = std::min(least, w.seconds);
    rr::PrintFigure("world.min_warning_s", least, "s", 3);
    rr::PrintFigure("world.view_distance", human.viewDistance, "units", 1);
    return 0;
}
