/*
 * Brings the vehicle back after it enters water. OnTriggerEnter maps the volume's tag to a Water
 * kind and starts RespawnRoutine, which runs the splash, the freeze and the move, and asks
 * Destination for the place only when it is about to move. Start must have looked up camera and
 * body first, since the routine works through them. The ready flag lets one routine run at a time:
 * OnTriggerEnter clears it and the routine sets it again in its last step.
 */
#include "game/level/Respawn.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "game/common/MissingLinks.h"
#include "game/level/LevelTags.h"

namespace game {

namespace {

// Skips an empty link, which lets the routine run to its end with scene objects missing.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void Respawn::Start() {
    ready = true;
    Show(TextField, false);
    engine::GameObject* cam = engine::GameObject::FindWithTag(std::string(kCameraTag));
    camera = cam ? cam->GetComponent<CarPhysics::FollowCamera>() : nullptr;
    engine::GameObject* player = engine::GameObject::FindWithTag(std::string(LevelTag::Player));
    body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
    Show(splash, false);
    Show(splashSound, false);
    ReportMissingLinks();
}

void Respawn::ReportMissingLinks() {
    MissingLinks missing;
    missing.Need(camera != nullptr, "a CarPhysics.FollowCamera on an active object tagged \"Cam\"");
    missing.Need(body != nullptr, "a Rigidbody on the active object tagged \"Player\"");
    missing.Need(TextField != nullptr, "TextField");
    missing.Need(splash != nullptr, "splash");
    missing.Need(splashSound != nullptr, "splashSound");
    missing.Need(portSpawnPoint != nullptr, "portSpawnPoint");
    missing.Need(offRoadSpawnPoint != nullptr, "offRoadSpawnPoint");
    for (int i = 0; i < kWaterPointCount; ++i) {
        // The size test must come before the index. A list of three points reports spawnPoints[3]
        // and spawnPoints[4] as missing, just like empty entries.
        const bool present = i < static_cast<int>(spawnPoints.size()) && spawnPoints[i] != nullptr;
        missing.Need(present, "spawnPoints[" + std::to_string(i) + "]");
    }
    missing.Report("Respawn on '" + gameObject()->path() + "' goes on without ");
}

void Respawn::OnTriggerEnter(engine::Collider* other) {
    static constexpr struct {
        std::string_view tag;
        Water kind;
    } kWaters[] = {
        {kWaterTag, Water::City}, {kAirportWaterTag, Water::Airport}, {kOffroadWaterTag, Water::Offroad}};
    const std::string& tag = other->gameObject()->tag;
    // The loop has no break, but the three tags differ, so at most one entry matches and at most
    // one routine starts.
    for (const auto& w : kWaters) {
        if (tag != w.tag) continue;
        Show(TextField, true);
        if (ready) {
            StartRoutine(RespawnRoutine(w.kind));
            // Clearing ready after the start is in time: the routine sets it to true only after
            // both of its waits.
            ready = false;
        }
    }
}

// These three fix the kind and go straight to RespawnRoutine; the ready test is made in
// OnTriggerEnter, not here.
engine::Routine Respawn::WaterRespawnRoutine() { return RespawnRoutine(Water::City); }
engine::Routine Respawn::AirportWaterRespawnRoutine() { return RespawnRoutine(Water::Airport); }
engine::Routine Respawn::OffroadWaterRespawnRoutine() { return RespawnRoutine(Water::Offroad); }

engine::Routine Respawn::RespawnRoutine(Water kind) {
    Show(splashSound, true);
    Show(splash, true);
    if (CarPhysics::FollowCamera* c = camera.get()) c->setEnabled(false);
    co_await engine::WaitForSeconds{kSplashSeconds};

    Show(splash, false);
    Show(splashSound, false);
    // While kinematic, the body is not moved by gravity or contacts, so the car stays put during
    // the second wait.
    if (engine::Rigidbody* b = body.get()) b->setIsKinematic(true);
    co_await engine::WaitForSeconds{kFrozenSeconds};

    Show(TextField, false);
    // The move comes before the body turns dynamic and the camera is enabled, so both resume at
    // the new place. There is no wait from here to the end, so these changes happen together.
    if (engine::GameObject* to = Destination(kind)) transform()->setPosition(to->transform()->position());
    ready = true;
    if (engine::Rigidbody* b = body.get()) b->setIsKinematic(false);
    if (CarPhysics::FollowCamera* c = camera.get()) c->setEnabled(true);
}

engine::GameObject* Respawn::Destination(Water kind) {
    switch (kind) {
        case Water::City:
            randomNum = engine::Random::Range(0, kWaterPointCount);
            // The draw covers 0 to 4 however many points the scene lists. With three points, a
            // draw of 4 returns null and the vehicle stays where it is.
            return randomNum < static_cast<int>(spawnPoints.size()) ? spawnPoints[randomNum].get() : nullptr;
        case Water::Airport: return portSpawnPoint.get();
        case Water::Offroad: return offRoadSpawnPoint.get();
    }
    return nullptr;
}

void Respawn::Reflect(engine::TypeBuilder<Respawn>& t) {
    using R = Respawn;
    t.Field("spawnPoints", &R::spawnPoints)
        .Field("portSpawnPoint", &R::portSpawnPoint)
        .Field("offRoadSpawnPoint", &R::offRoadSpawnPoint)
        .Field("TextField", &R::TextField)
        .Field("ready", &R::ready)
        .Field("body", &R::body)
        .Field("camera", &R::camera)
        .Field("splash", &R::splash)
        .Field("splashSound", &R::splashSound)
        .Field("randomNum", &R::randomNum);
}

}  // namespace game
