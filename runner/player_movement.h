// The runner: the chicken's controller in the game scene. Every frame it moves the chicken
// forward, turns swipes into lane changes, jumps and slides, applies gravity, senses obstacles
// with five short rays, staggers and loses the run, flies with the rocket pack, shows the big
// cook, and keeps the run's score. It is the only component that moves the chicken and the only
// one that ends a run.
#pragma once

#include <cstdint>

#include "platform/engine_animator.h"
#include "platform/engine_audio.h"
#include "platform/engine_effects.h"
#include "platform/engine_physics.h"
#include "platform/engine_ui.h"
#include "runner/runner_motion.h"

namespace rr {

class AdvertPacer;
struct FlightBlockSwitch;
struct RocketPackFlags;
class RunManagerLink;
class RunnerSounds;

class PlayerMovement : public Component {
public:
    // Found at start.
    CharacterController* cc = nullptr;
    Animator* anim = nullptr;
    RunManagerLink* menuManager = nullptr;

    bool globalCanMove = true;  // false once the run is lost: swipes do nothing from then on
    bool canMove = true;        // false during a lane change or a kick
    Vec3 direction{0, 0, 0};    // the velocity of the next move
    int line = 1;               // lane 0 (left), 1 (middle), 2 (right)
    int targetLine = 1;
    float forwardSpeed = motion::kForwardSpeed;  // scene value; 18 in flight, back after landing, 0 once lost
    bool isJumpLeft = false;
    bool isJumpRight = false;
    GameObject* LeftRightBoxs = nullptr;  // scene: carries the side boxes along with the runner
    GameObject* leftBox = nullptr;
    GameObject* rightBox = nullptr;
    float jumpHeight = motion::kJumpSpeed;
    float gravity = motion::kGravity;
    float verticalVelocity = 0;
    bool isSliding = false;
    float flightTime = 10;
    float landingSpeed = -2;
    bool isFlight = false;
    bool isSurprise = false;
    bool isLanding = false;
    bool isFlyLeft = false;
    bool isFlyRight = false;
    // Scene, optional: a track without spawners has none. The obstacle spawner, as the switch of
    // its flight blocks that a flight throws.
    FlightBlockSwitch* obsSpawner = nullptr;
    GameObject* coinSpawner = nullptr;  // scene, optional
    GameObject* rockets = nullptr;
    ParticleEffect* rocketFire1 = nullptr;
    ParticleEffect* rocketFire2 = nullptr;
    float wallCheckMaxDistance = 0.5f;
    bool isWallLeft = false;
    bool isWallRight = false;
    bool isHit = false;
    bool triggerHit = false;
    bool canHitAgan = true;
    LayerMask whatIsWall = 0;  // scene: the layers all five rays see
    GameObject* stars = nullptr;
    float obstrCheckMaxDistance = 0.02f;
    bool isObstr = false;
    bool isObstr2 = false;
    bool isObstr3 = false;
    bool isSmash = false;
    bool activeLosePanel = false;
    int32_t numberOfCoins = 0;
    Text* coinText = nullptr;  // scene
    ParticleEffect* coinLight = nullptr;
    Transform* coinLightTransform = nullptr;
    int32_t numberOfPlayScore = 0;
    Text* playScoreText = nullptr;  // scene
    Text* highScoreText = nullptr;  // scene
    bool NewRecord = false;
    GameObject* bigCook = nullptr;
    bool bigCookOnScene = false;
    RunnerSounds* sound_game = nullptr;  // scene
    bool hitSound = false;
    bool loseSound = false;
    AudioSource* music = nullptr;
    AudioSource* sound_source = nullptr;  // scene: the looping rocket sound
    AdvertPacer* adMobScript = nullptr;   // scene

    // Ray offsets from the runner's position, in world axes.
    static constexpr Vec3 kLowRay{0, 0.35f, 0.267f};
    static constexpr Vec3 kMiddleRay{0, 0.7f, 0.267f};
    static constexpr Vec3 kHighRay{0, 1.05f, 0.267f};
    static constexpr Vec3 kSideRay{0, 0.4f, 0.3f};

    // Where the start finds the attachments, by child position below the runner object (child 4
    // is not looked up). The rig is built with these positions and a test checks each part.
    static constexpr int kModelChild = 0;        // the chicken's animator is on or below it
    static constexpr int kRocketsChild = 1;      // the rocket pack
    static constexpr int kManagerChild = 2;      // the run manager; the music is its kMusicChild
    static constexpr int kStarsChild = 3;        // the dizzy stars
    static constexpr int kBigCookChild = 5;      // the big cook
    static constexpr int kCoinSparkleChild = 6;  // the coin sparkle's effect
    // Below the rocket pack: its model, the model's nozzles, and a flame on each nozzle.
    static constexpr int kRocketModelChild = 0;
    static constexpr int kNozzlesChild = 1;
    static constexpr int kLeftFlameChild = 0;
    static constexpr int kRightFlameChild = 1;

    void Report(rr::Report& report) const override;

protected:
    void Start() override;
    void Update() override;
    void OnControllerColliderHit(GameObject& other) override;
    void OnTriggerEnter(GameObject& other) override;
    void OnDrawGizmos() override;

private:
    struct MotionLink;  // the motion's hooks and world: this runner's controller, looks and sounds
    void Animations();
    void MoveController(const Vec3& motion);
    void EnvironmentCheck();
    void GameInformation();
    void MoveLeft();
    void MoveRight();
    void ChangeLane(int step);
    RocketPackFlags* RocketPack() const;
    void Sliding();
    void Lose();
    void FlightInterruption();
    void Scores();
    bool CastRay(const Vec3& offset, const Vec3& dir, float length) const;
    float KickLimited(float dx) const;

    Routine JumpLeft();
    Routine JumpRight();
    Routine FlyLeft();
    Routine FlyRight();
    Routine StartSliding();
    Routine Hit();
    Routine LeftKick_MoveRight();
    Routine RightKick_MoveLeft();
    Routine Kick(float speedX);
    Routine LosePanel();
    Routine FlyTime();
    Routine SC_Landing();
    Routine ActiveBigCook();
    Routine AddScore();

    int framesHeldUp_ = 0;  // frames in a row whose move got less than half its way forward
    int kicks_ = 0;         // kicks running; they may overlap
};

}  // namespace rr
