// CoreFixture: scene loading and frame stepping shared by the engine core tests.
#include "tests/core/core_fixture.h"

namespace rr {

Scene& CoreFixture::LoadScene(SceneManager::Builder build, const std::string& name) {
    SceneManager::Register(name, std::move(build));
    EXPECT_TRUE(engine.loader.LoadNow(engine, name));
    return *engine.scene();
}

void CoreFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.RunFrame(dt, {});
}

std::vector<std::string> CoreFixture::TakeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
}

}  // namespace rr
