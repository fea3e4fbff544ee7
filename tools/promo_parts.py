"""Cross-promotion pieces of the scenes (used by make_gameplay.py and make_frontend.py): the
scene's promotion manager "Ads" with its two feed addresses, and promotion tiles, raw images
that show one slot of a feed and open its store link when clicked."""

from scene_parts import centred, comp, obj

# The feed addresses the scenes use: tools/promo_server serves them on this port.
FEED_ROOT = "http://127.0.0.1:8765"
TILE_SIZE = (72, 72)


def promo_manager(bundle_id, store_slots=3):
    """The scene's Ads: the main feed's slots 1..store_slots keep their rotation position."""
    fields = {"BundleID": bundle_id, "frontURL": f"{FEED_ROOT}/main.json", "bacURL": f"{FEED_ROOT}/back.json"}
    for n in range(1, store_slots + 1):
        fields[f"isAd{n}"] = True
    return obj("Ads", [comp("Ads", fields)])


def tile(name, path, slot, anchor, back=False):
    """One tile: hidden until its feed is ready, then its slot's picture; a click opens the link."""
    return obj(name, [centred(anchor, TILE_SIZE), comp("RawImage"),
                      comp("Button", {"onClick": [{"target": path, "component": "Call", "method": "FncBtnPress"}]}),
                      comp("Call", {"Slot_Number": slot, "isBackAd": back})])


def tile_row(parent_path, prefix, anchors, back=False):
    return [tile(f"{prefix}{n}", f"{parent_path}/{prefix}{n}", n, anchor, back)
            for n, anchor in enumerate(anchors, start=1)]


def add_exit_menu_tiles(panel, panel_path, with_main=True):
    """The back-screen feed's three tiles on the exit menu (left), and the main feed's three
    (right) when `with_main`, in one row between the title and the buttons."""
    y = 0.56
    panel["children"] += tile_row(panel_path, "BackAd", [(0.14, y), (0.27, y), (0.40, y)], back=True)
    if with_main:
        panel["children"] += tile_row(panel_path, "MainAd", [(0.60, y), (0.73, y), (0.86, y)])


def add_menu_tiles(canvas, canvas_path):
    """The main feed's three tiles in a column at the right of a menu."""
    canvas["children"] += tile_row(canvas_path, "MainAd", [(0.9, 0.7), (0.9, 0.55), (0.9, 0.4)])
