// The interface model: canvases, rectangles laid out from a portrait reference resolution,
// texts, images, buttons and progress bars. Objects show and hide them through SetActive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine_input.h"
#include "platform/engine_object.h"

namespace rr {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

class Camera;

// The root of an interface tree. Rectangles below it are laid out in reference pixels and scaled
// to the screen so the whole reference frame fits.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    int sortingOrder = 0;  // higher draws on top and is hit first

    float ScaleFor(Vec2 screen) const;
};

// Where an interface element sits: `anchor` is a point of the parent rectangle (0..1 each way),
// `pivot` the point of this rectangle placed there, shifted by `offset` (reference pixels).
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    // Fills its parent rectangle (the whole screen below the canvas) instead of taking `size`:
    // a full-screen shade or panel still covers a screen taller or wider than the reference.
    bool stretch = false;

    struct Rect {
        Vec2 min, max;
        bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
        Vec2 Centre() const { return (min + max) * 0.5f; }
    };
    // The rectangle on a screen of that size, in pixels with y up. The transform's local
    // position moves it (reference pixels) and its scale, with its parents', sizes it.
    Rect ScreenRect(Vec2 screen) const;
    // The product of the local scales from this element up to its canvas.
    Vec2 LossyScale() const;
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 64;  // reference pixels
    Color color{1, 1, 1, 1};
    enum class Align { Left, Centre, Right };
    Align align = Align::Centre;
};

// A picture named "model:<name>" shows the named model of the content, drawn once from its front.
inline constexpr const char* kModelPicturePrefix = "model:";

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string picture;  // a named picture of the content; empty draws a plain rounded panel
    float cornerRadius = 24;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Key> shortcuts;  // keys that press the button while it is shown
    void AddListener(std::function<void()> onClick) { onClick_.push_back(std::move(onClick)); }
    // Runs the click handlers, as a press and release on the button do.
    void Click();
    // Held down by the pointer or a finger that went down on it.
    bool pressed() const;

private:
    std::vector<std::function<void()>> onClick_;
};

class ProgressBar : public Component {
public:
    float value = 0;  // 0 to 1
    Color fill{0.3f, 0.8f, 0.3f, 1};
};

// Formats shared by every score, coin and counter text.
std::string FormatSixDigits(long long value);  // "000042"; seven digits show as seven
std::string FormatPlain(long long value);      // "17"
std::string FormatSigned(long long value);     // "+37"; "0" for zero, "-3" for negatives

}  // namespace rr
