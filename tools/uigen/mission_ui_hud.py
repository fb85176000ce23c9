"""The head-up display for the mission scene generator: "Control_Panel" with
a picker entry for every weapon of the weapon table."""

import json
import os

from generate_mission_panels import TABLES, control_panel as _control_panel


def control_panel():
    with open(os.path.join(TABLES, "Weapon.json"), encoding="utf-8") as f:
        weapons = [row[0] for row in json.load(f)]
    return _control_panel(weapons)
