#include "runner/swipe_manager.h"

#include <cmath>

#include "platform/engine_input.h"

namespace rr {

void SwipeManager::LowerFlags() { swipeDown = swipeUp = swipeRight = swipeLeft = tap = false; }

// The flags outlive a scene; a new scene must not see the last frame's swipe of the old one.
void SwipeManager::OnEnable() { LowerFlags(); }
void SwipeManager::OnDisable() { LowerFlags(); }

void SwipeManager::Reset() {
    startTouch = {0, 0};
    swipeDelta = {0, 0};
    isDragging = false;
}

void SwipeManager::Update() {
    LowerFlags();

    if (Input::GetMouseButtonDown(0)) {
        tap = true;
        isDragging = true;
        startTouch = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
        Reset();
    }

    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            tap = true;
            isDragging = true;
            startTouch = t.position;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            isDragging = false;
            Reset();
        }
    }

    swipeDelta = {0, 0};
    if (isDragging) {
        if (Input::touchCount() > 0)
            swipeDelta = Input::GetTouch(0).position - startTouch;
        else if (Input::GetMouseButton(0))
            swipeDelta = Input::mousePosition() - startTouch;
    }

    if (glm::length(swipeDelta) > kThreshold) {
        const float x = swipeDelta.x, y = swipeDelta.y;
        if (std::fabs(x) > std::fabs(y)) {
            (x < 0 ? swipeLeft : swipeRight) = true;
        } else {
            (y < 0 ? swipeDown : swipeUp) = true;
        }
        Reset();
        return;
    }
    ReadKeys();
}

// On a keyboard the arrows, WASD and Space stand in for the four swipes, one flag per frame
// like a drag.
void SwipeManager::ReadKeys() {
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A))
        swipeLeft = true;
    else if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D))
        swipeRight = true;
    else if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W) || Input::GetKeyDown(Key::Space))
        swipeUp = true;
    else if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S))
        swipeDown = true;
}

}  // namespace rr
