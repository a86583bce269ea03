/*
 * Uses one stored flag to link all rocket pickups: the first one touched sets it, and others check
 * it when enabled. Until then each frame turns the pack about y and the glow about z.
 */
#include "world/item_rockets.h"

#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "run/sound_game_scene.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

void Item_Rockets::OnEnable() {
    CheckNumberRocket();
    rockets = gameObject().ChildAt({0});
    sunShine = gameObject().ChildAt({1});
    sound_game = FindComponent<Sound_GameScene>("Sound_GameScene");
}

void Item_Rockets::CheckNumberRocket() {
    // A missing key reads as 0, so the pickup stays until one has been taken.
    if (Prefs().GetInt(PrefKeys::kCheckRockets, 0) == 1) Destroy(gameObject());
}

void Item_Rockets::Update() {
    const float dt = Time::deltaTime();
    if (rockets) rockets->transform().Rotate({0, 40 * dt, 0});
    if (sunShine) sunShine->transform().Rotate({0, 0, 70 * dt});
}

void Item_Rockets::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer)) return;
    if (sound_game) sound_game->PlaySound_CoinAndItem();
    // Pickups already enabled don't see this change, as the flag is read only on enabling.
    Prefs().SetInt(PrefKeys::kCheckRockets, 1);
    Destroy(gameObject());
}

}  // namespace rr
