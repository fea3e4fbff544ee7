/*
 * Registers the console's component types, after BeginModule has settled which registry to use and
 * whether there is work to do.
 */
#include "game/console/ConsoleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/console/DeviceConsole.h"
#include "game/console/DeviceLogUI.h"

namespace game {

void RegisterConsoleTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterConsoleTypes);
    // Null means there is nothing to register, which makes a repeated call harmless.
    if (!r) return;
    engine::RegisterUiTypes(r);
    r->Register<DeviceLogUI>("DeviceLogUI");
    r->Register<DeviceConsole>("DeviceConsole");
}

}  // namespace game
