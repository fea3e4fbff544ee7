/*
 * Runs one level's mission out of physics callbacks, coroutines and a few shared flags. Stay
 * events start passes that watch the park bar, which ParkLoad drains while its panel is shown and
 * Update refills after an exit. An empty bar starts the completion sequence, and a crash starts
 * the game-over routine instead. Both endings make the body kinematic first, then wait in game
 * time and only afterwards stop time and switch the sound off.
 */
#include "game/level/Level1Complete.h"

#include <array>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"
#include "game/level/LevelLookup.h"
#include "game/level/LevelTags.h"
#include "game/level/VehicleSound.h"

namespace game {

using engine::Ref;

namespace {

constexpr std::string_view kWho = "Level1Complete";
constexpr float kEffectsToRewardSeconds = 3.0f;
constexpr float kLevel5ExtraSeconds = 6.0f;  // level 5 waits this long before the usual 3 s
constexpr float kRewardToPauseSeconds = 3.0f;
constexpr float kCrashToGameOverSeconds = 3.0f;

/// The level whose target zone carries `tag` ("Enemy1".."Enemy20", exact text), or 0.
int ZoneLevel(const std::string& tag) {
    // Built once, on the first call, and indexed by level number, so slot 0 stays an empty text.
    static const std::array<std::string, LastLevel + 1> tags = [] {
        std::array<std::string, LastLevel + 1> t;
        for (int n = FirstLevel; n <= LastLevel; ++n)
            t[n] = std::string(LevelTag::ZonePrefix) + std::to_string(n);
        return t;
    }();
    // Starts at FirstLevel, which keeps the unused slot 0 out of the comparison. Whole texts are
    // compared: "Enemy12" gives 12 and not 1, and "Enemy07" gives 0.
    for (int n = FirstLevel; n <= LastLevel; ++n)
        if (tag == tags[n]) return n;
    return 0;
}

}  // namespace

void Level1Complete::Awake() { Speedd = GetComponent<engine::Rigidbody>(); }

void Level1Complete::Start() {
    levelComplete = false;
    engine::GameObject& level = RequireTagged(LevelTag::Level, kWho);
    PlayerSpawn = RequireChild(level, 0, kWho).transform();
    // The park panel is found by tag, so this runs before the panel is hidden below.
    engine::GameObject& parkBar = RequireChild(RequireTagged(LevelTag::ParkPanel, kWho), 0, kWho);
    Park = &RequireComponent<game::ParkLoad>(parkBar, "ParkLoad", kWho);
    engine::GameObject& finish = RequireChild(level, 1, kWho);
    PartyParticles = &RequireChild(finish, 3, kWho);
    Camerafinish = &RequireChild(finish, 4, kWho);
    transform()->setPosition(PlayerSpawn->position());
    transform()->setRotation(PlayerSpawn->rotation());
    body = GetComponent<engine::Rigidbody>();

    LevelCompleted->SetActive(false);
    firstTime = true;
    // From here on a search by tag no longer finds the panel, which is why Park was fetched above.
    ParkLoad->SetActive(false);
    RatePnl->SetActive(false);
    Gameoverpnl->SetActive(false);
    CrashPnl->SetActive(false);
    Parktriggerexit = false;
    Camerafinish->SetActive(false);
    ParkpnlDeactivate = false;
    Parkpnldisable = false;
    moneyadd = false;
}

void Level1Complete::Update() {
    if (!Parktriggerexit) return;
    engine::Image& bar = *Park->loadingBar;
    // With a loadingTime of 3 s, a frame of 0.03 s adds 0.01, so an empty bar needs about 100 such
    // frames to fill.
    if (bar.fillAmount() < 1.0f)
        bar.setFillAmount(bar.fillAmount() + engine::Time::deltaTime() / Park->loadingTime);
    // The exact comparison works because the image clamps its fill: a step from 0.995 by 0.01 ends
    // at 1, not at 1.005. Clearing the flag also lets ParkLoad drain the bar again the next time
    // the panel is shown.
    if (bar.fillAmount() == 1.0f) {
        ParkLoad->SetActive(false);
        Parktriggerexit = false;
    }
}

void Level1Complete::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject()->tag == LevelTag::PoliceStart) Policecar->setEnabled(true);
}

// Many passes can be suspended at the same time, so the shared flags may change across each
// co_await in the routine.
void Level1Complete::OnTriggerStay(engine::Collider* other) { StartRoutine(TargetZoneRoutine(other)); }

// Parkpnldisable is left as it is: in this class only Start and the crash clear it.
void Level1Complete::OnTriggerExit(engine::Collider*) {
    levelComplete = false;
    Parktriggerexit = true;
}

void Level1Complete::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || collision.collider->gameObject()->tag != LevelTag::Exploding) return;
    body->setIsKinematic(true);
    CrashPnl->SetActive(true);
    levelComplete = true;
    StartRoutine(GameOverRoutine());
    ParkLoad->SetActive(false);
    // This flag is what keeps the panel shut after a crash. A later zone pass can set
    // Parkpnldisable again, but ParkTest still refuses while ParkpnlDeactivate is set.
    ParkpnlDeactivate = true;
    Parkpnldisable = false;
}

// The zone is held as a Ref and not as a plain pointer, so that the pass can tell after a wait
// whether the volume still exists.
engine::Routine Level1Complete::TargetZoneRoutine(Ref<engine::Collider> zone) {
    // The flag delays a pass but does not end it: after one frame the rest runs whatever its value
    // is by then.
    if (levelComplete) co_await engine::NextFrame{};
    // A volume destroyed during the wait has no tag left to test: the pass ends there.
    const engine::Collider* volume = zone.get();
    if (!volume) co_return;
    // Copied: the volume may go away during the waits of the completion sequence.
    const int level = ZoneLevel(volume->gameObject()->tag);
    if (level != 0) {
        Parkpnldisable = true;
        if (Park->loadingBar->fillAmount() == 0.0f) {
            ShowLevelCompleteEffects();
            Progress::SetSavedLevel(level, level);
            // The waits add up: from the effects to the pause, level 5 takes 6 + 3 + 3 = 12 s and
            // the other levels take 3 + 3 = 6 s.
            if (level == 5) co_await engine::WaitForSeconds{kLevel5ExtraSeconds};
            co_await engine::WaitForSeconds{kEffectsToRewardSeconds};
            // Tested after the waits, so of several overlapping passes the first to arrive takes
            // the reward and the others only show the panel.
            if (firstTime) {
                moneyadd = true;
                firstTime = false;
            }
            LevelCompleted->SetActive(true);
            co_await engine::WaitForSeconds{kRewardToPauseSeconds};
            engine::Time::SetTimeScale(0.0f);
            SoundManager(false);
        }
    }
    ParkTest();
}

void Level1Complete::ParkTest() {
    // The magnitude ignores direction: reversing at 1.5 m/s passes the test, and driving at 3 m/s
    // in any direction does not.
    if (Speedd->velocity().magnitude() <= kParkSpeed && Parkpnldisable && !ParkpnlDeactivate) {
        ParkLoad->SetActive(true);
        levelComplete = true;
    }
}

engine::Routine Level1Complete::GameOverRoutine() {
    co_await engine::WaitForSeconds{kCrashToGameOverSeconds};
    // A completion pass still waiting at this point finds no reward due when it resumes.
    firstTime = false;
    CrashPnl->SetActive(false);
    Gameoverpnl->SetActive(true);
    // Has to follow the wait above, which counts game time and would not end at a scale of 0.
    engine::Time::SetTimeScale(0.0f);
    SoundManager(false);
}

void Level1Complete::ShowLevelCompleteEffects() {
    levelComplete = true;
    ParkLoad->SetActive(false);
    PartyParticles->SetActive(true);
    body->setIsKinematic(true);
    Camerafinish->SetActive(true);
}

void Level1Complete::SoundManager(bool on) { SwitchVehicleSound(*gameObject(), on); }

// The order of -100 places Start after the level loader at -200. RequireTagged finds active
// objects only, so the level object must already be switched on.
void Level1Complete::Reflect(engine::TypeBuilder<Level1Complete>& t) {
    using L = Level1Complete;
    t.Field("LevelCompleted", &L::LevelCompleted)
        .Field("PlayerSpawn", &L::PlayerSpawn)
        .Field("levelComplete", &L::levelComplete)
        .Field("firstTime", &L::firstTime)
        .Field("ParkLoad", &L::ParkLoad)
        .Field("Gameoverpnl", &L::Gameoverpnl)
        .Field("Park", &L::Park)
        .Field("CrashPnl", &L::CrashPnl)
        .Field("PartyParticles", &L::PartyParticles)
        .Field("Camerafinish", &L::Camerafinish)
        .Field("Speedd", &L::Speedd)
        .Field("Policecar", &L::Policecar)
        .Field("RatePnl", &L::RatePnl)
        .Field("body", &L::body)
        .Field("Parktriggerexit", &L::Parktriggerexit)
        .Field("Parkpnldisable", &L::Parkpnldisable)
        .Field("moneyadd", &L::moneyadd)
        .Field("ParkpnlDeactivate", &L::ParkpnlDeactivate)
        .Op("SoundManager", &L::SoundManager)
        .Op("ShowLevelCompleteEffects", &L::ShowLevelCompleteEffects)
        .ExecutionOrder(-100);
}

}  // namespace game
