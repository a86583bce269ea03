// Colliders and the controller on scene objects: the controller ignores its own object's
// colliders, enters a trigger once however the trigger is refreshed, enters again after it was
// switched off and on, a move made from inside a contact callback leaves the outer move's
// contacts intact, and rays cast together see what each sees alone.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "platform/engine_physics.h"

namespace rr {
namespace {

class ContactLog : public Component {
public:
    std::vector<std::string> hits, entries;
    bool moveAgainOnHit = false;

protected:
    void OnControllerColliderHit(GameObject& other) override {
        hits.push_back(other.name());
        if (moveAgainOnHit) {
            moveAgainOnHit = false;
            gameObject().GetComponent<CharacterController>()->Move({0, -0.1f, 0});
        }
    }
    void OnTriggerEnter(GameObject& other) override { entries.push_back(other.name()); }
};

class PhysicsBindingTest : public ::testing::Test {
protected:
    PhysicsBindingTest() {
        GameObject& ground = engine.scene()->CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5, 0});
        ground.AddComponent<BoxCollider>().size = {20, 1, 20};
        GameObject& p = engine.scene()->CreateObject("Player");
        cc = &p.AddComponent<CharacterController>();
        log = &p.AddComponent<ContactLog>();
        engine.RunFrame(0.02f, {});
    }
    // Made as a template copy, so the collider is enabled with its fields already set.
    GameObject& Box(const std::string& name, DVec3 at, bool trigger) {
        return Instantiate({name, [&](GameObject& o) {
                                o.transform().SetPosition(at);
                                o.AddComponent<BoxCollider>().isTrigger = trigger;
                            }});
    }
    void Step(Vec3 motion) {
        cc->Move(motion);
        engine.RunFrame(0.02f, {});
    }

    MemoryStore store;
    Engine engine{store, 1};
    CharacterController* cc = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(PhysicsBindingTest, TheControllerIgnoresItsOwnObjectsColliders) {
    cc->gameObject().AddComponent<BoxCollider>().size = {1, 2, 1};
    auto& ownTrigger = cc->gameObject().AddComponent<BoxCollider>();
    ownTrigger.isTrigger = true;
    Step({0, 0, 0.5f});
    EXPECT_NEAR(cc->transform().position().z, 0.5, 1e-9);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(PhysicsBindingTest, ATriggerIsEnteredOnceWhateverIsRefreshedAndAgainAfterOffAndOn) {
    GameObject& coin = Box("Coin", {0, 0.5, 1}, true);
    Step({0, 0, 1});
    Step({0, 0, 0});
    ASSERT_EQ(log->entries, std::vector<std::string>{"Coin"});
    coin.GetComponent<BoxCollider>()->size = {1.5f, 1.5f, 1.5f};
    coin.GetComponent<BoxCollider>()->Refresh();
    Step({0, 0, 0});
    EXPECT_EQ(log->entries.size(), 1u);  // still inside: no second entry
    cc->SetEnabled(false);
    cc->SetEnabled(true);
    Step({0, 0, 0});
    EXPECT_EQ(log->entries.size(), 2u);  // switched off and on inside it: enters again
}

TEST_F(PhysicsBindingTest, AMoveFromInsideAContactCallbackKeepsTheOuterMovesContacts) {
    for (int i = 0; i < 12; ++i) Box("Wall" + std::to_string(i), {0.0, 0.5 + i * 1.0, 0.8}, false);
    log->moveAgainOnHit = true;
    Step({0, -0.05f, 1});
    // The outer move touched the ground and the wall in front; the nested one the ground again.
    ASSERT_GE(log->hits.size(), 2u);
    int walls = 0;
    for (auto& h : log->hits) walls += h.rfind("Wall", 0) == 0;
    EXPECT_EQ(walls, 1);
}

// Rays cast together see what each sees alone: also nothing from inside a solid, and a box
// moved since the last query.
TEST_F(PhysicsBindingTest, RaycastEachSeesWhatRaycastSees) {
    GameObject& wall = Box("Wall", {0, 0.5, 5}, false);
    Box("Coin", {2, 0.5, 3}, true);
    const DVec3 origins[] = {{0, 0.5, 0}, {0, -0.5, 0}, {2, 0.5, 0}, {0, 0.5, 4.8}, {0, 0.5, 6}};
    for (const DVec3 wallAt : {DVec3(0, 0.5, 5), DVec3(2, 0.5, 7)}) {
        wall.transform().SetPosition(wallAt);
        float hits[std::size(origins)];
        Physics::RaycastEach(origins, {0, 0, 1}, 8, ~0u, hits);
        for (size_t i = 0; i < std::size(origins); ++i) {
            float distance = std::numeric_limits<float>::infinity();
            Physics::Raycast(origins[i], {0, 0, 1}, 8, ~0u, &distance);
            EXPECT_EQ(hits[i], distance) << "ray " << i << ", wall at x " << wallAt.x;
        }
    }
}

}  // namespace
}  // namespace rr
