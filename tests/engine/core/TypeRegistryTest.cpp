// The type registry's rules for repeats, base types and modules, each in a registry of its own.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;

// Register finds the fields through the static Reflect function; without the Field call the type
// would be known but have no mass entry.
struct Vehicle : Behaviour {
    float mass = 1000;
    static void Reflect(TypeBuilder<Vehicle>& t) { t.Field("mass", &Vehicle::mass); }
};
// Only the field Truck adds is listed. mass has to come from the registered base, which is why the
// base must be there first.
struct Truck : Vehicle {
    int axles = 3;
    static void Reflect(TypeBuilder<Truck>& t) { t.Field("axles", &Truck::axles); }
};
struct Trailer : Behaviour {};

void RegisterVehicleModule(TypeRegistry* registry) {
    // The function's own address identifies the module. A null result means this registry has
    // already run it, so the body is skipped.
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterVehicleModule);
    if (!r) return;
    r->Register<Vehicle>("Vehicle");
}
void RegisterTruckModule(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterTruckModule);
    if (!r) return;
    // Must come before Truck is registered, because a type whose base is unknown is refused.
    RegisterVehicleModule(r);
    r->Register<Truck, Vehicle>("Truck");
}

// Turns a failed assert into an exception, so a test can catch it and go on.
[[noreturn]] void ThrowingAssert(std::string_view, std::string_view message, const char*, int) {
    throw std::logic_error(std::string(message));
}

class TypeRegistryTest : public testsupport::HeadlessFixture {
protected:
    // Each test gets a new fixture object and so an empty registry.
    TypeRegistry registry;
};

TEST_F(TypeRegistryTest, ARepeatOfTheSameTypeAndNameChangesNothingAndLogsNothing) {
    TypeInfo* first = registry.Register<Vehicle>("Vehicle");
    TypeInfo* again = registry.Register<Vehicle>("Vehicle");
    EXPECT_EQ(first, again);
    ASSERT_NE(first, nullptr);
    // Still one field: the repeat did not add mass a second time.
    EXPECT_EQ(first->fields.size(), 1u);
    EXPECT_EQ(registry.All().size(), 1u);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(TypeRegistryTest, ANameTakenByAnotherTypeIsRefusedWithAnErrorAndTheFirstKeepsIt) {
    registry.Register<Vehicle>("Vehicle");
    EXPECT_EQ(registry.Register<Trailer>("Vehicle"), nullptr);
    EXPECT_TRUE(HasLog("'Vehicle' registered twice", LogType::Error));
    EXPECT_EQ(registry.Find("Vehicle")->cppType, std::type_index(typeid(Vehicle)));
    EXPECT_EQ(registry.Find<Trailer>(), nullptr);
}

TEST_F(TypeRegistryTest, ATypeBeforeItsBaseIsRefused) {
    const AssertHandler previous = SetAssertHandler(&ThrowingAssert);
#ifndef NDEBUG
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_THROW((registry.Register<Truck, Vehicle>("Truck")), std::logic_error);
#else
    EXPECT_EQ((registry.Register<Truck, Vehicle>("Truck")), nullptr);
#endif
    // The handler is global and must be put back. The checks above are EXPECTs, which do not leave
    // the test when they fail, so this line is still reached.
    SetAssertHandler(previous);
    EXPECT_TRUE(HasLog("'Truck' registered before its base type", LogType::Error));
    EXPECT_EQ(registry.Find("Truck"), nullptr);

    // Once the base is there, the type joins with the base's fields.
    registry.Register<Vehicle>("Vehicle");
    const TypeInfo* truck = registry.Register<Truck, Vehicle>("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->base, registry.Find("Vehicle"));
    EXPECT_NE(truck->FindField("mass"), nullptr);
}

TEST_F(TypeRegistryTest, AModuleBringsItsDependenciesAndRunsOncePerRegistry) {
    RegisterTruckModule(&registry);
    RegisterVehicleModule(&registry);
    RegisterTruckModule(&registry);
    // Five module calls in total, counting the nested ones, leave two types.
    EXPECT_EQ(registry.All().size(), 2u);
    ASSERT_NE(registry.Find("Truck"), nullptr);
    EXPECT_EQ(registry.Find("Truck")->base, registry.Find("Vehicle"));

    TypeRegistry other;  // the other order, into a registry that has seen neither module
    RegisterVehicleModule(&other);
    RegisterTruckModule(&other);
    EXPECT_EQ(other.All().size(), 2u);
    EXPECT_NE(other.Find("Truck")->FindField("mass"), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

}  // namespace
