#!/usr/bin/env python3
"""Writes the mission scenes into assets/Scenes/.

Every mission scene is a simple arena (ground, walls, cover boxes) with the
objects the mission code finds by name: the driver's object, the player's
camera rig and weapon models, the head-up display under "Canvas", the zombie
spawn and goal points, barrels, lights and a post-processing volume. The point
lists come from the game tables in assets/tables/, so run this again after
changing the stage-respawn, respawn-type, weapon or boss-raid tables:

    python3 tools/scenegen/generate_mission_scenes.py

The output is committed; the build does not run this script. Deterministic.

Objects whose behaviour class does not exist yet are written bare; give them
their component in COMPONENTS below once it is registered:
    "GamePlay_Script_OJ"                 GAMEPLAY_Script
    "AI_Camera_SET"                      AI_GAMEPLAY_Script
    "Control_Panel"                      CONTROL_Panel_Script
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TABLES_DIR = os.path.join(ROOT, "assets", "tables")
SCENES_DIR = os.path.join(ROOT, "assets", "Scenes")

DATA_LOOP_AREA = 160  # story stages repeat over this many stage-respawn rows
POST_PROCESSING_LAYER = 11  # "PostProcessing" in ProjectSettings/Layers
UI_LAYER = 5
SKY_POINT = 100  # spawn point numbers from here up are in the sky
BOSS_MAPS = {20, 40, 60, 80}

# Extra components per object name, added wherever an object of that name is
# written: {"Name": [{"type": "Registered_Type", "field": value}, ...]}.
COMPONENTS = {
    "GamePlay_Script_OJ": [{"type": "GAMEPLAY_Script"}],
    "AI_Camera_SET": [{"type": "AI_GAMEPLAY_Script"}],
    "Control_Panel": [{"type": "CONTROL_Panel_Script"}],
}


# ---- Head-up display: its tree is the mission screens' (tools/uigen) -------------
import sys  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uigen"))
import mission_ui_hud  # noqa: E402


def head_up_display():
    return mission_ui_hud.control_panel()
# ---- end of head-up display ------------------------------------------------------


def load_table(name):
    with open(os.path.join(TABLES_DIR, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


# ---- Tables -------------------------------------------------------------------


class Tables:
    def __init__(self):
        self.stage_rows = load_table("stage_respawn")  # key, Map_Index, First_Ratio, Wave_Respawn_Type[5]
        self.respawn_types = {row[0]: row[1:11] for row in load_table("type_respawn")}
        self.weapon_rows = load_table("Weapon")
        self.survival_weapon_rows = load_table("Survival_Weapon")
        self.weapons = [row[0] for row in self.weapon_rows]
        self.survival_weapons = [(row[0], row[1]) for row in self.survival_weapon_rows]
        self.raid_scenes = sorted({row[2] for row in load_table("BossRaid_Attribute")})

    def maps(self):
        return sorted({row[1] for row in self.stage_rows})

    def points_of_types(self, type_keys):
        points = set()
        for key in type_keys:
            points.update(self.respawn_types[key])
        return points

    def story_points(self, map_index):
        """Spawn point numbers any stage (or boss raid) on this map can draw."""
        types = set()
        for row in self.stage_rows:
            if row[1] == map_index:
                types.update(row[3:8])
        return self.points_of_types(types) | {0}

    def stage_points(self, stage):
        row = self.stage_rows[(stage - 1) % DATA_LOOP_AREA]
        return self.points_of_types(set(row[3:8])) | {0}


# ---- Scene nodes --------------------------------------------------------------


def node(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    if position is not None:
        n["position"] = [num(v) for v in position]
    if rotation is not None:
        n["rotation"] = [num(v) for v in rotation]
    if scale is not None:
        n["scale"] = [num(v) for v in scale]
    comps = list(components or []) + COMPONENTS.get(name, [])
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def num(value):
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


def box(name, centre, size, tag="WALL", carve=False, walkable=False):
    comps = [{"type": "BoxCollider", "size": [num(v) for v in size]}]
    if walkable:
        comps.append({"type": "NavSurface", "size": [num(v) for v in size]})
    if carve:
        comps.append({"type": "NavMeshObstacle", "shape": "Box", "size": [num(v) for v in size], "carving": True})
    return node(name, position=centre, components=comps, tag=tag)


def canvas():
    return node("Canvas", layer=UI_LAYER, components=[
        {"type": "RectTransform"},
        {"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
    ], children=[head_up_display()])


# Seconds of one "Fire" clip at speed 1, by weapon type: with the row's fire speed
# it is the time between two shots (the driver fires only while no clip plays).
FIRE_LENGTH = {
    "PISTOL": 0.25, "SMG": 0.09, "RIFLE": 0.12, "PUMPSHOTGUN": 0.8, "AUTOSHOTGUN": 0.3,
    "REVOLVER": 0.45, "HMG": 0.1, "LAUNCHER": 0.9, "MINIGUN": 0.05, "LASER": 0.1, "FLAME": 0.06,
    "GRENADE": 0.5, "ROCKET": 1.0,
}
# The reload clips of each reload kind and their lengths at speed 1.
RELOAD_CLIPS = {
    "MAGAZINE": [("Reload", 1.6)],
    "REVOLVER": [("Reload_Start", 0.9), ("Reload_End", 0.5)] + [("Reload_%d" % n, 0.35) for n in range(1, 7)],
    "PUMPSHOTGUN": [("Reload_Start", 0.4), ("Reload", 0.5), ("Reload_End", 0.6)],
    "THUMPER": [("Reload_1", 1.2), ("Reload_2", 1.8)],
}
BARREL_WEAPONS = {"M134", "M134D", "M13D-T", "PLASMAGUN"}
GRENADE_INDEX = 19000
REVOLVER_SHELL = "1_GamePlay_Prefab/Revolver_Shell"
NORMAL_POSITION = [0.2, -0.2, 0.4]
ZOOM_IN_POSITION = [0, -0.14, 0.32]


def clip(name, length, events=()):
    return {"name": name, "length": num(length), "wrap": "Once",
            "events": [{"time": num(t), "message": m, "arg": a} for t, m, a in events]}


def weapon_model(index, name, kind, reload_kind, ai, path):
    """One first-person weapon model, hidden until the driver shows it: its clips (the
    "Fire" clip flashes the weapon light, shot 0, and sets it back, shot 1, halfway),
    the muzzle, and the named parts its reload kind shows and hides."""
    fire = FIRE_LENGTH.get(kind, 0.2)
    clips = [clip("Ready", 0.5), clip("Fire", fire, [(0, "Set_Light", 0), (fire / 2, "Set_Light", 1)])]
    clips += [clip(n, length) for n, length in RELOAD_CLIPS.get(reload_kind, [])]
    if index == GRENADE_INDEX:
        clips.append(clip("Grenade_Shot", 1.2))
    parts = [node("Shot_Point_OJ", position=[0, 0.05, 0.6])]
    fields = {"Shot_Start_Transform": {"ref": path + str(index) + "/Shot_Point_OJ"}, "Normal_Position": NORMAL_POSITION,
              "ZoomIn_Position": ZOOM_IN_POSITION}
    if ai:
        fields["AI"] = True
    if reload_kind == "REVOLVER":
        parts += [node("Revolver_Bullet_%d" % n, position=[0, 0.02, 0.1]) for n in range(1, 7)]
        parts.append(node("Revolver_ShellPos", position=[0.05, 0.02, 0.1]))
        fields["Revolver_Shell"] = REVOLVER_SHELL
    if reload_kind == "PUMPSHOTGUN":
        parts.append(node("PumpShotGun_Hand_Shell", active=False, position=[0, -0.05, 0.2]))
    if name == "M249":
        parts += [node("HMG_Bullet_%d" % n, position=[0.04, 0, 0.1 + 0.015 * n]) for n in range(1, 9)]
    if name in BARREL_WEAPONS:
        parts.append(node("MiniGun_Barrels", position=[0, 0.03, 0.45]))
    if name == "ROCKET":
        parts.append(node("RPG_Bullet", position=[0, 0.05, 0.7]))
    if kind == "FLAME":
        parts.append(node("Hit_Check_Box_OJ", active=False, position=[0, 0, 3], components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.5, 1.5, 5]}]))
    return node(str(index), active=False, position=NORMAL_POSITION,
                components=[{"type": "Animation", "clips": clips}, dict({"type": "WEAPON_Script"}, **fields)],
                children=parts)


def weapon_models(tables, weapon_set_name, ai):
    """Every weapon and survival-defence weapon, named by its index; references are paths
    from the rig (the scene root holding them)."""
    path = WEAPON_SET_PATH + weapon_set_name + "/"
    models = [weapon_model(row[0], row[1], row[2], row[3], ai, path) for row in tables.weapon_rows]
    # Survival-defence weapons never reload (their magazine never empties).
    models += [weapon_model(row[0], row[2], row[1], None, ai, path) for row in tables.survival_weapon_rows]
    return models


WEAPON_SET_PATH = "Play_Camera_OJ/Weapon_Camera/"


def weapon_link(weapon_set_name, weapons, survival_weapons):
    """The rig's lists of weapon models, as paths from the rig (the scene root holding them)."""
    def refs(indexes):
        return [{"ref": WEAPON_SET_PATH + weapon_set_name + "/" + str(index)} for index in indexes]
    return [{"type": "WEAPON_OJ_LINK_Script", "Weapon_OJ": refs(weapons),
             "Survival_Weapon_OJ": refs(survival_weapons)}]


EYE_HEIGHT = 1.5  # the rig stands at eye height: zombies throw at its position


def camera_rig(name, weapon_set_name, at, tables, body_tag=None):
    """A player's rig: aim, view camera, weapon camera with the weapon models, weapon light,
    grenade point, the death mode's post-processing volume and, for the player, the body
    trigger that thrown objects hit. The rival's rig (no body) carries the rival's weapons."""
    survival_weapons = [index for index, _ in tables.survival_weapons]
    body = []
    if body_tag:
        body = [node("Player_Body", position=[0, 0.9 - EYE_HEIGHT, 0], tag=body_tag, components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 1.8, 1]}])]
    # The aim (turned by the look control) and the view (which follows it) are siblings, so
    # the follow works on world rotations and never turns the aim with it.
    rig = {"type": "GAMECAMERA_Script",
           "Play_Camera_Rotation_OJ": {"ref": "Play_Camera_Rotation_OJ"},
           "Play_Camera_OJ": {"ref": "Play_Camera_OJ"},
           "Play_Camera": {"ref": "Play_Camera_OJ"},
           "Weapon_Camera": {"ref": "Play_Camera_OJ/Weapon_Camera"},
           "m_charLight": {"ref": "Play_Camera_OJ/Char_Light"},
           # Per shot number: 0 the muzzle flash (lights the zombies too), 1 the weapon alone.
           "m_lightRange": [6, 3],
           "m_lightColor": [[1, 0.8, 0.5], [1, 0.85, 0.6]],
           "m_lightIntensity": [3, 1.2],
           "Grenade_Explosion_Pos": {"ref": "Grenade_Explosion_Pos"},
           "Zombie_LookAt_OJ": {"ref": "Zombie_LookAt_OJ"},
           "PostProcess_Volume": {"ref": "Post_Process_Volume"}}
    walk = {"type": "Animation", "enabled": False,
            "clips": [{"name": "PlayCam_Walk", "length": 0.8, "wrap": "Loop", "events": []}]}
    return node(name, position=[at[0], at[1] + EYE_HEIGHT, at[2]], components=[rig, walk], children=body + [
        node("Play_Camera_Rotation_OJ"),
        node("Play_Camera_OJ", components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": 0},
        ], children=[
            node("Weapon_Camera", components=[
                {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.01, "farClipPlane": 10, "depth": 1},
            ], children=[node(weapon_set_name, components=weapon_link(weapon_set_name, tables.weapons,
                                                                      survival_weapons),
                              children=weapon_models(tables, weapon_set_name, body_tag is None))]),
            node("Char_Light", position=[0.3, 0.2, 0.4], components=[
                {"type": "Light", "intensity": 1.2, "color": [1, 0.85, 0.6], "range": 3},
            ]),
        ]),
        node("Grenade_Explosion_Pos", position=[0, 0.5 - EYE_HEIGHT, 8]),
        node("Zombie_LookAt_OJ"),
        node("Post_Process_Volume", layer=POST_PROCESSING_LAYER, components=[
            {"type": "PostProcessVolume", "weight": 0},
        ]),
    ])


def arena(name, origin, seed):
    """Ground 40 m wide from 8 m behind the player to 42 m ahead, walls round it and
    four cover boxes between the zombies' spawn line and the player."""
    ox, oz = origin
    walls = [
        box("Wall_North", [ox, 2, oz + 42.5], [41, 4, 1]),
        box("Wall_South", [ox, 2, oz - 8.5], [41, 4, 1]),
        box("Wall_West", [ox - 20.5, 2, oz + 17], [1, 4, 52]),
        box("Wall_East", [ox + 20.5, 2, oz + 17], [1, 4, 52]),
    ]
    shift = (seed % 3 - 1) * 2.0
    cover = []
    for i, x in enumerate([-11, -4, 4, 11]):
        z = 11 + (i * 3 + seed) % 6
        cover.append(box("Cover_%d" % i, [ox + x + shift, 0.75, oz + z], [2.5, 1.5, 1], carve=True))
    return node(name, children=[box("Ground", [ox, -0.5, oz + 17], [40, 1, 50], walkable=True)] + walls + cover)


def spawn_point(number, offset=(0, 0), prefix="Zombie_Navi_Start_Pos_"):
    """Ground points 0..99 on a line 20-32 m ahead, sky points above the middle of the field."""
    ox, oz = offset
    if number >= SKY_POINT:
        k = number - SKY_POINT
        return node(prefix + str(number), position=[ox - 6 + 6 * (k % 3), 10, oz + 22], rotation=[0, 180, 0])
    column = number % 10
    row = number // 10
    x = -15.75 + 3.5 * column
    z = 25 + (column % 3) * 3 + row * 0.5
    return node(prefix + str(number), position=[ox + x, 0, oz + z], rotation=[0, 180, 0])


def goal_points(count, offset=(0, 0), prefix="Zombie_Navi_End_Pos_"):
    """Goals in a row 3 m in front of the player, the first in the middle."""
    ox, oz = offset
    xs = [0, -1.5, 1.5, -3, 3, -4.5, 4.5, -6]
    return [node(prefix + str(i), position=[ox + xs[i], 0, oz + 3]) for i in range(count)]


def barrels():
    return node("Barrel_Set", children=[
        node("Barrel_%d" % i, position=[-9 + 6 * i, 0.6, 16 + (i % 2) * 4], tag="Barrel",
             components=[{"type": "BoxCollider", "size": [0.8, 1.2, 0.8]}])
        for i in range(4)])


def lights():
    return node("Lights", children=[
        node("Directional_Light", position=[0, 20, 0], rotation=[50, -30, 0], components=[
            {"type": "Light", "intensity": 1, "color": [1, 0.95, 0.85]}]),
        node("Fill_Light", position=[0, 8, 20], rotation=[90, 0, 0], components=[
            {"type": "Light", "intensity": 0.4, "color": [0.6, 0.7, 1], "range": 60}]),
    ])


def boss_points():
    return [
        node("Zombie_Navi_Bossstart_Pos_0", position=[0, 0, 30], rotation=[0, 180, 0]),
        node("Zombie_Navi_Bossend_Pos_0", position=[0, 0, 18], rotation=[0, 180, 0]),
        node("Zombie_Navi_Bossmelee_Pos_0", position=[0, 0, 4], rotation=[0, 180, 0]),
    ]


def drone_points():
    return node("Drone_Move_Points", children=[
        node("Drone_Move_Point_%d" % i, position=[-4 + 8 * (i % 2), 3.5, 3 + 4 * (i // 2)], rotation=[0, 0, 0])
        for i in range(4)])


# ---- Helper shooters: the survival-defence turrets and the raid drone's way points ----
TURRET_FIRE_LENGTH = 0.25  # seconds of one fire clip at speed 1
TURRET_SHELL_HITS = 3      # hit budget of a launcher turret's shell


def turret(index, order, position):
    fire = "Turret_%02d_Fire" % (order % 3 + 1)
    return node("Turret_%d" % index, position=position, active=False, components=[
        {"type": "Animation", "clips": [clip(fire, TURRET_FIRE_LENGTH)]},
        {"type": "TURRET_Script", "Turret_Index": index, "Animation_Fire_Name": order % 3,
         "Zombie_Damage_MAX": TURRET_SHELL_HITS, "Animation_Component": {"ref": "."},
         "Zombie_Look_OJ": {"ref": "Turret_Head"}, "Shot_Point_OJ": {"ref": "Turret_Head/Turret_Muzzle"}},
    ], children=[node("Turret_Head", position=[0, 1, 0], children=[
        # The head is turned by the script's offset (-90, 0, 0) on top of its aim, so its barrel
        # lies along the head's local -Y: the muzzle sits there, turned back onto the aim.
        node("Turret_Muzzle", position=[0, -0.6, 0], rotation=[90, 0, 0])])])


def wire_helper_shooters(scene):
    """Moves the turrets and drone way points under the driver's object, whose scene
    references are paths from itself, and hands the driver its lists."""
    objects = scene["objects"]
    driver = next(o for o in objects if o["name"] == "GamePlay_Script_OJ")
    at = next(i for i, c in enumerate(driver["components"]) if c["type"] == "GAMEPLAY_Script")
    fields = driver["components"][at] = dict(driver["components"][at])  # COMPONENTS is shared
    for set_name, field in (("Turret_Set", "Turret_OJ"), ("Drone_Move_Points", "Drone_Move_Point")):
        found = [o for o in objects if o["name"] == set_name]
        if not found:
            continue
        holder = found[0]
        objects.remove(holder)
        driver.setdefault("children", []).append(holder)
        fields[field] = [{"ref": set_name + "/" + child["name"]} for child in holder["children"]]
        for child in holder["children"]:
            rebase_refs(child, set_name + "/" + child["name"])
    return scene


def rebase_refs(obj, path):
    """A scene reference is a path from the root object above it: references written
    from an object itself ("." and below) become paths from that root."""
    for comp in obj.get("components", []):
        for key, value in comp.items():
            if isinstance(value, dict) and "ref" in value:
                ref = value["ref"]
                comp[key] = {"ref": path if ref == "." else path + "/" + ref}


def mission_scene(name, tables, zombie_points, seed, extra=()):
    weapons = tables.weapons
    survival_weapons = [index for index, _ in tables.survival_weapons]
    objects = [
        node("EventSystem", components=[{"type": "EventSystem"}]),
        node("GamePlay_Script_OJ"),
        camera_rig("Camera_SET", "Weapon_Set", [0, 0, 0], tables, body_tag="Player"),
        node("Ground_Pos_OJ", position=[0, 0, 0]),
        lights(),
        node("PostProcessing_Volume", layer=POST_PROCESSING_LAYER,
             components=[{"type": "PostProcessVolume", "weight": 1}]),
        arena("Arena", (0, 0), seed),
        barrels(),
        node("Zombie_Navi", children=zombie_points),
    ]
    objects.extend(extra)
    # Last: objects update in creation order, and the head-up display must see
    # the state the driver (and the rival) left this frame; panels come later still.
    objects.append(canvas())
    return wire_helper_shooters({"name": name, "objects": objects})


def story_points(numbers):
    return [spawn_point(n) for n in sorted(numbers)] + goal_points(1)


def rival_rig(tables, at):
    """The rival's rig with the light over its arena, whose shadows follow the option."""
    rig = camera_rig("AI_Camera_SET", "Weapon_Set_AI", [at[0], 0, at[1]], tables)
    rig["children"].append(node("AI_Light", position=[0, 20 - EYE_HEIGHT, 0], rotation=[50, -30, 0], components=[
        {"type": "Light", "intensity": 1, "color": [1, 0.95, 0.85], "shadows": 1}]))
    rig["components"] = [dict(c, m_lightObj=[{"ref": "AI_Light"}]) if c["type"] == "AI_GAMEPLAY_Script" else c
                         for c in rig["components"]]
    return rig


def pvp_scene(name, tables, seed):
    # The rival plays its own copy of the arena 60 m to the east.
    rival = (60, 0)
    weapons = tables.weapons
    survival_weapons = [index for index, _ in tables.survival_weapons]
    rival_points = [spawn_point(n, rival, "AI_Zombie_Navi_Start_Pos_") for n in range(7)]
    rival_points += goal_points(1, rival, "AI_Zombie_Navi_End_Pos_")
    extra = [
        rival_rig(tables, rival),
        arena("AI_Arena", rival, seed + 1),
        node("AI_Zombie_Navi", children=rival_points),
    ]
    # Zombies aimed at the rival throw at its rig: an untagged body trigger, so the player's
    # "Player" rule never counts it and only throws aimed at the rival hurt the rival.
    extra[0]["children"].insert(0, node("AI_Body", position=[0, 0.9 - EYE_HEIGHT, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 1.8, 1]}]))
    points = [spawn_point(n) for n in range(7)] + goal_points(1)
    return mission_scene(name, tables, points, seed, extra)


def all_scenes(tables):
    scenes = []
    for map_index in tables.maps():
        extra = []
        if map_index in BOSS_MAPS:
            extra = [node("Zombie_Navi_Boss", children=boss_points()), drone_points()]
        scenes.append(mission_scene("1_%d" % map_index, tables, story_points(tables.story_points(map_index)),
                                    map_index, extra))
    scenes.append(mission_scene("Survival", tables, story_points(tables.points_of_types([6]) | {0}), 5))
    bonus = [spawn_point(n) for n in range(8)] + goal_points(8)
    scenes.append(mission_scene("BONUS", tables, bonus, 7))
    scenes.append(mission_scene("Trial", tables, story_points(tables.stage_points(1)), 9))
    defence = [spawn_point(n, prefix="Survival_Respawn_Point_") for n in range(15)] + goal_points(4)
    turrets = node("Turret_Set", children=[
        turret(index, i, [-2.5 + 2.5 * i, 0, 1.5])
        for i, (index, _) in enumerate(w for w in tables.survival_weapons if w[0] >= 2000)])
    scenes.append(mission_scene("New_Survival", tables, defence, 11, [turrets, drone_points()]))
    for k in (1, 2, 3):
        scenes.append(pvp_scene("PVP_%d" % k, tables, 12 + k))
    missing = set(tables.raid_scenes) - {s["name"] for s in scenes}
    if missing:
        raise SystemExit("boss-raid scenes without a story map: " + ", ".join(sorted(missing)))
    return scenes


def write_scene(scene):
    path = os.path.join(SCENES_DIR, scene["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return path


def main():
    tables = Tables()
    for scene in all_scenes(tables):
        print(os.path.relpath(write_scene(scene), ROOT))


if __name__ == "__main__":
    main()
