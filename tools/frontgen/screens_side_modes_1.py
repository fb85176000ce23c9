"""Side-mode templates: the ticket countdown popups of the boss raid and of
player versus player. Called by generate_frontend_content.py."""

import os

from generate_frontend_content import RESOURCES, button, image, label, ref, ui, write_json

def entry_time_panel(name, script):
    return ui(name, stretch=True, components=[
        {"type": script, "Note_Text": ref("Window/Note_Text")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(760, 360), color=(0.12, 0.13, 0.15, 0.98), children=[
            label("Note_Text", "", (0, 50), (700, 160), 32),
            button("OK_Button", ".", (0, -110), (260, 80), "OK")]),
    ])


def write_all():
    panels = [("5_Boss_Raid_Prefab", entry_time_panel("BossRaid_Entry_Time_UI_Panel", "BOSSRAID_ENTRY_TIME_UI_Script")),
              ("6_PVP_Prefab", entry_time_panel("PVP_Entry_Time_UI_Panel", "PVP_ENTRY_TIME_UI_Script"))]
    for folder, panel in panels:
        write_json(os.path.join(RESOURCES, folder, panel["name"] + ".json"), panel)
