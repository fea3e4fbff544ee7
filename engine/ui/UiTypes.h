#pragma once
namespace engine {
class TypeRegistry;

/// Registers the UI widgets with the type registry (Canvas, RectLayout, Text, Image, RawImage,
/// Button, InputField, Dropdown, VerticalLayout and their bases Graphic and Selectable). Null `registry`:
/// TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterUiTypes(TypeRegistry* registry = nullptr);
}  // namespace engine
