#include "world/coin.h"

#include <array>
#include <cmath>

#include "platform/engine_random.h"
#include "platform/engine_time.h"
#include "run/sound_game_scene.h"
#include "runner/player_movement.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

namespace {
constexpr int kSlowest = 90;  // degrees per second
constexpr int kFastest = 149;

// The turn about z of every coin at one game time. Once a frame: the half-angle turn of one
// degree per second and its squarings; a coin's speed, a whole number, picks the powers it is
// made of, so no coin needs trigonometry.
class CoinSpin {
public:
    // cos and sin of the half angle
    static glm::dvec2 At(double time, int speed) {
        static CoinSpin spin;
        if (time != spin.time_) spin.Fill(time);
        glm::dvec2 turn{1.0, 0.0};
        for (size_t bit = 0; speed > 0; ++bit, speed >>= 1)
            if (speed & 1) turn = Product(turn, spin.powers_[bit]);
        return turn;
    }

private:
    static glm::dvec2 Product(const glm::dvec2& a, const glm::dvec2& b) {
        return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
    }
    void Fill(double time) {
        // Wrapped at two turns (a quaternion's period), so that an hour's play keeps precision.
        const double half = glm::radians(std::fmod(time, 720.0)) * 0.5;
        powers_[0] = {std::cos(half), std::sin(half)};
        for (size_t i = 1; i < powers_.size(); ++i) powers_[i] = Product(powers_[i - 1], powers_[i - 1]);
        time_ = time;
    }
    double time_ = NAN;
    std::array<glm::dvec2, 8> powers_;  // 1, 2, 4 ... 128 degrees per second
    static_assert(kFastest < 256);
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
    if (!coinModel) return;
    const glm::dvec2 turn = CoinSpin::At(Time::time(), static_cast<int>(rotationSpeed));
    // restRotation_ * (cos, 0, 0, sin), written out: the turn has no x or y part.
    const DQuat& q = restRotation_;
    coinModel->SetLocalRotation(DQuat(q.w * turn.x - q.z * turn.y, q.x * turn.x + q.y * turn.y,
                                      q.y * turn.x - q.x * turn.y, q.z * turn.x + q.w * turn.y));
}

void Coin::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer)) return;
    if (sound_game) sound_game->PlaySound_CoinAndItem();
    if (player) ++player->numberOfCoins;
    Destroy(gameObject());
}

}  // namespace rr
