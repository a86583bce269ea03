/*
 * Finds the menu's parts by object name on each call, so a result belongs to the scene loaded now
 * and should not be kept across a load.
 */
#include "tests/frontend/frontend_fixture.h"

#include "frontend/chest.h"
#include "frontend/mm_manager.h"
#include "platform/engine_audio.h"

namespace rr {

MM_Manager& FrontendFixture::Menu() { return *Find("MM_Manager").GetComponent<MM_Manager>(); }

Chest& FrontendFixture::TheChest() { return *Find("Prize").GetComponent<Chest>(); }

bool FrontendFixture::Interactable(const std::string& name) {
    const Button* b = Find(name).GetComponent<Button>();
    EXPECT_NE(b, nullptr) << name;
    // A missing button fails the test and reads as not pressable.
    return b && b->interactable;
}

float FrontendFixture::Mixer(const char* parameter) {
    float db = 0;
    EXPECT_TRUE(AudioMixer::GetFloat(parameter, &db)) << parameter;
    return db;
}

}  // namespace rr
