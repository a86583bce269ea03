#include "engine/backends/headless/headless_backend.h"

#include <cstdio>

#include "engine/backends/headless/input_player.h"
#include "engine/backends/headless/summary.h"
#include "engine/backends/os/system_clock.h"
#include "engine/core/engine.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_store.h"

namespace rr {

int RunHeadless(const HeadlessOptions& options) {
    InputScript script;
    std::string error;
    if (!options.inputPath.empty() && !InputScript::Load(options.inputPath, &script, &error)) {
        std::fprintf(stderr, "roostrush: %s\n", error.c_str());
        return 2;
    }
    FileStore store(DataFolder(options.dataDir));
    // A recording replays in the seed, scene and screen it was played with.
    Engine engine(store, script.hasSeed ? script.seed : options.seed);
    const Vec2 screen = script.screen.x > 0 ? script.screen : options.screen;
    engine.screenSize = screen;
    engine.localClock.Set(options.clockGiven ? options.clockTicks : SystemLocalTicks());
    if (!engine.loader.LoadNow(engine, script.scene.empty() ? options.scene : script.scene)) return 2;

    InputPlayer player(script, screen, options.dt);
    double clock = 0;
    for (long long n = 0; n < options.frames; ++n) {
        InputFrame frame = player.Next(clock);
        const float dt = player.frameSeconds();
        clock += dt;
        engine.RunFrame(dt, frame);
    }
    std::printf("%s\n", SessionSummary(engine, options.frames).c_str());
    return 0;
}

}  // namespace rr
