"""Scene pieces of the diagnostics overlays, the mirror water, the scene effect scripts and the
traffic of "GamePlay", added to the built scene by add_fx(objects) in make_gameplay.py.

    water      the northern strip's surface reflects (MirrorReflection); every surface draws with
               the "Water" shader on layer 4, which the reflection leaves out
    overlays   "Diagnostics": the frame-rate window and the traffic panel (bottom left); the
               light and water panel lives in "Waterfront" (below)
    traffic    "Traffic" (shown by the stored play mode 1): a spawner and a pool of twelve cars on
               two lanes of the outer ring road, one each way, 6 m either side of its centre line
    effects    street lamps with camera-facing flares and fading light shafts at the inner
               crossings, a spinning sign and a turning beacon on the central blocks, and a
               fountain that bursts on a timer and when touched
"""
from scene_parts import comp, obj, r3, write_scenes

WATER_LAYER = 4
MESH = {"Box": 0, "Sphere": 1, "Capsule": 2, "Cylinder": 3, "Plane": 4, "Quad": 5}
REFLECTING = "CityWater"
WATER_NAMES = ("CityWater", "AirportWater", "OffroadWater")

RING = 120.0
LANE_OFFSET = 6.0         # m from the ring's centre line
LANE_STEP = 30.0          # m between lane waypoints, about
TRAFFIC_POOL = 12
TRAFFIC_DEFAULT = 10
CAR_SIZE = [1.8, 1.1, 4.2]
TRAFFIC_COLOURS = [[0.95, 0.8, 0.1, 1.0], [0.9, 0.9, 0.92, 1.0], [0.2, 0.55, 0.3, 1.0], [0.55, 0.1, 0.5, 1.0]]

LAMP_POST = [0.3, 0.3, 0.32, 1.0]
FLARE = [1.0, 0.95, 0.7, 1.0]
SHAFT = [1.0, 0.95, 0.75, 0.35]
SIGN = [0.95, 0.2, 0.2, 1.0]
BEACON = [1.0, 0.6, 0.1, 1.0]
FOUNTAIN = [0.65, 0.65, 0.7, 1.0]
SPRAY = [0.6, 0.8, 1.0, 0.8]


def mesh_renderer(mesh, name, colour, shader=None, extra=None):
    material = {"name": name, "color": r3(colour)}
    if shader:
        material["shader"] = shader
    if extra:
        material.update(extra)
    return comp("MeshRenderer", {"mesh": MESH[mesh], "material": material})


def find(objects, name):
    return next(o for o in objects if o["name"] == name)


def dress_water(objects):
    for name in WATER_NAMES:
        surface = find(find(objects, name)["children"], "Surface")
        surface["layer"] = WATER_LAYER
        colour = surface["components"][0]["fields"]["material"]["color"]
        surface["components"][0] = mesh_renderer("Box", "Water", colour, shader="Water", extra={
            "floats": {"_ReflectionIntensity": 0.3, "_ShoreLineIntensity": 4.8, "_Alpha": 1.0}})
        if name == REFLECTING:
            surface["components"].append(comp("MirrorReflection", {"cam": "Main Camera", "alpha": 0.85}))


def overlays():
    return obj("Diagnostics", [
        # Under the timer (top centre), clear of the camera buttons on its left (they end at x 605
        # with their gaps showing the view) and of the menu buttons on its right (from x 729).
        comp("FPSDisplay", {"startRect": [640.0, 62.0, 75.0, 50.0]}),
        comp("GUIOptions"),
    ])


def ring_lane(offset, clockwise):
    """Waypoints round the ring at RING + offset, one every LANE_STEP or so, from the south-west."""
    a = RING + offset
    corners = [(-a, -a), (a, -a), (a, a), (-a, a)]
    if clockwise:
        corners = list(reversed(corners))
    points = []
    for (x0, z0), (x1, z1) in zip(corners, corners[1:] + corners[:1]):
        length = abs(x1 - x0) + abs(z1 - z0)
        n = max(1, round(length / LANE_STEP))
        points += [(x0 + (x1 - x0) * k / n, z0 + (z1 - z0) * k / n) for k in range(n)]
    return points


def car_body():
    """A traffic car is solid: a kinematic body (it drives by its lane, pushes, is never pushed)
    with a box the size of its body."""
    return [comp("Rigidbody", {"mass": 1200, "isKinematic": True, "useGravity": False}),
            comp("BoxCollider", {"size": CAR_SIZE})]


def fill_traffic(traffic_obj):
    lanes = [("LaneOuter", ring_lane(LANE_OFFSET, False)), ("LaneInner", ring_lane(-LANE_OFFSET, True))]
    lane_objects = [obj(name, children=[obj(f"W{i}", position=r3([x, 0.75, z])) for i, (x, z) in enumerate(pts)])
                    for name, pts in lanes]
    cars = []
    for i in range(TRAFFIC_POOL):
        lane = lanes[i % 2][0]
        colour = TRAFFIC_COLOURS[i % len(TRAFFIC_COLOURS)]
        cars.append(obj(f"Car{i}", [comp("Traffic.TrafficCar", {"lane": f"Traffic/{lane}", "cruiseSpeed": 8.0})]
                        + car_body(), [
            obj("Body", [mesh_renderer("Box", "TrafficPaint", colour)], scale=CAR_SIZE),
            obj("Cabin", [mesh_renderer("Box", "TrafficGlass", [0.12, 0.14, 0.18, 1.0])],
                position=[0.0, 0.85, -0.3], scale=[1.6, 0.6, 2.2]),
        ], active=i < TRAFFIC_DEFAULT))
    spawner = comp("Traffic.TrafficSpawner", {
        "numberOfCars": TRAFFIC_DEFAULT, "trafficCars": [f"Traffic/Car{i}" for i in range(TRAFFIC_POOL)],
        "farDistance": 150.0, "respawnTime": 5.0, "respawnUpsideDown": True})
    traffic_obj["components"] = [spawner]
    traffic_obj["children"] = lane_objects + cars


def street_lamp(name, x, z):
    """A post on a crossing's corner, its flare facing the camera and a shaft of light under it."""
    return obj(name, [mesh_renderer("Cylinder", "LampPost", LAMP_POST)], [
        # A thin slab rather than a one-sided quad: it turns its +z toward the camera.
        obj("Flare", [mesh_renderer("Box", "Flare", FLARE), comp("SimpleFlare", {"multiplier": 0.5})],
            position=[0.0, 3.2, 0.0], scale=[1.2, 1.2, 0.05]),
        obj("Shaft", [mesh_renderer("Cylinder", "Shaft", SHAFT, extra={"colors": {"_TintColor": "#fff2bf59"}}),
                      comp("ShaftVolume", {"multiplier": 100.0})],
            position=[0.0, 1.4, 0.0], scale=[2.4, 1.2, 2.4]),
    ], position=r3([x, 1.0, z]), scale=[0.25, 1.0, 0.25])


def effects():
    return effects_at([(x + 11.0, z + 11.0) for x, z in [(-60.0, -60.0), (60.0, -60.0), (-60.0, 60.0), (60.0, 60.0)]],
                      sign_at=[30.0, 8.0, 30.0], beacon_at=[-30.0, 6.6, -30.0], fountain_at=[30.0, 6.3, -30.0])


def effects_at(lamp_places, sign_at, beacon_at, fountain_at):
    lamps = [street_lamp(f"Lamp{i}", x, z) for i, (x, z) in enumerate(lamp_places)]
    sign = obj("SpinningSign", [comp("Rotate", {"speed": 45.0})], [
        obj("Board", [mesh_renderer("Box", "Sign", SIGN)], scale=[4.0, 1.2, 0.2]),
    ], position=sign_at)
    beacon = obj("Beacon", [comp("GRCamRotate")], [
        obj("Lamp", [mesh_renderer("Box", "Beacon", BEACON), comp("FlareLookAt")], position=[0.6, 0.0, 0.0],
            scale=[0.5, 0.5, 0.5]),
    ], position=beacon_at)
    fountain = obj("Fountain", [
        mesh_renderer("Cylinder", "Fountain", FOUNTAIN),
        comp("BoxCollider", {"size": [1.0, 2.0, 1.0]}),
        comp("ParticleSystem", {"playOnAwake": False, "looping": False, "duration": 0.6,
                                "emission": {"enabled": True, "rateOverTime": 40.0}, "startLifetime": 1.2,
                                "startSpeed": 4.0, "startSize": 0.25, "startColor": SPRAY, "maxParticles": 100}),
        comp("TriggerParticlesTimer", {"delay": 2.0, "interval": 4.0}),
        comp("TriggerParticlesTouch"),
    ], position=fountain_at, scale=[1.5, 0.3, 1.5])
    return obj("Effects", children=lamps + [sign, beacon, fountain])


def add_fx(objects):
    dress_water(objects)
    # The play mode shows or hides the object "Traffic" (the fuel gauges' trafficOff): it holds it all.
    fill_traffic(find(objects, "Traffic"))
    objects += [overlays(), effects()]


# ---------------------------------------------------------------------------------------------
# "Waterfront": the tuning scene. A quay over a reflecting basin with a loop of traffic, the
# effect scripts and all three overlays (in "GamePlay" the light and water panel would sit on
# the camera buttons). Written by `python3 tools/fx_parts.py` (`--check` compares).

QUAY = [0.55, 0.54, 0.5, 1.0]
BASIN = [0.1, 0.3, 0.55, 1.0]
HOUSES = [[0.62, 0.52, 0.42, 1.0], [0.45, 0.5, 0.58, 1.0], [0.6, 0.36, 0.3, 1.0]]


def waterfront():
    loop = [(-30.0, 6.0), (30.0, 6.0), (30.0, 14.0), (-30.0, 14.0)]
    lane = obj("Lane", children=[obj(f"W{i}", position=r3([x, 0.75, z])) for i, (x, z) in enumerate(loop)])
    cars = [obj(f"Car{i}", [comp("Traffic.TrafficCar", {"lane": "Traffic/Lane", "cruiseSpeed": 6.0})] + car_body(), [
        obj("Body", [mesh_renderer("Box", "TrafficPaint", TRAFFIC_COLOURS[i])], scale=CAR_SIZE)])
        for i in range(4)]
    spawner = comp("Traffic.TrafficSpawner", {"numberOfCars": 3, "trafficCars": [f"Traffic/Car{i}" for i in range(4)],
                                              "farDistance": 150.0})
    houses = [obj(f"House{i}", [mesh_renderer("Box", "House", HOUSES[i % 3])],
                  position=r3([-24.0 + 16.0 * i, 4.0, 22.0]), scale=[10.0, 8.0, 6.0]) for i in range(4)]
    objects = [
        obj("Main Camera", [comp("Camera", {"farClipPlane": 500}), comp("AudioListener"),
                            comp("ManualCameraClipping")],
            tag="MainCamera", position=[0.0, 6.0, -26.0], rotation=[12.0, 0.0, 0.0]),
        obj("Sun", [comp("Light", {"color": [1.0, 0.9, 0.75, 1.0], "intensity": 0.85})], rotation=[50.0, -30.0, 0.0]),
        obj("Quay", [mesh_renderer("Box", "Quay", QUAY)], position=[0.0, -0.5, 14.0], scale=[80.0, 1.0, 20.0]),
        obj("Basin", [mesh_renderer("Plane", "Water", BASIN, shader="Water",
                                    extra={"floats": {"_ReflectionIntensity": 0.3, "_ShoreLineIntensity": 4.8}}),
                      comp("MirrorReflection")],
            layer=WATER_LAYER, position=[0.0, -0.3, -16.0], scale=[8.0, 1.0, 4.0]),
        obj("Traffic", [spawner], [lane] + cars),
        obj("Houses", children=houses),
        obj("Diagnostics", [comp("FPSDisplay", {"startRect": [1180.0, 10.0, 75.0, 50.0]}), comp("GUIOptions"),
                            comp("FrameCount", {"directLight": "Sun"})]),
        effects_at([(-12.0, 3.0), (12.0, 3.0)], sign_at=[0.0, 10.0, 22.0], beacon_at=[-16.0, 8.6, 22.0],
                   fountain_at=[16.0, 8.3, 22.0]),
        # Touches and clicks reach the click-reacting scripts (the fountain) as "OnMouseDown".
        obj("TouchBridge", [comp("TouchToMouse")]),
    ]
    return {"name": "Waterfront", "objects": objects}


def main():
    import argparse
    import os
    scenes = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "scenes")
    parser = argparse.ArgumentParser(description="Writes assets/scenes/Waterfront.json")
    parser.add_argument("--check", action="store_true", help="compare with the committed file instead of writing")
    args = parser.parse_args()
    return write_scenes([(os.path.join(scenes, "Waterfront.json"), waterfront())], "tools/fx_parts.py", args.check)


if __name__ == "__main__":
    raise SystemExit(main())
