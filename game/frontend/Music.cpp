/*
 * Lets a new copy count the live ones, itself included, so a count of 2 makes it remove itself.
 */
#include "game/frontend/Music.h"

#include "engine/core/GameObject.h"

namespace game {

void Music::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    int live = 0;
    for (Music* music : engine::FindObjectsOfType<Music>())
        if (!music->gameObject()->isDestroyPending()) ++live;
    if (live > 1) engine::Object::Destroy(gameObject());
}

}  // namespace game
