"""Pieces of scene files shared by the scene generators (make_gameplay.py, make_frontend.py, ...):
objects, components, UI rectangles and labels, the loading panels' timed bar, and writing or
checking the files."""


def r3(values):
    return [round(v, 4) + 0.0 for v in values]


def obj(name, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, fields=None, **extra):
    c = {"type": type_name}
    c.update(extra)
    if fields:
        c["fields"] = fields
    return c


def rect(anchor_min, anchor_max, offset_min=(0, 0), offset_max=(0, 0)):
    return comp("RectLayout", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                               "offsetMin": list(offset_min), "offsetMax": list(offset_max)})


def centred(anchor, size):
    w, h = size
    return rect(anchor, anchor, (-w / 2, -h / 2), (w / 2, h / 2))


def label(name, text, anchor, size=(300, 40), font=24, active=True, tag=None):
    o = obj(name, [centred(anchor, size), comp("Text", {"text": text, "fontSize": font, "alignment": 4})])
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def loading_bar(panel_path, seconds):
    """A LoadingScript bar filling over `seconds` and its percentage, under a loading panel's title."""
    return [
        obj("BarBack", [rect((0.3, 0.38), (0.7, 0.42)), comp("Image", {"color": [0.25, 0.25, 0.25, 1.0]})]),
        obj("Bar", [rect((0.3, 0.38), (0.7, 0.42)),
                    comp("Image", {"color": [0.2, 0.8, 0.3, 1.0], "fillMethod": 0, "fillAmount": 0.0}),
                    comp("LoadingScript", {"loadingTime": seconds, "loadingBar": f"{panel_path}/Bar",
                                           "Percent": f"{panel_path}/Percent"})]),
        label("Percent", "0%", (0.5, 0.33), (200, 40), 26),
    ]


def write_scenes(outputs, tool, check):
    """Writes each (path, document) of `outputs` as the scene files are kept (JSON, one-space
    indent, a final newline), or with `check` compares instead and names each stale file.
    Returns the exit code: 1 when `check` found a stale file, else 0."""
    import json
    import sys
    stale = 0
    for path, doc in outputs:
        text = json.dumps(doc, indent=1) + "\n"
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print(f"{path} is out of date: run python3 {tool}", file=sys.stderr)
                stale = 1
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return stale
