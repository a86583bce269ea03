#include "engine/backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/gl/scene_renderer.h"
#include "engine/backends/openal/openal_output.h"
#include "engine/backends/os/system_clock.h"
#include "engine/backends/web/local_storage_file_system.h"
#include "engine/backends/web/web_canvas.h"
#include "engine/backends/web/web_input.h"
#include "engine/core/browser_address.h"
#include "engine/core/engine.h"
#include "engine/core/handheld_motor.h"
#include "engine/render/render_scale.h"
#include "engine/session/refresh_snap.h"
#include "engine/session/session.h"
#include "engine/session/session_summary.h"
#include "platform/engine_audio.h"
#include "platform/engine_object.h"
#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "platform/engine_ui.h"
#include "platform/graphics_quality.h"
#include "platform/log.h"

namespace rr {

namespace {

// Browsers hold Web Audio until the page is touched; the first touch, click or key lifts that.
// (Touch starts do not count as such a gesture on every phone: touch ends do.)
// clang-format off
EM_JS(void, UnlockAudioOnFirstGesture, (), {
    const unlock = function() {
        if (AL.currentCtx && AL.currentCtx.audioCtx.state === 'suspended') AL.currentCtx.audioCtx.resume();
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) { document.addEventListener(type, unlock, true); });
});
// clang-format on

// A crash's buzz, where the browser can (phones mostly; never before the page is first touched).
// clang-format off
EM_JS(void, Buzz, (), {
    if (navigator.vibrate) navigator.vibrate(200);
});
// clang-format on

// Outbound links open in a new tab that has no handle back to the game's page.
// clang-format off
EM_JS(void, OpenInNewTab, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});
// clang-format on

// A file for the player to pass on: the share sheet where the browser shares files (phones),
// else a download. 1 when shared, 2 when downloaded, 0 when neither could start.
// clang-format off
EM_JS(int, ShareOrDownload, (const char* name, const char* text), {
    const fileName = UTF8ToString(name);
    const blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
    try {
        const file = new File([blob], fileName, {type: 'text/plain'});
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            navigator.share({files: [file], title: fileName}).catch(() => {});
            return 1;
        }
    } catch (e) {}
    try {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        return 2;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::string ShareOnPage(const std::string& name, const std::string& text) {
    switch (ShareOrDownload(name.c_str(), text.c_str())) {
        case 1:
            return "Shared " + name;
        case 2:
            return "Downloaded " + name;
        default:
            return "This browser can neither share nor download files";
    }
}

void OpenInBrowser(const std::string& address) {
    const std::optional<std::string> web = BrowserAddress(address);
    if (!web) {
        log::Warn("not opening \"" + address + "\": only web and store addresses open");
        return;
    }
    OpenInNewTab(web->c_str());
}

// The browser's wish for less motion; the game follows it where the player chose nothing.
// clang-format off
EM_JS(bool, PrefersReducedMotion, (), {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
});
// clang-format on

// Tells the page (its loading bar, its test hook) that the first frame is drawn.
// clang-format off
EM_JS(void, ReportFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

// The page shows why the game could not start in place of its loading bar.
// clang-format off
EM_JS(void, ShowFault, (const char* text), {
    if (Module.onFault) Module.onFault(UTF8ToString(text));
});
// clang-format on

int Fail(const std::string& why, int status) {
    std::fprintf(stderr, "roostrush: %s\n", why.c_str());
    ShowFault(why.c_str());
    return status;
}

// The text atlas the web build baked (app/bake_font): the page loads it instead of baking it.
RendererConfig PageRendering() {
    RendererConfig config;
    config.fontPath = std::string(RR_FONT_DIR) + "/DejaVuSans-Bold.atlas";
    return config;
}

// Local storage keys the store's files by path: a short folder keeps them readable.
RunOptions InLocalStorage(RunOptions options) {
    if (options.dataDir.empty()) options.dataDir = "roostrush";
    return options;
}

struct WebGame {
    explicit WebGame(const RunOptions& options) : session(InLocalStorage(options), files) {}
    LocalStorageFileSystem files;  // before the session, which keeps a reference
    Session session;
    WebCanvas canvas;
    RenderScale scale;
    SceneRenderer renderer;
    std::unique_ptr<WebInput> input;
    OpenAlOutput sound;  // before the engine: its sources stop when the scene is torn down
    std::unique_ptr<Engine> engine;
    double last = 0;
    long long frames = 0;
    bool drawn = false;                  // a frame has been drawn: the page has been told
    void (*registerSounds)() = nullptr;  // until the sound is opened
};

// Loops that started before the sound was there (a scene's music) start again with it.
void RestartLoops(const Scene& scene) {
    scene.ForEachObject([](GameObject& object) {
        for (const auto& component : object.components()) {
            auto* source = dynamic_cast<AudioSource*>(component.get());
            if (source && source->loop && source->isPlaying()) source->Play();
        }
    });
}

// Synthesizes the clips and opens the sound, the frame after the first one is shown.
void OpenSound(WebGame& g) {
    g.registerSounds();
    g.registerSounds = nullptr;
    if (!g.sound.Open()) return;
    g.engine->audio.SetOutput(&g.sound);
    if (const Scene* scene = g.engine->scene()) RestartLoops(*scene);
}

// The player's choice and the screen, as of this frame.
void UpdateScale(WebGame& g) {
    g.scale.SetQuality(GraphicsQualityOf(g.session.store().GetInt(kGraphicsQualityKey)));
    g.scale.SetDeviceRatio(emscripten_get_device_pixel_ratio());
}

WebGame* game = nullptr;  // the browser calls back into it for as long as the page lives

void Frame() {
    WebGame& g = *game;
    if (g.drawn && g.registerSounds) OpenSound(g);
    const double now = emscripten_get_now() / 1000.0;
    const float measured = g.frames == 0 ? 1.0f / 60.0f : static_cast<float>(now - g.last);
    if (g.frames > 0) g.renderer.CountFrameTime(measured);
    const float dt = SnapToRefresh(measured);
    // Only frames drawn one after another say what drawing costs.
    if (g.frames > 0 && !g.input->away()) g.scale.CountFrame(now - g.last);
    UpdateScale(g);
    const glm::ivec2 size = g.canvas.Fit(g.scale.Ratio());
    InputFrame frame = g.input->Take();  // after the fit: touches land where this frame draws
    g.last = now;
    ++g.frames;
    for (Key k : frame.keysDown)
        if (k == Key::F3) g.renderer.debugView = !g.renderer.debugView;
    g.engine->screenSize = Vec2(size);
    g.engine->RunFrame(dt, frame);
    // Behind the "turn your phone" hint, or hidden, nobody sees a frame: the run is paused anyway.
    if (g.input->away()) return;
    g.renderer.Render(*g.engine, size);
    if (!g.drawn) ReportFirstFrame();
    g.drawn = true;
}

}  // namespace

int RunWeb(const RunOptions& options, void (*registerSounds)()) {
    if (PrefersReducedMotion()) Settings::Set(Settings::kSystemReducedMotion, "1");
    game = new WebGame(options);
    WebGame& g = *game;
    g.registerSounds = registerSounds;
    std::string error;
    if (!g.session.Open(&error)) return Fail(error, 2);
    UpdateScale(g);
    if (!g.canvas.Open(g.scale.Ratio()) || !g.renderer.Init(PageRendering()))
        return Fail("WebGL 2 is not available", 1);
    g.input = std::make_unique<WebInput>(g.canvas);
    g.engine = std::make_unique<Engine>(g.session.store(), g.session.seed());
    g.engine->audio.recordEvents = false;
    UnlockAudioOnFirstGesture();
    Handheld::SetMotor(Buzz);
    g.engine->addressOpener = OpenInBrowser;
    g.engine->fileSharer = ShareOnPage;
    if (!options.clockGiven) g.engine->localClock.source = SystemLocalTicks;
    if (!g.session.Start(*g.engine, Vec2(g.canvas.size()))) return Fail("the first scene cannot be loaded", 2);
    emscripten_set_main_loop(Frame, 0, EM_TRUE);
    return 0;
}

}  // namespace rr

// The page's test hook: the same summary the headless simulator prints, of the frames so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_summary() {
    static std::string text;
    text = rr::game && rr::game->engine ? rr::SessionSummary(*rr::game->engine, rr::game->frames) : "{}";
    return text.c_str();
}

namespace {

// The shown button `name` (an advert's own while one covers the game), or null.
const rr::UiRect* ShownButton(const char* name) {
    rr::GameObject* object = rr::game && rr::game->engine ? rr::FindObject(name) : nullptr;
    const auto* button = object ? object->GetComponent<rr::Button>() : nullptr;
    return button && button->isActiveAndEnabled() ? object->GetComponent<rr::UiRect>() : nullptr;
}

// A screen rectangle (pixels, y up) in CSS pixels from the page's top left.
struct CssRect {
    double x, y, width, height;
};
CssRect OnPage(const rr::UiRect::Rect& r) {
    const double scale = rr::game->canvas.scale();
    const double top = rr::game->canvas.size().y - r.max.y;
    return {r.min.x / scale, top / scale, (r.max.x - r.min.x) / scale, (r.max.y - r.min.y) / scale};
}

}  // namespace

// Where the shown button `name` is on the page, as {"x":..,"y":..} in CSS pixels from the top left,
// or an empty string when no such button is shown: tests touch it there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_button_centre(const char* name) {
    static std::string text;
    text.clear();
    const rr::UiRect* rect = ShownButton(name);
    if (!rect) return text.c_str();
    const CssRect r = OnPage(rect->ScreenRect(rr::game->engine->screenSize));
    text = "{\"x\":" + std::to_string(r.x + r.width / 2) + ",\"y\":" + std::to_string(r.y + r.height / 2) + "}";
    return text.c_str();
}

// The shown button `name` as {"x":..,"y":..,"width":..,"height":..} in CSS pixels (its top left
// and size), or an empty string: tests check that a finger finds it on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_button_rect(const char* name) {
    static std::string text;
    text.clear();
    const rr::UiRect* rect = ShownButton(name);
    if (!rect) return text.c_str();
    const CssRect r = OnPage(rect->ScreenRect(rr::game->engine->screenSize));
    text = "{\"x\":" + std::to_string(r.x) + ",\"y\":" + std::to_string(r.y) + ",\"width\":" + std::to_string(r.width) +
           ",\"height\":" + std::to_string(r.height) + "}";
    return text.c_str();
}

// The names of every button a finger can reach now, as a JSON array: an advert's while one shows,
// else the scene's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_shown_buttons() {
    static std::string text;
    text = "[";
    if (rr::game && rr::game->engine) {
        rr::Engine& engine = *rr::game->engine;
        const rr::Scene* scene = engine.ads.overlayShown() ? &engine.ads.overlay() : engine.scene();
        if (scene)
            scene->ForEachObject([&](rr::GameObject& o) {
                const auto* button = o.GetComponent<rr::Button>();
                if (!button || !button->isActiveAndEnabled() || !o.GetComponent<rr::UiRect>()) return;
                text += (text.size() > 1 ? ",\"" : "\"") + o.name() + "\"";
            });
    }
    text += "]";
    return text.c_str();
}
