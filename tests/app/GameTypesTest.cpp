// Every module of types the game registers, into registries of their own: each module brings
// what it builds on, so the order of the calls and repeats make no difference.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/console/ConsoleTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/FuelTypes.h"
#include "game/level/LevelTypes.h"
#include "game/promo/PromoTypes.h"
#include "game/vehicles/boost/BoostTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/cameras/UtilityCameraTypes.h"
#include "game/vehicles/car/CarTypes.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "game/vehicles/flying/FlyingTypes.h"
#include "game/vehicles/mobile/MobileTypes.h"
#include "game/vehicles/motorbike/BikeTypes.h"
#include "game/vehicles/police/PoliceLights.h"
#include "game/vehicles/simple/SimpleCarTypes.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/banner_ads/BannerAdsSettings.h"
#include "packages/car_physics/CarController.h"
#include "packages/car_samples/WheelEffects.h"
#include "packages/motorbike/SkidMarks.h"
#include "packages/sample_input/OnScreenControls.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/video_ads/VideoAdsSettings.h"

namespace {

using engine::TypeInfo;
using engine::TypeRegistry;

// The tests in this file all run over this one list. The last of them compares it with what
// app::RegisterAllTypes leaves in the global registry, so a module that brings the app a new type
// has to be added here too, or that comparison fails.
const std::vector<TypeRegistry::Module> kModules = {
    &engine::RegisterRenderTypes,       &engine::RegisterAudioTypes,
    &engine::RegisterUiTypes,           &engine::RegisterPhysicsTypes,
    &engine::RegisterWheelColliderType, &CarPhysics::RegisterCarPhysicsTypes,
    &AICars::RegisterAIDriverTypes,     &Kelmar::RegisterCarTypes,
    &Kelmar::RegisterVehicleInputTypes, &Kelmar::RegisterCameraTypes,
    &game::RegisterPoliceTypes,         &game::RegisterLevelTypes,
    &game::RegisterConsoleTypes,        &BannerAds::RegisterBannerAdsTypes,
    &VideoAds::RegisterVideoAdsTypes,   &game::RegisterAdsTypes,
    &game::RegisterFrontendTypes,       &game::RegisterFuelTypes,
    &Aeroplane::RegisterAeroplaneTypes, &SampleInput::RegisterSampleInputTypes,
    &game::RegisterMobileTypes,         &game::RegisterFlyingTypes,
    &game::RegisterMotorbikeTypes,      &Motorbike::RegisterMotorbikePackageTypes,
    &Traffic::RegisterTrafficTypes,     &game::RegisterEffectsTypes,
    &game::RegisterPromoTypes,          &KorvaStandardAssets::Vehicles::Car::RegisterCarSampleTypes,
    &game::RegisterBoostTypes,          &game::RegisterSimpleCarTypes,
    &game::RegisterUtilityCameraTypes,
};

/// Each registered name with what a scene file meets of it: base, fields, operations, order.
std::map<std::string, std::string> Contents(const TypeRegistry& registry) {
    // Keyed by name, so the order in which the types were registered doesn't show. Plain text is
    // compared because every registry is filled separately, and the bases have to be matched by
    // name, not by pointer.
    std::map<std::string, std::string> out;
    for (const TypeInfo* t : registry.All()) {
        std::string& s = out[t->name];
        // A type without a base gets "-". WheelCollider's entry starts with "base=Collider
        // order=", followed by its number.
        s = "base=" + (t->base ? t->base->name : std::string("-")) +
            " order=" + std::to_string(t->executionOrder);
        // Walks from the type up to its root, so inherited fields and operations count as well,
        // the type's own first. Only their names are taken, but in their stored order: the same
        // fields in another order make the text differ.
        for (const TypeInfo* c = t; c; c = c->base) {
            for (const auto& f : c->fields) s += " field:" + f.name;
            for (const auto& o : c->operations) s += " op:" + o.name;
        }
        if (t->factory) s += " creatable";
    }
    return out;
}

/// Counts the error records logged while it lives (a refused type logs one).
class ErrorCount {
public:
    ErrorCount() {
        engine::Log::SetMainThread();
        handle_ =
            engine::Log::AddListener([this](const std::string&, const std::string&, engine::LogType type) {
                // Other log types, warnings and exceptions among them, aren't counted.
                if (type == engine::LogType::Error) ++errors;
            });
    }
    ~ErrorCount() { engine::Log::RemoveListener(handle_); }
    int errors = 0;

private:
    int handle_ = 0;
};

TEST(GameTypes, EveryOrderOfTheModulesGivesTheSameRegistry) {
    ErrorCount log;
    TypeRegistry forward;
    for (auto m : kModules) m(&forward);
    const auto expected = Contents(forward);
    // Stops the test here if the type is missing, since at() below would throw. These checks also
    // pin one known entry: comparing the registries with each other alone would pass if every
    // order gave the same wrong result.
    ASSERT_TRUE(expected.count("WheelCollider"));
    EXPECT_NE(expected.at("WheelCollider").find("base=Collider"), std::string::npos);
    EXPECT_NE(expected.at("WheelCollider").find("field:isTrigger"), std::string::npos);

    std::vector<TypeRegistry::Module> order = kModules;
    std::reverse(order.begin(), order.end());
    // Shift 0 is the full reverse, starting with RegisterUtilityCameraTypes. Shift 1 starts with
    // RegisterSimpleCarTypes and ends with RegisterUtilityCameraTypes. Over the whole loop each
    // module comes first once and last once; it doesn't try every permutation.
    for (size_t shift = 0; shift < order.size(); ++shift) {
        TypeRegistry registry;
        for (size_t i = 0; i < order.size(); ++i) order[(i + shift) % order.size()](&registry);
        EXPECT_EQ(Contents(registry), expected) << "reversed order rotated by " << shift;
    }
    EXPECT_EQ(log.errors, 0);
}

TEST(GameTypes, EachModuleAloneBringsWhatItBuildsOn) {
    ErrorCount log;
    TypeRegistry all;
    for (auto m : kModules) m(&all);
    const auto everything = Contents(all);
    for (size_t i = 0; i < kModules.size(); ++i) {
        TypeRegistry alone;
        // Starts from an empty registry, so whatever the module needs as a base has to come from
        // its own call.
        kModules[i](&alone);
        // What one module registers is exactly what the full set says of those types.
        for (const auto& [name, contents] : Contents(alone)) EXPECT_EQ(contents, everything.at(name)) << name;
    }
    EXPECT_EQ(log.errors, 0);
}

TEST(GameTypes, RegisteringEverythingTwiceChangesNothing) {
    ErrorCount log;
    app::RegisterAllTypes();
    const auto once = Contents(TypeRegistry::Get());
    app::RegisterAllTypes();
    // Repeats each module with no registry passed; the check below looks for any change this makes
    // to the global one.
    for (auto m : kModules) m(nullptr);
    EXPECT_EQ(Contents(TypeRegistry::Get()), once);

    TypeRegistry all;
    for (auto m : kModules) m(&all);
    // The equality goes both ways: a type in the global registry that no listed module registers
    // fails it too, for example one added by another test in the same process.
    EXPECT_EQ(once, Contents(all)) << "the app registers every module";
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
