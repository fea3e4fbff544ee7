"""Boost pads for the "GamePlay" scene (used by make_gameplay.py).

Each level gets one pad tagged "boost" on the longest leg of its route, a third of the way
along it and turned along the road, as the last child of the level object (so only the active
level's pad exists). The player's car, copied from TestDrive, carries the Boost component that
reacts to it; TestDrive's roof sensor (a trigger that only the simple car's entry zone needs)
is left out of the copy, so that the level's triggers see the car once.

The scene also gets the touch bridge (TouchToMouse), so that touches and mouse clicks reach the
scene objects that react to "OnMouseDown".
"""
import math

from scene_parts import comp, obj, r3

PAD_SIZE = [6.0, 0.6, 3.0]  # m: the lane's width, knee high, a car length's fraction
PAD_ALONG = 1.0 / 3.0       # share of the leg from its start
PAD_COLOUR = [1.0, 0.55, 0.05, 1.0]


def boost_pad(a, b):
    x = a[0] + (b[0] - a[0]) * PAD_ALONG
    z = a[1] + (b[1] - a[1]) * PAD_ALONG
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    marker = obj("Visual", [comp("MeshRenderer", {"mesh": 0, "material": {"name": "BoostPad", "color": PAD_COLOUR}})],
                 position=[0.0, 0.02 - PAD_SIZE[1] / 2, 0.0], scale=[PAD_SIZE[0], 0.04, PAD_SIZE[2]])
    return obj("BoostPad", [comp("BoxCollider", {"isTrigger": True, "size": PAD_SIZE})], [marker],
               tag="boost", position=r3([x, PAD_SIZE[1] / 2, z]), rotation=r3([0.0, yaw, 0.0]))


def longest_leg(level):
    route = next(c for c in level["children"] if c["name"] == "Route")
    points = [(w["position"][0], w["position"][2]) for w in route["children"]]
    legs = list(zip(points, points[1:]))
    return max(legs, key=lambda leg: math.hypot(leg[1][0] - leg[0][0], leg[1][1] - leg[0][1]))


# TestDrive's roof sensor on the player's car, exactly as that scene has it.
ENTRY_SENSOR = {"isTrigger": True, "center": [0, 1.9, 0], "size": [1.4, 0.3, 3]}


def is_entry_sensor(c):
    return c["type"] == "BoxCollider" and c.get("fields") == ENTRY_SENSOR


def add_boost(objects):
    for o in objects:
        if o.get("tag") == "Level":
            o["children"].append(boost_pad(*longest_leg(o)))
        elif o["name"] == "PlayerCar":
            kept = [c for c in o["components"] if not is_entry_sensor(c)]
            if len(kept) != len(o["components"]) - 1:
                raise SystemExit("PlayerCar: TestDrive's roof sensor not found once")
            o["components"] = kept


def add_touch_bridge(objects):
    objects.append(obj("TouchBridge", [comp("TouchToMouse")]))
