#!/usr/bin/env python3
"""Writes the effect templates of "10_Effect_Prefab/" that firing, hits and kills place.

Run it again after changing an effect; the output under assets/Resources is committed.
Short-lived effects carry a Particle_Control that removes them after their time. Shells,
tracers, damage numbers, the flame and the beams carry their own behaviour classes, which
remove them by their own rules; until a class exists its template holds the engine parts only.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from resources_out import write_resource as write  # noqa: E402

FOLDER = "10_Effect_Prefab"
UI_LAYER = 5


def node(name, components=None, children=None, layer=None, tag=None, active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    if tag:
        out["tag"] = tag
    if layer is not None:
        out["layer"] = layer
    out["components"] = components or []
    if children:
        out["children"] = children
    return out


def particles(duration, lifetime, loop=False):
    return {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": True,
            "startLifetime": lifetime}


def burst(name, destroy_time, duration=0.5, lifetime=(0.3, 0.6), sound=-1):
    """A one-shot particle effect that removes itself after destroy_time seconds."""
    control = {"type": "Particle_Control", "m_fDestoryTime": destroy_time}
    components = [particles(duration, list(lifetime)), control]
    if sound >= 0:
        control["m_nSoundIdx"] = sound
        components.append({"type": "AudioSource"})
    return node(name, components=components)


def shell(name, radius):
    # Flies by force along its forward axis; its behaviour class adds the flight and the blast.
    return node(name, components=[
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": False},
        {"type": "SphereCollider", "radius": radius}],
        children=[node("Trail", components=[particles(5, [0.2, 0.3], loop=True)])])


def tracer():
    return node("Shot_Laser", components=[
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 0.02, "endWidth": 0.01,
         "startColor": [1, 0.9, 0.6, 1], "endColor": [1, 0.9, 0.6, 0.2]}])


def damage_number():
    return node("Damage_Num_OJ", layer=UI_LAYER, components=[
        {"type": "RectTransform", "sizeDelta": [120, 40]},
        {"type": "Text", "text": "", "fontSize": 28, "alignment": "MiddleCenter"}])


def flame():
    return node("FlameThrower_Beam_01", children=[
        node("Flame_Particle", components=[particles(1, [0.5, 0.6], loop=True)])])


def beam(name):
    # Two beam parts (core and glow); the beam class fades them out before the object goes.
    return node(name, children=[
        node("Beam_Core", components=[
            {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 30]], "startWidth": 0.05, "endWidth": 0.05}]),
        node("Beam_Glow", components=[
            {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 30]], "startWidth": 0.15, "endWidth": 0.15}])])


def templates():
    return {
        "Grenade_Explosion": burst("Grenade_Explosion", 3, duration=1, lifetime=(0.8, 1.2)),
        "Launcher_Shell_Explosion": burst("Launcher_Shell_Explosion", 2),
        "Guard_Explosion Small": burst("Guard_Explosion Small", 1.5, lifetime=(0.2, 0.4)),
        "Hit_Blood": burst("Hit_Blood", 1, duration=0.3, lifetime=(0.2, 0.5)),
        "Bullet_Mark": burst("Bullet_Mark", 5, duration=0.2, lifetime=(0.1, 0.2)),
        "Damage_Num_OJ": damage_number(),
        "Shot_Laser": tracer(),
        "Launcher_Shell_OJ": shell("Launcher_Shell_OJ", 0.08),
        "RPG_Rocket_OJ": shell("RPG_Rocket_OJ", 0.1),
        "FlameThrower_Beam_01": flame(),
        "PlasmaL_LaserBeam_01": beam("PlasmaL_LaserBeam_01"),
        "PlasmaGun_LaserBeam_01": beam("PlasmaGun_LaserBeam_01"),
        "PlasmaGun_LaserBeam_02": beam("PlasmaGun_LaserBeam_02"),
        "PlasmaGun_LaserBeam_03": beam("PlasmaGun_LaserBeam_03"),
    }


# ---- Projectiles, tracers, labels and the raid drone: behaviour classes on the templates above,
# and the templates of the turret's shell, the blasts, the ammunition labels and the drone ----
CONTINUOUS = 1  # collision detection mode: fast shells must not pass through what they hit
DRONE_FIRE_LENGTH = 0.25


def with_behaviour(template, *components, continuous=False):
    template = json.loads(json.dumps(template))
    if continuous:
        for c in template["components"]:
            if c["type"] == "Rigidbody":
                c["collisionDetectionMode"] = CONTINUOUS
    template["components"] = template["components"] + list(components)
    return template


def tracer_named(name):
    t = tracer()
    t["name"] = name
    return with_behaviour(t, {"type": "LASERSHOT_Script", "LineRenderer_Component": {"ref": "."}})


def ammunition_label(name):
    return node(name, layer=UI_LAYER, components=[
        {"type": "RectTransform", "sizeDelta": [160, 40]},
        {"type": "BULLET_BUY_NUM_Script", "Num_Text": {"ref": "Num_Text"}, "Icon_Image": {"ref": "Icon_Image"}},
    ], children=[
        node("Num_Text", layer=UI_LAYER, components=[
            {"type": "RectTransform", "sizeDelta": [120, 40]}, {"type": "Text", "text": "", "fontSize": 28}]),
        node("Icon_Image", layer=UI_LAYER, components=[
            {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "Image"}]),
    ])


def drone():
    head = node("Drone_Head", children=[node("Drone_Muzzle")])
    head["position"] = [0, -0.2, 0]
    head["children"][0]["position"] = [0, 0, 0.4]
    return node("Drone_1000", components=[
        {"type": "Animation", "clips": [{"name": "Drone_Fire", "length": DRONE_FIRE_LENGTH, "wrap": "Once"}]},
        {"type": "DRONE_Script", "Drone_Index": 1000, "Animation_Component": {"ref": "."},
         "Zombie_Look_OJ": {"ref": "Drone_Head"}, "Shot_Point_OJ": {"ref": "Drone_Head/Drone_Muzzle"}},
    ], children=[head])


def drone_beam():
    # The drone tells the particles to stop before it removes the beam.
    return node("Drone_LaserBeam_01", components=[
        particles(1, [0.2, 0.3], loop=True),
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 30]], "startWidth": 0.05, "endWidth": 0.05}])


def helper_templates(effects):
    """Paths from assets/Resources: this block's templates, and the behaviour classes added to
    templates of the effects above."""
    shell = {"type": "LAUNCHER_SHELL_Script"}
    out = {
        FOLDER + "/Launcher_Shell_OJ": with_behaviour(effects["Launcher_Shell_OJ"],
                                                      dict(shell, Shell_Kind_State=0), continuous=True),
        FOLDER + "/RPG_Rocket_OJ": with_behaviour(effects["RPG_Rocket_OJ"],
                                                  dict(shell, Shell_Kind_State=1), continuous=True),
        FOLDER + "/Launcher_Shell_AI_OJ": with_behaviour(
            dict(effects["Launcher_Shell_OJ"], name="Launcher_Shell_AI_OJ"),
            {"type": "LAUNCHER_SHELL_AI_Script", "Move_Speed": 200}, continuous=True),
        FOLDER + "/Shot_Laser": tracer_named("Shot_Laser"),
        FOLDER + "/Turret_Shot_Laser": tracer_named("Turret_Shot_Laser"),
        FOLDER + "/Damage_Num_OJ": with_behaviour(effects["Damage_Num_OJ"],
                                                  {"type": "DAMAGE_NUM_Script", "Damage_Num": {"ref": "."}}),
        FOLDER + "/Launcher_Shell_Explosion_new": burst("Launcher_Shell_Explosion_new", 2),
        FOLDER + "/Launcher_Shell_AI_Explosion": burst("Launcher_Shell_AI_Explosion", 2),
        "1_GamePlay_Prefab/Bullet_Buy_Num": ammunition_label("Bullet_Buy_Num"),
        "1_GamePlay_Prefab/Bullet_head_Num": ammunition_label("Bullet_head_Num"),
        "5_Boss_Raid_Prefab/Drone_1000": drone(),
        "5_Boss_Raid_Prefab/Drone_LaserBeam_01": drone_beam(),
    }
    return out




def main():
    effects = templates()
    helpers = helper_templates(effects)
    for name, data in effects.items():
        if FOLDER + "/" + name not in helpers:
            print(write("%s/%s" % (FOLDER, name), data))
    for path, data in helpers.items():
        print(write(path, data))


if __name__ == "__main__":
    main()
