"""Writes one generated file under assets/Resources/, as the template generators share it.

    write_resource("10_Effect_Prefab/Blood", data)  ->  assets/Resources/10_Effect_Prefab/Blood.json

Indented by one space, UTF-8 kept as it is, a newline at the end: the committed output stays
byte-for-byte the same between runs. Returns the path written, relative to the project root.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES_DIR = os.path.join(ROOT, "assets", "Resources")


def write_resource(path, data):
    full = os.path.join(RESOURCES_DIR, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return os.path.relpath(full, ROOT)
