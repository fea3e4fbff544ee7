/*
 * Lists the UI component types for the type registry, each under the name given as a string. A new
 * widget needs its own line here, with its base as second template argument if it has one.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void RegisterUiTypes(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterUiTypes);
    if (!r) return;
    r->Register<Canvas>("Canvas");
    r->Register<RectLayout>("RectLayout");
    r->Register<Graphic>("Graphic");
    // The base argument links a type to inherited fields: Button's Reflect lists only onClick,
    // while interactable is listed by Selectable's.
    r->Register<Text, Graphic>("Text");
    r->Register<Image, Graphic>("Image");
    r->Register<RawImage, Graphic>("RawImage");
    r->Register<Selectable>("Selectable");
    r->Register<Button, Selectable>("Button");
    r->Register<InputField, Selectable>("InputField");
    r->Register<Dropdown, Selectable>("Dropdown");
    r->Register<VerticalLayout>("VerticalLayout");
    r->Register<GUITexture>("GUITexture");
}

}  // namespace engine
