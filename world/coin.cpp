#include "world/coin.h"

#include <array>
#include <cmath>

#include "platform/engine_random.h"
#include "platform/engine_time.h"
#include "run/sound_game_scene.h"
#include "runner/player_movement.h"
#include "world/find_component.h"

namespace rr {

namespace {
constexpr int kSlowest = 90;  // degrees per second
constexpr int kFastest = 149;

// Every coin's turn at one game time, by speed: the turn of the slowest and the step between
// whole speeds are the only trigonometry, once a frame for all coins.
class CoinSpin {
public:
    static const DQuat& At(double time, int speed) {
        static CoinSpin spin;
        if (time != spin.time_) spin.Fill(time);
        return spin.bySpeed_[static_cast<size_t>(speed - kSlowest)];
    }

private:
    static DQuat AboutZ(double degrees) {
        const double half = glm::radians(degrees) * 0.5;
        return {std::cos(half), 0.0, 0.0, std::sin(half)};
    }
    void Fill(double time) {
        // The angle is speed x time, wrapped at two turns (a quaternion.s period) so that an hour.s play keeps its
        // precision.
        const DQuat step = AboutZ(std::fmod(time, 720.0));
        bySpeed_[0] = AboutZ(std::fmod(kSlowest * time, 720.0));
        for (size_t i = 1; i < bySpeed_.size(); ++i) bySpeed_[i] = bySpeed_[i - 1] * step;
        time_ = time;
    }
    double time_ = NAN;
    std::array<DQuat, kFastest - kSlowest + 1> bySpeed_;
};
}  // namespace

void Coin::SetUp() {
    player = FindComponent<PlayerMovement>("Player");
    sound_game = FindComponent<Sound_GameScene>("Sound_GameScene");
    coinModel = transform().GetChild(0);
    rotationSpeed = static_cast<float>(Random::Range(kSlowest, kFastest + 1));
    if (coinModel) restRotation_ = coinModel->localRotation();
}

void Coin::Update() {
    if (coinModel)
        coinModel->SetLocalRotation(restRotation_ * CoinSpin::At(Time::time(), static_cast<int>(rotationSpeed)));
}

void Coin::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    if (sound_game) sound_game->PlaySound_CoinAndItem();
    if (player) ++player->numberOfCoins;
    Destroy(gameObject());
}

}  // namespace rr
