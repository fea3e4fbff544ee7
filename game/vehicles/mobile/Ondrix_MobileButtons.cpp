/*
 * Turns the on-screen controls into vehicle input. Awake loads the stored scheme and Start hands
 * it to the package; from then on Update lays out the controls for the package's current scheme,
 * reads them and pushes the sums to the active vehicle. Manager events additionally show or hide
 * the panel as a whole when the controller type or the vehicle changes. nosAvailable closes the
 * loop: the push at the end of one frame sets it, and the layout of the next frame uses it.
 */
#include "game/vehicles/mobile/Ondrix_MobileButtons.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/common/ProgressKeys.h"
#include "packages/car_physics/CarController.h"

namespace game {

using CarPhysics::ControllerType;
using CarPhysics::SceneManager;
using CarPhysics::UIButton;
using engine::GameObject;

namespace {

// Lets the helpers below take a missing control: null in, null out, and nothing is shown or
// hidden.
GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }
void Show(engine::Component* c) {
    if (GameObject* o = ObjectOf(c)) o->SetActive(true);
}
void Hide(engine::Component* c) {
    if (GameObject* o = ObjectOf(c)) o->SetActive(false);
}
// Looks at the object's own flag, so a control under a hidden parent can still count as shown.
bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
void SetShown(engine::Component* c, bool on) {
    if (GameObject* o = ObjectOf(c)) o->SetActive(on);
}

}  // namespace

// Replaces whatever value the scene gave Controls.
void Ondrix_MobileButtons::Awake() { Controls = Progress::Controlvalue(); }

void Ondrix_MobileButtons::Start() {
    // A stored value outside 0..2, such as 3, is not passed on, and the package keeps the scheme
    // it has.
    if (Controls >= 0 && Controls <= 2) CarPhysics::SetMobileController(Controls);
    // Has to be read before the first ApplyScheme, since the tilt scheme moves the brake button
    // and every later return home uses this position.
    if (UIButton* b = brakeButton.get()) brakeButtonHome = CarPhysics::ControlPosition(*b->gameObject());
    ApplyControllerVisibility();
}

void Ondrix_MobileButtons::OnEnable() {
    SceneManager* m = SceneManager::Get();
    if (!m) return;
    // The handlers capture `this`, so the returned ids are kept for OnDisable to remove them; a
    // handler left behind would call into a panel that is disabled or gone.
    controllerHandler_ = m->mainControllerChanged.Add([this] { ApplyControllerVisibility(); });
    vehicleHandler_ = m->activeVehicleChanged.Add([this] { ApplyControllerVisibility(); });
}

void Ondrix_MobileButtons::OnDisable() {
    SceneManager* m = SceneManager::Get();
    if (!m) return;
    m->mainControllerChanged.Remove(controllerHandler_);
    m->activeVehicleChanged.Remove(vehicleHandler_);
    controllerHandler_ = vehicleHandler_ = 0;
}

// Looks the settings up again only while none have been found. The pointer is cached, not the
// values, so a later change of controller type or scheme is still seen.
CarPhysics::Settings* Ondrix_MobileButtons::GetSettings() {
    if (!cachedSettings) cachedSettings = CarPhysics::GetSettings();
    return cachedSettings;
}

// Missing settings count as not mobile.
bool Ondrix_MobileButtons::IsMobile() {
    const CarPhysics::Settings* s = GetSettings();
    return s && s->controllerType == ControllerType::Mobile;
}

// Matches the exact spelling; any other text changes nothing. Controls keeps its stored value.
void Ondrix_MobileButtons::ControlSelect(const std::string& choice) {
    if (choice == "TouchScreen") CarPhysics::SetMobileController(0);
    else if (choice == "Tilt") CarPhysics::SetMobileController(1);
    else if (choice == "Steering") CarPhysics::SetMobileController(2);
}

void Ondrix_MobileButtons::HideAllControls() {
    // The casts give the list one element type, as the controls are of several classes. gearButton
    // is a plain GameObject and is handled after the loop.
    for (engine::Component* c : {static_cast<engine::Component*>(gasButton.get()),
                                 static_cast<engine::Component*>(gradualGasButton.get()),
                                 static_cast<engine::Component*>(brakeButton.get()),
                                 static_cast<engine::Component*>(leftButton.get()),
                                 static_cast<engine::Component*>(rightButton.get()),
                                 static_cast<engine::Component*>(steeringWheel.get()),
                                 static_cast<engine::Component*>(handbrakeButton.get()),
                                 static_cast<engine::Component*>(NOSButton.get()),
                                 static_cast<engine::Component*>(NOSButtonSteeringWheel.get()),
                                 static_cast<engine::Component*>(joystick.get())})
        Hide(c);
    if (GameObject* g = gearButton.get()) g->SetActive(false);
}

// Leaves out the side buttons and the steering wheel because their visibility depends on the
// scheme. The joystick shown here is hidden again by the next ApplyScheme under schemes 0 to 2.
void Ondrix_MobileButtons::ShowMobileControls() {
    Show(gasButton.get());
    Show(brakeButton.get());
    Show(handbrakeButton.get());
    if (nosAvailable) {
        Show(NOSButton.get());
        Show(NOSButtonSteeringWheel.get());
    }
    Show(joystick.get());
}

void Ondrix_MobileButtons::ApplyControllerVisibility() {
    const SceneManager* m = SceneManager::Get();
    // With no active vehicle the panel stays as it is.
    if (!m || !m->activePlayerVehicle()) return;
    if (IsMobile()) ShowMobileControls();
    else HideAllControls();
}

float Ondrix_MobileButtons::ButtonValue(const UIButton* button) { return button ? button->pressed() : 0.0f; }

// Each name owns one bit by its place in the table, so "brakeButton", at index 2, sets bit value 4
// and is logged once per panel even though this runs every frame. A name outside the table would
// return null without a log, so a new one needs a table entry and a higher loop count.
GameObject* Ondrix_MobileButtons::Needed(engine::Component* control, const char* name) {
    if (control) return control->gameObject();
    static constexpr const char* kNames[] = {"leftButton", "rightButton", "brakeButton", "steeringWheel"};
    for (unsigned i = 0; i < 4; ++i) {
        if (std::string_view(kNames[i]) != name || (missingLogged_ & (1u << i))) continue;
        missingLogged_ |= 1u << i;
        engine::Debug::LogError(gameObject()->name() + ": Ondrix_MobileButtons needs its " + name +
                                " for the chosen control scheme; it is left out");
    }
    return nullptr;
}

// Runs every frame, so a control that is still hidden, or still shown, serves as the sign that the
// scheme has just changed. The brake button is sent home on that transition only.
void Ondrix_MobileButtons::ApplyScheme(int scheme) {
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    auto needSides = [&] {
        left = Needed(leftButton.get(), "leftButton");
        right = Needed(rightButton.get(), "rightButton");
    };
    auto brakeHome = [&] {
        if (GameObject* b = Needed(brakeButton.get(), "brakeButton"))
            CarPhysics::MoveControl(*b, brakeButtonHome);
    };
    // Acts on what needSides has found; called before it, both pointers are null and nothing is
    // hidden.
    auto hideSides = [&] {
        if (left && left->activeSelf()) left->SetActive(false);
        if (right && right->activeSelf()) right->SetActive(false);
    };
    auto hideIfShown = [](engine::Component* c) {
        if (Shown(c)) Hide(c);
    };
    switch (scheme) {
        case 0:
            // Steering sums all sources, so the last tilt value has to be cleared or it would keep
            // pulling to one side after leaving the tilt scheme.
            tiltSteerValue = 0.0f;
            hideIfShown(steeringWheel.get());
            SetShown(NOSButton.get(), nosAvailable);
            hideIfShown(joystick.get());
            needSides();
            // Tested before the button is shown, since showing it removes the sign of the change.
            if (left && !left->activeSelf()) {
                brakeHome();
                left->SetActive(true);
            }
            if (right && !right->activeSelf()) right->SetActive(true);
            break;
        case 1: {
            const CarPhysics::Settings* s = GetSettings();
            // A sideways reading of 0.3 with sensitivity 2 steers by 0.6; without settings the
            // factor is 0.
            tiltSteerValue = engine::Input::acceleration().x * (s ? s->tiltSensitivity : 0.0f);
            needSides();
            // Reads the left button's place each frame, even though hideSides hides that button
            // below.
            if (GameObject* b = Needed(brakeButton.get(), "brakeButton"); b && left)
                CarPhysics::MoveControl(*b, CarPhysics::ControlPosition(*left));
            if (GameObject* w = Needed(steeringWheel.get(), "steeringWheel"); w && w->activeSelf())
                w->SetActive(false);
            SetShown(NOSButton.get(), nosAvailable);
            hideIfShown(joystick.get());
            hideSides();
            break;
        }
        case 2:
            tiltSteerValue = 0.0f;
            // A hidden wheel means the scheme was just entered, possibly from tilt, which left the
            // brake button in the left button's place.
            if (GameObject* w = Needed(steeringWheel.get(), "steeringWheel"); w && !w->activeSelf()) {
                w->SetActive(true);
                brakeHome();
            }
            hideIfShown(NOSButton.get());
            SetShown(NOSButtonSteeringWheel.get(), nosAvailable);
            hideIfShown(joystick.get());
            needSides();
            hideSides();
            break;
        case 3:
            tiltSteerValue = 0.0f;
            hideIfShown(steeringWheel.get());
            SetShown(NOSButton.get(), nosAvailable);
            // Tested directly and not through Needed, so a missing joystick is not logged.
            if (joystick && !Shown(joystick.get())) {
                Show(joystick.get());
                brakeHome();
            }
            needSides();
            hideSides();
            break;
        // Any other value leaves the layout as the last scheme set it.
        default: break;
    }
}

void Ondrix_MobileButtons::Update() {
    if (!IsMobile()) return;
    // Needs no null test, because IsMobile returns true only when settings exist.
    ApplyScheme(GetSettings()->mobileController);

    gasValue = ButtonValue(gasButton.get()) + ButtonValue(gradualGasButton.get());
    brakeValue = ButtonValue(brakeButton.get());
    leftValue = ButtonValue(leftButton.get());
    rightValue = ButtonValue(rightButton.get());
    handbrakeValue = ButtonValue(handbrakeButton.get());
    // Two boost buttons fully pressed add up to 2 and are cut to 1.
    boostValue =
        std::clamp(ButtonValue(NOSButton.get()) + ButtonValue(NOSButtonSteeringWheel.get()), 0.0f, 1.0f);
    if (const CarPhysics::SteeringWheel* w = steeringWheel.get()) wheelSteerValue = w->steerValue();
    if (const CarPhysics::Joystick* j = joystick.get()) joystickSteerValue = j->horizontal();

    PushInputsToVehicle();
}

void Ondrix_MobileButtons::PushInputsToVehicle() {
    const SceneManager* m = SceneManager::Get();
    CarPhysics::CarController* v = m ? m->activePlayerVehicle() : nullptr;
    if (!v) return;
    // Taken before the control check, so the boost buttons fit the vehicle even while it accepts
    // no input.
    nosAvailable = v->useNOS;
    if (!v->canControl || v->externallyControlled) return;
    v->gasInput = gasValue;
    v->brakeInput = brakeValue;
    // Right 1, left 0.25 and tilt 0.1 give 0.85; side buttons pressed equally cancel out.
    v->steerInput = (rightValue - leftValue) + wheelSteerValue + tiltSteerValue + joystickSteerValue;
    v->handbrakeInput = handbrakeValue;
    v->boostInput = boostValue;
}

void Ondrix_MobileButtons::Reflect(engine::TypeBuilder<Ondrix_MobileButtons>& t) {
    using M = Ondrix_MobileButtons;
    t.Field("gasButton", &M::gasButton)
        .Field("gradualGasButton", &M::gradualGasButton)
        .Field("brakeButton", &M::brakeButton)
        .Field("leftButton", &M::leftButton)
        .Field("rightButton", &M::rightButton)
        .Field("steeringWheel", &M::steeringWheel)
        .Field("handbrakeButton", &M::handbrakeButton)
        .Field("NOSButton", &M::NOSButton)
        .Field("NOSButtonSteeringWheel", &M::NOSButtonSteeringWheel)
        .Field("gearButton", &M::gearButton)
        .Field("joystick", &M::joystick)
        .Field("Controls", &M::Controls)
        .Op("ControlSelect", &M::ControlSelect)
        .Op("HideAllControls", &M::HideAllControls)
        .Op("ShowMobileControls", &M::ShowMobileControls);
}

}  // namespace game
