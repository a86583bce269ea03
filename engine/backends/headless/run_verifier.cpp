/*
 * Replays a recorded input script through a newly built engine and prints the outcome as JSON.
 * RunVerify checks the script first, then puts the seed, screen size and daily setting in place
 * before it loads the scene. Its loop takes input from InputPlayer, steps the engine and feeds the
 * resulting positions to FrameDigest. The totals come from SessionSummary's text, parsed back into
 * JSON.
 */
#include "engine/backends/headless/run_verifier.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/backends/files/input_script_file.h"
#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/session/input_script.h"
#include "engine/session/session_summary.h"
#include "engine/store/memory_store.h"
#include "platform/engine_settings.h"
#include "platform/run_recording.h"

namespace rr {

namespace {

// FNV-1a over the bits of every object's place in the world, frame by frame: two builds that
// agree on it played the same run, not merely one with the same score.
class FrameDigest {
public:
    // Objects are hashed in the order ForEachObject visits them, so a changed order changes the
    // digest even when every position is the same.
    void Add(Engine& engine) {
        engine.scene()->ForEachObject([&](GameObject& o) {
            const DVec3 p = o.transform().position();
            for (int i = 0; i < 3; ++i) Mix(p[i]);
        });
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    // Hashes the exact bit pattern, so 0.0 and -0.0 count as different. Bytes are taken by
    // shifting from the lowest up, which keeps the result independent of the machine's byte order.
    void Mix(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ULL;
        }
    }
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

int RunVerify(const std::string& path) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(path, &script, &error)) {
        std::fprintf(stderr, "roostrush: %s\n", error.c_str());
        return 2;
    }
    if (!script.hasSeed || script.scene.empty() || script.screen.x <= 0 || script.endFrames < 0) {
        std::fprintf(stderr,
                     "roostrush: %s is not a whole recording (it needs its seed, scene, screen and end lines)\n",
                     path.c_str());
        return 2;
    }
    if (!SceneManager::IsRegistered(script.scene)) {
        std::fprintf(stderr, "roostrush: %s: no scene named %s\n", path.c_str(), script.scene.c_str());
        return 2;
    }
    MemoryStore store;
    Engine engine(store, script.seed);
    engine.audio.recordEvents = false;
    engine.screenSize = script.screen;
    // Written even when empty, and before the load, so the scene starts under the recording's own
    // daily value.
    Settings::Set(RunRecording::kDailySetting, script.daily);
    if (!engine.loader.LoadNow(engine, script.scene)) return 2;

    InputPlayer player(script, script.screen, 1.0f / 60.0f);
    FrameDigest digest;
    double clock = 0;
    for (long long n = 0; n < script.endFrames; ++n) {
        // The clock holds the sum of the earlier frame times: the first call gets 0, and this
        // frame's time is added only afterwards.
        InputFrame frame = player.Next(clock);
        const float dt = player.frameSeconds();
        clock += dt;
        engine.RunFrame(dt, frame);
        digest.Add(engine);
    }
    const nlohmann::json summary = nlohmann::json::parse(SessionSummary(engine, script.endFrames));
    nlohmann::json out;
    // The world's seed as the run reports it (a daily run's comes from its date).
    out["seed"] = summary.contains("seed") ? summary["seed"] : nlohmann::json(script.seed);
    if (!script.daily.empty()) out["daily"] = script.daily;
    for (const char* key : {"score", "coins", "distance"})
        if (summary.contains(key)) out[key] = summary[key];
    out["frames"] = script.endFrames;
    out["digest"] = digest.Hex();
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace rr
