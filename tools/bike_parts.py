#!/usr/bin/env python3
"""Writes assets/scenes/BikeTest.json: a motorbike on a street with a grass patch and a wall, a
chase camera with the driving display and the on-screen controls (each also pressed by a key),
and the bike switch.

    python3 tools/bike_parts.py            # write the scene
    python3 tools/bike_parts.py --check    # exit 1 when the committed file is out of date
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import comp, obj, r3, rect, write_scenes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "BikeTest.json")

BOX, SPHERE, CAPSULE, CYLINDER, PLANE = 0, 1, 2, 3, 4


def visual(name, mesh, scale, colour, position=(0, 0, 0), rotation=(0, 0, 0)):
    return obj(name, [comp("MeshRenderer", {"mesh": mesh, "material": {"name": name, "color": colour}})],
               position=r3(position), rotation=r3(rotation), scale=r3(scale))


def source(name, clip, loop=True, volume=0.0, play=True):
    return obj(name, [comp("AudioSource", {"clip": clip, "loop": loop, "volume": volume, "playOnAwake": play})])


def wheel(name, axle_name, z):
    # The spun wheel model sits on its axle; its drawn tyre is turned to roll about x.
    tyre = visual("Tyre", CYLINDER, (0.6, 0.06, 0.6), [0.08, 0.08, 0.08, 1], rotation=(0, 0, 90))
    spoke = visual("Spoke", BOX, (0.08, 0.5, 0.05), [0.7, 0.7, 0.72, 1])
    return obj(axle_name, position=r3((0, -0.6, z)), children=[obj(name, children=[tyre, spoke])])


def bike(name, position, colour, active):
    body = obj("MainBody", children=[
        visual("Frame", BOX, (0.3, 0.35, 1.2), colour, position=(0, -0.25, 0)),
        visual("Tank", BOX, (0.32, 0.2, 0.5), colour, position=(0, -0.02, 0.25)),
        obj("Handlebar", position=r3((0, 0.05, 0.6)), children=[
            visual("Bar", BOX, (0.7, 0.04, 0.04), [0.2, 0.2, 0.2, 1])]),
        obj("BikerMan", position=r3((0, 0.35, -0.1)), children=[
            visual("Rider", CAPSULE, (0.35, 0.4, 0.35), [0.15, 0.25, 0.6, 1]),
            visual("Helmet", SPHERE, (0.28, 0.28, 0.28), [0.9, 0.9, 0.9, 1], position=(0, 0.5, 0.05))]),
        obj("BrakeLight", [comp("Light", {"color": [1, 0.05, 0.05, 1], "intensity": 0})],
            position=r3((0, -0.1, -0.65))),
        obj("Exhaust1", [comp("ParticleSystem", {"emission": {"enabled": True, "rateOverTime": 0},
                                                 "startLifetime": 0.4, "startSize": 0.15})],
            position=r3((0.15, -0.45, -0.6))),
        obj("Exhaust2", [comp("ParticleSystem", {"emission": {"enabled": True, "rateOverTime": 0},
                                                 "startLifetime": 0.4, "startSize": 0.15})],
            position=r3((-0.15, -0.45, -0.6))),
        obj("ViewRider", position=r3((0, 0.9, -0.3))),
        obj("ViewSide", position=r3((3, 0.6, 0)), rotation=r3((5, -90, 0))),
    ])
    sounds = obj("Sounds", children=[
        source("IdleEngine", "EngineHum", volume=1.0),
        source("LowEngine", "EngineHum", volume=0.5),
        source("HighEngine", "EngineHum"),
        source("Crash", "Splash", loop=False, volume=1.0, play=False),
        source("Nitro", "EngineHum", play=False),
        source("Gear", "Splash", loop=False, volume=0.3, play=False),
    ])
    p = name + "/"
    control = comp("BikeControl", {
        "controlMode": 2,
        "activeControl": active,
        "bikeWheels": {
            "wheels": {"wheelFront": p + "AxleFront/WheelFront", "wheelBack": p + "AxleBack/WheelBack",
                       "AxleFront": p + "AxleFront", "AxleBack": p + "AxleBack"},
            "setting": {"Radius": 0.3, "Weight": 20, "Distance": 0.2}},
        "bikeLights": {"brakeLights": [p + "MainBody/BrakeLight"]},
        "bikeSounds": {"IdleEngine": p + "Sounds/IdleEngine", "LowEngine": p + "Sounds/LowEngine",
                       "HighEngine": p + "Sounds/HighEngine", "lowCrash": p + "Sounds/Crash",
                       "nitro": p + "Sounds/Nitro", "switchGear": p + "Sounds/Gear"},
        "bikeParticles": {"brakeParticlePrefab": "@WheelParticle",
                          "shiftParticle1": p + "MainBody/Exhaust1", "shiftParticle2": p + "MainBody/Exhaust2"},
        "bikeSetting": {
            "hitGround": [
                {"tag": "street", "grounded": False, "brakeSound": "Skid", "groundSound": "EngineHum",
                 "brakeColor": [0.8, 0.8, 0.8, 0.6]},
                {"tag": "grass", "grounded": True, "brakeSound": "Skid", "groundSound": "EngineHum",
                 "brakeColor": [0.35, 0.25, 0.1, 0.8]}],
            "bikerMan": p + "MainBody/BikerMan",
            "cameraSwitchView": [p + "MainBody/ViewRider", p + "MainBody/ViewSide"],
            "MainBody": p + "MainBody",
            "bikeSteer": p + "MainBody/Handlebar"}})
    return obj(name, [
        comp("Rigidbody", {"mass": 250}),
        comp("BoxCollider", {"size": [0.4, 0.5, 1.4], "center": [0, -0.2, 0]}),
        control,
        comp("BikeAnimation", {"rider": p + "MainBody/BikerMan"}),
    ], [body, wheel("WheelFront", "AxleFront", 0.7), wheel("WheelBack", "AxleBack", -0.7), sounds],
        tag="Player" if active else "Untagged", position=r3(position))


# The on-screen controls: (name, label, key, anchor, offset from the anchor); throttle and steering
# rise and fall like the keyboard axes.
CONTROLS = [
    ("Left", "<", "left", (0, 0), (20, 20), 3),
    ("Right", ">", "right", (0, 0), (140, 20), 3),
    ("Accel", "GO", "up", (1, 0), (-120, 140), 3),
    ("Back", "BACK", "down", (1, 0), (-120, 20), 3),
    ("Brake", "BRAKE", "space", (1, 0), (-240, 20), 0),
    ("Nitro", "NITRO", "left shift", (1, 0), (-240, 140), 0),
]


def controls():
    buttons = []
    for name, text, key, anchor, (x, y), rate in CONTROLS:
        buttons.append(obj(name, [
            rect(anchor, anchor, (x, y), (x + 100, y + 100)),
            comp("Image", {"color": [0.15, 0.15, 0.18, 0.75]}),
            comp("CarPhysics.UIButton", {"key": key, "sensitivity": rate, "gravity": rate})],
            [obj("Label", [rect((0, 0), (1, 1)), comp("Text", {"text": text, "fontSize": 18, "alignment": 4})])]))
    return obj("Controls", [comp("Canvas")], buttons)


def ground(name, tag, position, size, colour, cells):
    return obj(name, [comp("MeshCollider", {"gridSize": [size, size], "gridCells": cells})],
               [visual("Visual", PLANE, (size / 10, 1, size / 10), colour)], tag=tag, position=r3(position))


def scene():
    wall = obj("Wall", [comp("BoxCollider", {"size": [30, 3, 1]})],
               [visual("Visual", BOX, (30, 3, 1), [0.55, 0.54, 0.5, 1])], tag="concrete",
               position=r3((0, 1.5, 150)))
    particle = obj("WheelParticle", [comp("ParticleSystem", {"emission": {"enabled": False, "rateOverTime": 30},
                                                             "startLifetime": 0.6, "startSize": 0.3})])
    return {
        "name": "BikeTest",
        "include": ["Console"],
        "objects": [
            obj("Main Camera", [comp("Camera", {"farClipPlane": 600}), comp("AudioListener"),
                                comp("BikeCamera", dict(
                                    {"target": "Bike"},
                                    **{n.lower() + "Button": "Controls/" + n for n, *_ in CONTROLS}))],
                tag="MainCamera", position=r3((0, 3, -6))),
            obj("Sun", [comp("Light", {"color": [1, 0.9, 0.75, 1], "intensity": 0.85})], rotation=r3((50, -30, 0))),
            ground("Street", "street", (0, 0, 0), 400, [0.2, 0.2, 0.22, 1], 40),
            ground("Grass", "grass", (-30, 0.01, 30), 20, [0.2, 0.45, 0.16, 1], 2),
            wall,
            bike("Bike", (0, 1.0, 0), [0.75, 0.1, 0.1, 1], True),
            bike("Bike2", (4, 1.0, 0), [0.1, 0.35, 0.75, 1], False),
            controls(),
            obj("Bikes", [comp("BikeManager", {"bikes": ["Bike", "Bike2"], "camera": "Main Camera"})]),
        ],
        "templates": [particle],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed file instead of writing")
    args = parser.parse_args()
    return write_scenes([(OUT, scene())], "tools/bike_parts.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
