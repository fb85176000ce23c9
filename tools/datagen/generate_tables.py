#!/usr/bin/env python3
"""Writes the generated game tables into assets/tables/.

The long tables (one row per story stage, per survival wave, per upgrade level)
follow simple curves, so they are generated here rather than typed by hand. The
output is committed; the build does not run this script. Run it again after
changing a curve:

    python3 tools/datagen/generate_tables.py

Deterministic: no randomness, no clock, stable float rounding.
"""

import json
import os
import sys

TABLES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tables")

STAGE_ROWS = 160  # story stages repeat over this many rows (the hub's Data_Loop_Area)
WAVE_MAX = 300  # last survival-defence wave

RANKS = ["D", "C", "B", "A", "S", "SS", "SSS"]
# Colour text of each rank letter, the same colours the rank badges use.
RANK_TEXT_COLOR = {
    "D": "909090",
    "C": "0DC300",
    "B": "0082FF",
    "A": "FF0D00",
    "S": "FFAE00",
    "SS": "D900FF",
    "SSS": "D900FF",
}


def num(value, places=3):
    """A float rounded for the table; whole values stay integers in the file."""
    value = round(value, places)
    return int(value) if value == int(value) else value


def write_table(name, rows):
    path = os.path.join(TABLES_DIR, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        out.write("[\n")
        out.write(",\n".join(json.dumps(row, ensure_ascii=False) for row in rows))
        out.write("\n]\n")
    return path


# ---- Story stages -------------------------------------------------------------

# Zombie mixes (type_zombie keys) each area draws its waves from, easiest first.
AREA_MIXES = [
    [1, 2, 3],
    [2, 3, 4, 5],
    [3, 4, 5, 6],
    [4, 5, 6, 7],
    [5, 6, 7, 8, 9],
    [6, 7, 8, 9, 10],
    [7, 8, 9, 10, 11],
    [8, 9, 10, 11, 12],
]

# Respawn sets (type_respawn keys) per stage group; later areas add sky drops.
EARLY_SPAWNS = [1, 2, 4, 5, 3]
MID_SPAWNS = [2, 4, 5, 7, 3]
LATE_SPAWNS = [7, 8, 9, 2, 5]


def stage_respawn_rows():
    rows = []
    for stage in range(1, STAGE_ROWS + 1):
        area = (stage - 1) // 20  # 0-based area of the loop
        position = (stage - 1) % 20  # 0-based stage within its area
        boss_stage = position == 19
        # Normal stages play on maps 1 to 4, boss stages on the arenas 20, 40, 60, 80.
        map_index = 20 * (area % 4 + 1) if boss_stage else area % 4 + 1
        # The file holds the opening burst in percent minus one (the loader adds it back).
        first_ratio = 20 + 5 * (position % 3) + min(10, 2 * area) - 1
        spawns = EARLY_SPAWNS if area < 2 else MID_SPAWNS if area < 5 else LATE_SPAWNS
        waves = [spawns[(position + w) % len(spawns)] for w in range(5)]
        rows.append([stage, map_index, first_ratio] + waves)
    return rows


def stage_zombie_rows():
    rows = []
    for stage in range(1, STAGE_ROWS + 1):
        mixes = AREA_MIXES[(stage - 1) // 20]
        position = (stage - 1) % 20
        # Later waves and later stages of an area draw harder mixes.
        waves = [mixes[min(len(mixes) - 1, position // 5 + w)] for w in range(5)]
        rows.append([stage] + waves)
    return rows


# ---- Survival defence -------------------------------------------------------------


def survival_wave_rows():
    rows = []
    for wave in range(1, WAVE_MAX + 1):
        step = wave - 1
        mix = 1 + min(11, step // 25)
        if wave % 10 == 0:  # every tenth wave brings a harder mix
            mix = min(12, mix + 2)
        respawn_count = 1 if wave <= 20 else 2 if wave <= 80 else 3
        zombie_count = min(40, 10 + step // 6)
        add_hp = num(6 * step + 0.015 * step * step, 1)
        add_power = num(0.3 * step, 1)
        add_speed = min(60, step // 5)
        reward_coin = 200 + 60 * step
        reward_gold = (wave + 4) // 5
        rows.append([wave, mix, respawn_count, zombie_count, add_hp, add_power, add_speed, reward_coin, reward_gold])
    return rows


# Survival weapons and how each of their upgrade steps grows:
# weapon: (highest level, kinds, attack per level, fire speed per level,
#          critical per level, first coin price, coin price step, first gold level)
# kinds "SPLIT" upgrades the three stats separately, "ALL" all at once.
SURVIVAL_UPGRADES = {
    1000: (10, "SPLIT", 4.0, 0.02, 0.5, 1000, 500, None),
    1001: (15, "SPLIT", 2.0, 0.015, 0.5, 2000, 700, None),
    1002: (20, "SPLIT", 4.5, 0.015, 0.5, 3000, 900, None),
    1003: (30, "SPLIT", 7.0, 0.014, 0.5, 4000, 1200, 20),
    2000: (10, "SPLIT", 3.0, 0.015, 0.3, 1000, 500, None),
    2001: (15, "SPLIT", 3.0, 0.015, 0.3, 2000, 700, None),
    2002: (20, "ALL", 6.5, 0.015, 0.3, 6000, 2000, 10),
}


def rank_of(level, top):
    return RANKS[min(len(RANKS) - 1, (level - 1) * len(RANKS) // top)]


def upgrade_cost(level, top, first_coin, coin_step, gold_from):
    """Price of rising from this level to the next; the top level costs nothing."""
    if level >= top:
        return 0, 0
    if gold_from is not None and level >= gold_from:
        return 0, 20 + 5 * (level - gold_from)
    return first_coin + coin_step * (level - 1), 0


def survival_upgrade_rows():
    rows = []
    for weapon, (top, kinds, atk, speed, critical, first_coin, coin_step, gold_from) in SURVIVAL_UPGRADES.items():
        types = ["ALL_TYPE"] if kinds == "ALL" else ["ATK_TYPE", "ATKSPEED_TYPE", "CRITICALCHANCE_TYPE"]
        for level_type in types:
            for level in range(1, top + 1):
                step = level - 1
                add_atk = atk * step if level_type in ("ATK_TYPE", "ALL_TYPE") else 0
                add_speed = speed * step if level_type in ("ATKSPEED_TYPE", "ALL_TYPE") else 0
                add_critical = critical * step if level_type in ("CRITICALCHANCE_TYPE", "ALL_TYPE") else 0
                coin, gold = upgrade_cost(level, top, first_coin, coin_step, gold_from)
                rank = rank_of(level, top)
                rows.append([weapon, level_type, level, coin, gold, num(add_atk), num(add_speed), num(add_critical),
                             rank, RANK_TEXT_COLOR[rank]])
    return rows


# ---- Boss raid --------------------------------------------------------------------

DRONE_INDEX = 1000
DRONE_LEVEL_MAX = 30


def drone_rows():
    rows = []
    for level in range(1, DRONE_LEVEL_MAX + 1):
        step = level - 1
        if level == DRONE_LEVEL_MAX:
            coin, gold = 0, 0
        elif level >= 25:  # the last upgrades are paid in gold
            coin, gold = 0, 50 + 10 * (level - 25)
        else:
            coin, gold = 3000 + 1500 * step, 0
        rows.append([DRONE_INDEX, level, coin, gold, 10 + 5 * step, num(1.0 + 0.035 * step), num(5 + 0.5 * step)])
    return rows


def main():
    generated = {
        "stage_respawn": stage_respawn_rows(),
        "stage_zombie": stage_zombie_rows(),
        "Survival_Wave": survival_wave_rows(),
        "Survival_Weapon_Upgrade": survival_upgrade_rows(),
        "BossRaid_Support_unit": drone_rows(),
    }
    for name, rows in generated.items():
        path = write_table(name, rows)
        print(f"{os.path.relpath(path)}: {len(rows)} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
