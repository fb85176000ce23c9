#!/usr/bin/env python3
"""Writes the zombie templates into assets/Resources/.

    2_Char_Prefab/<key>            one zombie or boss body for every key the zombie,
                                   stage-zombie, zombie-type and boss-raid tables can spawn
    2_Char_Animator/Body_<kind>
                                   the animator controller of each body kind
    1_GamePlay_Prefab/Zombie_HP_Bar
                                   the health bar (an image "fill")
    10_Effect_Prefab/Emeny_Throw_<n>
                                   the objects zombies throw (0 common, 1 boss, 2 angry boss)

Run it again after changing the zombie tables:

    python3 tools/zombiegen/generate_zombie_templates.py

The output is committed; the build does not run this script. Deterministic.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from resources_out import write_resource as write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TABLES_DIR = os.path.join(ROOT, "assets", "tables")

CHAR_PREFAB = "2_Char_Prefab"
CONTROLLER_DIR = "2_Char_Animator"  # controllers, not templates
UI_LAYER = 5
RAGDOLL_LAYER = 8  # "Ragdoll" in ProjectSettings/Layers
HEAD_SHOT_LAYER = 10  # "Head_Shot_Target"

BOSS_KIND = 4
BAT_KIND = 3
DOG_KINDS = {5, 6}
HELMET_ATTACKS = {4, 5, 6, 7}
SHIELD_ATTACKS = {5, 7}
MELEE_ATTACKS = {1, 4, 5}  # they stand as obstacles while they hit
DIE_EFFECT_ATTACK = 8

# Story and raid keys of the same boss share one row (340000 is 34000 in the
# zombie table).
RAID_BOSS_BASE = 340000


def load_table(name):
    with open(os.path.join(TABLES_DIR, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def num(value):
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


def vec(*values):
    return [num(v) for v in values]


def node(name, position=None, components=None, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    if position is not None:
        n["position"] = vec(*position)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


# ---- Keys --------------------------------------------------------------------


def zombie_rows():
    # Index, OJ_Type, Sex, Atk_Type, Atk_Distance, HP, Power, Speed, Atk_Delay
    return {row[0]: row for row in load_table("zombie")}


def spawnable_keys(rows):
    keys = set(rows)
    for row in load_table("type_zombie"):
        keys.update(k for k in row[1:] if k)
    for row in load_table("BossRaid_Attribute"):
        keys.add(row[1])
    return sorted(keys)


def row_of(key, rows):
    if key in rows:
        return rows[key]
    if RAID_BOSS_BASE <= key < RAID_BOSS_BASE + 10:
        return rows[key - RAID_BOSS_BASE + 34000]
    raise SystemExit("zombie key %d has no zombie-table row" % key)


# ---- Animator controllers ----------------------------------------------------

# Clip lengths are long enough for the latest hit moment of each attack.
IDLE_LENGTH = 2.0
MOVE_LENGTH = 1.0
ATTACK_LENGTH = 1.8
DAMAGE_LENGTH = 0.6
RISE_LENGTH = 1.5
DIE_LENGTH = 2.0


def int_param(name):
    return {"name": name, "type": "int", "default": 0}


# The zombie's state behaviour, by what the state is for.
IDLE_SET, MOVE_SET, ATTACK_SET, DAMAGE_SET, RISE_SET, ANGER_SET, SET_BACK_SET = range(7)


def state(name, length, loop=False, role=None):
    s = {"name": name, "length": length, "speedParameter": "Ani_Speed", "loop": loop}
    if role is not None:
        s["behaviours"] = [{"type": "ANIMATOR_Script", "State_Machine": role}]
    return s


def on_int(to, parameter, value):
    return {"to": to, "conditions": [{"parameter": parameter, "equals": value}]}


def controller(kind):
    prefix = "Bat_" if kind == BAT_KIND else "Dog_" if kind in DOG_KINDS else ""
    idle, move, atk = prefix + "Idel_Index", prefix + "Move_Index", prefix + "Atk_Index"
    params = [{"name": "Ani_Speed", "type": "float", "default": 1.0}, int_param(idle), int_param(move),
              int_param(atk)]
    states = [state("Idle", IDLE_LENGTH, loop=True, role=IDLE_SET),
              state("Walk", MOVE_LENGTH, loop=True, role=MOVE_SET),
              state("Run", MOVE_LENGTH * 0.7, loop=True, role=MOVE_SET),
              state("Attack", ATTACK_LENGTH, role=ATTACK_SET), state("Attack_2", ATTACK_LENGTH, role=ATTACK_SET),
              state("Attack_3", ATTACK_LENGTH + 0.4, role=ATTACK_SET),
              state("Attack_4", ATTACK_LENGTH, role=ATTACK_SET)]
    transitions = [on_int("Idle", idle, 1), on_int("Walk", move, 1), on_int("Run", move, 2),
                   on_int("Attack", atk, 1), on_int("Attack_2", atk, 2), on_int("Attack_3", atk, 3),
                   on_int("Attack_4", atk, 4)]
    if kind != BAT_KIND:
        damage = prefix + "Damage_Index"
        params.append(int_param(damage))
        # Hits pick one of up to three reactions.
        for n in range(1, 4):
            name = "Damage" if n == 1 else "Damage_%d" % n
            states.append(state(name, DAMAGE_LENGTH, role=DAMAGE_SET))
            transitions.append(on_int(name, damage, n))
    if kind not in DOG_KINDS and kind != BAT_KIND:
        params.append({"name": "Rise_Check", "type": "bool"})
        states.append(state("Rise", RISE_LENGTH, role=RISE_SET))
        transitions.append({"to": "Rise", "conditions": [{"parameter": "Rise_Check"}]})
    if kind == BOSS_KIND:
        params.append({"name": "Anger_Check", "type": "bool"})
        states += [state("Anger_Start", 2.0, role=ANGER_SET), state("setback", 1.2, role=SET_BACK_SET),
                   state("Boss_Die", DIE_LENGTH)]
    else:
        states += [state("die%d" % n, DIE_LENGTH) for n in range(1, 6)]
    return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions}


def controller_path(kind):
    return "%s/Body_%d" % (CONTROLLER_DIR, kind)


# ---- Bodies ------------------------------------------------------------------

# The ragdoll: bone name, parent path, local position, collider, tag.
BONES = [
    ("Hips", "", (0, 0.95, 0), {"type": "BoxCollider", "size": vec(0.36, 0.22, 0.22)}, "Body"),
    ("Spine", "Hips", (0, 0.3, 0), {"type": "BoxCollider", "size": vec(0.4, 0.4, 0.24)}, "Body"),
    ("Head", "Hips/Spine", (0, 0.42, 0), {"type": "SphereCollider", "radius": 0.13}, "Head"),
    ("L_Arm", "Hips/Spine", (-0.28, 0.15, 0),
     {"type": "CapsuleCollider", "radius": 0.06, "height": 0.6, "direction": 1, "center": vec(0, -0.25, 0)},
     "Body"),
    ("R_Arm", "Hips/Spine", (0.28, 0.15, 0),
     {"type": "CapsuleCollider", "radius": 0.06, "height": 0.6, "direction": 1, "center": vec(0, -0.25, 0)},
     "Body"),
    ("L_Leg", "Hips", (-0.12, -0.1, 0),
     {"type": "CapsuleCollider", "radius": 0.08, "height": 0.85, "direction": 1, "center": vec(0, -0.4, 0)},
     "Body"),
    ("R_Leg", "Hips", (0.12, -0.1, 0),
     {"type": "CapsuleCollider", "radius": 0.08, "height": 0.85, "direction": 1, "center": vec(0, -0.4, 0)},
     "Body"),
]


def bone_path(name):
    for bone, parent, *_ in BONES:
        if bone == name:
            return parent + "/" + bone if parent else bone
    raise KeyError(name)


def ragdoll(extras):
    """The bone tree; extras maps a bone name to more children."""
    made = {}
    for name, parent, position, collider, tag in BONES:
        comps = [{"type": "Rigidbody", "mass": 3 if name in ("Hips", "Spine") else 1.5, "isKinematic": True},
                 collider]
        if parent:
            comps.append({"type": "ConeTwistJoint", "connectedBody": {"ref": parent},
                          "swing1Limit": 40, "swing2Limit": 40, "twistLimit": 20})
        made[name] = node(name, position=position, components=comps, tag=tag, layer=RAGDOLL_LAYER)
        made[name]["children"] = list(extras.get(name, []))
    for name, parent, *_ in reversed(BONES):
        if parent:
            made[parent.split("/")[-1]]["children"].insert(0, made[name])
    for n in made.values():
        if not n["children"]:
            del n["children"]
    return made["Hips"]


def ref(path):
    return {"ref": path}


def zombie_template(key, row):
    _, oj_type, kind, atk_type = row[0], row[1], row[2], row[3]
    boss = kind == BOSS_KIND
    extras = {"Head": [node("Head_Shot_Target", components=[{"type": "SphereCollider", "radius": 0.14}],
                            tag="Head", layer=HEAD_SHOT_LAYER)]}
    fields = {"Ragdoll_OJ": [ref(bone_path(bone[0])) for bone in BONES],
              "Head_Shot_Target_OJ": ref(bone_path("Head") + "/Head_Shot_Target"),
              "HP_BAR_Pos_OJ": ref("HP_BAR_Pos_OJ"),
              "Throw_Start_Pos_OJ": ref("Throw_Start_Pos_OJ"),
              "Berserk_OJ": ref("Berserk_OJ")}
    children = [node("HP_BAR_Pos_OJ", position=(0, 2.1, 0)),
                node("Throw_Start_Pos_OJ", position=(0.3, 1.5, 0.4)),
                node("Berserk_OJ", active=False, components=[{"type": "ParticleSystem"}])]
    if atk_type in HELMET_ATTACKS:
        extras["Head"].append(node("Helmet_OJ", position=(0, 0.05, 0), tag="Helmet", layer=RAGDOLL_LAYER,
                                   components=[{"type": "SphereCollider", "radius": 0.17}]))
        fields["Helmet_OJ"] = ref(bone_path("Head") + "/Helmet_OJ")
    if atk_type in SHIELD_ATTACKS:
        extras["L_Arm"] = [node("Shield_OJ_0", position=(0, -0.3, 0.2), tag="Shield", layer=RAGDOLL_LAYER,
                                components=[{"type": "BoxCollider", "size": vec(0.6, 0.9, 0.06)}])]
        fields["Shield_OJ"] = [ref(bone_path("L_Arm") + "/Shield_OJ_0")]
    if atk_type == DIE_EFFECT_ATTACK:
        children.append(node("m_dieEffectObj", active=False, components=[{"type": "ParticleSystem"}]))
        fields["m_dieEffectObj"] = ref("m_dieEffectObj")
    if boss:
        children += [node("Boss_Effect_OJ_%d" % n, active=False, components=[{"type": "ParticleSystem"}])
                     for n in range(2)]
        fields["Boss_Effect_OJ"] = [ref("Boss_Effect_OJ_%d" % n) for n in range(2)]
    # Off until the zombie stands at its spawn point: enabling it places it on the mesh there.
    agent = {"type": "NavMeshAgent", "enabled": False, "speed": 1.2, "acceleration": 8, "angularSpeed": 360,
             "radius": 0.9 if boss else 0.4, "height": 3 if boss else 1.8, "stoppingDistance": 0,
             "updatePosition": False, "updateRotation": True}
    comps = [dict({"type": "ZOMBIE_Script"}, **fields), agent,
             {"type": "Animator", "controller": controller_path(kind)}]
    if atk_type in MELEE_ATTACKS:
        comps.append({"type": "NavMeshObstacle", "shape": "Capsule", "radius": agent["radius"],
                      "height": agent["height"], "center": [0, agent["height"] / 2, 0]})
    template = node(str(key), components=comps, children=[ragdoll(extras)] + children, tag="Zombie")
    if boss:
        template["scale"] = vec(1.6, 1.6, 1.6)
    elif kind == BAT_KIND:
        template["scale"] = vec(0.5, 0.5, 0.5)
    elif kind in DOG_KINDS:
        template["scale"] = vec(0.7, 0.7, 0.7)
    return template


# ---- Health bar and thrown objects ---------------------------------------------


def hp_bar():
    rect = {"type": "RectTransform", "sizeDelta": [80, 10]}
    return node("Zombie_HP_Bar", layer=UI_LAYER, components=[rect, {"type": "Image", "color": [0, 0, 0, 0.6]}],
                children=[node("fill", layer=UI_LAYER, components=[
                    {"type": "RectTransform", "sizeDelta": [80, 10]},
                    {"type": "Image", "color": [0.8, 0.1, 0.1, 1], "imageType": "Filled",
                     "fillMethod": "Horizontal", "fillAmount": 1}])])


def thrown(index):
    radius = [0.15, 0.3, 0.35][index]
    # Shooters knock HP off what carries the "Throw_Item" tag; the behaviour flies it.
    return node("Emeny_Throw_%d" % index, tag="Throw_Item", components=[
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": True},
        {"type": "SphereCollider", "radius": radius, "isTrigger": True},
        {"type": "THROW_ITEM_Script"}],
        children=[node("Effect", components=[{"type": "ParticleSystem"}])])


# ---- Output --------------------------------------------------------------------




def main():
    rows = zombie_rows()
    kinds = sorted({row[2] for row in rows.values()} | set(range(8)))
    for kind in kinds:
        print(write(controller_path(kind), controller(kind)))
    for key in spawnable_keys(rows):
        print(write("%s/%d" % (CHAR_PREFAB, key), zombie_template(key, row_of(key, rows))))
    print(write("1_GamePlay_Prefab/Zombie_HP_Bar", hp_bar()))
    for index in range(3):
        print(write("10_Effect_Prefab/Emeny_Throw_%d" % index, thrown(index)))


if __name__ == "__main__":
    main()
