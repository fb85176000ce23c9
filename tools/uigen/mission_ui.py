"""Interface trees of the mission screens: the head-up display (written into
every mission scene by tools/scenegen) and the stored panel templates (written
by generate_mission_panels.py next to this file).

Nodes are plain dicts in the template format. A component field that points at
another object of the same tree is written as ref("Name"); resolve() turns it
into {"ref": path} once the tree is complete, so a layout change never leaves a
stale path behind. Referenced names are unique within their tree.
"""

UI_LAYER = 5
UI_SHEET = "101_Image/SpritePacker_UI"

WHITE = [1, 1, 1, 1]
DARK = [0.1, 0.11, 0.13, 0.92]
BUTTON = [0.18, 0.2, 0.24, 1]
GREEN = [0.16, 0.45, 0.22, 1]
RED = [0.6, 0.12, 0.1, 1]


class ref:
    def __init__(self, name):
        self.name = name


def rect(pos=(0, 0), size=(100, 100), anchors=None):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchors == "stretch":
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return r


def N(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, anchors=None):
    n = {"name": name, "layer": UI_LAYER, "components": [rect(pos, size, anchors)] + list(comps or [])}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def group(name, pos=(0, 0), children=None, active=True, size=(100, 100)):
    return N(name, pos, size, children=children, active=active)


def image(name, pos=(0, 0), size=(100, 100), color=None, sprite=None, active=True, children=None, fill=None):
    comp = {"type": "Image", "color": color or WHITE, "raycastTarget": False}
    if sprite:
        comp["sprite"] = {"sheet": UI_SHEET, "name": sprite}
    if fill is not None:
        comp.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": fill})
    return N(name, pos, size, [comp], children, active)


def text(name, pos=(0, 0), size=(240, 50), value="", index=None, font=28, color=None, active=True):
    comps = [{"type": "Text", "text": value, "fontSize": font, "alignment": "MiddleCenter",
              "color": color or WHITE, "raycastTarget": False}]
    if index is not None:
        comps.append({"type": "LANGUAGE_Script", "Text_Index": index})
    return N(name, pos, size, comps, active=active)


def button(name, panel, pos=(0, 0), size=(200, 80), label=None, color=None, active=True, children=None):
    kids = []
    if label is not None:
        kids.append(text(name + "_Label", (0, 0), (size[0] - 10, size[1] - 10), index=label, font=26))
    kids += children or []
    comps = [{"type": "Image", "color": color or BUTTON}, {"type": "Button"},
             {"type": "Button_Script", "Panel_Transform": panel}]
    return N(name, pos, size, comps, kids, active)


def resolve(tree, prefix=""):
    """Replaces every ref(name) in the tree's component fields by its path."""
    paths = {}

    def walk(node, path):
        if node["name"] in paths:
            paths[node["name"]] = None  # repeated: not referable
        else:
            paths[node["name"]] = path
        for child in node.get("children", []):
            walk(child, (path + "/" if path else "") + child["name"])

    walk(tree, "")

    def fix(value):
        if isinstance(value, ref):
            # "Name/child": a child of a uniquely named object.
            head, _, tail = value.name.partition("/")
            path = paths.get(head)
            if path is not None and tail:
                path = (path + "/" if path else "") + tail
            if path is None:
                raise SystemExit("no unique object %r for a reference" % value.name)
            full = prefix + path if path else prefix.rstrip("/")
            return {"ref": full if full else "."}
        if isinstance(value, list):
            return [fix(v) for v in value]
        if isinstance(value, dict):
            return {k: fix(v) for k, v in value.items()}
        return value

    def apply(node):
        node["components"] = [fix(c) for c in node.get("components", [])]
        for child in node.get("children", []):
            apply(child)

    apply(tree)
    return tree


def refs(*names):
    return [ref(n) for n in names]
