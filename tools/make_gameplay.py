#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json: the city, the player's car, the opponent, the HUD and the
twenty level objects, from the compact level table below.

    python3 tools/make_gameplay.py            # writes the scene next to this tree's assets
    python3 tools/make_gameplay.py --check    # exit 1 when the committed file is out of date

The city is a grid of roads: road centre lines at x and z = -120, -60, 0, 60, 120 (a node every
60 m), with a 36 x 36 m block between each pair of lines, so every road is 24 m wide. The outer
ring (x or z = +-120) belongs to the opponent's loop; every level drives on the inner 3 x 3 nodes
only, so the two cars keep apart.

Each level object "LevelN" (tag "Level", inactive in the file) has this child layout, which the
level components rely on:
    0 "Spawn"      the spawn pose; its child 2 "ArrowTarget" sits on the target zone
    1 "Finish"     child 3 "PartyParticles", child 4 "FinishCamera"
    2 "Route"      waypoints from the spawn to the zone centre along the roads (the demo driver)
    3 "Zone"       the target zone: a trigger tagged "EnemyN"
    4 "Exploding"  the explosive obstacle, tagged "Exploding", off the level's route
    5 "Checkpoints" trigger boxes along the route (spawn, each corner, the middle of long legs),
                   each moving the continue point to its own pose when the car passes it
    6 "Props"      posts beside the first leg of the route that the player's car can knock over
    7 "BoostPad"   a trigger tagged "boost" on the route's longest leg (tools/boost_parts.py)
The level timer (TimerReduce) sits on the level object with the level's time limit.

Recovery: three strips of water between the outer ring road and the city wall (north "Water",
east "airportWater", west "OffroadWater"), far from every level's route, with their respawn
points on inner crossings; the continue carrier "Respawn" (tag "Respawn") with its continue
point; the follow-camera rig tagged "Cam" that the water respawn holds during a splash.
"""
import argparse
import json
import math
import os
import sys

from fx_parts import add_fx
from boost_parts import add_boost, add_touch_bridge
import promo_parts
from scene_parts import comp, label, loading_bar, obj, r3, rect, write_scenes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCENES = os.path.join(ROOT, "assets", "scenes")

SPACING = 60.0          # m between road centre lines
LINES = [-120.0, -60.0, 0.0, 60.0, 120.0]
BLOCK = 36.0            # m, square footprint of a block
BLOCK_HEIGHT = 6.0      # m
WALL = 140.0            # m from the centre to the city wall
SPAWN_HEIGHT = 0.1      # m, the car origin above the road (the TestDrive car rests from here)
ZONE_SIZE = [10.0, 4.0, 10.0]
OBSTACLE_SIZE = [2.0, 2.0, 2.0]

# Inner nodes are named by column and row, each 0..2 for x / z = -60, 0, 60.
# A place is (column, row) for a node, or (column, row, "E"/"N") for the middle of the road
# from that node to its east (+x) or north (+z) neighbour.
#
# level: spawn node, zone place, obstacle place, time limit (s).
LEVELS = [
    ((1, 1), (2, 1), (0, 0, "N"), 120),
    ((0, 0), (0, 2), (2, 1, "N"), 120),
    ((1, 0), (2, 2), (0, 1, "E"), 120),
    ((2, 0), (0, 1, "E"), (2, 2), 120),
    ((0, 2), (2, 0, "N"), (1, 1, "E"), 120),
    ((1, 2), (1, 0), (0, 0, "E"), 120),
    ((2, 2), (0, 0), (2, 0, "N"), 120),
    ((0, 1), (2, 1, "N"), (1, 0, "E"), 120),
    ((2, 1), (0, 0, "N"), (1, 2, "E"), 110),
    ((1, 1), (0, 2, "E"), (2, 0), 110),
    ((0, 0), (1, 2, "E"), (2, 0, "N"), 110),
    ((2, 0), (0, 2), (1, 1), 110),
    ((1, 2), (2, 0), (0, 1, "N"), 100),
    ((0, 2), (1, 0, "E"), (2, 2), 100),
    ((2, 2), (0, 1), (1, 0), 100),
    ((1, 0), (1, 1, "N"), (0, 2), 100),
    ((0, 1), (2, 0, "N"), (1, 2), 100),
    ((2, 1), (0, 1, "N"), (1, 0, "E"), 90),
    ((1, 1), (0, 0), (2, 1, "N"), 90),
    ((0, 0), (2, 2), (0, 2, "E"), 90),
]


def node_xz(c, r):
    return (LINES[c + 1], LINES[r + 1])


def place_xz(place):
    x, z = node_xz(place[0], place[1])
    if len(place) == 3:
        if place[2] == "E":
            x += SPACING / 2
        else:
            z += SPACING / 2
    return (x, z)


def shortest_route(start, place):
    """Nodes from `start` to the zone place along the inner grid (fewest turns among the
    shortest), then the zone centre."""
    goal_nodes = [(place[0], place[1])]
    if len(place) == 3:
        far = (place[0] + 1, place[1]) if place[2] == "E" else (place[0], place[1] + 1)
        if max(far) <= 2:
            goal_nodes.append(far)
    best = None
    for goal in goal_nodes:
        for first_axis in ("x", "z"):
            nodes = [start]
            c, r = start
            order = [("x", goal[0] - c), ("z", goal[1] - r)]
            if first_axis == "z":
                order.reverse()
            for axis, delta in order:
                for _ in range(abs(delta)):
                    if axis == "x":
                        c += 1 if delta > 0 else -1
                    else:
                        r += 1 if delta > 0 else -1
                    nodes.append((c, r))
            key = (len(nodes), first_axis)
            if best is None or key < best[0]:
                best = (key, nodes)
    points = [node_xz(c, r) for c, r in best[1]]
    zone = place_xz(place)
    if points[-1] != zone:
        points.append(zone)
    return points


def corners(points):
    """Keeps the spawn, each corner and the end: the driver pursues straight legs."""
    out = [points[0]]
    for i in range(1, len(points) - 1):
        a, b, c = points[i - 1], points[i], points[i + 1]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
            out.append(b)
    out.append(points[-1])
    return out


def distance_to_route(p, points):
    best = float("inf")
    for a, b in zip(points, points[1:]):
        ax, az = a
        dx, dz = b[0] - ax, b[1] - az
        length2 = dx * dx + dz * dz
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / length2))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz))
    return best


def yaw_towards(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def to_local(yaw_deg, dx, dz):
    """World offset to the local frame of an object turned by `yaw_deg` about y."""
    s, c = math.sin(math.radians(yaw_deg)), math.cos(math.radians(yaw_deg))
    return (dx * c - dz * s, dx * s + dz * c)


# Albedos stay well under 1: the sun plus the renderer's ambient would wash brighter ones out.
ASPHALT = [0.2, 0.2, 0.22, 1.0]
LANE_PAINT = [0.75, 0.72, 0.55, 1.0]
PAVEMENT = [0.5, 0.5, 0.48, 1.0]
WALL_CONCRETE = [0.55, 0.54, 0.5, 1.0]
BUILDINGS = [[0.62, 0.52, 0.42, 1.0], [0.45, 0.5, 0.58, 1.0], [0.6, 0.36, 0.3, 1.0], [0.66, 0.62, 0.52, 1.0],
             [0.4, 0.46, 0.42, 1.0]]
ZONE_MARKER = [0.1, 0.95, 0.3, 0.45]
BARREL = [0.95, 0.45, 0.05, 1.0]
OPPONENT_BODY = [0.15, 0.3, 0.7, 1.0]
TYRE = [0.06, 0.06, 0.07, 1.0]
MESH = {"Box": 0, "Sphere": 1, "Capsule": 2, "Cylinder": 3, "Plane": 4, "Quad": 5}


def renderer(mesh, material, color):
    return comp("MeshRenderer", {"mesh": MESH[mesh], "material": {"name": material, "color": r3(color)}})


def visual(name, mesh, material, color, position=None, rotation=None, scale=None):
    """A collider-free child that only draws."""
    extra = {}
    if position is not None:
        extra["position"] = r3(position)
    if rotation is not None:
        extra["rotation"] = r3(rotation)
    if scale is not None:
        extra["scale"] = r3(scale)
    return obj(name, [renderer(mesh, material, color)], **extra)


def box(name, position, size, material="Concrete", tag=None, colour=None, colour_name="Concrete"):
    components = [comp("BoxCollider", {"size": r3(size), "material": material})]
    children = [visual("Visual", "Box", colour_name, colour or WALL_CONCRETE, scale=size)]
    o = obj(name, components, children, position=r3(position))
    if tag:
        o["tag"] = tag
    return o


def level_object(n, spawn_node, zone_place, obstacle_place, time_limit):
    route = shortest_route(spawn_node, zone_place)
    legs = corners(route)
    zone = place_xz(zone_place)
    obstacle = place_xz(obstacle_place)
    clearance = distance_to_route(obstacle, route)
    if clearance < 20.0:
        sys.exit(f"Level{n}: the obstacle sits {clearance:.1f} m from the route")
    if len(route) < 2:
        sys.exit(f"Level{n}: the zone is on the spawn point")
    sx, sz = route[0]
    yaw = yaw_towards(route[0], route[1])
    ax, az = to_local(yaw, zone[0] - sx, zone[1] - sz)

    spawn = obj("Spawn", children=[
        obj("Marker0", position=[0.0, 0.0, 3.0]),
        obj("Marker1", position=[0.0, 0.0, -3.0]),
        obj("ArrowTarget", position=r3([ax, 0.0, az])),
    ], position=r3([sx, SPAWN_HEIGHT, sz]), rotation=r3([0.0, yaw, 0.0]))

    finish = obj("Finish", children=[
        obj("Fx0"), obj("Fx1"), obj("Fx2"),
        # Both shown by the completion effects only.
        obj("PartyParticles", [comp("ParticleSystem", {"maxParticles": 200, "playOnAwake": True})],
            active=False),
        obj("FinishCamera", [comp("Camera", {"depth": 1})], position=[12.0, 8.0, 12.0],
            rotation=[30.0, -135.0, 0.0], active=False),
    ], position=r3([zone[0], 0.0, zone[1]]))

    waypoints = obj("Route", children=[
        obj(f"W{i}", position=r3([x, 0.0, z])) for i, (x, z) in enumerate(legs)])

    # The marker lies just above the road at the zone's foot, translucent so the lane shows through.
    zone_marker = visual("Marker", "Box", "ParkingZone", ZONE_MARKER, position=[0.0, 0.05 - ZONE_SIZE[1] / 2, 0.0],
                         scale=[ZONE_SIZE[0], 0.04, ZONE_SIZE[2]])
    zone_obj = obj("Zone", [comp("BoxCollider", {"isTrigger": True, "size": ZONE_SIZE})], [zone_marker],
                   tag=f"Enemy{n}", position=r3([zone[0], ZONE_SIZE[1] / 2, zone[1]]))
    obstacle_obj = box("Exploding", [obstacle[0], OBSTACLE_SIZE[1] / 2, obstacle[1]], OBSTACLE_SIZE,
                       tag="Exploding")
    # A barrel that fills the collider box: the cylinder is 1 m across and 2 m tall.
    obstacle_obj["children"] = [visual("Visual", "Cylinder", "Barrel", BARREL,
                                       scale=[OBSTACLE_SIZE[0], OBSTACLE_SIZE[1] / 2, OBSTACLE_SIZE[2]])]

    timer = comp("TimerReduce", {"timeLeft": float(time_limit), "countdownText": "HUD/Timer",
                                 "menu": "HUD/TimeUp", "MoneyText": "HUD/Money"})
    return obj(f"Level{n}", [timer], [spawn, finish, waypoints, zone_obj, obstacle_obj, checkpoints(route)],
               tag="Level", active=False)


def lane_lines():
    """Painted centre lines along every road, a thin slab just above the asphalt."""
    lines = []
    for k, v in enumerate(LINES):
        lines.append(visual(f"LineX{k}", "Box", "LanePaint", LANE_PAINT, position=[0.0, 0.015, v],
                            scale=[2 * WALL, 0.02, 0.3]))
        lines.append(visual(f"LineZ{k}", "Box", "LanePaint", LANE_PAINT, position=[v, 0.015, 0.0],
                            scale=[0.3, 0.02, 2 * WALL]))
    return lines


def city():
    ground_size = 2 * WALL + 20
    objects = [obj("Ground", [comp("MeshCollider", {"gridSize": [ground_size, ground_size],
                                                    "gridCells": 30, "material": "Asphalt"})],
                   [visual("Visual", "Plane", "Asphalt", ASPHALT, scale=[ground_size / 10, 1.0, ground_size / 10])]
                   + lane_lines())]
    blocks = []
    centres = [(a + b) / 2 for a, b in zip(LINES, LINES[1:])]
    for i, x in enumerate(centres):
        for j, z in enumerate(centres):
            block = box(f"Block{i}{j}", [x, BLOCK_HEIGHT / 2, z], [BLOCK, BLOCK_HEIGHT, BLOCK],
                        colour=BUILDINGS[(i * 3 + j * 2) % len(BUILDINGS)], colour_name="Building")
            # A kerb-high pavement ring round the building, drawn only: the car meets the collider first.
            block["children"].append(visual("Pavement", "Box", "Pavement", PAVEMENT,
                                            position=[0.0, 0.04 - BLOCK_HEIGHT / 2, 0.0],
                                            scale=[BLOCK + 3.0, 0.08, BLOCK + 3.0]))
            blocks.append(block)
    walls = [
        box("WallNorth", [0.0, 1.5, WALL], [2 * WALL, 3.0, 1.0]),
        box("WallSouth", [0.0, 1.5, -WALL], [2 * WALL, 3.0, 1.0]),
        box("WallEast", [WALL, 1.5, 0.0], [1.0, 3.0, 2 * WALL]),
        box("WallWest", [-WALL, 1.5, 0.0], [1.0, 3.0, 2 * WALL]),
    ]
    objects.append(obj("City", children=blocks + walls))
    return objects


PLAYER_BODY = [0.75, 0.08, 0.06, 1.0]
CABIN = [0.12, 0.14, 0.18, 1.0]


def tyre(position=None):
    # The cylinder stands along y; turned about z its axis becomes the axle (x). 0.7 m across,
    # 0.3 m wide: the wheel colliders' 0.35 m radius.
    return visual("Tyre", "Cylinder", "Tyre", TYRE, position=position, rotation=[0.0, 0.0, 90.0],
                  scale=[0.7, 0.15, 0.7])


def dress_body(body, size, colour, colour_name):
    """Adds the painted shell and a dark cabin after the body's existing children."""
    if any(c["name"] == "Visual" for c in body.get("children", [])):
        return  # the source scene already draws it
    body.setdefault("children", []).extend([
        visual("Visual", "Box", colour_name, colour, scale=size),
        visual("Cabin", "Box", "Glass", CABIN, position=[0.0, size[1] / 2 + 0.22, -0.3],
               scale=[size[0] - 0.3, 0.45, size[2] * 0.5]),
    ])


def dress_player_car(car):
    """Draws the car copied from TestDrive: its wheel visuals follow the wheel poses, so the tyres
    sit on them and turn and steer with them."""
    parts = {c["name"]: c for c in car["children"]}
    dress_body(parts["Body"], parts["Body"]["components"][0]["fields"]["size"], PLAYER_BODY, "PlayerPaint")
    for wheel in parts["WheelVisuals"]["children"]:
        if not wheel.get("children"):
            wheel["children"] = [tyre()]


def player_car(testdrive):
    car = next(o for o in testdrive["objects"] if o.get("tag") == "Player")
    text = json.dumps(car).replace('"Car/', '"PlayerCar/')
    car = json.loads(text)
    car["name"] = "PlayerCar"
    car["position"] = [0.0, -50.0, 0.0]  # the mission puts it on the level's spawn point
    dress_player_car(car)
    for child in car.get("children", []):
        if child["name"] == "Body":
            child["tag"] = "Players"
    car["components"] += [
        comp("VehicleStandardInput"),
        comp("Level1Complete", {"LevelCompleted": "HUD/Complete", "ParkLoad": "HUD/ParkPanel",
                                "Gameoverpnl": "HUD/GameOver", "CrashPnl": "HUD/Crash",
                                "RatePnl": "HUD/Rate"}),
        comp("missionComplete", dict({"distanceTraveledText": "HUD/Distance"},
                                     **{f"carunlocked{k}_pnl": f"HUD/Unlock{k}" for k in range(2, 8)})),
        comp("StartCount", {"GuiTextCount": "HUD/Count", "countMax": 3, "GoGuiText": "HUD/Go",
                            "Thief": "HUD/Thief", "Controls": "HUD/Controls"}),
        comp("distance"),
        comp("AudioSource", {"clip": "EngineHum", "loop": True, "playOnAwake": True, "volume": 1.0}),
    ]
    add_water_respawn(car)
    return car


def opponent():
    ring = [(-120.0, -120.0), (120.0, -120.0), (120.0, 120.0), (-120.0, 120.0)]
    names = ["FL", "FR", "RL", "RR"]
    at = [(-0.9, -0.3, 1.4), (0.9, -0.3, 1.4), (-0.9, -0.3, -1.4), (0.9, -0.3, -1.4)]
    # Nothing moves the opponent's wheel objects, so its tyres stay where the wheels rest on
    # the road: 0.16 m under the collider anchors at the car's resting height.
    wheels = [obj(nm, [comp("WheelCollider", {"radius": 0.35, "mass": 20, "suspensionDistance": 0.3})],
                  [tyre([0.0, -0.16, 0.0])], position=list(p)) for nm, p in zip(names, at)]
    body = obj("Body", [comp("BoxCollider", {"size": [1.8, 1.0, 4.0]})], position=[0.0, 0.3, 0.0])
    dress_body(body, [1.8, 1.0, 4.0], OPPONENT_BODY, "OpponentPaint")
    car = obj("Opponent", [
        comp("Rigidbody", {"mass": 1200, "angularDrag": 0.05}),
        comp("AICars.AIDriver", {"path": "OpponentPath",
                                 "steeredWheels": ["Opponent/FL", "Opponent/FR"],
                                 "drivenWheels": ["Opponent/RL", "Opponent/RR"],
                                 "cruiseSpeed": 12.0, "cornerSpeed": 5.0, "reachRadius": 8.0, "loop": True}),
        comp("EnemyStartCount", {"countMax": 3}),
    ], [body] + wheels, position=[-100.0, 0.81, -120.0], rotation=[0.0, 90.0, 0.0])
    path = obj("OpponentPath", children=[obj(f"P{i}", position=[x, 0.0, z]) for i, (x, z) in enumerate(ring)])
    return [car, path]


def button(name, caption, anchor, target=None, component=None, method=None, arg=None):
    """A captioned button; without a target its click calls nothing (a control of a later layer)."""
    calls = []
    if target:
        calls.append({"target": target, "component": component, "method": method})
        if arg is not None:
            calls[0]["arg"] = arg
    return obj(name, [rect(anchor, anchor, (-90, -25), (90, 25)), comp("Image", {"color": [0.2, 0.2, 0.2, 0.9]}),
                      comp("Button", {"onClick": calls})],
               [obj("Label", [rect((0, 0), (1, 1)), comp("Text", {"text": caption, "fontSize": 20,
                                                                  "alignment": 4})])])


def panel(name, title, buttons=(), active=True):
    o = obj(name, [rect((0.25, 0.25), (0.75, 0.75)), comp("Image", {"color": [0, 0, 0, 0.7]})],
            [label("Title", title, (0.5, 0.8), (400, 50), 32)] + list(buttons))
    if not active:
        o["active"] = False
    return o


# The close call of each car's unlock panel: the odometer (missionComplete on the player's car)
# has an operation that hides the car 7 panel and none for the others, which stay up until the
# scene reloads.
UNLOCK_CLOSE = {7: ("PlayerCar", "missionComplete", "CloseUnlock_Pnl")}


def hud():
    loader = "LevelLoader"
    children = [
        label("Count", "3", (0.5, 0.6), (120, 120), 96),
        label("Go", "GO!", (0.5, 0.6), (200, 120), 96),
        label("Thief", "Drive to the parking spot and stop inside it!", (0.5, 0.75), (700, 40), 26),
        label("Timer", "2:00", (0.5, 0.95), (160, 40), 30),
        label("Money", "", (0.5, 0.55), (300, 40), 28),
        label("Distance", "0.00 Km", (0.12, 0.95), (220, 36), 22),
        obj("ParkPanel", [rect((0.35, 0.1), (0.65, 0.16)), comp("Image", {"color": [0, 0, 0, 0.6]})],
            [obj("Bar", [rect((0, 0), (1, 1), (4, 4), (-4, -4)),
                         comp("Image", {"color": [0.2, 0.9, 0.2, 1], "fillAmount": 1.0}),
                         comp("ParkLoad", {"loadingTime": 3.0, "loadingBar": "HUD/ParkPanel/Bar"})]),
             label("Caption", "Parking...", (0.5, 1.6), (300, 30), 22)], tag="ParkPnl"),
    ] + recovery_hud()
    # Drawn under the result panels (UI draws in sibling order): an unlock can stay up to the end
    # of the level and must not hide or dim the panel the player has to act on.
    for k in range(2, 8):
        close = [button("Close", "Close", (0.5, 0.2), *UNLOCK_CLOSE[k])] if k in UNLOCK_CLOSE else []
        children.append(panel(f"Unlock{k}", f"Car {k} unlocked!", close))
    children += [
        panel("Complete", "Level Complete", [
            button("Next", "Next Level", (0.7, 0.2), loader, "LevelLoadManager", "NextLevel"),
            button("Restart", "Restart", (0.3, 0.2), loader, "LevelLoadManager", "RestartLevel")]),
        panel("GameOver", "Game Over", [
            button("Restart", "Restart", (0.5, 0.2), loader, "LevelLoadManager", "RestartLevel")]),
        panel("Crash", "Crashed!"),
        panel("TimeUp", "Time Up", [
            button("Restart", "Restart", (0.5, 0.2), loader, "LevelLoadManager", "RestartLevel")], active=False),
        panel("Rate", "Rate Us"),
        panel("Loading", "Loading..."),
        obj("Controls", [rect((0, 0), (1, 0.3))], [
            # The pedals feed the on-screen axes through the mobile control layer, not a click.
            button("Gas", "Gas", (0.9, 0.3)),
            button("Reverse", "Reverse", (0.9, 0.3)),
            button("DGear", "D", (0.75, 0.3), loader, "LevelLoadManager", "Gearbox"),
            button("RGear", "R", (0.75, 0.3), loader, "LevelLoadManager", "Gearbox"),
        ]),
    ]
    # The gear buttons live in Controls; the loader's links name them by path.
    return obj("HUD", [comp("Canvas")], children)


# ---- Recovery: water, respawn points, checkpoints and the continue carrier -------------------

WATER = [0.1, 0.3, 0.55, 0.85]
CHECKPOINT_SIZE = [24.0, 4.0, 24.0]  # a whole crossing: the driver cuts corners inside it
CHECKPOINT_LEG = 50.0                # m: a leg at least this long gets a checkpoint in its middle
CONTINUE_POINT = "Respawn/ContinuePoint"
# Between the outer ring's edge (132 m) and the wall's face (139.5 m); short of the ring's corners.
SHORE = 133.0
WATER_REACH = 110.0
# tag, object name, strip centre and size (x, z), respawn points (x, z) on inner crossings.
WATERS = [
    ("Water", "CityWater", (0.0, (SHORE + WALL - 0.5) / 2), (2 * WATER_REACH, WALL - 0.5 - SHORE),
     [(-60.0, 60.0), (0.0, 60.0), (60.0, 60.0), (-60.0, 0.0), (60.0, 0.0)]),
    ("airportWater", "AirportWater", ((SHORE + WALL - 0.5) / 2, 0.0), (WALL - 0.5 - SHORE, 2 * WATER_REACH),
     [(60.0, -60.0)]),
    ("OffroadWater", "OffroadWater", (-(SHORE + WALL - 0.5) / 2, 0.0), (WALL - 0.5 - SHORE, 2 * WATER_REACH),
     [(-60.0, -60.0)]),
]


def respawn_point_paths():
    """Scene paths of the respawn points of each water tag, in WATERS order."""
    return {tag: [f"RespawnPoints/{name}{i}" for i in range(len(points))]
            for tag, name, _, _, points in WATERS}


def checkpoints(route):
    """Trigger boxes along a level's route: the spawn, every corner and the middle of each long
    leg, each turned along the way on, so a continue faces down the road."""
    legs = corners(route)
    poses = []
    for i, (a, b) in enumerate(zip(legs, legs[1:])):
        yaw = yaw_towards(a, b)
        poses.append((a, yaw))
        if math.hypot(b[0] - a[0], b[1] - a[1]) >= CHECKPOINT_LEG:
            poses.append((((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), yaw))
    # The box stands on the road while the object sits at the car's spawn height.
    centre = [0.0, CHECKPOINT_SIZE[1] / 2 - SPAWN_HEIGHT, 0.0]
    return obj("Checkpoints", children=[
        obj(f"CP{i}", [comp("BoxCollider", {"isTrigger": True, "size": CHECKPOINT_SIZE, "center": centre}),
                       comp("CheckPoint", {"SpawnPoint": CONTINUE_POINT})],
            position=r3([x, SPAWN_HEIGHT, z]), rotation=r3([0.0, yaw, 0.0]))
        for i, ((x, z), yaw) in enumerate(poses)])


def add_water_respawn(car):
    """The water respawn on the player's car, with its splash effect and sound riding along."""
    paths = respawn_point_paths()
    car["children"] += [
        obj("Splash", [comp("ParticleSystem", {"maxParticles": 100, "playOnAwake": True})], active=False),
        obj("SplashSound", [comp("AudioSource", {"clip": "Splash", "playOnAwake": True, "volume": 1.0})],
            active=False),
    ]
    car["components"].append(comp("Respawn", {
        "spawnPoints": paths["Water"], "portSpawnPoint": paths["airportWater"][0],
        "offRoadSpawnPoint": paths["OffroadWater"][0], "TextField": "HUD/InWater",
        "splash": "PlayerCar/Splash", "splashSound": "PlayerCar/SplashSound"}))


def recovery_hud():
    return [label("InWater", "You drove into the water!", (0.5, 0.7), (600, 50), 32)]


def recovery_objects():
    waters = []
    for tag, name, (x, z), (sx, sz), _ in WATERS:
        surface = visual("Surface", "Box", "Water", WATER, position=[0.0, 0.02 - 0.5, 0.0], scale=[sx, 0.02, sz])
        waters.append(obj(name, [comp("BoxCollider", {"isTrigger": True, "size": r3([sx, 3.0, sz])})], [surface],
                          tag=tag, position=r3([x, 0.5, z])))
    points = [obj(f"{name}{i}", position=r3([px, SPAWN_HEIGHT, pz]))
              for _, name, _, _, pts in WATERS for i, (px, pz) in enumerate(pts)]
    return waters + [
        obj("RespawnPoints", children=points),
        obj("Respawn", [comp("RespawnScript", {"SpawnPoint": CONTINUE_POINT, "FellPanel": "HUD/TimeUp"})],
            [obj("ContinuePoint", position=[0.0, SPAWN_HEIGHT, 0.0])], tag="Respawn"),
        # The view itself is the main camera's; this rig only follows, and stands still while held.
        obj("FollowCam", [comp("CarPhysics.FollowCamera", {"target": "PlayerCar"})], tag="Cam",
            position=[0.0, 3.0, -10.0]),
    ]


# ---------------------------------------------------------------------------------------------
# Damage, knock-over props and the HUD helpers: added to the built scene by add_damage_and_helpers.

ARROW = [0.98, 0.82, 0.1, 1.0]
PROP_POST = [0.85, 0.85, 0.8, 1.0]
PROP_SIZE = [0.4, 2.5, 0.4]   # m, a post standing on the road
PROP_MASS = 25.0              # kg: a car knocks it over and hardly slows
PROP_OFFSET = 6.0             # m beside the centre line: clear of the demo driver, in a player's way
PROP_CORNER_CLEARANCE = 15.0  # m from a leg's ends, where the driver cuts corners
POLICE_ON = [0.15, 0.35, 0.95, 0.9]
POLICE_OFF = [0.35, 0.35, 0.38, 0.9]


def knock_over_props(level):
    """Two posts beside the level's first route leg that a player can knock over ("Props", the
    level's last child): each stands again 10 s after the player's car hits it."""
    route = [(w["position"][0], w["position"][2]) for w in level["children"][2]["children"]]
    (ax, az), (bx, bz) = route[0], route[1]
    length = math.hypot(bx - ax, bz - az)
    if length < 2 * PROP_CORNER_CLEARANCE:
        sys.exit(f"{level['name']}: the first leg is too short for props")
    ux, uz = (bx - ax) / length, (bz - az) / length
    posts = []
    for k, (along, side) in enumerate([(1 / 3, 1.0), (2 / 3, -1.0)]):
        t = max(PROP_CORNER_CLEARANCE, min(length - PROP_CORNER_CLEARANCE, along * length))
        x, z = ax + ux * t - uz * PROP_OFFSET * side, az + uz * t + ux * PROP_OFFSET * side
        posts.append(obj(f"Post{k}", [
            comp("Rigidbody", {"mass": PROP_MASS}),
            comp("BoxCollider", {"size": PROP_SIZE}),
            comp("ResetObject"),
        ], [visual("Visual", "Cylinder", "Post", PROP_POST, scale=[PROP_SIZE[0], PROP_SIZE[1] / 2, PROP_SIZE[2]])],
            position=r3([x, PROP_SIZE[1] / 2, z])))
    level["children"].append(obj("Props", children=posts))


def tag_concrete(objects):
    """The city's buildings and walls are what a "concrete" hit damages the car on."""
    for o in objects:
        if o["name"] == "City":
            for part in o["children"]:
                part["tag"] = "concrete"


def dress_player_helpers(car):
    """The player's car: health and damage from hits, the police light bar on the car itself
    (dark until the switch turns it on), the direction arrow over the roof and two more views."""
    effects = [obj(name, [comp("ParticleSystem", {"maxParticles": 100, "playOnAwake": True})], active=False,
                   position=position) for name, position in
               [("Smoke", [0.0, 1.0, 1.8]), ("Fire", [0.0, 1.0, 1.6]), ("Explosion", [0.0, 1.0, 0.0])]]
    car["components"] += [
        comp("damageControl", {"smoke": "PlayerCar/Smoke", "fire": "PlayerCar/Fire", "explo": "PlayerCar/Explosion"}),
        comp("damageTrigger", {"damageControl": "PlayerCar"}),
    ]
    bar = next(c for c in car["children"] if c["name"] == "LightBar")
    lights = next(c for c in bar["components"] if c["type"] == "PoliceLights")
    bar["components"].remove(lights)
    lights.setdefault("fields", {})["activeLight"] = False
    car["components"].append(lights)

    arrow = obj("Arrow", [comp("directionalArrow", {"pivot": "PlayerCar/ArrowPivot", "Adjustment": [0.0, 2.8, 0.0]})], [
        visual("Shaft", "Box", "Arrow", ARROW, position=[0.0, 0.0, -0.2], scale=[0.25, 0.1, 1.0]),
        visual("Tip", "Box", "Arrow", ARROW, position=[0.0, 0.0, 0.45], rotation=[0.0, 45.0, 0.0],
               scale=[0.55, 0.1, 0.55]),
    ], position=[0.0, 2.8, 0.0])
    cameras = [
        obj("HoodCamera", [comp("Camera", {"farClipPlane": 600}, enabled=False)], position=[0.0, 1.7, 0.6]),
        obj("TopCamera", [comp("Camera", {"farClipPlane": 600}, enabled=False)], position=[0.0, 30.0, -8.0],
            rotation=[70.0, 0.0, 0.0]),
    ]
    car["children"] += effects + [obj("ArrowPivot"), arrow] + cameras


def helper_objects():
    """The police-light switch and the three camera buttons (drawn by the immediate-mode GUI)."""
    return [
        obj("PoliceSwitch", [comp("PoliceLighton")]),
        obj("ViewSwitch", [comp("SwitchView", {"mainCam": "Main Camera", "subCam01": "PlayerCar/HoodCamera",
                                               "subCam02": "PlayerCar/TopCamera", "pos": [0.02, 0.1],
                                               "size": [0.14, 0.06]})]),
    ]


def police_button():
    """The HUD button that switches the light bar and shows its state in its colour."""
    calls = [{"target": "PoliceSwitch", "component": "PoliceLighton", "method": "PoliceLightSwitch"},
             {"target": "HUD/Police", "component": "SwapImage", "method": "ShiftClicked"}]
    return obj("Police", [rect((0.93, 0.8), (0.93, 0.8), (-60, -25), (60, 25)), comp("Image", {"color": POLICE_ON}),
                          comp("Button", {"onClick": calls}),
                          comp("SwapImage", {"onImage": POLICE_ON, "offImage": POLICE_OFF})],
               [obj("Label", [rect((0, 0), (1, 1)), comp("Text", {"text": "Police", "fontSize": 20, "alignment": 4})])])


def add_damage_and_helpers(objects):
    for o in objects:
        if o.get("tag") == "Level":
            knock_over_props(o)
        elif o["name"] == "PlayerCar":
            dress_player_helpers(o)
        elif o["name"] == "HUD":
            # Before the panels: a result panel must draw over it.
            at = next(i for i, c in enumerate(o["children"]) if c["name"].startswith("Unlock"))
            o["children"].insert(at, police_button())
    tag_concrete(objects)
    objects += helper_objects()


# ---------------------------------------------------------------------------------------------
# Fuel, the repair station and the rewarded video: added to the built scene by add_fuel_and_repair.

# s of fuel each level starts with: the demo driver's time from the scene load to the completion
# panel (25 to 45 s) and 30 s more, in whole tens, at least 60; a player who dawdles runs dry.
LEVEL_FUEL = [60.0, 60.0, 70.0, 70.0, 80.0, 60.0, 80.0, 70.0, 70.0, 60.0,
              70.0, 80.0, 70.0, 70.0, 70.0, 60.0, 70.0, 70.0, 70.0, 80.0]
FUEL_FILL = [0.95, 0.6, 0.1, 1.0]
REPAIR_STATION = [0.2, 0.85, 0.4, 0.5]
REPAIR_AT = (0.0, -120.0)       # on the southern ring road: off every level's route
REPAIR_SIZE = [8.0, 3.0, 8.0]
# The repair pose lies outside the south-west corner of the city wall: a yard with a road back
# in through a gap in the south wall onto the outer ring at x = -120.
YARD = [(-225.0, -172.8, 50.0, 40.0), (-154.0, -172.8, 92.0, 24.0), (-120.0, -163.0, 24.0, 30.0)]
WALL_GAP = (-132.0, -108.0)     # x range of the south wall left open


def fuel_hud():
    """The gauge (a filled image over a dark frame), the advertisement panel and one fuel menu per
    level, each with the refill button of that level's tank."""
    gauge = obj("Fuel", [rect((0.5, 0.06), (0.5, 0.06), (-110, -14), (110, 14)),
                         comp("Image", {"color": [0, 0, 0, 0.6]})],
                [obj("Gauge", [rect((0, 0), (1, 1), (3, 3), (-3, -3)),
                               comp("Image", {"color": FUEL_FILL, "fillMethod": 0, "fillAmount": 1.0})]),
                 label("Caption", "Fuel", (0.5, 0.5), (200, 26), 18)])
    menus = [panel(f"FuelMenu{n}", "Out of fuel!", [
        button("Refill", "Refill", (0.5, 0.2), f"Level{n}", "RefillFuel", "Refill")], active=False)
        for n in range(1, 21)]
    ad_panel = panel("AdPanel", "Advertisement", active=False)
    return gauge, menus, ad_panel


def add_rewarded_video(hud_obj):
    """The time-up panel's rewarded-video button and its note for when no video can be shown."""
    time_up = next(c for c in hud_obj["children"] if c["name"] == "TimeUp")
    time_up["children"] += [
        button("Video", "Watch a video: +60 s", (0.5, 0.4), "RewardedVideo", "KorvaAds", "ShowRewardedVideo"),
        label("AdNote", "No video available right now", (0.5, 0.6), (500, 36), 22),
    ]


def repair_objects():
    x, z = REPAIR_AT
    station = obj("RepairStation", [comp("BoxCollider", {"isTrigger": True, "size": REPAIR_SIZE})],
                  [visual("Visual", "Box", "RepairStation", REPAIR_STATION, scale=REPAIR_SIZE)],
                  tag="Repair", position=r3([x, REPAIR_SIZE[1] / 2, z]))
    yard = [box(f"Yard{i}", [cx, -0.5, cz], [sx, 1.0, sz], material="Asphalt", colour=ASPHALT,
                colour_name="Asphalt") for i, (cx, cz, sx, sz) in enumerate(YARD)]
    return [station, obj("RepairYard", children=yard)]


def open_south_wall(objects):
    """Splits the south wall so the road from the repair yard comes in."""
    city_obj = next(o for o in objects if o["name"] == "City")
    walls = city_obj["children"]
    at = next(i for i, c in enumerate(walls) if c["name"] == "WallSouth")
    south = walls.pop(at)
    z, y = south["position"][2], south["position"][1]
    height = south["components"][0]["fields"]["size"][1]
    lo, hi = WALL_GAP
    parts = [(-WALL, lo), (hi, WALL)]
    for k, (a, b) in enumerate(parts):
        part = box(f"WallSouth{k}", [(a + b) / 2, y, z], [b - a, height, 1.0])
        if "tag" in south:
            part["tag"] = south["tag"]
        walls.insert(at + k, part)


def add_fuel_and_repair(objects):
    gauge, menus, ad_panel = fuel_hud()
    for o in objects:
        if o.get("tag") == "Level":
            n = int(o["name"][len("Level"):])
            o["components"].append(comp("RefillFuel", {
                "timeLeft": LEVEL_FUEL[n - 1], "countdownText": "HUD/Fuel/Gauge", "AdPanel": "HUD/AdPanel",
                "trafficOff": "Traffic", "menu": f"HUD/FuelMenu{n}"}))
        elif o["name"] == "PlayerCar":
            o["components"].append(comp("Repairing"))
        elif o["name"] == "HUD":
            add_rewarded_video(o)
            children = o["children"]
            # The gauge with the other read-outs, under every panel; the menus and the ad panel on top.
            at = next(i for i, c in enumerate(children) if c["name"] == "ParkPanel")
            children.insert(at, gauge)
            children += menus + [ad_panel]
    open_south_wall(objects)
    objects += repair_objects()
    objects += [
        # What the stored play mode shows (1) or hides (0): the traffic of the city's streets.
        obj("Traffic"),
        obj("RewardedVideo", [comp("KorvaAds", {"AdnotText": "HUD/TimeUp/AdNote"})]),
    ]


# The chosen car, the navigation buttons and the exit menu: added to the built scene by
# add_car_choice_and_navigation.

CAR_LOOKS = 7
BUNDLE_ID = "com.citydrive.game"
NAVIGATOR = "Navigation"
EXIT_MENU = "ExitMenu"


def car_looks(car):
    """The player's car in the seven looks of the showroom ("Body/Car1".."Body/Car7", the first
    one the car's own shell): SelectedCar shows the one stored under "CarNo". They share one body,
    its collider and every link of the car, so each look drives, counts and completes alike."""
    import make_frontend  # the showroom's paint and proportions, so both scenes agree
    body = next(c for c in car["children"] if c["name"] == "Body")
    shell = [c for c in body.get("children", []) if c["name"] in ("Visual", "Cabin")]
    body["children"] = [c for c in body.get("children", []) if c not in shell]
    base = make_frontend.CAR_BODY[0]
    size = body["components"][0]["fields"]["size"]
    looks = []
    for n in range(1, CAR_LOOKS + 1):
        if n == 1:
            children = shell
        else:
            scaled = [size[i] * make_frontend.CAR_BODY[n - 1][i] / base[i] for i in range(3)]
            children = [
                visual("Visual", "Box", f"Paint{n}", make_frontend.CAR_PAINT[n - 1],
                       position=[0.0, (scaled[1] - size[1]) / 2, 0.0], scale=scaled),
                visual("Cabin", "Box", "Glass", CABIN, position=[0.0, scaled[1] - size[1] / 2 + 0.22, -0.3],
                       scale=[scaled[0] - 0.3, 0.45, scaled[2] * 0.5]),
            ]
        look = obj(f"Car{n}", children=children)
        if n != 1:
            look["active"] = False
        looks.append(look)
    body["children"] += looks
    words = ["firstCar", "SecondCar", "thirdCar", "fourthCar", "fifthCar", "sixthCar", "seventhCar"]
    car["components"].append(comp("SelectedCar", {w: f"PlayerCar/Body/Car{n}" for n, w in enumerate(words, start=1)}))


def navigation_buttons():
    """Main menu, showroom, restart, pause and resume: GameManager's buttons in the top right
    corner, clear of the timer, the police button and the camera buttons of the left."""
    nav = NAVIGATOR
    return obj("Navigation", [rect((0, 0), (1, 1))], [
        button("MainMenu", "Menu", (0.64, 0.955), nav, "GameManager", "MainMenuButton", "Main"),
        button("Showroom", "Showroom", (0.64, 0.88), nav, "GameManager", "MainMenuButton", "Selection"),
        button("Restart", "Restart", (0.785, 0.955), nav, "GameManager", "RestartLevel"),
        button("Pause", "Pause", (0.93, 0.955), nav, "GameManager", "Pause", True),
        button("Resume", "Resume", (0.93, 0.88), nav, "GameManager", "Pause", False),
    ])


def exit_menu_panel():
    """The back key's menu: quit, stay, rate. Hidden by MenuAppear before the first frame."""
    return panel("ExitMenu", "Quit the game?", [
        button("Quit", "Yes", (0.25, 0.3), EXIT_MENU, "MenuAppear", "ClickExit"),
        button("No", "No", (0.5, 0.3), EXIT_MENU, "MenuAppear", "Nobutton"),
        button("Rate", "Rate Us", (0.75, 0.3), EXIT_MENU, "MenuAppear", "RateUrl"),
    ])


def add_car_choice_and_navigation(objects):
    for o in objects:
        if o["name"] == "PlayerCar":
            car_looks(o)
        elif o["name"] == "HUD":
            children = o["children"]
            loading = next(c for c in children if c["name"] == "Loading")
            loading["children"] += loading_bar("HUD/Loading", 3.0)
            # Under the result panels, like the police button; the exit menu over everything.
            at = next(i for i, c in enumerate(children) if c["name"].startswith("Unlock"))
            children.insert(at, navigation_buttons())
            children.append(exit_menu_panel())
            promo_parts.add_exit_menu_tiles(children[-1], "HUD/ExitMenu")
    objects.append(promo_parts.promo_manager(BUNDLE_ID))
    objects += [
        obj(NAVIGATOR, [comp("GameManager", {"Loading": "HUD/Loading"})]),
        obj(EXIT_MENU, [comp("MenuAppear", {"menu": "HUD/ExitMenu", "bundleId": BUNDLE_ID})]),
    ]


def build_scene():
    with open(os.path.join(SCENES, "TestDrive.json"), encoding="utf-8") as f:
        testdrive = json.load(f)
    if len(LEVELS) != 20:
        sys.exit("the table must hold 20 levels")
    levels = [level_object(n, *row) for n, row in enumerate(LEVELS, start=1)]
    zones = {json.dumps(lv["children"][3]["position"]) for lv in levels}
    if len(zones) < 15:
        sys.exit("too few distinct zone positions")

    objects = [
        obj("Main Camera", [comp("Camera", {"farClipPlane": 600}), comp("AudioListener"),
                            comp("VehicleCameraController", {"mode": 1})],
            tag="MainCamera", position=[0.0, 3.0, -10.0]),
        # A warm afternoon sun, high and from one side, dimmed so the ambient term leaves headroom.
        obj("Sun", [comp("Light", {"color": [1.0, 0.9, 0.75, 1.0], "intensity": 0.85})],
            rotation=[50.0, -30.0, 0.0]),
        next(o for o in testdrive["objects"] if o["name"] == "GroundMaterials"),
        obj("MainSound", [comp("AudioSource", {"playOnAwake": False, "volume": 0.5})]),
    ]
    objects += city()
    objects += levels
    objects.append(obj("LevelLoader", [comp("LevelLoadManager", {
        "Level": [f"Level{n}" for n in range(1, 21)],
        "Gasbutton": "HUD/Controls/Gas", "Reversebutton": "HUD/Controls/Reverse",
        "Dgearbutton": "HUD/Controls/DGear", "Rgearbutton": "HUD/Controls/RGear",
        "Loadingg": "HUD/Loading"})]))
    objects.append(player_car(testdrive))
    objects += opponent()
    objects += recovery_objects()
    objects.append(hud())
    add_damage_and_helpers(objects)
    add_fuel_and_repair(objects)
    add_car_choice_and_navigation(objects)
    add_fx(objects)
    add_boost(objects)
    add_touch_bridge(objects)
    return {"name": "GamePlay", "physicMaterials": testdrive["physicMaterials"], "objects": objects,
            "include": ["Console"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed file instead of writing")
    parser.add_argument("--out", default=os.path.join(SCENES, "GamePlay.json"))
    args = parser.parse_args()
    return write_scenes([(args.out, build_scene())], "tools/make_gameplay.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
