#!/usr/bin/env python3
"""Writes the effect templates of "10_Effect_Prefab/" that firing, hits and kills place.

Run it again after changing an effect; the output under assets/Resources is committed.
Short-lived effects carry a Particle_Control that removes them after their time. Shells,
tracers, damage numbers, the flame and the beams carry their own behaviour classes, which
remove them by their own rules; until a class exists its template holds the engine parts only.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES_DIR = os.path.join(ROOT, "assets", "Resources")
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


def write(path, data):
    full = os.path.join(RESOURCES_DIR, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return os.path.relpath(full, ROOT)


def main():
    for name, data in templates().items():
        print(write("%s/%s" % (FOLDER, name), data))


if __name__ == "__main__":
    main()
