#pragma once
namespace engine {
/// Registers the UI widgets with the type registry (Canvas, RectLayout, Text, Image, RawImage,
/// Button, InputField, VerticalLayout and their bases Graphic and Selectable). Harmless twice.
void RegisterUiTypes();
}  // namespace engine
