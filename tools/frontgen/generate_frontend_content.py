#!/usr/bin/env python3
"""Writes the front end's scenes and templates into assets/.

The boot scene "Boot", the intro "Intro" with its story timeline and captions,
the main menu "0_MainMenu" (controller, title, menu screen, top bar, weapon
turntable models) and the menu's panels "0_MainMenu_Prefab/AGREEMENT_UI_Panel",
"GDPR_Panel", "MORE_GAME_UI_Panel" and "Attend_UI_Panel", with the two agreement texts. The
weapon models come from assets/tables/Weapon.json, so run this again after
changing the weapon table:

    python3 tools/frontgen/generate_frontend_content.py

The output is committed; the build does not run this.
"""

import json
import os
import sys

import screens_side_modes_2

import screens_weapons_gear_missions

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SCENES_DIR = os.path.join(ASSETS, "Scenes")
RESOURCES = os.path.join(ASSETS, "Resources")
UI = 5  # the interface layer

# The promoted games, in panel order; their buttons carry these names.
MORE_GAMES = ["GRIM_SNIPER", "DEAD_HIGHWAY", "TOWER_SIEGE", "CRYPT_PUZZLE",
              "SKY_RAIDERS", "IRON_LEGION", "NIGHT_HUNTER", "LAST_OUTPOST"]

# The intro timeline runs past its last skip point (41.1 s).
INTRO_LENGTH = 45.0


# ---- Building blocks --------------------------------------------------------------


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return r


def ui(name, pos=(0, 0), size=(100, 100), components=(), children=(), active=True, stretch=False):
    n = {"name": name, "layer": UI, "components": [rect(pos, size, stretch)] + list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def label(name, text="", pos=(0, 0), size=(400, 60), font=30, index=None, active=True):
    comps = [{"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter",
              "color": [1, 1, 1, 1], "raycastTarget": False}]
    if index is not None:
        comps.append({"type": "LANGUAGE_Script", "Text_Index": index})
    return ui(name, pos, size, comps, active=active)


def image(name, pos=(0, 0), size=(100, 100), color=(1, 1, 1, 1), active=True, children=(), stretch=False):
    return ui(name, pos, size, [{"type": "Image", "color": list(color)}], children, active, stretch)


def button(name, panel_path, pos=(0, 0), size=(220, 80), text=None, active=True, children=()):
    kids = list(children)
    if text is not None:
        kids.append(label(name + "_Text", text, size=(size[0] - 10, size[1] - 10), font=28))
    return ui(name, pos, size,
              [{"type": "Image", "color": [0.18, 0.2, 0.24, 1]}, {"type": "Button"},
               {"type": "Button_Script", "Panel_Transform": {"ref": panel_path}}],
              kids, active)


def ref(path):
    return {"ref": path}


def canvas_components():
    return [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}]


def event_system():
    return {"name": "EventSystem", "components": [{"type": "EventSystem"}]}


# ---- Scenes ------------------------------------------------------------------------------


def boot_scene():
    return {"name": "Boot", "objects": [
        {"name": "Canvas", "layer": UI, "components": canvas_components()},
        event_system(),
        {"name": "FIRST_Script_OJ", "components": [{"type": "FIRST_Script"}]},
    ]}


def intro_scene():
    captions = [label("Story_Text_UI_%d" % n, "", (0, -250), (1100, 80), 34, 900001 + n) for n in range(4)]
    return {"name": "Intro", "objects": [
        {"name": "Canvas", "layer": UI, "components": canvas_components() + [
            {"type": "Intro",
             "Story_Text_UI": [ref("Story_Text_UI_%d" % n) for n in range(4)],
             "Timeline": ref("Intro_Timeline")}],
         "children": [
             {"name": "Intro_Timeline", "components": [
                 {"type": "PlayableDirector", "duration": INTRO_LENGTH, "playOnAwake": True}]},
             image("Story_BG_Img", color=(0, 0, 0, 1), stretch=True),
         ] + captions + [button("Skip", ".", (540, 300), (180, 70), "SKIP")]},
        event_system(),
    ]}


def weapon_indexes():
    with open(os.path.join(ASSETS, "tables", "Weapon.json"), encoding="utf-8") as f:
        return [row[0] for row in json.load(f)]


def title_panel():
    return ui("Title_UI_Panel", stretch=True, components=[
        {"type": "TITLE_UI_Script", "Note_Text": ref("Title_UI_Panel/Note_Text"),
         "Version_Text": ref("Title_UI_Panel/Version_Text")}], children=[
        image("Title_BG_Img", color=(0.05, 0.05, 0.07, 1), stretch=True),
        label("Title_Logo_Text", "GRIMHOLD", (0, 120), (900, 160), 96),
        label("Note_Text", "", (0, -220), (600, 60), 32),
        label("Version_Text", "", (560, -320), (200, 40), 22),
    ])


def top_bar():
    p = "MainMenu_Top_UI_Panel"
    fields = {f: ref(p + "/" + f) for f in [
        "AD_Continue_Free_Button_OJ", "AD_Tapjoy_MainMenu_Button_OJ", "Option_Button_OJ"]}
    fields["Coin_Text"] = ref(p + "/Coin_Button/Coin_Text")
    fields["Gold_Text"] = ref(p + "/Gold_Button/Gold_Text")
    fields["AD_Now_Get_Reword_Text"] = ref(p + "/AD_Continue_Free_Button_OJ/AD_Now_Get_Reword_Text")
    fields["AD_Continue_Count_Text"] = ref(p + "/AD_Continue_Free_Button_OJ/AD_Continue_Count_Text")
    fields["AD_Reword_Gold_Icon_Img_OJ"] = ref(p + "/AD_Continue_Free_Button_OJ/AD_Reword_Gold_Icon_Img_OJ")
    fields["AD_Reword_Coin_Icon_Img_OJ"] = ref(p + "/AD_Continue_Free_Button_OJ/AD_Reword_Coin_Icon_Img_OJ")
    free = ui("AD_Continue_Free_Button_OJ", (-60, 0), (260, 70), children=[
        button("AD_Continue_Free_Button", p, (0, 0), (260, 70)),
        label("AD_Now_Get_Reword_Text", "", (20, 0), (200, 50), 22),
        label("AD_Continue_Count_Text", "", (100, -20), (60, 30), 18),
        image("AD_Reword_Gold_Icon_Img_OJ", (-100, 0), (40, 40), (1, 0.85, 0.2, 1)),
        image("AD_Reword_Coin_Icon_Img_OJ", (-100, 0), (40, 40), (0.8, 0.8, 0.8, 1), active=False),
    ])
    tapjoy = ui("AD_Tapjoy_MainMenu_Button_OJ", (-60, 0), (260, 70), active=False, children=[
        button("AD_Tapjoy_MainMenu_Button", p, (0, 0), (260, 70), "FREE GOLD")])
    option = ui("Option_Button_OJ", (560, 0), (90, 70), children=[button("Option_Button", p, (0, 0), (90, 70), "OPT")])
    return ui(p, (0, 320), (1280, 80), components=[dict({"type": "MAINMENU_Top_UI_Script"}, **fields)], children=[
        image("Top_BG_Img", color=(0, 0, 0, 0.5), stretch=True),
        button("Coin_Button", p, (-480, 0), (260, 60), children=[label("Coin_Text", "0", (20, 0), (200, 50), 28)]),
        button("Gold_Button", p, (-200, 0), (260, 60), children=[label("Gold_Text", "0", (20, 0), (200, 50), 28)]),
        free, tapjoy, option,
    ])


def menu_screen():
    p = "MainMenu_UI_Panel"

    def at(path):
        return ref(p + "/" + path)

    def b(name, pos, size=(200, 80), text=None, children=()):
        return button(name, p, pos, size, text if text is not None else name.replace("_", " "), children=children)

    # Buttons whose object is shown and hidden carry an "_OJ" wrapper of their own.
    def wrapped(obj_name, control, pos, size=(200, 80), text=None, children=()):
        return ui(obj_name, pos, size, children=[b(control, (0, 0), size, text)] + list(children))

    left_top = ui("Left_Top_UI_OJ", (-460, 220), (320, 160), children=[
        label("Level_Text", "1", (-100, 30), (80, 60), 40),
        label("EXP_Text", "0.0%", (40, 30), (160, 40), 26),
        b("Quest_Button", (-80, -40), (140, 60), "QUEST", [image("Quest_New_Icon", (60, 25), (20, 20), (1, 0, 0, 1))]),
        wrapped("Attend_Button_OJ", "Attend_Button", (80, -40), (140, 60), "ATTEND"),
    ])
    center = ui("Center_Play_Mode_UI_OJ", (0, 0), (900, 420), children=[
        b("Stage_Button", (-250, 60), (300, 200), "STAGE", [
            ui("Grimhold_Count_OJ_0", (0, -70), (200, 40), children=[label("Stage_Count_Text_0", "", size=(200, 40))]),
            ui("Grimhold_Count_OJ_1", (0, -70), (200, 40), children=[label("Stage_Count_Text_1", "", size=(200, 40))]),
            image("Grimhold_Img", (0, -70), (60, 40), (0.7, 0.1, 0.1, 1)),
        ]),
        b("Now_Play_Button", (-250, -130), (300, 100), "PLAY"),
        wrapped("New_Survival_Button_OJ", "Defence_Button", (60, 120), (220, 90), "DEFENCE", [
            image("Active_Icon_Img_OJ", (90, 35), (24, 24), (0, 1, 0, 1)),
            label("Active_Count_Text", "", (0, -30), (200, 30), 20)]),
        wrapped("Boss_Raid_Button_OJ", "Boss_Raid_Button", (300, 120), (220, 90), "BOSS RAID", [
            image("Boss_Raid_Active_Icon_Img_OJ", (90, 35), (24, 24), (0, 1, 0, 1)),
            label("Boss_Raid_Active_Count_Text", "", (0, -30), (200, 30), 20)]),
        wrapped("PVP_Button_OJ", "PVP_Button", (60, 10), (220, 90), "PVP", [
            image("PVP_Active_Icon_Img_OJ", (90, 35), (24, 24), (0, 1, 0, 1)),
            label("PVP_Count_Text", "", (0, -30), (200, 30), 20)]),
        wrapped("Survival_Button_OJ", "Survival_Button", (300, 10), (220, 90), "SURVIVAL", [
            image("Survival_New_Icon", (90, 35), (20, 20), (1, 0, 0, 1)),
            label("Survival_Count_Text", "", (0, -30), (200, 30), 20)]),
        b("Bonus_Button", (300, -100), (220, 90), "BONUS", [
            image("Bonus_New_Icon", (90, 35), (20, 20), (1, 0, 0, 1)),
            label("Bonus_Count_Text", "", (0, -30), (200, 30), 20)]),
        wrapped("Weapon_Trial_Button_OJ", "Trial_Button", (60, -100), (220, 90), "TRIAL", [
            image("GunTrial_New_Icon", (90, 35), (20, 20), (1, 0, 0, 1)),
            image("Trial_Weapon_Img", (0, 0), (120, 50)),
            label("Weapon_Trial_Time_Text", "", (0, -30), (200, 30), 20),
            ui("Remaining_Time_Text_OJ", (0, 40), (200, 30), children=[label("Remaining_Time_Label", "WAIT", size=(200, 30), font=18)])]),
        wrapped("Weapon_Sale_Button_OJ", "Sale_Button", (60, -200), (220, 70), "SALE", [
            label("Weapon_Sale_Time_Text", "", (0, -25), (200, 30), 18),
            label("Weapon_Sale_Name_Text", "", (0, 25), (200, 30), 18)]),
        ui("Sale_Note_Text_OJ", (60, -250), (220, 30), children=[label("Sale_Note_Label", "ON SALE", size=(220, 30), font=18)]),
        wrapped("Weapon_Allunlock_Button_OJ", "Weapon_Allunlock_Button", (60, -100), (220, 90), "ALL UNLOCKED"),
    ])
    bottom = ui("Bottom_UI_OJ", (0, -300), (1280, 110), children=[
        b("APP_QUIT_Button", (-560, 0), (120, 80), "QUIT"),
        b("Weapon_Button", (-400, 0), (180, 90), "WEAPONS"),
        b("Skill_Button", (-220, 0), (160, 90), "SKILL", [image("Skill_Active_Img_OJ", (60, 35), (20, 20), (1, 0, 0, 1))]),
        b("Shop_Button", (-60, 0), (160, 90), "SHOP"),
        b("Special_Shop_Button", (100, 0), (160, 90), "SPECIAL"),
        wrapped("Package_Button_OJ", "Event_Package_Button", (260, 0), (160, 90), "PACKAGE"),
        wrapped("AD_Remove_Button_OJ", "AD_Remove_Button", (420, 0), (160, 90), "NO ADS"),
        b("LevelUP_Package_Button", (560, 0), (120, 90), "LV PACK", [image("LevelUp_Package_NewIcon_OJ", (50, 35), (20, 20), (1, 0, 0, 1))]),
        wrapped("Leader_Board_Button_OJ", "Leader_Board_Button", (-560, 110), (120, 70), "RANK"),
        wrapped("Achivment_Button_OJ", "Achivment_Button", (-430, 110), (120, 70), "ACHIEVE"),
        b("MoreGame_Button", (560, 110), (120, 70), "MORE"),
        b("AdTest_Button", (430, 110), (120, 70), "AD TEST"),
    ])
    level_up = ui("Player_LevelUp_Panel_OJ", stretch=True, active=False, children=[
        b("LevelUp_TouchToExit_Button", (0, 0), (1280, 720), ""),
        label("Player_LevelUp_Panel_Title", "LEVEL UP!", (0, 160), (600, 90), 60),
        label("Player_LevelUp_Panel_Level_Text", "", (0, 60), (300, 80), 56),
        label("Player_LevelUp_Panel_Gold_Text", "", (0, -30), (300, 60), 40),
        wrapped("Player_LevelUp_AD_Reward_Button_OJ", "LevelUP_AD_Reward_Button", (0, -150), (300, 90), "x3 GOLD"),
    ])
    unlock = ui("Weapon_Unlock_Panel_OJ", stretch=True, active=False, children=[
        b("Weapon_Unlock_Panel", (0, 0), (1280, 720), ""),
        label("Weapon_Unlock_Title", "NEW WEAPON", (0, 220), (600, 80), 50),
        label("Weapon_Unlock_Name_Text", "", (0, -220), (600, 60), 40),
    ])
    consume = ui("InApp_Consume_Note_Panel_OJ", stretch=True, active=False, children=[
        image("InApp_Consume_Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        label("InApp_Consume_Note_Panel_Text", "", (0, 40), (800, 120), 32),
        b("InApp_Consume_OK_Button", (0, -120), (240, 80), "OK"),
    ])
    survival_panel = ui("Survival_Start_Panel_OJ", stretch=True, active=False, children=[
        image("Survival_Start_Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        label("Survival_Start_Panel_Text", "", (0, 80), (900, 100), 32),
        label("Survival_Start_Panel_Record_Text", "", (0, 0), (900, 60), 28),
        b("Survival_Panel_OK_Button", (-150, -150), (240, 80), "OK"),
        b("Surviavl_Panel_Back_Button", (150, -150), (240, 80), "BACK"),
        b("Surviavl_Leaderboard_Button", (0, -250), (240, 60), "RANK"),
    ])
    bonus_panel = ui("Bonus_Start_Panel_OJ", stretch=True, active=False, children=[
        image("Bonus_Start_Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        label("Bonus_Start_Panel_Text", "", (0, 60), (900, 100), 32),
        b("Bonus_Panel_OK_Button", (-150, -150), (240, 80), "OK"),
        b("Bonus_Panel_Back_Button", (150, -150), (240, 80), "BACK"),
    ])
    fields = {"type": "MAINMENU_UI_Script",
              "BG_Image_OJ": at("BG_Image_OJ"), "Left_Top_UI_OJ": at("Left_Top_UI_OJ"),
              "Center_Play_Mode_UI_OJ": at("Center_Play_Mode_UI_OJ"), "Bottom_UI_OJ": at("Bottom_UI_OJ"),
              "Level_Text": at("Left_Top_UI_OJ/Level_Text"), "EXP_Text": at("Left_Top_UI_OJ/EXP_Text"),
              "Quest_New_Icon": at("Left_Top_UI_OJ/Quest_Button/Quest_New_Icon"),
              "Attend_Button_OJ": at("Left_Top_UI_OJ/Attend_Button_OJ"),
              "Player_LevelUp_Panel_OJ": at("Player_LevelUp_Panel_OJ"),
              "Player_LevelUp_Panel_Level_Text": at("Player_LevelUp_Panel_OJ/Player_LevelUp_Panel_Level_Text"),
              "Player_LevelUp_Panel_Gold_Text": at("Player_LevelUp_Panel_OJ/Player_LevelUp_Panel_Gold_Text"),
              "Player_LevelUp_AD_Reward_Button_OJ": at("Player_LevelUp_Panel_OJ/Player_LevelUp_AD_Reward_Button_OJ"),
              "Weapon_Unlock_Panel_OJ": at("Weapon_Unlock_Panel_OJ"),
              "Weapon_Unlock_Name_Text": at("Weapon_Unlock_Panel_OJ/Weapon_Unlock_Name_Text"),
              "InApp_Consume_Note_Panel_OJ": at("InApp_Consume_Note_Panel_OJ"),
              "InApp_Consume_Note_Panel_Text": at("InApp_Consume_Note_Panel_OJ/InApp_Consume_Note_Panel_Text"),
              "Survival_Start_Panel_OJ": at("Survival_Start_Panel_OJ"),
              "Bonus_Start_Panel_OJ": at("Bonus_Start_Panel_OJ"),
              "Survival_Start_Panel_Text": at("Survival_Start_Panel_OJ/Survival_Start_Panel_Text"),
              "Survival_Start_Panel_Record_Text": at("Survival_Start_Panel_OJ/Survival_Start_Panel_Record_Text"),
              "Bonus_Start_Panel_Text": at("Bonus_Start_Panel_OJ/Bonus_Start_Panel_Text"),
              "AdTest_Button": at("Bottom_UI_OJ/AdTest_Button"),
              "Skill_Active_Img_OJ": at("Bottom_UI_OJ/Skill_Button/Skill_Active_Img_OJ"),
              "Package_Button_OJ": at("Bottom_UI_OJ/Package_Button_OJ"),
              "AD_Remove_Button_OJ": at("Bottom_UI_OJ/AD_Remove_Button_OJ"),
              "LevelUp_Package_NewIcon_OJ": at("Bottom_UI_OJ/LevelUP_Package_Button/LevelUp_Package_NewIcon_OJ"),
              "Leader_Board_Button_OJ": at("Bottom_UI_OJ/Leader_Board_Button_OJ"),
              "Achivment_Button_OJ": at("Bottom_UI_OJ/Achivment_Button_OJ"),
              }
    c = "Center_Play_Mode_UI_OJ/"
    for name, path in [
            ("Grimhold_Img", "Stage_Button/Grimhold_Img"),
            ("New_Survival_Button_OJ", "New_Survival_Button_OJ"),
            ("Active_Icon_Img_OJ", "New_Survival_Button_OJ/Active_Icon_Img_OJ"),
            ("Active_Count_Text", "New_Survival_Button_OJ/Active_Count_Text"),
            ("Boss_Raid_Button_OJ", "Boss_Raid_Button_OJ"),
            ("Boss_Raid_Active_Icon_Img_OJ", "Boss_Raid_Button_OJ/Boss_Raid_Active_Icon_Img_OJ"),
            ("Boss_Raid_Active_Count_Text", "Boss_Raid_Button_OJ/Boss_Raid_Active_Count_Text"),
            ("PVP_Button_OJ", "PVP_Button_OJ"),
            ("PVP_Active_Icon_Img_OJ", "PVP_Button_OJ/PVP_Active_Icon_Img_OJ"),
            ("PVP_Count_Text", "PVP_Button_OJ/PVP_Count_Text"),
            ("Survival_Button_OJ", "Survival_Button_OJ"),
            ("Survival_New_Icon", "Survival_Button_OJ/Survival_New_Icon"),
            ("Survival_Count_Text", "Survival_Button_OJ/Survival_Count_Text"),
            ("Bonus_New_Icon", "Bonus_Button/Bonus_New_Icon"),
            ("Bonus_Count_Text", "Bonus_Button/Bonus_Count_Text"),
            ("Weapon_Trial_Button_OJ", "Weapon_Trial_Button_OJ"),
            ("GunTrial_New_Icon", "Weapon_Trial_Button_OJ/GunTrial_New_Icon"),
            ("Weapon_Trial_Time_Text", "Weapon_Trial_Button_OJ/Weapon_Trial_Time_Text"),
            ("Remaining_Time_Text_OJ", "Weapon_Trial_Button_OJ/Remaining_Time_Text_OJ"),
            ("Weapon_Sale_Button_OJ", "Weapon_Sale_Button_OJ"),
            ("Weapon_Sale_Time_Text", "Weapon_Sale_Button_OJ/Weapon_Sale_Time_Text"),
            ("Weapon_Sale_Name_Text", "Weapon_Sale_Button_OJ/Weapon_Sale_Name_Text"),
            ("Sale_Note_Text_OJ", "Sale_Note_Text_OJ"),
            ("Weapon_Allunlock_Button_OJ", "Weapon_Allunlock_Button_OJ")]:
        fields[name] = at(c + path)
    fields["Grimhold_Count_OJ"] = [at(c + "Stage_Button/Grimhold_Count_OJ_%d" % n) for n in range(2)]
    fields["Stage_Count_Text"] = [at(c + "Stage_Button/Grimhold_Count_OJ_%d/Stage_Count_Text_%d" % (n, n))
                                  for n in range(2)]
    background = image("BG_Image_OJ", color=(0.08, 0.09, 0.1, 1), stretch=True)
    # The screen comes to the front on every entry; its backdrop must not swallow the top bar's touches.
    background["components"][1]["raycastTarget"] = False
    return ui(p, stretch=True, components=[fields], children=[
        background,
        left_top, center, bottom, level_up, unlock, consume, survival_panel, bonus_panel,
    ])


def main_menu_scene():
    models = [{"name": str(index), "active": False, "position": [0, 0, 3], "components": []}
              for index in weapon_indexes()]
    controller = {"name": "MainMenu_Script_OJ", "components": [
        {"type": "MAINMENU_Script", "DeathMode_Use_Time": 5,
         "Title_UI_Script": ref("Title_UI_Panel"),
         "MainMenu_Top_UI_Script": ref("MainMenu_Top_UI_Panel"),
         "MainMenu_UI_Script": ref("MainMenu_UI_Panel"),
         "Weapon_3D_OJ": [ref("MainMenu_Script_OJ/Weapon_3D_Set/" + m["name"]) for m in models]}],
        "children": [{"name": "Weapon_3D_Set", "children": models}]}
    # Everything under "Canvas": scene references are paths from their root, and
    # the controller reaches the title, the menu screen and the top bar by them.
    # The event system comes first: the controller sets its drag threshold on creation.
    # Survival weapon turntable (screens_side_modes_1)
    import screens_side_modes_1
    turntable = screens_side_modes_1.survival_turntable()
    controller["components"][0]["Survival_Weapon_OJ_Script"] = ref(turntable["name"])
    # end of survival weapon turntable
    return {"name": "0_MainMenu", "objects": [
        event_system(),
        {"name": "Canvas", "layer": UI, "components": canvas_components(),
         "children": [controller, turntable, menu_screen(), top_bar(), title_panel()]},
    ]}


# ---- Templates -----------------------------------------------------------------------------


def agreement_panel():
    return ui("AGREEMENT_UI_Panel", stretch=True, components=[
        {"type": "AGREEMENT_UI_Script",
         "Personal_Information_1_Text": ref("Window/Personal_Information_1_Text"),
         "Personal_Information_2_Text": ref("Window/Personal_Information_2_Text"),
         "Check_Img": ref("Window/Check_Box_Button/Check_Img")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(1100, 640), color=(0.12, 0.13, 0.15, 0.98), children=[
            label("Title_Text", "Personal Information", (0, 280), (1000, 60), 40),
            label("Personal_Information_1_Text", "", (0, 140), (1000, 200), 20),
            label("Personal_Information_2_Text", "", (0, -80), (1000, 200), 20),
            button("Check_Box_Button", ".", (0, -260), (520, 70), "I agree to both", children=[
                image("Check_Img", (-220, 0), (40, 40), (0.2, 0.9, 0.3, 1))]),
        ]),
    ])


def gdpr_panel():
    def sub(n, kids):
        return image("GDPR_Panel_%d_OJ" % n, size=(1000, 560), color=(0.12, 0.13, 0.15, 0.98), children=kids)

    return ui("GDPR_Panel", stretch=True, components=[
        {"type": "GDPR_UI_Script",
         "GDPR_Panel_0_OJ": ref("GDPR_Panel_0_OJ"), "GDPR_Panel_1_OJ": ref("GDPR_Panel_1_OJ"),
         "GDPR_Panel_2_OJ": ref("GDPR_Panel_2_OJ"),
         "GDPR_Panel_0_Back_Button": ref("GDPR_Panel_0_OJ/Panel_0_Back_Button"),
         "GDPR_Panel_1_Back_Button": ref("GDPR_Panel_1_OJ/Panel_1_Back_Button")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        sub(0, [label("Note_Text", "We use your data to show adverts and improve the game.", (0, 120), (900, 160), 30),
                button("Learn_More_Button", ".", (0, -20), (300, 70), "Learn more"),
                button("Agree_Button", ".", (-180, -180), (300, 90), "Agree"),
                button("Disagree_Button", ".", (180, -180), (300, 90), "Disagree"),
                button("Panel_0_Back_Button", ".", (440, 230), (80, 70), "X")]),
        sub(1, [label("Note_Text", "You agreed to the use of your data.", (0, 120), (900, 160), 30),
                button("Learn_More_Button", ".", (0, -20), (300, 70), "Learn more"),
                button("Read_Agree_Button", ".", (-180, -180), (300, 90), "OK"),
                button("Disagree_Button", ".", (180, -180), (300, 90), "Withdraw"),
                button("Panel_1_Back_Button", ".", (440, 230), (80, 70), "X")]),
        sub(2, [label("Note_Text", "Without your consent the game closes. Quit now?", (0, 100), (900, 160), 30),
                button("Yes_Button", ".", (-180, -160), (300, 90), "Quit"),
                button("No_Button", ".", (180, -160), (300, 90), "Back")]),
    ])


def more_game_panel():
    games = []
    for n, name in enumerate(MORE_GAMES):
        x = -450 + (n % 4) * 300
        y = 120 - (n // 4) * 240
        games.append(button(name, ".", (x, y), (260, 200), name.replace("_", " "), children=[
            ui("Reward_UI_OJ_%d" % n, (0, -70), (200, 50), children=[
                image("Reward_Gold_Img", (-50, 0), (40, 40), (1, 0.85, 0.2, 1)),
                label("Reward_Value_Text_%d" % n, "", (30, 0), (120, 40), 26)])]))
    return ui("MORE_GAME_UI_Panel", stretch=True, components=[
        {"type": "MORE_GAME_UI_Script",
         "Reward_UI_OJ": [ref("Window/%s/Reward_UI_OJ_%d" % (g, n)) for n, g in enumerate(MORE_GAMES)],
         "Reward_Value_Text": [ref("Window/%s/Reward_UI_OJ_%d/Reward_Value_Text_%d" % (g, n, n))
                               for n, g in enumerate(MORE_GAMES)],
         "Reward_Gold_Value": 30}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(1240, 660), color=(0.12, 0.13, 0.15, 0.98), children=games + [
            button("Exit_Button", ".", (570, 290), (80, 70), "X")]),
    ])


def attend_panel():
    days = []
    for n in range(7):
        day = image("Day_%d" % n, (-480 + n * 160, 20), (140, 220), (0.2, 0.22, 0.26, 1), children=[
            label("Day_Text_%d" % n, "DAY %d" % (n + 1), (0, 80), (130, 40), 24),
            image("Reward_Get_Img_OJ_%d" % n, (0, -20), (100, 100), (0.2, 0.9, 0.3, 0.8), active=False),
        ])
        day["components"].append({"type": "Animation", "clips": [
            {"name": "ATTEND_ZOOMINOUT", "length": 1.0, "wrap": "Once", "events": []}]})
        days.append(day)
    return ui("Attend_UI_Panel", stretch=True, components=[
        {"type": "ATTEND_UI_Script",
         "List_Day_Ani": [ref("Window/Day_%d" % n) for n in range(7)],
         "Reward_Get_Img_OJ": [ref("Window/Day_%d/Reward_Get_Img_OJ_%d" % (n, n)) for n in range(7)]}],
        children=[
            image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
            image("Window", size=(1200, 560), color=(0.12, 0.13, 0.15, 0.98), children=[
                label("Title_Text", "ATTENDANCE", (0, 220), (800, 70), 44)] + days + [
                button("OK_Button", ".", (0, -200), (260, 80), "OK")]),
        ])


AGREEMENT_TEXTS = {
    "Personal_Information_1": (
        "Collection and use of personal information\n\n"
        "Grimhold keeps your progress on this device and, when you back it up, in your game-services "
        "account. It collects an advertising identifier to show adverts and count their rewards, and "
        "anonymous play statistics to improve the game. Nothing is sold to anyone.\n"),
    "Personal_Information_2": (
        "Consignment of personal information\n\n"
        "Advert, analytics and store services process the identifiers above on our behalf, only for "
        "the purposes named here, and keep them no longer than those purposes need. You can withdraw "
        "from the options screen at any time.\n"),
}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    for scene in (boot_scene(), intro_scene(), main_menu_scene()):
        write_json(os.path.join(SCENES_DIR, scene["name"] + ".json"), scene)
    prefab = os.path.join(RESOURCES, "0_MainMenu_Prefab")
    for panel in (agreement_panel(), gdpr_panel(), more_game_panel(), attend_panel()):
        write_json(os.path.join(prefab, panel["name"] + ".json"), panel)
    # Side-mode screens
    for folder, panel in screens_side_modes_2.panels(sys.modules[__name__]):
        write_json(os.path.join(RESOURCES, folder, panel["name"] + ".json"), panel)
    # end of side-mode screens
    # Shop and reward panels
    import screens_shops
    for folder, panel in screens_shops.panels():
        write_json(os.path.join(RESOURCES, folder, panel["name"] + ".json"), panel)
    # end of shop and reward panels
    # Special offers
    for folder, panel in screens_shops.special_offer_panels():
        write_json(os.path.join(RESOURCES, folder, panel["name"] + ".json"), panel)
    # end of special offers
    # Stage selection, options and tutorial screens.
    import screens_options_stages
    for panel in screens_options_stages.panels():
        write_json(os.path.join(prefab, panel["name"] + ".json"), panel)
    screens_weapons_gear_missions.write(prefab, write_json)
    texts = os.path.join(RESOURCES, "112_Orvan_File")
    os.makedirs(texts, exist_ok=True)
    for name, text in AGREEMENT_TEXTS.items():
        with open(os.path.join(texts, name + ".txt"), "w", encoding="utf-8") as out:
            out.write(text)
    # Side-mode screens live in modules of their own.
    import screens_side_modes_1
    screens_side_modes_1.write_all()


if __name__ == "__main__":
    main()
