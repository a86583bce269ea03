// The big cook who waits down the road: a stout chef in a white coat and a tall white hat, with a
// frying pan. Stands on y = 0 and faces -z, back toward the running chicken; about 3 wide, 5 tall
// and 1.5 deep, the box the scene fits him to.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

Mesh BuildBigCook();

}  // namespace rr
