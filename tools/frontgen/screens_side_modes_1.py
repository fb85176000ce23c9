"""Side-mode templates: the ticket countdown popups of the boss raid and of
player versus player, the survival-defence lobby with its weapon-unlocked popup
and not-yet-open notice, and the main menu's survival weapon turntable. Called
by generate_frontend_content.py."""

import json
import os

from generate_frontend_content import ASSETS, RESOURCES, button, image, label, ref, ui, write_json

def entry_time_panel(name, script):
    return ui(name, stretch=True, components=[
        {"type": script, "Note_Text": ref("Window/Note_Text")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(760, 360), color=(0.12, 0.13, 0.15, 0.98), children=[
            label("Note_Text", "", (0, 50), (700, 160), 32),
            button("OK_Button", ".", (0, -110), (260, 80), "OK")]),
    ])


# ---- Survival defence -----------------------------------------------------------------

SURVIVAL_PREFAB = "4_New_Survival_Prefab"
# Marks of the bullet types 1 to 7 (entry k for type k + 1).
BULLET_TYPES = 7
# Texts of the survival templates' fixed labels.
ENTRY_FAIL_TEXT = 2230001
AI_WEAPON_UNLOCK_TEXT = 2230002
PLAYER_WEAPON_UNLOCK_TEXT = 2230003


def survival_weapon_indexes():
    with open(os.path.join(ASSETS, "tables", "Survival_Weapon.json"), encoding="utf-8") as f:
        return [row[0] for row in json.load(f)]


def survival_turntable():
    """The main menu's survival weapon models on a turning stand, one hidden model
    per survival weapon named by its index. Scene paths start below "Canvas"."""
    p = "Survival_Weapon_OJ_Set"
    models = [{"name": str(index), "active": False, "components": []} for index in survival_weapon_indexes()]
    return {"name": p, "position": [0, -1, 4], "components": [{
        "type": "SURVIVAL_WEAPON_OJ_Script", "Rotate_OJ": ref(p + "/Rotate_OJ"),
        "Weapon_OJ": [ref(p + "/Rotate_OJ/" + m["name"]) for m in models]}],
        "children": [{"name": "Rotate_OJ", "children": models}]}


def _stat_row(prefix, y):
    """Info, level, two gauges and the value of one stat."""
    return ui(prefix + "_Stat_UI", (440, y), (360, 70), children=[
        label(prefix + "_Info_Text", "", (-60, 20), (240, 30), 20),
        label(prefix + "_Level_Text", "", (130, 20), (100, 30), 20),
        ui(prefix + "_Gauge_BG", (-40, -15), (280, 16), children=[
            ui(prefix + "_Gauge_Upgrade_Value_Img", size=(280, 16), components=[
                {"type": "Image", "color": [0.9, 0.7, 0.2, 1], "raycastTarget": False,
                 "imageType": "Filled"}]),
            ui(prefix + "_Gauge_Value_Img", size=(280, 16), components=[
                {"type": "Image", "color": [0.3, 0.8, 0.3, 1], "raycastTarget": False}])]),
        label(prefix + "_Value_Text", "", (140, -15), (120, 30), 20),
    ])


def survival_main_panel(g):
    gear = next(c for c in g.screens_weapons_gear_missions.skill_ui_panel()["children"]
                if c["name"] == "Gear_Menu")
    stats = {"Atk": -20, "Speed": -100, "Critical": -180}
    fields = {"type": "SURVIVAL_MAIN_UI_Script",
              "Fast_Start_UI_OJ": ref("Fast_Start_UI_OJ"),
              "Check_Box_On_Img_OJ": ref("Fast_Start_UI_OJ/Check_Box_On_Img_OJ"),
              "Best_Score_Text": ref("Info_UI/Best_Score_Text"),
              "Weapon_Name_Text": ref("Info_UI/Weapon_Name_Text"),
              "Rank_Img": ref("Info_UI/Rank_Img"),
              "Weapon_Thumb_Img": ref("Info_UI/Weapon_Thumb_Img"),
              "Bullet_Type_OJ": [ref("Info_UI/Bullet_Type_Set/Bullet_Type_%d" % (n + 1)) for n in range(BULLET_TYPES)],
              "Player_Tap_UI_OJ": ref("Player_Weapon_Tap_Button/Player_Tap_UI_OJ"),
              "AI_Tap_UI_OJ": ref("AI_Weapon_Tap_Button/AI_Tap_UI_OJ"),
              "Ticket_Count_Text": ref("Survival_Start_Button/Ticket_Count_Text"),
              "Special_P_Weapon_Buy_Button_OJ": ref("Special_P_Weapon_Buy_Button_OJ"),
              "Special_A_Weapon_Buy_Button_OJ": ref("Special_A_Weapon_Buy_Button_OJ"),
              "AI_Unlock_Note_Panel_OJ": ref("AI_Unlock_Note_Panel_OJ"),
              "AI_Unlock_Note_Text": ref("AI_Unlock_Note_Panel_OJ/AI_Unlock_Note_Text"),
              "Fast_Start_Note_Panel_OJ": ref("Fast_Start_Note_Panel_OJ"),
              "Gear_Menu_UI_Script": ref("Gear_Menu"),
              "MainMenu_Top_UI_Script": ref("MainMenu_Top_UI_Panel")}
    for prefix in stats:
        row = prefix + "_Stat_UI/"
        fields[prefix + "_Info_Text"] = ref(row + prefix + "_Info_Text")
        fields[prefix + "_Level_Text"] = ref(row + prefix + "_Level_Text")
        fields[prefix + "_Gauge_Upgrade_Value_Img"] = ref(row + prefix + "_Gauge_BG/" + prefix + "_Gauge_Upgrade_Value_Img")
        fields[prefix + "_Gauge_Value_Img"] = ref(row + prefix + "_Gauge_BG/" + prefix + "_Gauge_Value_Img")
        fields[prefix + "_Value_Text"] = ref(row + prefix + "_Value_Text")
    bullets = ui("Bullet_Type_Set", (-120, 0), (280, 30), children=[
        image("Bullet_Type_%d" % (n + 1), (-120 + 40 * n, 0), (30, 30), (0.9, 0.8, 0.3, 1), active=False)
        for n in range(BULLET_TYPES)])
    info = ui("Info_UI", (0, 230), (900, 90), children=[
        image("Rank_Img", (-400, 0), (60, 60)),
        label("Weapon_Name_Text", "", (-250, 20), (260, 40), 30),
        bullets,
        image("Weapon_Thumb_Img", (100, 0), (200, 80)),
        label("Best_Score_Label", "BEST WAVE", (320, 20), (200, 30), 20),
        label("Best_Score_Text", "0", (320, -15), (200, 40), 30),
    ])
    return ui("Survival_Main_UI_Panel", stretch=True, components=[fields], children=[
        image("BG_Img", color=(0.06, 0.07, 0.08, 1), stretch=True),
        gear, info] + [_stat_row(prefix, y) for prefix, y in stats.items()] + [
        button("Player_Weapon_Tap_Button", ".", (-560, 230), (140, 70), "PLAYER", children=[
            image("Player_Tap_UI_OJ", (0, -30), (120, 8), (1, 0.9, 0.3, 1))]),
        button("AI_Weapon_Tap_Button", ".", (-560, 150), (140, 70), "COMPANION", children=[
            image("AI_Tap_UI_OJ", (0, -30), (120, 8), (1, 0.9, 0.3, 1), active=False)]),
        button("Weapon_Select_Button", ".", (-480, -300), (260, 80), "ARMOURY"),
        ui("Special_P_Weapon_Buy_Button_OJ", (-250, -300), (180, 80), children=[
            button("Special_P_Weapon_Buy_Button", ".", (0, 0), (180, 80), "OFFER")]),
        ui("Special_A_Weapon_Buy_Button_OJ", (250, -300), (180, 80), children=[
            button("Special_A_Weapon_Buy_Button", ".", (0, 0), (180, 80), "OFFER")]),
        button("Survival_Start_Button", ".", (500, -300), (260, 90), "START", children=[
            label("Ticket_Count_Text", "", (0, -30), (240, 30), 20)]),
        ui("Fast_Start_UI_OJ", (500, -220), (260, 50), children=[
            image("Check_Box_On_Img_OJ", (-110, 0), (30, 30), (0.2, 0.9, 0.3, 1))]),
        button("Exit_Button", ".", (580, 230), (90, 70), "X"),
        g.top_bar(),
        ui("AI_Unlock_Note_Panel_OJ", (0, 0), (700, 120), active=False, children=[
            label("AI_Unlock_Note_Text", "", (0, 0), (680, 100), 28)]),
        ui("Fast_Start_Note_Panel_OJ", (0, 0), (700, 120), active=False),
    ])


def survival_get_ai_weapon_panel():
    return ui("Survival_Get_AI_Weapon_UI_Panel", stretch=True, components=[
        {"type": "SURVIVAL_GET_AI_WEAPON_UI_Script",
         "AI_Weapon_Unlock_UI_OJ": ref("AI_Weapon_Unlock_UI_OJ"),
         "Player_Weapon_Unlock_UI_OJ": ref("Player_Weapon_Unlock_UI_OJ")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        ui("AI_Weapon_Unlock_UI_OJ", stretch=True, active=False, children=[
            label("AI_Weapon_Unlock_Text", "", (0, 60), (900, 120), 36, AI_WEAPON_UNLOCK_TEXT),
            button("OK_Button", ".", (0, -140), (260, 80), "OK")]),
        ui("Player_Weapon_Unlock_UI_OJ", stretch=True, active=False, children=[
            button("Player_Weapon_Unlock_UI", ".", (0, 0), (1280, 720), children=[
                label("Player_Weapon_Unlock_Text", "", (0, 0), (900, 120), 36, PLAYER_WEAPON_UNLOCK_TEXT)])]),
    ])


def survival_entry_fail_panel():
    return ui("Survival_Entry_Fail_UI_Panel", stretch=True, components=[{"type": "NOTE_POPUP_Panel_Script"}],
              children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(760, 360), color=(0.12, 0.13, 0.15, 0.98), children=[
            label("Note_Text", "", (0, 50), (700, 160), 30, ENTRY_FAIL_TEXT),
            button("Yes_Button", ".", (-150, -110), (240, 80), "GO"),
            button("No_Button", ".", (150, -110), (240, 80), "LATER")]),
    ])


def write_all():
    import generate_frontend_content as g
    panels = [("5_Boss_Raid_Prefab", entry_time_panel("BossRaid_Entry_Time_UI_Panel", "BOSSRAID_ENTRY_TIME_UI_Script")),
              ("6_PVP_Prefab", entry_time_panel("PVP_Entry_Time_UI_Panel", "PVP_ENTRY_TIME_UI_Script")),
              (SURVIVAL_PREFAB, survival_main_panel(g)),
              (SURVIVAL_PREFAB, survival_get_ai_weapon_panel()),
              (SURVIVAL_PREFAB, survival_entry_fail_panel())]
    for folder, panel in panels:
        write_json(os.path.join(RESOURCES, folder, panel["name"] + ".json"), panel)
