#!/usr/bin/env python3
"""Writes the templates of shells, tracers, blasts, ammunition labels and the
boss-raid drone into assets/Resources/.

    10_Effect_Prefab/Launcher_Shell_OJ, RPG_Rocket_OJ   the player's and rival's shells
    10_Effect_Prefab/Launcher_Shell_AI_OJ               the survival-defence turret's shell
    10_Effect_Prefab/Shot_Laser, Turret_Shot_Laser      tracers
    10_Effect_Prefab/Launcher_Shell_Explosion, _new, Launcher_Shell_AI_Explosion
                                                        blast effects (they remove themselves)
    1_GamePlay_Prefab/Bullet_Buy_Num, Bullet_head_Num   ammunition labels
    5_Boss_Raid_Prefab/Drone_1000, Drone_LaserBeam_01   the raid drone and its beam

    python3 tools/effectgen/generate_effect_templates.py

The output is committed; the build does not run this script. Deterministic.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES_DIR = os.path.join(ROOT, "assets", "Resources")

UI_LAYER = 5
CONTINUOUS = 1  # collision detection mode: fast shells must not pass through bodies
EFFECT_LIFE = 2.0
DRONE_FIRE_LENGTH = 0.25


def node(name, components=None, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def particles(loop=False):
    return {"type": "ParticleSystem", "loop": loop, "playOnAwake": True}


def shell(name, script):
    # A small dynamic sphere without gravity: the script's force alone drives it.
    return node(name, components=[
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": False,
         "collisionDetectionMode": CONTINUOUS},
        {"type": "SphereCollider", "radius": 0.1},
        script,
    ], children=[node("Trail", components=[particles(loop=True)])])


def tracer(name):
    return node(name, components=[
        {"type": "LineRenderer", "startWidth": 0.02, "endWidth": 0.02},
        {"type": "LASERSHOT_Script", "LineRenderer_Component": {"ref": "."}},
    ])


def blast(name):
    return node(name, components=[particles(), {"type": "Auto_Destroy_Script", "Auto_Destroy_Time": EFFECT_LIFE}])


def ammunition_label(name):
    return node(name, layer=UI_LAYER, components=[
        {"type": "RectTransform", "sizeDelta": [160, 40]},
        {"type": "BULLET_BUY_NUM_Script", "Num_Text": {"ref": "Num_Text"}, "Icon_Image": {"ref": "Icon_Image"}},
    ], children=[
        node("Num_Text", layer=UI_LAYER, components=[
            {"type": "RectTransform", "sizeDelta": [120, 40]}, {"type": "Text", "fontSize": 28}]),
        node("Icon_Image", layer=UI_LAYER, components=[
            {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "Image"}]),
    ])


def drone():
    return node("Drone_1000", components=[
        {"type": "Animation", "clips": [{"name": "Drone_Fire", "length": DRONE_FIRE_LENGTH, "wrap": "Once"}]},
        {"type": "DRONE_Script", "Drone_Index": 1000, "Animation_Component": {"ref": "."},
         "Zombie_Look_OJ": {"ref": "Drone_Head"}, "Shot_Point_OJ": {"ref": "Drone_Head/Drone_Muzzle"}},
    ], children=[
        node("Drone_Head", position=[0, -0.2, 0], children=[node("Drone_Muzzle", position=[0, 0, 0.4])]),
    ])


def drone_beam():
    return node("Drone_LaserBeam_01", components=[
        particles(loop=True), {"type": "LineRenderer", "startWidth": 0.05, "endWidth": 0.05}])


def templates():
    return {
        "10_Effect_Prefab/Launcher_Shell_OJ":
            shell("Launcher_Shell_OJ", {"type": "LAUNCHER_SHELL_Script", "Shell_Kind_State": 0}),
        "10_Effect_Prefab/RPG_Rocket_OJ":
            shell("RPG_Rocket_OJ", {"type": "LAUNCHER_SHELL_Script", "Shell_Kind_State": 1}),
        "10_Effect_Prefab/Launcher_Shell_AI_OJ":
            shell("Launcher_Shell_AI_OJ", {"type": "LAUNCHER_SHELL_AI_Script", "Move_Speed": 200}),
        "10_Effect_Prefab/Shot_Laser": tracer("Shot_Laser"),
        "10_Effect_Prefab/Turret_Shot_Laser": tracer("Turret_Shot_Laser"),
        "10_Effect_Prefab/Launcher_Shell_Explosion": blast("Launcher_Shell_Explosion"),
        "10_Effect_Prefab/Launcher_Shell_Explosion_new": blast("Launcher_Shell_Explosion_new"),
        "10_Effect_Prefab/Launcher_Shell_AI_Explosion": blast("Launcher_Shell_AI_Explosion"),
        "1_GamePlay_Prefab/Bullet_Buy_Num": ammunition_label("Bullet_Buy_Num"),
        "1_GamePlay_Prefab/Bullet_head_Num": ammunition_label("Bullet_head_Num"),
        "5_Boss_Raid_Prefab/Drone_1000": drone(),
        "5_Boss_Raid_Prefab/Drone_LaserBeam_01": drone_beam(),
    }


def write(path, data):
    full = os.path.join(RESOURCES_DIR, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return full


def main():
    for path, data in templates().items():
        print(write(path, data))


if __name__ == "__main__":
    main()
