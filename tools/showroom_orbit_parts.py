"""The showroom's orbit camera for SelectionMenu (used by make_frontend.py): rotateCar on the main
camera orbiting the plinth's cars, a zoom button that calls its Zoomcamera, and the touch
bridge that turns touches into "OnMouseDown" on the object under the pointer."""
from scene_parts import comp, obj

CARS = "Cars"  # the plinth's cars sit at its centre: orbit about their parent


def add_orbit_camera(scene, button, call):
    """`button` and `call` are the front end's button and click-binding builders."""
    camera = next(o for o in scene["objects"] if o["name"] == "Main Camera")
    camera["components"].append(comp("rotateCar", {"sensitivity": 1.0, "target": CARS}))
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    # Above the loading panel and the exit menu, which come last and cover everything.
    at = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "Loading")
    canvas["children"].insert(at, button("Zoom", "Zoom", (0.88, 0.8),
                                         [call("Main Camera", "rotateCar", "Zoomcamera")], (160, 50)))
    scene["objects"].append(obj("TouchBridge", [comp("TouchToMouse")]))
    return scene
