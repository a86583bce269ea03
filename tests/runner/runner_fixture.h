// Shared helpers for the runner tests: the test track loaded at a chosen origin, positions
// measured from that origin, scripted swipes, and a probe that records the chicken's contacts.
#pragma once

#include <string>

#include "content/scenes/test_track_scene.h"
#include "platform/engine_animator.h"
#include "platform/engine_physics.h"
#include "runner/player_movement.h"
#include "tests/support/game_fixture.h"
#include "vocabulary/tags.h"

namespace rr {

// Sits on the runner object and sees the same controller contacts as the runner.
class ContactProbe : public Component {
public:
    int wallContacts = 0;
    DVec3 firstWallContact{0.0};

protected:
    void OnControllerColliderHit(GameObject& other) override {
        if (!other.CompareTag(Tags::kWall)) return;
        if (wallContacts++ == 0) firstWallContact = transform().position();
    }
};

class RunnerFixture : public GameFixture {
protected:
    // A scripted swipe presses, then moves 30 and 60 pixels, then releases: four frames. The
    // flag is raised in the second, and the runner acts on it in the same frame.
    static constexpr int kSwipeActs = 2;
    static constexpr int kSwipeFrames = 4;

    void LoadTrack(double originZ = 0) {
        origin_ = originZ;
        Load("TestTrack_Scene", originZ);
    }
    // The chicken's position with z measured from the track's start.
    DVec3 Pos() {
        DVec3 p = runner().transform().position();
        p.z -= origin_;
        return p;
    }
    double origin() const { return origin_; }

    // A swipe starting in the next frame.
    void Swipe(const std::string& dir) { Script("0 swipe " + dir); }
    // A swipe played to the frame in which the runner has acted on it.
    void SwipeAndAct(const std::string& dir) {
        Swipe(dir);
        RunFrames(kSwipeActs);
    }
    // Runs until the chicken is `z` units down the track; false when it lost or never got there.
    bool RunToZ(double z, double maxSeconds = 30) {
        const bool reached = RunUntil([&] { return Pos().z >= z || runner().isSmash; }, maxSeconds);
        return reached && !runner().isSmash;
    }
    // Runs until a lane change has arrived.
    bool Settle() {
        return RunUntil([&] { return runner().line == runner().targetLine && runner().canMove; }, 2);
    }
    bool Grounded() { return runner().cc->isGrounded(); }
    Animator& chickenAnimator() { return *Find("ChickenModel").GetComponent<Animator>(); }
    ContactProbe& AddContactProbe() { return runner().gameObject().AddComponent<ContactProbe>(); }

private:
    double origin_ = 0;
};

}  // namespace rr
