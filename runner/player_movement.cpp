/*
 * Each frame hands the current flags to the animator, steps the shared motion through MotionLink,
 * senses walls and obstacles from the new position and refreshes the score texts. Whatever
 * outlasts a frame runs in routines that raise flags, wait and lower them, so those flags are the
 * state the frame code and the routines share. Rays, held-up frames, a fall and a second wall hit
 * all end in Lose, whose isSmash flag then tells scoring, flight and the big cook to stop or skip
 * their work.
 */
#include "runner/player_movement.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/engine_gizmos.h"
#include "platform/engine_handheld.h"
#include "platform/engine_report.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "runner/advert_pacer.h"
#include "runner/flight_block_switch.h"
#include "runner/rocket_pack_flags.h"
#include "runner/run_manager_link.h"
#include "runner/runner_sounds.h"
#include "runner/swipe_manager.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace rr {

namespace {
// A kick lasts about 0.15 s, so it carries the chicken some 1.5 sideways.
constexpr float kKickSpeed = 10;
constexpr double kRoadSideX = motion::LaneX(2) + motion::kLaneSpacing / 2;  // the outer lanes' outer edges
// The road's surface is at 0 and nothing the chicken may stand on lies below it: further down
// it has fallen through or off the road, and would fall for ever.
constexpr double kBelowTheRoad = -2;

// A null root gives null, so a part absent from the rig leaves a null pointer that its users have
// to test.
template <class T>
T* FirstBelow(GameObject* root) {
    return root ? root->GetComponentInChildren<T>() : nullptr;
}
}  // namespace

// ---- Start-up ----

void PlayerMovement::Start() {
    cc = gameObject().GetComponent<CharacterController>();
    GameObject& self = gameObject();
    // Parts are found by child position, so reordering the rig's children binds the wrong objects.
    anim = FirstBelow<Animator>(self.ChildAt({kModelChild}));
    rockets = self.ChildAt({kRocketsChild});
    rocketFire1 =
        FirstBelow<ParticleEffect>(self.ChildAt({kRocketsChild, kRocketModelChild, kNozzlesChild, kLeftFlameChild}));
    rocketFire2 =
        FirstBelow<ParticleEffect>(self.ChildAt({kRocketsChild, kRocketModelChild, kNozzlesChild, kRightFlameChild}));
    menuManager = FirstBelow<RunManagerLink>(self.ChildAt({kManagerChild}));
    music = FirstBelow<AudioSource>(self.ChildAt({kManagerChild, RunManagerLink::kMusicChild}));
    stars = self.ChildAt({kStarsChild});
    bigCook = self.ChildAt({kBigCookChild});
    StartRoutine(ActiveBigCook());
    coinLight = FirstBelow<ParticleEffect>(self.ChildAt({kCoinSparkleChild}));
    if (GameObject* sparkle = self.ChildAt({kCoinSparkleChild})) coinLightTransform = &sparkle->transform();
    Scores();
}

// The motion's world is the runner's controller; its hooks are the runner's own lane changes,
// slides and jump sound.
struct PlayerMovement::MotionLink {
    PlayerMovement& runner;
    // Goes through MoveController, so the kick limit and the held-up count apply to the motion's
    // moves.
    void Move(const Vec3& motion) { runner.MoveController(motion); }
    double X() const { return runner.transform().position().x; }
    // Writes the transform directly and keeps y and z; unlike Move, it does not pass through
    // MoveController.
    void SetX(double x) const {
        DVec3 p = runner.transform().position();
        p.x = x;
        runner.transform().SetPosition(p);
    }
    bool Grounded() const { return runner.cc->isGrounded(); }
    void MoveLeft() { runner.MoveLeft(); }
    void MoveRight() { runner.MoveRight(); }
    void Sliding() { runner.Sliding(); }
    void Jumped() { runner.sound_game->PlaySound_Jump(); }
};

void PlayerMovement::Update() {
    // Runs before the step, so the animator gets the grounded state left by the last frame's move.
    Animations();
    MotionLink link{*this};
    const motion::Swipes swipes{SwipeManager::swipeLeft, SwipeManager::swipeRight, SwipeManager::swipeUp,
                                SwipeManager::swipeDown};
    // The runner passes itself as the body, so the step works on its own fields; the link serves
    // as both world and hooks.
    motion::Step(*this, link, link, swipes, Time::deltaTime());
    // Must follow the step: the rays start from where the chicken now stands.
    EnvironmentCheck();
    GameInformation();
}

void PlayerMovement::Animations() {
    if (!anim) return;
    // Set every frame, so the names are resolved once.
    static const ParamId ids[] = {
        Animator::ParamIdOf("isGrounded"),  Animator::ParamIdOf("isSliding"), Animator::ParamIdOf("isJumpLeft"),
        Animator::ParamIdOf("isJumpRight"), Animator::ParamIdOf("isFlight"),  Animator::ParamIdOf("isSurprise"),
        Animator::ParamIdOf("isLanding"),   Animator::ParamIdOf("isFlyLeft"), Animator::ParamIdOf("isFlyRight"),
        Animator::ParamIdOf("isHit"),       Animator::ParamIdOf("isSmash")};
    // Paired with ids by index, so both lists must keep the same order and length.
    const bool values[] = {cc->isGrounded(), isSliding, isJumpLeft, isJumpRight, isFlight, isSurprise,
                           isLanding,        isFlyLeft, isFlyRight, isHit,       isSmash};
    for (size_t i = 0; i < std::size(ids); ++i) anim->SetBool(ids[i], values[i]);
}

// ---- Movement ----

// The frame's move through the collision world.
void PlayerMovement::MoveController(const Vec3& frameMotion) {
    Vec3 motion = frameMotion;
    // A count and not a flag, because the first of two overlapping kicks to end must not lift the
    // limit from the other.
    if (kicks_ > 0) motion.x = KickLimited(motion.x);
    const double zBefore = transform().position().z;
    cc->Move(motion);
    // Held up head-on, also by a solid that the forward rays cannot see because they start
    // inside it: a crash all the same, never a chicken standing still while the run goes on.
    // One frame is a brush of the feet against a top edge that the jump then clears.
    const bool held = motion.z > 0 && transform().position().z - zBefore < 0.5 * motion.z;
    // A move asking for 0.3 forward counts as held when it gains less than 0.15. One better frame
    // resets the count; EnvironmentCheck loses the run at two.
    framesHeldUp_ = held ? framesHeldUp_ + 1 : 0;
    const DVec3 p = transform().position();
    // Follows the runner's height and distance but stays at x 0, so the side boxes keep the lane
    // positions that ChangeLane gives them.
    LeftRightBoxs->transform().SetPosition({0, p.y, p.z});
}

// A kick never carries the chicken past the outer edge of an outer lane, however long the
// frame: at a third of a second a frame of kick would throw it off the road.
float PlayerMovement::KickLimited(float dx) const {
    const double x = transform().position().x;
    // The range widens to include x itself, so a chicken already past an edge is not pulled back,
    // only kept from going further. From 0.5 inside the right edge, a dx of 3.3 comes back as 0.5.
    const double to = std::clamp(x + dx, std::min(x, -kRoadSideX), std::max(x, kRoadSideX));
    return static_cast<float>(to - x);
}

namespace {
void SetWorldX(GameObject* box, double x) {
    if (!box) return;
    DVec3 p = box->transform().position();
    p.x = x;
    box->transform().SetPosition(p);
}
}  // namespace

void PlayerMovement::MoveLeft() { ChangeLane(-1); }
void PlayerMovement::MoveRight() { ChangeLane(+1); }

// Starts a change of one lane to the left (step -1) or the right (+1).
void PlayerMovement::ChangeLane(int step) {
    const bool left = step < 0;
    // Comes first, because the test below reads the targetLine it leaves.
    motion::StartLaneChange(*this, step);
    // Heading for an outer lane, the side boxes bracket it and the middle one.
    if (targetLine == (left ? 0 : 2)) {
        // Going to lane 0, the left box takes the outer distance and the right box the inner one;
        // going to lane 2 mirrors this. A change back to the middle leaves the boxes where they
        // are.
        SetWorldX(leftBox, left ? -motion::kSideBoxOuterX : -motion::kSideBoxInnerX);
        SetWorldX(rightBox, left ? motion::kSideBoxInnerX : motion::kSideBoxOuterX);
    }
    // Only the looks depend on the state: flight raises the fly flags, running raises the jump
    // flag, and a slide, surprise or landing raises neither, though the lane change has started
    // all the same.
    if (isFlight) {
        (left ? isFlyLeft : isFlyRight) = true;
        if (RocketPackFlags* rc = RocketPack()) (left ? rc->isRocketLeft : rc->isRocketRight) = true;
        StartRoutine(left ? FlyLeft() : FlyRight());
    } else if (!isSliding && !isSurprise && !isLanding) {
        anim->SetTrigger(left ? "isTjumpLeft" : "isTjumpRight");
        (left ? isJumpLeft : isJumpRight) = true;
        StartRoutine(left ? JumpLeft() : JumpRight());
    }
    sound_game->PlaySound_RightLeft();
}

// Null when there is no pack or it carries no flags, so callers test the result.
RocketPackFlags* PlayerMovement::RocketPack() const {
    return rockets ? rockets->GetComponent<RocketPackFlags>() : nullptr;
}

// Lowers only the animator's flag that ChangeLane raised; the lane change itself does not depend
// on this wait.
Routine PlayerMovement::JumpLeft() {
    co_await Wait(0.25974f);
    isJumpLeft = false;
}

Routine PlayerMovement::JumpRight() {
    co_await Wait(0.25974f);
    isJumpRight = false;
}

// Lowers both flags that ChangeLane raised in flight, the runner's and the pack's.
Routine PlayerMovement::FlyLeft() {
    co_await Wait(0.26f);
    isFlyLeft = false;
    if (RocketPackFlags* rc = RocketPack()) rc->isRocketLeft = false;
}

Routine PlayerMovement::FlyRight() {
    co_await Wait(0.26f);
    isFlyRight = false;
    if (RocketPackFlags* rc = RocketPack()) rc->isRocketRight = false;
}

void PlayerMovement::Sliding() {
    if (stars) stars->SetActive(false);
    sound_game->PlaySound_Slide();
    anim->SetTrigger("TrSliding");
    StartRoutine(StartSliding());
}

Routine PlayerMovement::StartSliding() {
    // The flag and the controller's shape cover the same stretch: the flag makes EnvironmentCheck
    // ignore the upper two rays while the sliding shape lets the controller pass below what they
    // see.
    isSliding = true;
    cc->center = motion::kSliding.center;
    cc->height = motion::kSliding.height;
    // Lowers the sparkle from 0.6 to 0.08 to stay with the sliding chicken; the end of the slide
    // puts it back.
    if (coinLightTransform) coinLightTransform->SetLocalPosition({0.139, 0.08, 0.176});
    co_await Wait(motion::kSlideSeconds);
    cc->center = motion::kStanding.center;
    cc->height = motion::kStanding.height;
    isSliding = false;
    if (coinLightTransform) coinLightTransform->SetLocalPosition({0, 0.6, 0.4680023});
}

// ---- Sensing, hits and losing ----

bool PlayerMovement::CastRay(const Vec3& offset, const Vec3& dir, float length) const {
    return Physics::Raycast(transform().position() + DVec3(offset), dir, length, whatIsWall);
}

void PlayerMovement::EnvironmentCheck() {
    // The forward rays are cast together: losing moves nothing that they could see.
    const DVec3 at = transform().position();
    const DVec3 ahead[] = {at + DVec3(kLowRay), at + DVec3(kMiddleRay), at + DVec3(kHighRay)};
    float seen[std::size(ahead)];
    Physics::RaycastEach(ahead, {0, 0, 1}, obstrCheckMaxDistance, whatIsWall, seen);
    // Infinity is the distance given for a ray that met nothing.
    const auto hit = [](float distance) { return distance != std::numeric_limits<float>::infinity(); };
    isObstr = hit(seen[0]);
    // The low ray loses even during a slide, whereas something seen only by the upper two can be
    // slid under.
    if (isObstr) Lose();
    isObstr2 = hit(seen[1]);
    if (isObstr2 && !isSliding) Lose();
    isObstr3 = hit(seen[2]);
    if (isObstr3 && !isSliding) Lose();
    if (framesHeldUp_ >= 2 || transform().position().y < kBelowTheRoad) Lose();
    isWallLeft = CastRay(kSideRay, {-1, 0, 0}, wallCheckMaxDistance);
    isWallRight = CastRay(kSideRay, {1, 0, 0}, wallCheckMaxDistance);
    // triggerHit lets a touch that lasts many frames start one Hit instead of one per frame.
    if ((isWallLeft || isWallRight) && !triggerHit) {
        triggerHit = true;
        StartRoutine(Hit());
    }
}

// The five rays as the sensing casts them: forward in red (the upper two only while not
// sliding), sideways in cyan.
void PlayerMovement::OnDrawGizmos() {
    // Uses the same offsets and lengths as EnvironmentCheck, so a changed ray shows here too.
    const DVec3 at = transform().position();
    const Color red{1, 0.12f, 0.1f, 1}, cyan{0.1f, 0.95f, 1, 1};
    const Vec3 forward{0, 0, obstrCheckMaxDistance};
    Gizmos::DrawRay(at + DVec3(kLowRay), forward, red);
    if (!isSliding) {
        Gizmos::DrawRay(at + DVec3(kMiddleRay), forward, red);
        Gizmos::DrawRay(at + DVec3(kHighRay), forward, red);
    }
    Gizmos::DrawRay(at + DVec3(kSideRay), {-wallCheckMaxDistance, 0, 0}, cyan);
    Gizmos::DrawRay(at + DVec3(kSideRay), {wallCheckMaxDistance, 0, 0}, cyan);
}

// The first side hit staggers, a second one too soon loses. After a hit at 0 s, triggerHit falls
// at 0.333 s and canHitAgan returns at about 0.933 s: a wall sensed at 0.5 s ends the run, one at
// 1 s only staggers again.
Routine PlayerMovement::Hit() {
    if (!canHitAgan) {
        Lose();
        co_return;
    }
    canHitAgan = false;
    // Leaves triggerHit up and canHitAgan down, so no stagger starts after the loss.
    if (isSmash) co_return;
    if (!hitSound) {
        sound_game->PlaySound_HitObs();
        hitSound = true;
    }
    if (stars) stars->SetActive(true);
    isHit = true;
    co_await Wait(0.333f);
    isHit = false;
    hitSound = false;
    triggerHit = false;
    co_await Wait(0.6f);
    if (stars) stars->SetActive(false);
    canHitAgan = true;
}

void PlayerMovement::OnControllerColliderHit(GameObject& other) {
    if (!other.CompareTag(Tags::kWall)) return;
    // The side comes from the flags last sensed. With walls on both sides the left one wins, and
    // with neither there is no kick.
    if (isWallLeft)
        StartRoutine(LeftKick_MoveRight());
    else if (isWallRight)
        StartRoutine(RightKick_MoveLeft());
}

// Not a coroutine itself: it hands on the routine that Kick makes.
Routine PlayerMovement::LeftKick_MoveRight() { return Kick(kKickSpeed); }

Routine PlayerMovement::RightKick_MoveLeft() { return Kick(-kKickSpeed); }

// Pushes the chicken off a wall for a moment, then lets it steer again from the lane it is in.
Routine PlayerMovement::Kick(float speedX) {
    canMove = false;
    direction.x = speedX;
    ++kicks_;
    co_await Wait(0.15f);
    --kicks_;
    direction.x = 0;
    // Gives up a pending target: bounced on the way from lane 1 to lane 0 while line is still 1,
    // the chicken aims for 1 again.
    targetLine = line;
    // A kick that outlives a loss raises this again too; globalCanMove stays false and still keeps
    // swipes out.
    canMove = true;
}

// May be called several times in a frame and again in later ones while an obstacle stays in view.
// loseSound and activeLosePanel keep the crash sound, the vibration and the panel to once per run;
// the rest runs on each call.
void PlayerMovement::Lose() {
    if (stars) stars->SetActive(false);
    if (!loseSound) {
        sound_game->PlaySound_HitObs();
        if (PlayerSettings::Vibration()) Handheld::Vibrate();
        loseSound = true;
    }
    if (music) music->Stop();
    menuManager->ShakeCamera();
    globalCanMove = false;
    canMove = false;
    // Ends the raised pace, so what follows the crash plays at normal speed.
    Time::SetTimeScale(1);
    // A flight's pending FlyTime now ends in an SC_Landing that returns at once, so it cannot
    // restore the forward speed zeroed below.
    isSmash = true;
    forwardSpeed = 0;
    FlightInterruption();
    if (!activeLosePanel) {
        activeLosePanel = true;
        StartRoutine(LosePanel());
    }
}

void PlayerMovement::FlightInterruption() {
    // Acts only during the flight proper; once FlyTime has lowered isFlight, a landing under way
    // runs out by itself.
    if (!isFlight) return;
    sound_source->Stop();
    isFlight = false;
    if (obsSpawner) obsSpawner->flightMode = false;
    isSurprise = false;
    isLanding = false;
    if (rockets) rockets->SetActive(false);
}

Routine PlayerMovement::LosePanel() {
    menuManager->PlayUIoff();
    co_await Wait(1);
    sound_game->PlaySound_Auch();
    co_await Wait(2);
    // Reached about three seconds after the crash. The panel is started here only when no advert
    // is due, since otherwise the advert's closing opens it.
    if (adMobScript->AdvertDue())
        adMobScript->ShowInterstitialAd();
    else
        StartRoutine(menuManager->OpenLosePanel());
}

// ---- Flight, the coin sparkle and the big cook ----

void PlayerMovement::OnTriggerEnter(GameObject& other) {
    // A pack touched after the crash must not start a flight, which would set the lost runner
    // moving again.
    if (other.CompareTag(Tags::kFlySkill) && !isSmash) {
        sound_source->Play();
        isFlight = true;
        if (rockets) rockets->SetActive(true);
        if (rocketFire1) rocketFire1->Play();
        if (rocketFire2) rocketFire2->Play();
        direction.y = 5;
        // Stays 0 until SC_Landing sets the landing's gravity.
        gravity = 0;
        forwardSpeed = 18;
        if (obsSpawner) obsSpawner->flightMode = true;
        if (coinSpawner) coinSpawner->SetActive(true);
        StartRoutine(FlyTime());
    }
    // Only the sparkle: the coin count is not raised here.
    if (other.CompareTag(Tags::kCoin) && coinLight) coinLight->Play();
}

Routine PlayerMovement::FlyTime() {
    if (isSmash) co_return;
    co_await Wait(flightTime);
    isFlight = false;
    if (obsSpawner) obsSpawner->flightMode = false;
    // The pack is still shown at this point; SC_Landing hides it after the surprise.
    StartRoutine(SC_Landing());
}

Routine PlayerMovement::SC_Landing() {
    if (isSmash) co_return;
    sound_source->Stop();
    isSurprise = true;
    forwardSpeed = motion::kForwardSpeed;
    RocketPackFlags* rc = RocketPack();
    if (rc) rc->isRocketFall = true;
    if (rocketFire1) rocketFire1->Stop();
    if (rocketFire2) rocketFire2->Stop();
    co_await Wait(1.5f);
    isSurprise = false;
    if (rc) rc->isRocketFall = false;
    if (rockets) rockets->SetActive(false);
    isLanding = true;
    // Despite its name, landingSpeed is used as a gravity, by default -2.
    gravity = landingSpeed;
    // Coins keep coming for 5.5 s after the flight: 1.5 s of surprise and these 4 s.
    co_await Wait(4);
    if (coinSpawner) coinSpawner->SetActive(false);
}

Routine PlayerMovement::ActiveBigCook() {
    co_await Wait(60);
    // After a loss the cook stays away, and the routine merely starts its wait anew.
    if (isSmash) {
        StartRoutine(ActiveBigCook());
        co_return;
    }
    // One step of 0.01 per frame: from full volume to 0.5 takes about 50 frames, so the fade is
    // shorter at a higher frame rate. Without music it is skipped.
    while (music && music->volume > 0.5f) {
        music->SetVolume(music->volume - 0.01f);
        co_await NextFrame();
    }
    if (bigCook) bigCook->SetActive(true);
    bigCookOnScene = true;
    co_await Wait(3);
    sound_game->PlaySound_ChefLaugh();
    co_await Wait(6.517f);
    if (bigCook) bigCook->SetActive(false);
    bigCookOnScene = false;
    // Lost during the show: the volume is not raised again, as Lose has stopped the music.
    if (isSmash) {
        StartRoutine(ActiveBigCook());
        co_return;
    }
    while (music && music->volume < 1) {
        music->SetVolume(music->volume + 0.01f);
        co_await NextFrame();
    }
    StartRoutine(ActiveBigCook());
}

// ---- Score ----

void PlayerMovement::Scores() {
    numberOfPlayScore = 0;
    numberOfCoins = 0;
    StartRoutine(AddScore());
    highScoreText->text = FormatSixDigits(Prefs().GetInt(PrefKeys::kHighScore, 0));
}

// Adds a point and starts itself again, about ten points a second at time scale 1. The loss is
// tested before the wait, so a crash during the wait still yields that last point before the
// record is checked.
Routine PlayerMovement::AddScore() {
    if (!isSmash) {
        co_await Wait(0.1f);
        // Stops at the largest value instead of overflowing.
        if (numberOfPlayScore < INT32_MAX) ++numberOfPlayScore;
        StartRoutine(AddScore());
        co_return;
    }
    PrefStore& store = Prefs();
    // Reached once, as this path starts no further routine. Equalling the stored score is not a
    // record.
    if (numberOfPlayScore > store.GetInt(PrefKeys::kHighScore, 0)) {
        store.SetInt(PrefKeys::kHighScore, numberOfPlayScore);
        highScoreText->text = FormatSixDigits(numberOfPlayScore);
        NewRecord = true;
    }
}

void PlayerMovement::GameInformation() {
    coinText->text = FormatPlain(numberOfCoins);
    playScoreText->text = FormatSixDigits(numberOfPlayScore);
}

void PlayerMovement::Report(rr::Report& report) const {
    report.Set("score", numberOfPlayScore);
    report.Set("coins", numberOfCoins);
    report.Set("lost", isSmash);
    // The lane the chicken is counted in, not the one it is heading for.
    report.Set("lane", line);
    report.Set("high_score", static_cast<int>(Prefs().GetInt(PrefKeys::kHighScore, 0)));
}

}  // namespace rr
