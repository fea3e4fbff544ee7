/*
 * Continues a failed level: Resetbutton restarts time, moves the player to the spawn point, hides
 * the fail panel, grants extra time and resets the mission's flags. It works on links that
 * TakeLinks looks up once, either from Start or from Resetbutton itself if that is called first.
 * Each step checks its own link, so a missing one skips that step and the rest still run.
 */
#include "game/level/RespawnScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/MissingLinks.h"
#include "game/level/LevelTags.h"

namespace game {

void RespawnScript::Start() {
    if (!linksTaken_) TakeLinks();
}

void RespawnScript::TakeLinks() {
    // Set before the lookups and whatever they find, so a link missing now is neither searched for
    // nor reported again.
    linksTaken_ = true;
    engine::GameObject* player = engine::GameObject::FindWithTag(std::string(LevelTag::Player));
    Player = player;
    mission = player ? player->GetComponent<Level1Complete>() : nullptr;
    playerBody = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
    engine::GameObject* level = engine::GameObject::FindWithTag(std::string(LevelTag::Level));
    ExtraTime = level ? level->GetComponent<TimerReduce>() : nullptr;

    MissingLinks missing;
    missing.Need(SpawnPoint != nullptr, "SpawnPoint");
    missing.Need(FellPanel != nullptr, "FellPanel");
    missing.Need(Player != nullptr, "an active object tagged \"Player\"");
    // Without a player this counts as satisfied, so a missing player is reported once and not
    // again for each of its components.
    missing.Need(!player || mission != nullptr, "a Level1Complete on the player");
    missing.Need(!player || playerBody != nullptr, "a Rigidbody on the player");
    missing.Need(ExtraTime != nullptr, "a TimerReduce on the active object tagged \"Level\"");
    missing.Report("RespawnScript on '" + gameObject()->path() + "': a continue goes on without ");
}

void RespawnScript::Resetbutton() {
    if (!linksTaken_) TakeLinks();
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* player = Player.get();
    if (const engine::Transform* point = SpawnPoint.get(); point && player) {
        player->transform()->setPosition(point->position());
        player->transform()->setRotation(point->rotation());
    }
    if (engine::GameObject* panel = FellPanel.get()) panel->SetActive(false);
    if (TimerReduce* timer = ExtraTime.get()) {
        // The bonus never lifts the timer above its start value. With StartTime 120 and BonusTime
        // 30, 0 s left becomes 30 and 100 s left becomes 120, not 130.
        Timeadd = std::min(timer->timeLeft + BonusTime, timer->StartTime);
        timer->timeLeft = Timeadd;
    }
    if (engine::Rigidbody* b = playerBody.get()) b->setIsKinematic(false);
    if (Level1Complete* m = mission.get()) {
        m->SoundManager(true);
        m->levelComplete = false;
        m->firstTime = true;
        m->Parkpnldisable = false;
        m->ParkpnlDeactivate = false;
    }
}

void RespawnScript::Reflect(engine::TypeBuilder<RespawnScript>& t) {
    using R = RespawnScript;
    // A scene value for Timeadd has no effect on the time granted, since Resetbutton overwrites it
    // before use; BonusTime is the one to set.
    t.Field("SpawnPoint", &R::SpawnPoint)
        .Field("Player", &R::Player)
        .Field("FellPanel", &R::FellPanel)
        .Field("mission", &R::mission)
        .Field("ExtraTime", &R::ExtraTime)
        .Field("BonusTime", &R::BonusTime)
        .Field("Timeadd", &R::Timeadd)
        .Field("playerBody", &R::playerBody)
        .Op("Resetbutton", &R::Resetbutton);
}

}  // namespace game
