/*
 * Keeps a health value that hits lower and that Update compares with two thresholds. A hit only
 * subtracts; the effects follow at the next Update, where the smoking and exploded flags make
 * repeated calls return at once.
 */
#include "game/level/damageControl.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void damageControl::Update() {
    if (hdamage <= dSmoke) StartSmoke();
    if (hdamage <= dExplo) Explode();
}

void damageControl::OnTriggerEnter(engine::Collider* other) {
    // Goes through ApplyDamage so that its test for remaining health covers this hit too.
    if (other && other->CompareTag("bullet")) ApplyDamage(kBulletTriggerDamage);
}

void damageControl::ApplyDamage(float amount) {
    // Tests the health before the hit, not the result: 20 less 50 leaves -30, and further hits
    // then change nothing.
    if (hdamage > 0.0f) hdamage -= amount;
}

void damageControl::StartSmoke() {
    if (smoking) return;
    if (smoke) smoke->SetActive(true);
    // Set even when no smoke object is assigned, so it records that the smoke stage was reached,
    // not that anything is visible.
    smoking = true;
}

void damageControl::Explode() {
    if (exploded) return;
    if (explo) explo->SetActive(true);
    if (fire) fire->SetActive(true);
    exploded = true;
}

void damageControl::Reflect(engine::TypeBuilder<damageControl>& t) {
    using D = damageControl;
    t.Field("hdamage", &D::hdamage)
        .Field("exploded", &D::exploded)
        .Field("smoking", &D::smoking)
        .Field("dSmoke", &D::dSmoke)
        .Field("dExplo", &D::dExplo)
        .Field("smoke", &D::smoke)
        .Field("fire", &D::fire)
        .Field("explo", &D::explo)
        .Op("ApplyDamage", &D::ApplyDamage)
        .Op("StartSmoke", &D::StartSmoke)
        .Op("Explode", &D::Explode);
}

}  // namespace game
