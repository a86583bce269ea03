// roostrush: the desktop game (or, built for the web, the page's game), or with --headless the
// simulator that plays the same scenes.
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "content/content_table.h"
#include "content/scene_table.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/headless/run_verifier.h"
#include "engine/session/command_line.h"
#ifdef RR_HAS_DESKTOP
#include "engine/backends/desktop/desktop_backend.h"
#endif
#ifdef RR_HAS_WEB
#include "engine/backends/web/web_backend.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    rr::CommandLine cl;
    std::string error;
    if (!rr::CommandLine::Parse(args, &cl, &error)) {
        std::fprintf(stderr, "roostrush: %s\n%s", error.c_str(), rr::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", rr::CommandLine::Usage().c_str());
        return 0;
    }
#ifdef RR_HAS_DESKTOP
    // Synthesis runs beside the content's registration and the window's opening.
    std::future<void> sounds;
    // Assigned to a variable declared outside the `if`, so the future is held until main returns.
    if (!cl.headless) sounds = rr::StartSoundSynthesis();
#endif
    rr::RegisterContent();
    if (!cl.verifyPath.empty()) return rr::RunVerify(cl.verifyPath);
    // Built even without autoplay, at main's scope, because the callbacks below capture it by
    // reference and are copied along with cl.run. Both share this one object, so the report counts
    // the flights and lost runs that Next noticed.
    rr::Autopilot autopilot(*rr::Autopilot::SkillNamed(cl.autoplaySkill), cl.run.seed);
    if (cl.autoplay) {
        cl.run.autoplay = [&autopilot](bool busy) { return autopilot.Next(busy); };
        cl.run.autoplayReport = [&autopilot](rr::Report& report) { autopilot.Report(report); };
    }
    if (cl.run.scene.empty()) cl.run.scene = rr::kFirstScene;
#ifdef RR_HAS_DESKTOP
    if (!cl.headless) {
        rr::DesktopOptions desktop;
        desktop.registerAssets = rr::RegisterSounds;
        // Copies cl.run, so the autoplay callbacks and the default scene have to be set before
        // this, and the frame count override has to come after it.
        desktop.run = cl.run;
        desktop.screenshotPath = cl.screenshotPath;
        desktop.recordPath = cl.recordPath;
        // A screenshot alone runs one frame; with "--frames 120" as well, the 120 stands.
        if (!cl.screenshotPath.empty() && !cl.framesGiven) desktop.run.frames = 1;
        if (cl.screenGiven) {
            desktop.windowWidth = static_cast<int>(cl.run.screen.x);
            desktop.windowHeight = static_cast<int>(cl.run.screen.y);
        }
        return rr::RunDesktop(desktop);
    }
#endif
#ifdef RR_HAS_WEB
    if (!cl.headless) return rr::RunWeb(cl.run, rr::RegisterSounds);
#endif
    // Reached with --headless, and also without it when neither the desktop nor the web backend is
    // built in.
    return rr::RunHeadless(cl.run, cl.recordPath);
}
