/*
 * Scales the turn by frame time: -30 over 0.02 s gives -0.6 degrees.
 */
#include "world/windpowergenerator.h"

#include "platform/engine_time.h"

namespace rr {

void Windpowergenerator::Update() { transform().Rotate({0, rotationSpeed * Time::deltaTime(), 0}); }

}  // namespace rr
