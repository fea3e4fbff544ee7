/*
 * Keeps one car number on an object that outlives scene loads; Start overwrites any value the
 * scene field or an earlier selectCar call gave it.
 */
#include "game/frontend/DataHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void DataHandler::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void DataHandler::Start() { carSel = 1; }

void DataHandler::selectCar(int car) { carSel = car; }

void DataHandler::Reflect(engine::TypeBuilder<DataHandler>& t) {
    t.Field("carSel", &DataHandler::carSel).Op("selectCar", &DataHandler::selectCar);
}

}  // namespace game
