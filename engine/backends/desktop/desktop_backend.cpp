#include "engine/backends/desktop/desktop_backend.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "engine/backends/desktop/address_opener.h"
#include "engine/backends/desktop/gl_window.h"
#include "engine/backends/desktop/window_input.h"
#include "engine/backends/files/posix_file_system.h"
#include "engine/backends/files/recording_file.h"
#include "engine/backends/gl/scene_renderer.h"
#include "engine/backends/openal/openal_output.h"
#include "engine/backends/os/system_clock.h"
#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/session/refresh_snap.h"
#include "engine/session/session.h"
#include "platform/engine_settings.h"
#include "platform/worker_threads.h"

namespace rr {

namespace {

// Holds the frame rate to the cap the scene asked for (vsync usually holds it already).
void PaceFrame(double frameStart, int targetFps, const GlWindow& window) {
    if (targetFps <= 0) return;
    const double until = frameStart + 1.0 / targetFps;
    const double wait = until - window.Seconds();
    if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
    // The font bakes on its own thread while the window and its context open.
    RendererConfig rendererConfig;
    rendererConfig.bakedFont = std::async(kWorkerLaunch, BakeFont, rendererConfig).share();
    const bool screenshot = !options.screenshotPath.empty();
    PosixFileSystem files;
    Session session(options.run, files);
    std::string error;
    if (!session.Open(&error)) {
        std::fprintf(stderr, "roostrush: %s\n", error.c_str());
        return session.refused() ? 1 : 2;
    }

    GlWindow window;
    GlWindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.hidden = screenshot;
    config.msaaSamples = MsaaSamplesFromSetting(Settings::Get("render.msaa", "auto"));
    if (!window.Open(config)) {
        std::fprintf(stderr, "roostrush: no window could be opened; run with --headless to play without one\n");
        return 1;
    }
    SceneRenderer renderer;
    if (!renderer.Init(rendererConfig)) {
        std::fprintf(stderr, "roostrush: OpenGL ES 3.0 is not available\n");
        return 1;
    }
    if (options.registerAssets) options.registerAssets();
    WindowInput windowInput(window);

    OpenAlOutput sound;  // before the engine: its sources stop when the scene is torn down
    Engine engine(session.store(), session.seed());
    if (!screenshot && sound.Open()) engine.audio.SetOutput(&sound);
    engine.audio.recordEvents = false;
    if (!session.Start(engine, Vec2(window.FramebufferSize()))) return 2;

    // A script (or a screenshot) plays fixed frames; otherwise the player and the clock drive.
    const bool scripted = screenshot || !options.run.inputPath.empty();
    InputPlayer player(session.script(), engine.screenSize, options.run.dt);
    // A played session keeps the session's clock, as headless does, and opens no browser; a live
    // one follows the system's clock (unless --clock set it) and opens what the player asks for.
    if (!scripted) {
        engine.addressOpener = OpenOnDesktop;
        if (!options.run.clockGiven) engine.localClock.source = SystemLocalTicks;
    }
    TextFile recordFile;
    InputRecorder recorder;
    if (!options.recordPath.empty() && !OpenRecordingFile(recordFile, recorder, options.recordPath, session.seed(),
                                                          session.scene(), engine.screenSize, session.script().daily))
        return 2;

    double clock = 0;
    double last = window.Seconds();
    long long frames = 0;
    while (!window.ShouldClose()) {
        const double frameStart = window.Seconds();
        window.PollEvents();
        InputFrame live = windowInput.Take();

        float dt;
        InputFrame frame;
        if (options.run.autoplay) player.PlayLine(options.run.autoplay(player.busy()));
        if (options.run.autoplay && !scripted) {
            // The demo: the autopilot swipes, the clock and the window's own keys run live.
            frame = player.Next(clock);
            frame.keysDown.insert(frame.keysDown.end(), live.keysDown.begin(), live.keysDown.end());
            frame.focusLost = live.focusLost;
            frame.focusGained = live.focusGained;
            dt = frames == 0 ? 1.0f / 60.0f : SnapToRefresh(static_cast<float>(frameStart - last));
        } else if (scripted) {
            frame = player.Next(clock);
            dt = player.frameSeconds();
        } else {
            frame = live;
            dt = frames == 0 ? 1.0f / 60.0f : SnapToRefresh(static_cast<float>(frameStart - last));
        }
        if (frames > 0) renderer.CountFrameTime(static_cast<float>(frameStart - last));
        last = frameStart;
        clock += dt;
        // The window's own keys, played or scripted.
        for (Key k : frame.keysDown) {
            if (k == Key::F3) renderer.debugView = !renderer.debugView;
            if (k == Key::F11) window.ToggleFullscreen();
        }
        recorder.Record(dt, frame);

        const glm::ivec2 fb = window.FramebufferSize();
        engine.screenSize = Vec2(fb);
        engine.RunFrame(dt, frame);
        renderer.Render(engine, fb);
        ++frames;
        if (screenshot && frames >= options.run.frames) {
            const bool saved = renderer.SaveScreenshot(options.screenshotPath);
            if (!saved) std::fprintf(stderr, "roostrush: could not write %s\n", options.screenshotPath.c_str());
            return saved ? 0 : 1;
        }
        window.SwapBuffers();
        if (!screenshot) PaceFrame(frameStart, engine.time.targetFrameRate, window);
    }
    recorder.End();
    return 0;
}

}  // namespace rr
