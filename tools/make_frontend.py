#!/usr/bin/env python3
"""Writes the front-end data: the first scene assets/scenes/FirstScene.json, the main menu
assets/scenes/MainMenu.json, the showroom scene assets/scenes/SelectionMenu.json, the level
selection panel assets/prefabs/LevelSelection.json and the small scene
assets/scenes/LevelSelect.json that holds the panel for playing it on its own.

    python3 tools/make_frontend.py            # writes the files next to this tree's assets
    python3 tools/make_frontend.py --check    # exit 1 when a committed file is out of date

SelectionMenu: the seven cars "Cars/Car1".."Cars/Car7" on a plinth (car 1 shown), the orbit camera
with its zoom button and the touch bridge (showroom_orbit_parts.py), the showroom's UI (total distance, lock image, missing-distance panel, next / previous / back /
select buttons, loading panel with its bar), the sound button, the menu music "MainSound", and
the navigation object "Navigation" (GameManager, and MenuAppear with its exit menu on the back
key).

FirstScene (build index 0): the advertising managers, the loader NextLoad and the age gate
DropDownScript with its panel "Canvas/AgePanel" (drop-downs Month, Day, Year, caption "Label"
each, and the Select button).

MainMenu: the MainMenuManager "MenuManager", the menu's buttons on "Canvas" (Play, Levels,
Garage, MoreGames, Controls, ModeFuel, ModeFree, Mute), the control-scheme panel
"Canvas/ControlPanel", the loading panels "Canvas/Menu" and "Canvas/Loading", the menu music and
the level selection panel.

LevelSelection (a prefab, so that the main menu can hold it): the root "LevelSelection" carries
the canvas, the LevelSelectionManager and the LevelUnlocker; "LevelSelection/Panel" holds twenty
slots "Level1".."Level20", each with its open look "Unlocked" (a button bound to selectLevel) and
its locked look "Locked" (no button: a locked level cannot be clicked), and a close button;
"LevelSelection/Loading" is the loading panel. The links are paths from the scene root, so a
scene that includes it has no other root named "LevelSelection".
"""
import argparse
import json
import os
import sys

import promo_parts
from scene_parts import centred, comp, label, loading_bar, obj, r3, rect, write_scenes
from showroom_orbit_parts import add_orbit_camera

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCENES = os.path.join(ROOT, "assets", "scenes")
PREFABS = os.path.join(ROOT, "assets", "prefabs")

LEVELS = 20
CARS = 7
# km that car 2..7 needs; the showroom's missing-distance texts use these settings.
CAR_DISTANCES = [5.0, 15.0, 25.0, 35.0, 45.0, 60.0]
CAR_PAINT = [[0.75, 0.08, 0.06, 1.0], [0.1, 0.35, 0.75, 1.0], [0.95, 0.75, 0.1, 1.0], [0.1, 0.55, 0.25, 1.0],
             [0.55, 0.2, 0.6, 1.0], [0.9, 0.9, 0.9, 1.0], [0.15, 0.15, 0.15, 1.0]]
# Body size (x, y, z) of each car: the later ones lower and longer.
CAR_BODY = [[1.8, 1.0, 4.0], [1.8, 0.9, 4.2], [1.9, 0.85, 4.3], [1.9, 0.8, 4.4], [2.0, 0.75, 4.5],
            [2.0, 0.7, 4.6], [2.0, 0.65, 4.7]]
CABIN = [0.12, 0.14, 0.18, 1.0]
TYRE = [0.06, 0.06, 0.07, 1.0]
PLINTH = [0.35, 0.35, 0.38, 1.0]
MESH = {"Box": 0, "Sphere": 1, "Capsule": 2, "Cylinder": 3, "Plane": 4, "Quad": 5}

OPEN_COLOUR = [0.15, 0.45, 0.2, 0.95]
LOCKED_COLOUR = [0.3, 0.3, 0.3, 0.95]
BUTTON_COLOUR = [0.2, 0.2, 0.2, 0.9]


def visual(name, mesh, material, colour, position=None, rotation=None, scale=None):
    extra = {}
    if position is not None:
        extra["position"] = r3(position)
    if rotation is not None:
        extra["rotation"] = r3(rotation)
    if scale is not None:
        extra["scale"] = r3(scale)
    return obj(name, [comp("MeshRenderer", {"mesh": MESH[mesh], "material": {"name": material, "color": r3(colour)}})],
               **extra)


def fill_label(name, text, font=20, active=True):
    o = obj(name, [rect((0, 0), (1, 1)), comp("Text", {"text": text, "fontSize": font, "alignment": 4})])
    if not active:
        o["active"] = False
    return o


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, caption, anchor, calls, size=(180, 50), colour=None, active=True):
    o = obj(name, [centred(anchor, size), comp("Image", {"color": colour or BUTTON_COLOUR}),
                   comp("Button", {"onClick": calls})], [fill_label("Label", caption)])
    if not active:
        o["active"] = False
    return o


def loading_panel(name, active=False):
    o = obj(name, [rect((0, 0), (1, 1)), comp("Image", {"color": [0, 0, 0, 0.85]})],
            [label("Title", "Loading...", (0.5, 0.5), (400, 60), 36)])
    if not active:
        o["active"] = False
    return o


def camera(position, rotation):
    return obj("Main Camera", [comp("Camera", {"farClipPlane": 200}), comp("AudioListener")], tag="MainCamera",
               position=position, rotation=rotation)


def sun():
    return obj("Sun", [comp("Light", {"color": [1.0, 0.95, 0.85, 1.0], "intensity": 0.9})], rotation=[50.0, -30.0, 0.0])


def main_sound():
    """The menu music: kept across scene loads by Music, one copy per run."""
    return obj("MainSound", [comp("AudioSource", {"clip": "MenuMusic", "loop": True, "playOnAwake": True,
                                                  "volume": 0.5}), comp("Music")])


def mute_button(path_prefix, anchor):
    """The sound button: its two captions are the Mute component's state texts."""
    path = f"{path_prefix}/Mute"
    return obj("Mute", [centred(anchor, (160, 50)), comp("Image", {"color": BUTTON_COLOUR}),
                        comp("Button", {"onClick": [call(path, "Mute", "MuteButton")]}),
                        comp("Mute", {"MuteOnText": f"{path}/On", "MuteOffText": f"{path}/Off"})],
               [fill_label("On", "Sound: Off", active=False), fill_label("Off", "Sound: On")])


def car(n):
    size = CAR_BODY[n - 1]
    half_x, half_z = size[0] / 2 - 0.05, size[2] / 2 - 0.75
    wheels = [visual(f"Tyre{i}", "Cylinder", "Tyre", TYRE, position=[x, 0.35, z], rotation=[0.0, 0.0, 90.0],
                     scale=[0.7, 0.15, 0.7])
              for i, (x, z) in enumerate([(-half_x, half_z), (half_x, half_z), (-half_x, -half_z), (half_x, -half_z)])]
    body_y = 0.35 + size[1] / 2
    children = [
        visual("Body", "Box", f"Paint{n}", CAR_PAINT[n - 1], position=[0.0, body_y, 0.0], scale=size),
        visual("Cabin", "Box", "Glass", CABIN, position=[0.0, body_y + size[1] / 2 + 0.22, -0.3],
               scale=[size[0] - 0.3, 0.45, size[2] * 0.5]),
    ] + wheels
    o = obj(f"Car{n}", children=children, position=[0.0, 0.2, 0.0])
    if n != 1:
        o["active"] = False
    return o


def selection_menu():
    canvas = "Canvas"
    showroom = "Showroom"
    ui = [
        label("Title", "Showroom", (0.5, 0.93), (400, 50), 36),
        label("TotalDistance", "Total Distance 0.00", (0.2, 0.86), (360, 40), 24),
        obj("Lock", [centred((0.5, 0.62), (200, 60)), comp("Image", {"color": [0.6, 0.1, 0.1, 0.85]})],
            [fill_label("Label", "LOCKED", 28)], active=False),
        obj("RemainingPanel", [centred((0.5, 0.25), (420, 50)), comp("Image", {"color": [0, 0, 0, 0.7]})],
            [fill_label("Text", "", 24)], active=False),
        button("Previous", "<", (0.08, 0.5), [call(showroom, "CarSelection", "SelectCar", "Previous")], (90, 90)),
        button("Next", ">", (0.92, 0.5), [call(showroom, "CarSelection", "SelectCar", "Next")], (90, 90)),
        button("Back", "Back", (0.12, 0.08), [call(showroom, "CarSelection", "Backbutton")]),
        button("Select", "Select", (0.5, 0.12), [call(showroom, "CarSelection", "Backbutton")]),
        mute_button(canvas, (0.88, 0.93)),
        loading_panel("Loading"),
    ]
    selection = {f"{word}Car": f"Cars/Car{n}" for n, word in
                 enumerate(["first", "second", "third", "fourth", "fifth", "sixth", "seventh"], start=1)}
    selection.update({
        "ImageLock": f"{canvas}/Lock", "remainingDistPnl": f"{canvas}/RemainingPanel",
        "Loading": f"{canvas}/Loading", "selectButton": f"{canvas}/Select",
        "distanceText": f"{canvas}/TotalDistance", "remainingDisText": f"{canvas}/RemainingPanel/Text",
    })
    for word, km in zip(["second", "third", "fourth", "fifth", "sixth", "seventh"], CAR_DISTANCES):
        selection[f"{word}CarDistance"] = km
    objects = [
        # Looking at the plinth from the front left, a little above the roof line.
        camera([4.5, 2.2, -5.5], [12.7, -39.3, 0.0]),
        sun(),
        visual("Plinth", "Cylinder", "Plinth", PLINTH, position=[0.0, 0.1, 0.0], scale=[7.0, 0.1, 7.0]),
        obj("Cars", children=[car(n) for n in range(1, CARS + 1)]),
        obj(showroom, [comp("CarSelection", selection)]),
        obj(canvas, [comp("Canvas")], ui),
        main_sound(),
    ]
    return {"name": "SelectionMenu", "objects": objects, "include": ["Console"]}


def level_slot(n, root):
    column, row = (n - 1) % 5, (n - 1) // 5
    anchor = (0.14 + column * 0.18, 0.74 - row * 0.17)
    unlocked = obj("Unlocked", [rect((0, 0), (1, 1)), comp("Image", {"color": OPEN_COLOUR}),
                                comp("Button", {"onClick": [call(root, "LevelSelectionManager", "selectLevel",
                                                                 f"Level{n}")]})],
                   [fill_label("Label", str(n), 28)], active=n == 1)
    locked = obj("Locked", [rect((0, 0), (1, 1)), comp("Image", {"color": LOCKED_COLOUR})],
                 [fill_label("Label", str(n), 28), label("Lock", "LOCKED", (0.5, 0.2), (110, 20), 14)],
                 active=n != 1)
    return obj(f"Level{n}", [centred(anchor, (120, 80))], [unlocked, locked])


def locked_field(n):
    """The locked looks' field names keep their historic case."""
    lower = n in (4, 5, 9) or n >= 10
    return f"Level{n}{'locked' if lower else 'Locked'}"


def level_selection():
    root = "LevelSelection"
    panel = f"{root}/Panel"
    unlocker = {}
    for n in range(1, LEVELS + 1):
        unlocker[f"Level{n}Unlocked"] = f"{panel}/Level{n}/Unlocked"
        unlocker[locked_field(n)] = f"{panel}/Level{n}/Locked"
    slots = [level_slot(n, root) for n in range(1, LEVELS + 1)]
    panel_obj = obj("Panel", [rect((0.05, 0.05), (0.95, 0.95)), comp("Image", {"color": [0.05, 0.05, 0.07, 0.96]})],
                    [label("Title", "Select Level", (0.5, 0.92), (400, 50), 36)] + slots +
                    [button("Close", "Close", (0.5, 0.08), [call(root, "LevelSelectionManager",
                                                                 "SelectionPanelDeactivate")])])
    objects = [obj(root, [comp("Canvas"),
                          comp("LevelSelectionManager", {"SelectionPanel": panel, "LoadingPanel": f"{root}/Loading"}),
                          comp("LevelUnlocker", unlocker)],
                   [panel_obj, loading_panel("Loading")])]
    return {"name": "LevelSelection", "objects": objects}


def level_select_scene():
    menu = obj("Menu", [comp("Canvas")], [
        label("Title", "City Drive", (0.5, 0.8), (500, 60), 44),
        button("Levels", "Levels", (0.5, 0.5), [call("LevelSelection", "LevelSelectionManager",
                                                     "SelectionPanelActivate")]),
    ])
    return {"name": "LevelSelect", "objects": [camera([0.0, 2.0, -8.0], [10.0, 0.0, 0.0]), menu],
            "include": ["LevelSelection", "Console"]}


# -- First scene and main menu ---------------------------------------------------------------------

VIDEO_GAME_ID = "citydrive-video"  # the video module's game id
PANEL_COLOUR = [0.06, 0.07, 0.1, 1.0]
DROPDOWN_COLOUR = [0.92, 0.92, 0.92, 1.0]
NOT_CHOSEN = [1.0, 0.0, 0.0314, 1.0]  # the age gate's caption before a choice


def menu_camera():
    return obj("Main Camera", [comp("Camera", {"clearFlags": 2, "backgroundColor": [0.1, 0.12, 0.18, 1.0]}),
                               comp("AudioListener")], tag="MainCamera", position=[0.0, 1.0, -6.0])


def ad_managers():
    """The banner and interstitial manager and the video shower: made here, kept by every later scene."""
    return [obj("Admob Ads", [comp("AdmobAds_Custom", {"testAds": True, "bannerAdSize": 0, "adPosition": 1})]),
            obj("MoPub Ads", [comp("MoPubAd")])]


def age_dropdown(name, gate, anchor):
    """A drop-down of the age gate: caption child 0, every value change calls OkButton."""
    return obj(name, [centred(anchor, (220, 50)), comp("Image", {"color": DROPDOWN_COLOUR}),
                      comp("Dropdown", {"captionText": f"Canvas/AgePanel/{name}/Label", "itemHeight": 36,
                                        "onValueChanged": [call(gate, "DropDownScript", "OkButton")]})],
               [obj("Label", [rect((0, 0), (1, 1)),
                              comp("Text", {"text": "Select", "fontSize": 24, "alignment": 4, "color": NOT_CHOSEN})])])


def first_scene():
    gate = "AgeGate"
    panel = "Canvas/AgePanel"
    age_panel = obj("AgePanel", [rect((0, 0), (1, 1)), comp("Image", {"color": PANEL_COLOUR})], [
        label("Title", "Enter your date of birth", (0.5, 0.86), (600, 50), 36),
        label("MonthCaption", "Month", (0.3, 0.76), (220, 30), 20),
        label("DayCaption", "Day", (0.5, 0.76), (220, 30), 20),
        label("YearCaption", "Year", (0.7, 0.76), (220, 30), 20),
        age_dropdown("Month", gate, (0.3, 0.69)),
        age_dropdown("Day", gate, (0.5, 0.69)),
        age_dropdown("Year", gate, (0.7, 0.69)),
        button("Select", "Select", (0.5, 0.12), [call(gate, "DropDownScript", "SelectButton")], (220, 60),
               colour=OPEN_COLOUR),
    ])
    canvas = obj("Canvas", [comp("Canvas")], [label("Logo", "City Drive", (0.5, 0.6), (600, 80), 56),
                                              label("Wait", "Loading...", (0.5, 0.45), (400, 40), 28),
                                              age_panel])
    objects = [menu_camera()] + ad_managers() + [
        obj("Loader", [comp("NextLoad", {"korvaGameId": VIDEO_GAME_ID})]),
        obj(gate, [comp("DropDownScript", {"month": f"{panel}/Month", "day": f"{panel}/Day", "year": f"{panel}/Year",
                                           "ageVarification_Pnl": panel, "selectButton": f"{panel}/Select"})]),
        canvas,
    ]
    return {"name": "FirstScene", "objects": objects, "include": ["Console"]}


def main_menu():
    manager = "MenuManager"
    canvas = "Canvas"

    def menu_call(method, arg=None):
        return [call(manager, "MainMenuManager", method, arg)]

    controls = obj("ControlPanel", [centred((0.5, 0.5), (640, 260)), comp("Image", {"color": PANEL_COLOUR})], [
        label("Title", "Controls", (0.5, 0.82), (400, 50), 32),
        button("Buttons", "Buttons", (0.2, 0.4), menu_call("Controlvalue", 0)),
        button("Tilt", "Tilt", (0.5, 0.4), menu_call("Controlvalue", 1)),
        button("Wheel", "Wheel", (0.8, 0.4), menu_call("Controlvalue", 2)),
    ], active=False)
    ui = [
        label("Title", "City Drive", (0.5, 0.86), (600, 80), 56),
        button("Play", "Play", (0.5, 0.62), menu_call("MainMenuButton", "Play"), (260, 64), colour=OPEN_COLOUR),
        button("Levels", "Levels", (0.5, 0.5), menu_call("SelectionMenuActivate"), (260, 56)),
        button("Garage", "Garage", (0.5, 0.39), menu_call("MainMenuButton", "Selection"), (260, 56)),
        button("MoreGames", "More Games", (0.5, 0.28), menu_call("MainMenuButton", "MoreGames"), (260, 56)),
        button("Controls", "Controls", (0.15, 0.12), menu_call("SelectionMenuDisable")),
        button("ModeFuel", "Mode: Fuel", (0.38, 0.12), menu_call("Modevalue", 1)),
        button("ModeFree", "Mode: Free", (0.62, 0.12), menu_call("Modevalue", 0)),
        mute_button(canvas, (0.88, 0.12)),
        controls,
        loading_panel("Menu"),
        loading_panel("Loading"),
    ]
    objects = [
        menu_camera(),
        obj(manager, [comp("MainMenuManager", {
            "menu": f"{canvas}/Menu", "loadingMenu": f"{canvas}/Loading", "PlayButtonSound": "ButtonSound",
            "SelectionPanel": "LevelSelection/Panel", "controllerPnl": f"{canvas}/ControlPanel"})]),
        obj("ButtonSound", [comp("AudioSource", {"playOnAwake": True, "volume": 1.0})]),
        obj(canvas, [comp("Canvas")], ui),
        main_sound(),
    ]
    promo_parts.add_menu_tiles(objects[3], canvas)
    objects.append(promo_parts.promo_manager(BUNDLE_ID))
    return {"name": "MainMenu", "objects": objects, "include": ["LevelSelection", "Console"]}


def menu_outputs():
    return [(os.path.join(SCENES, "FirstScene.json"), first_scene()),
            (os.path.join(SCENES, "MainMenu.json"), main_menu())]


# ---- Navigation, the exit menu and the loading bars (added to the built scenes) ----------------

BUNDLE_ID = "com.citydrive.game"


def exit_menu(canvas, holder):
    """The back key's menu panel, hidden by MenuAppear (on `holder`) before the first frame."""
    return obj("ExitMenu", [rect((0.25, 0.25), (0.75, 0.75)), comp("Image", {"color": [0, 0, 0, 0.85]})], [
        label("Title", "Quit the game?", (0.5, 0.8), (400, 50), 32),
        button("Quit", "Yes", (0.25, 0.3), [call(holder, "MenuAppear", "ClickExit")], (150, 50)),
        button("No", "No", (0.5, 0.3), [call(holder, "MenuAppear", "Nobutton")], (150, 50)),
        button("Rate", "Rate Us", (0.75, 0.3), [call(holder, "MenuAppear", "RateUrl")], (150, 50)),
    ])


def add_showroom_navigation(scene):
    """The showroom's GameManager (its loading panel is the showroom's), its exit menu over the
    rest of the UI, and a bar on the loading panel (the back button waits 2 s)."""
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    loading = next(c for c in canvas["children"] if c["name"] == "Loading")
    loading["children"] += loading_bar("Canvas/Loading", 2.0)
    canvas["children"].append(exit_menu("Canvas", "Navigation"))
    promo_parts.add_exit_menu_tiles(canvas["children"][-1], "Canvas/ExitMenu", with_main=False)
    scene["objects"].append(promo_parts.promo_manager(BUNDLE_ID))
    scene["objects"].append(obj("Navigation", [comp("GameManager", {"Loading": "Canvas/Loading"}),
                                               comp("MenuAppear", {"menu": "Canvas/ExitMenu", "bundleId": BUNDLE_ID})]))
    return scene


def outputs():
    showroom = add_orbit_camera(add_showroom_navigation(selection_menu()), button, call)
    return [(os.path.join(SCENES, "SelectionMenu.json"), showroom),
            (os.path.join(PREFABS, "LevelSelection.json"), level_selection()),
            (os.path.join(SCENES, "LevelSelect.json"), level_select_scene())] + menu_outputs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    return write_scenes(outputs(), "tools/make_frontend.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
