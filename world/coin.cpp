#include "world/coin.h"

#include "platform/engine_random.h"
#include "platform/engine_time.h"
#include "run/sound_game_scene.h"
#include "runner/player_movement.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

void Coin::SetUp() {
    player = FindComponent<PlayerMovement>("Player");
    sound_game = FindComponent<Sound_GameScene>("Sound_GameScene");
    coinModel = transform().GetChild(0);
    rotationSpeed = static_cast<float>(Random::Range(90, 150));
}

void Coin::Update() {
    if (coinModel) coinModel->Rotate({0, 0, rotationSpeed * Time::deltaTime()});
}

void Coin::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer)) return;
    if (sound_game) sound_game->PlaySound_CoinAndItem();
    if (player) ++player->numberOfCoins;
    Destroy(gameObject());
}

}  // namespace rr
