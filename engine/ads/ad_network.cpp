/*
 * Keeps adverts as slots in a vector; the index returned by Create is the handle for the later
 * calls. A slot goes from Idle through Loading, Loaded and Shown to Used, a request without fill
 * goes straight to Used, and Destroy can end any of these states. Load sets the ready time, Tick
 * finishes the load, Show raises the overlay, and CloseShown queues the slot so that the next Tick
 * calls its handlers. CreateOverlay must run before Show, which searches the overlay scene.
 */
#include "engine/ads/ad_network.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "platform/engine_ui.h"

namespace rr {

namespace {
double FillFromSetting(const std::string& s) {
    if (s == "always") return 1.0;
    if (s == "never") return 0.0;
    char* end = nullptr;
    const double p = std::strtod(s.c_str(), &end);
    // Rejects text without a number, text after the number such as "0.5x", and values outside 0 to
    // 1. The negated range test also catches NaN, which fails both comparisons.
    if (end == s.c_str() || *end != '\0' || !(p >= 0 && p <= 1)) {
        std::fprintf(stderr, "roostrush: ads.fill \"%s\" is not always, never or 0..1; using always\n", s.c_str());
        return 1.0;
    }
    return p;
}
}  // namespace

AdNetwork::AdNetwork() {
    Configure(Settings::GetNumber("ads.latency", 1.0), FillFromSetting(Settings::Get("ads.fill", "always")));
}

// Defined here and not in the header, where Scene is merely declared: destroying the unique_ptr
// needs the full type.
AdNetwork::~AdNetwork() = default;

void AdNetwork::Configure(double latencySeconds, double fillProbability) {
    // A NaN latency fails the comparison too and becomes 0.
    latency_ = latencySeconds >= 0 ? latencySeconds : 0;
    fill_ = fillProbability;
}

AdNetwork::Slot* AdNetwork::Get(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    Slot& s = slots_[static_cast<size_t>(slot)];
    // A destroyed slot reads as missing. The pointer leads into the vector, so it must not be kept
    // across a Create, which may move the slots.
    return s.state == Slot::State::Destroyed ? nullptr : &s;
}

int AdNetwork::Create(InterstitialAd& owner, const std::string& unitId) {
    // Slots are not erased, even when destroyed, so an index stays tied to its advert.
    slots_.push_back({&owner, unitId});
    return static_cast<int>(slots_.size()) - 1;
}

void AdNetwork::Load(int slot, double now) {
    Slot* s = Get(slot);
    if (!s || s->state != Slot::State::Idle) return;
    // Whether the network fills is decided when the request is made.
    const bool fills = fill_ >= 1.0 || (fill_ > 0.0 && random_.Unit() < fill_);
    // Without fill the slot is spent: it cannot load again, and another try needs a new slot.
    s->state = fills ? Slot::State::Loading : Slot::State::Used;
    s->readyAt = now + latency_;
}

bool AdNetwork::IsLoaded(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    return slots_[static_cast<size_t>(slot)].state == Slot::State::Loaded;
}

void AdNetwork::Show(int slot) {
    Slot* s = Get(slot);
    // One advert is shown at a time; a call while the overlay is up changes nothing, and the slot
    // stays loaded.
    if (!s || s->state != Slot::State::Loaded || overlayShown()) return;
    s->state = Slot::State::Shown;
    shown_ = slot;
    ++shownCount_;
    if (GameObject* root = overlay_->Find("AdOverlay", true)) root->SetActive(true);
}

const std::string& AdNetwork::shownUnit() const {
    static const std::string none;
    return shown_ >= 0 ? slots_[static_cast<size_t>(shown_)].unitId : none;
}

void AdNetwork::CloseShown() {
    if (shown_ < 0) return;
    if (GameObject* root = overlay_->Find("AdOverlay", true)) root->SetActive(false);
    if (Slot* s = Get(shown_)) s->state = Slot::State::Used;
    // Handlers are not called from the button press; the slot waits in the queue for the next
    // Tick.
    closedQueue_.push_back(shown_);
    shown_ = -1;
}

void AdNetwork::Destroy(int slot) {
    Slot* s = Get(slot);
    if (!s) return;
    // Destroying the shown advert takes the overlay down without queueing a closed notification.
    if (shown_ == slot) {
        if (GameObject* root = overlay_->Find("AdOverlay", true)) root->SetActive(false);
        shown_ = -1;
    }
    s->state = Slot::State::Destroyed;
    s->owner = nullptr;
    s->handlers.clear();
}

void AdNetwork::Subscribe(int slot, InterstitialAd::ClosedHandler handler) {
    if (Slot* s = Get(slot)) s->handlers.push_back(std::move(handler));
}

void AdNetwork::Tick(double now) {
    // The small tolerance keeps rounding in now + latency_ from holding a load back for another
    // frame.
    for (Slot& s : slots_)
        if (s.state == Slot::State::Loading && now + 1e-9 >= s.readyAt) s.state = Slot::State::Loaded;
    std::vector<int> closed;
    // The queue is emptied before any handler runs, so an advert closed by a handler waits for the
    // following Tick.
    closed.swap(closedQueue_);
    for (int slot : closed) {
        Slot* s = Get(slot);
        if (!s || !s->owner) continue;
        auto handlers = s->handlers;  // a handler may destroy the advert or load a scene
        for (auto& h : handlers) {
            // Looked up afresh each time also because a handler may create an advert, which can
            // move the slots and leave the old pointer dangling.
            s = Get(slot);  // once a handler destroyed the advert, the rest have no sender
            if (!s || !s->owner) break;
            h(*s->owner, AdEventArgs{});
        }
    }
}

void AdNetwork::CreateOverlay() {
    overlay_ = std::make_unique<Scene>("AdOverlay");
    GameObject& root = overlay_->CreateObject("AdOverlay");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 1000;
    GameObject& panel = root.CreateChild("AdPanel");
    auto& panelRect = panel.AddComponent<UiRect>();
    panelRect.stretch = true;  // covers any screen shape
    panel.AddComponent<Image>().color = {0.08f, 0.09f, 0.12f, 1};
    // The panel swallows presses that miss the close button.
    panel.AddComponent<Button>();
    GameObject& title = panel.CreateChild("AdTitle");
    title.AddComponent<UiRect>().size = {900, 200};
    auto& text = title.AddComponent<Text>();
    text.text = "Advertisement";
    text.fontSize = 90;
    GameObject& close = root.CreateChild("AdCloseButton");
    auto& closeRect = close.AddComponent<UiRect>();
    closeRect.anchor = {1, 1};
    closeRect.pivot = {1, 1};
    closeRect.offset = {-40, -60};
    closeRect.size = {160, 160};
    close.AddComponent<Image>().color = {0.9f, 0.9f, 0.9f, 1};
    close.AddComponent<Button>().AddListener([this] { CloseShown(); });
    GameObject& cross = close.CreateChild("AdCloseLabel");
    cross.AddComponent<UiRect>().size = {160, 160};
    auto& x = cross.AddComponent<Text>();
    x.text = "X";
    x.color = {0.1f, 0.1f, 0.1f, 1};
    // Hidden until Show, which is why the overlay is looked up with the flag true, so that
    // inactive objects are found.
    root.SetActive(false);
}

void AdNetwork::DestroyOverlay() { overlay_.reset(); }

}  // namespace rr
