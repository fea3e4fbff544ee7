#pragma once
namespace game {
/// Registers DeviceConsole and DeviceLogUI (and the UI widgets they stand on). Harmless twice.
void RegisterConsoleTypes();
}  // namespace game
