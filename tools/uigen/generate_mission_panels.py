#!/usr/bin/env python3
"""Writes the mission screens' stored templates into assets/Resources/:

  1_GamePlay_Prefab/Result_Panel, GameOver_Panel, GameOption_Panel, Reload_Use_Num
  6_PVP_Prefab/PVP_Surrender_Panel
  0_MainMenu_Prefab/R01_Dalily_mission_01, Bullet_type_NN (every bullet type of the weapon tables)
  10_Effect_Prefab/Effect_UI_Claw, Effect_UI_Splash, Effect_UI_Claw_Flow, Effect_UI_Splash_01

and, with --texts, merges the screens' labels (mission_texts.py) into the
language sources of tools/datagen (run make_language_files.py afterwards).
The head-up display "Control_Panel" is control_panel() below; the mission
scene generator writes it into every mission scene.

    python3 tools/uigen/generate_mission_panels.py [--texts]

Output committed; deterministic.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mission_ui import (BUTTON, DARK, GREEN, RED, WHITE, N, button, group, image, ref, refs, resolve,  # noqa: E402
                        text)
from mission_texts import T  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "assets", "Resources")
TABLES = os.path.join(ROOT, "assets", "tables")

WEAPON_BULLET_TYPE_COLUMN = 26
SURVIVAL_WEAPON_BULLET_TYPE_COLUMN = 15


def load_table(name):
    with open(os.path.join(TABLES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


# ---- Head-up display --------------------------------------------------------------


# ---- The rival's picture ------------------------------------------------------------

# The texture the rival's camera draws into; headless nothing is drawn, so the
# picture stays a still of that name.
RIVAL_VIEW_TEXTURE = "AI_Camera_View"


def rival_view():
    return N("AI_View", (520, 200), (220, 124), [
        {"type": "RawImage", "texture": RIVAL_VIEW_TEXTURE, "color": WHITE, "raycastTarget": False}])
# ---- end of the rival's picture ------------------------------------------------------


def control_panel(weapon_indexes):
    """The head-up display, as it sits under "Canvas" in a mission scene."""
    me = ref("Control_Panel")
    aim_arm = lambda name, pos, size: image(name, pos, size, WHITE)  # noqa: E731
    crosshair = group("Aim_Set", children=[
        image("Aim_Spot", (0, 0), (8, 8)),
        aim_arm("Aim_UP", (0, 30), (4, 18)), aim_arm("Aim_DOWN", (0, -30), (4, 18)),
        aim_arm("Aim_LEFT", (-30, 0), (18, 4)), aim_arm("Aim_RIGHT", (30, 0), (18, 4)),
        group("Aim_Radius", (0, 60), size=(1, 1)),
        image("DeathMode_Aim_OJ", (0, 0), (90, 90), [1, 0.2, 0.1, 0.8], active=False),
    ])
    hp = group("Player_HP_Background", (-420, 320), size=(360, 40), children=[
        image("Player_HP_Img", (0, 0), (340, 26), [0.8, 0.1, 0.1, 1], fill=1),
        text("Player_HP_Text", (0, 0), (340, 30), "HP 0", font=22),
    ])
    pvp = group("PVP_Set_OJ", active=False, children=[
        image("Player_HP_PVP_Img", (-420, 320), (340, 26), [0.8, 0.1, 0.1, 1], fill=1),
        text("Player_HP_PVP_Text", (-420, 320), (340, 30), font=22),
        text("Player_Name", (-420, 290), (300, 30), font=22),
        image("AI_HP_Img", (420, 320), (340, 26), [0.1, 0.3, 0.8, 1], fill=1),
        text("AI_HP_Text", (420, 320), (340, 30), font=22),
        text("AI_Name", (420, 290), (300, 30), font=22),
        rival_view(),
        text("AI_Shield_UI_Text", (460, 120), (100, 30), "x0", font=22),
        text("AI_Grenade_UI_Text", (580, 120), (100, 30), "x0", font=22),
        button("PVP_Exit_Button", me, (-600, 260), (70, 70), color=RED),
    ])
    boss = group("Boss_HP_Img_OJ", (0, 280), size=(500, 30), active=False, children=[
        image("Boss_HP_Img", (0, 0), (500, 24), [0.7, 0, 0.5, 1], fill=1)])
    rank_score = group("Rank_Score_Set_OJ", (0, 320), children=[
        group("Rank_Set", (-120, 0), children=[
            image("Rank_Class_Img", (0, 0), (56, 56), sprite="stagerank_d"),
            text("Rank_Exp_Text", (80, 0), (120, 40), "0%", font=24)]),
        group("Score_Set", (120, 0), children=[text("Score_Num_Text", (0, 0), (200, 40), "0", font=28)]),
    ])
    waves = [
        group("Wave_Set", (0, 270), active=False, children=[text("Wave_Set_Text", (0, 0), (160, 40), "0")]),
        group("Alret_UI_OJ", (0, 120), active=False, children=[
            text("Wave_Text", (-50, 0), (90, 70), "0", font=56),
            image("m_slashObj", (0, 0), (10, 60)),
            text("Wave_Text_1", (50, 0), (90, 70), "0", font=56)]),
        group("New_Survival_Wave_UI_Set_OJ", (0, 120), active=False, children=[
            text("New_Survival_Wave_Text", (0, 0), (300, 70), "0", font=56)]),
        group("New_Survival_Reward_UI_OJ", (420, 260), active=False, children=[
            image("Coin_Reward_Icon", (-60, 0), (36, 36), sprite="icon_coin"),
            text("Coin_Reward_Text", (0, 0), (100, 36), "0", font=22),
            image("Gold_Reward_Icon", (60, 0), (36, 36), sprite="icon_gold"),
            text("Gold_Reward_Text", (120, 0), (100, 36), "0", font=22)]),
        group("Wave_Zombie_Set_OJ", (420, 320), children=[
            text("Wave_Zombie_Count_Text", (0, 0), (200, 40), "0/0")]),
    ]
    bonus = [
        group("Bonus_Coin_Set_OJ", (-120, 320), active=False, children=[
            image("Bonus_Coin_Icon", (-70, 0), (36, 36), sprite="icon_coin"),
            text("Bonus_Coin_Text", (20, 0), (160, 40), "0")]),
        group("Bonus_Time_Set_OJ", (120, 320), active=False, children=[
            text("Bonus_Time_Text", (0, 0), (160, 40), "00:00")]),
    ]
    ammo = [
        text("Player_Weapon_Name_Text", (420, -170), (300, 36), font=24),
        group("Down_Bullet_UI_OJ", (420, -210), children=[
            text("Player_Magazine_Info_Text", (-50, 0), (100, 40), "0", font=30),
            text("Player_Total_Bullet_Info_Text", (50, 0), (100, 40), "0", font=24),
            image("m_infinityBulletIcon", (50, 0), (48, 28), active=False),
            group("m_bulletTypeTr", (-130, 0), size=(40, 40)),
        ]),
        group("m_bulletNumTr", (420, -130), size=(10, 10)),
    ]
    items = [
        group("Quick_Reload_UI_OJ", (-560, -120), active=False, children=[
            image("Quick_Reload_Img", (0, 0), (48, 48), [0.9, 0.8, 0.2, 1]),
            text("Quick_Reload_UI_Text", (50, 0), (80, 36), "x0", font=22)]),
        group("Shield_UI_OJ", (-560, -180), active=False, children=[
            image("Shield_Img", (0, 0), (48, 48), [0.3, 0.6, 0.9, 1]),
            text("Shield_UI_Text", (50, 0), (80, 36), "x0", font=22)]),
    ]
    controls = [
        button("Exit_Button", me, (-600, 260), (70, 70), color=BUTTON, active=False),
        button("Shot_Button", me, (540, -40), (170, 170), color=RED),
        group("Reload_Button_OJ", (380, -290), children=[button("Reload_Button", me, (0, 0), (120, 90))]),
        group("Grenade_Button_OJ", (560, -250), children=[
            button("Grenade_Button", me, (0, 0), (110, 90)),
            text("Item_Grenade_Text", (0, -60), (100, 30), "x0", font=22)]),
        group("Weapon_Change_Button_OJ", (560, 130), children=[
            button("Weapon_Change_Button", me, (0, 0), (130, 80))]),
        group("ZoomIn_Button_OJ", (380, 40), active=False, children=[button("Zoom_Button", me, (0, 0), (100, 100))]),
        group("Death_Mode_Button_OJ", (220, -290), active=False, children=[
            button("Death_Mode_Button", me, (0, 0), (110, 90)),
            image("DeathMode_Gauge_Img", (0, -55), (110, 14), [1, 0.3, 0.1, 1], fill=0),
            image("DeathMode_Effect_Img_OJ", (0, 0), (130, 130), [1, 0.4, 0.1, 0.5], active=False),
            image("DeathMode_UseOK_Effect_Img_OJ", (0, 0), (130, 130), [1, 0.9, 0.2, 0.5], active=False),
            text("DeathMode_Effect_Count_Text", (0, 0), (100, 50), font=36)]),
        group("Bullet_Buy_Button_OJ", (220, -190), active=False, children=[
            button("Bullet_Buy_Button", me, (0, 0), (110, 70)),
            image("No_Money_Img_OJ", (0, 40), (40, 40), [1, 0, 0, 1], active=False)]),
    ]
    feedback = [
        image("Damage_Img_OJ", (0, 0), (1280, 720), [0.8, 0, 0, 0.35], active=False),
        image("Shield_Damage_Img_OJ", (0, 0), (1280, 720), [0.2, 0.5, 1, 0.35], active=False),
        image("Kill_UI_OJ", (0, -80), (60, 60), [1, 1, 1, 0.9], active=False),
        group("Head_Shot_Text_OJ", (0, -140), active=False, children=[
            text("Head_Shot_Count_Text", (0, 0), (200, 40), "0", font=30)]),
        group("DeathMode_ON_Effect_OJ", active=False, children=[
            image("DeathMode_Frame_Img", (0, 0), (1280, 720), [1, 0.2, 0, 0.2])]),
        text("Death_Mode_Time_Text", (0, 200), (200, 50), font=36),
    ]
    flashes = [N("Survival_Effect_OJ_%d" % n, (0, 0), (1280, 720),
                 [{"type": "Renderer", "colors": {"_Color": [1, 1, 1, 0]}}], active=False) for n in range(2)]
    signs = [
        text("Timeup_UI_OJ", (0, 60), (600, 120), index=2100034, font=72, active=False),
        text("Clear_UI_OJ", (0, 60), (600, 120), index=2100033, font=72, active=False),
    ]
    picker_entries = []
    for n, index in enumerate(weapon_indexes):
        name = str(index)
        pos = (-480 + (n % 7) * 160, 160 - (n // 7) * 150)
        # The control's own image is the weapon picture: every object of the
        # display costs layout time each frame, so the entry stays small.
        picker_entries.append(N(name, pos, (150, 140), [{
            "type": "SERVIVAL_WEAPON_UI_Script", "Weapon_Img": ref(name + "/button"),
            "Lock_Img": ref("Lock_Img_" + name), "Control_Panel_Script": ref("Control_Panel")}], [
            N("button", (0, 0), (150, 140), [
                {"type": "Image", "color": [0.8, 0.8, 0.8, 1]}, {"type": "Button"},
                {"type": "Button_Script", "Panel_Transform": ref(name)}]),
            image("Lock_Img_" + name, (0, -40), (30, 30), [0.2, 0.2, 0.2, 1], active=False)]))
    picker = N("Survival_Weapon_UI_OJ", (0, 0), (1200, 640), [{"type": "Image", "color": DARK}],
               picker_entries, active=False)
    countdown = group("Stage_Countdown", (-420, 260), children=[
        text("m_GrimholdTitleObj_0", (0, 0), (300, 30), index=2100036, font=20),
        text("m_GrimholdTitleObj_1", (0, 0), (300, 30), index=2100037, font=20, active=False),
        text("Now_Stage_Text_0", (170, 0), (60, 30), "0", font=22),
        text("m_GrimholdObj", (0, 0), (300, 30), index=2100038, font=20, active=False),
    ])
    fields = {
        "type": "CONTROL_Panel_Script",
        "Survival_Effect_OJ": refs("Survival_Effect_OJ_0", "Survival_Effect_OJ_1"),
        "Survival_Effect_Renderer": refs("Survival_Effect_OJ_0", "Survival_Effect_OJ_1"),
        "Survival_Weapon_UI_Script": refs(*[str(i) for i in weapon_indexes]),
        "m_GrimholdTitleObj": refs("m_GrimholdTitleObj_0", "m_GrimholdTitleObj_1"),
        "Now_Stage_Text": refs("Now_Stage_Text_0"),
    }
    for name in ["Aim_Spot", "Aim_UP", "Aim_DOWN", "Aim_LEFT", "Aim_RIGHT", "Aim_Radius", "DeathMode_Aim_OJ",
                 "Player_HP_Background", "Player_HP_Img", "Player_HP_Text", "Player_HP_PVP_Img",
                 "Player_HP_PVP_Text", "PVP_Set_OJ", "AI_HP_Img", "AI_HP_Text", "AI_View", "AI_Shield_UI_Text",
                 "AI_Grenade_UI_Text", "AI_Name", "Player_Name", "Boss_HP_Img_OJ", "Boss_HP_Img",
                 "Rank_Score_Set_OJ", "Rank_Set", "Score_Set", "Rank_Class_Img", "Rank_Exp_Text", "Score_Num_Text",
                 "Wave_Set", "Wave_Set_Text", "Alret_UI_OJ", "Wave_Text", "Wave_Text_1", "m_slashObj",
                 "New_Survival_Wave_UI_Set_OJ", "New_Survival_Wave_Text", "New_Survival_Reward_UI_OJ",
                 "Coin_Reward_Text", "Gold_Reward_Text", "Wave_Zombie_Set_OJ", "Wave_Zombie_Count_Text",
                 "Bonus_Coin_Set_OJ", "Bonus_Coin_Text", "Bonus_Time_Set_OJ", "Bonus_Time_Text",
                 "Player_Weapon_Name_Text", "Player_Magazine_Info_Text", "Player_Total_Bullet_Info_Text",
                 "Down_Bullet_UI_OJ", "m_bulletTypeTr", "m_bulletNumTr", "m_infinityBulletIcon",
                 "Quick_Reload_UI_OJ", "Quick_Reload_Img", "Quick_Reload_UI_Text", "Shield_UI_OJ", "Shield_UI_Text",
                 "Item_Grenade_Text", "Weapon_Change_Button_OJ", "Grenade_Button_OJ", "Reload_Button_OJ",
                 "ZoomIn_Button_OJ", "Death_Mode_Button_OJ", "Bullet_Buy_Button_OJ", "No_Money_Img_OJ",
                 "Kill_UI_OJ", "Head_Shot_Text_OJ", "Head_Shot_Count_Text", "Damage_Img_OJ",
                 "Shield_Damage_Img_OJ", "DeathMode_ON_Effect_OJ", "DeathMode_Gauge_Img", "DeathMode_Effect_Img_OJ",
                 "DeathMode_UseOK_Effect_Img_OJ", "DeathMode_Effect_Count_Text", "Death_Mode_Time_Text",
                 "Timeup_UI_OJ", "Clear_UI_OJ", "Survival_Weapon_UI_OJ", "m_GrimholdObj"]:
        fields[name] = ref(name)
    # The pause control's field is Option_Button; the control itself sends "Exit_Button".
    fields["Option_Button"] = ref("Exit_Button")
    # Back to front: overlays first so the controls stay pressable over them.
    children = (feedback[:2] + flashes + [crosshair, hp, pvp, boss, rank_score] + waves + bonus + ammo + items
                + feedback[2:] + signs + [countdown] + controls + [picker])
    panel = N("Control_Panel", (0, 0), (0, 0), [fields], children, anchors="stretch")
    return resolve(panel, "Control_Panel/")


# ---- Panels -----------------------------------------------------------------------


def dim():
    # Takes the touches meant for what lies behind the panel.
    return N("Dim_Img", (0, 0), (0, 0), [{"type": "Image", "color": [0, 0, 0, 0.6]}], anchors="stretch")


def count_block(prefix, labels, x=0, top=150):
    """A column of label + number rows; returns (nodes, number text names)."""
    nodes, names = [], []
    for n, label in enumerate(labels):
        y = top - n * 50
        nodes.append(text("%s_Label_%d" % (prefix, n), (x - 130, y), (240, 44), index=label, font=26))
        names.append("%s_%d" % (prefix, n))
        nodes.append(text(names[-1], (x + 130, y), (220, 44), "0", font=28))
    return nodes, names


KILLS, HEADS, RUN, SCORE, EXP, COIN, GOLD, WAVE = 2100007, 2100008, 2100009, 2100010, 2100011, 13, 14, 2100012


def result_panel():
    me = ref("Result_Panel")
    sections = {}
    texts = {}
    layouts = {
        "Stage": ("Stage_Mode", "Stage_Count_Text", [KILLS, HEADS, RUN, SCORE, EXP, COIN]),
        "Survival": ("Survival_Mode", "Survival_Count_Text", [KILLS, HEADS, RUN, WAVE, SCORE, COIN]),
        "Bonus": ("Bonus_Mode", "Bonus_Count_Text", [KILLS, COIN]),
        "Trial": ("Trial_Mode", "Trial_Count_Text", [KILLS, HEADS, RUN, COIN]),
        "New_Survival": ("New_Survival_Mode", "New_Survival_Count_Text", [KILLS, HEADS, RUN, COIN, GOLD]),
        "BossRaid": ("Boss_Raid_Mode", "BossRaid_Count_Text", [KILLS, HEADS, RUN, EXP, COIN, GOLD]),
        "PVP": ("PVP_Mode", "PVP_Count_Text", []),
    }
    ad_names = {"Stage": "AD_Stage_Reward_Button_OJ", "Survival": "AD_Survival_Reward_Button_OJ",
                "Bonus": "AD_Bouns_Reward_Button_OJ", "Trial": "AD_Trial_Reward_Button_OJ",
                "New_Survival": "AD_New_Survival_Reward_Button_OJ", "BossRaid": "AD_BossRaid_Reward_Button_OJ",
                "PVP": "AD_PVP_Reward_Button_OJ"}
    for key, (section, field, labels) in layouts.items():
        if key == "PVP":
            rows = []
            names = []
            for n, (label, x, y) in enumerate([(None, -260, 150), (KILLS, -260, 100), (HEADS, -260, 50),
                                               (None, 260, 150), (KILLS, 260, 100), (HEADS, 260, 50),
                                               (COIN, -260, -10), (GOLD, 260, -10), (None, 0, -60)]):
                names.append("PVP_Count_Text_%d" % n)
                rows.append(text(names[-1], (x + 90, y), (160, 40), "0", font=26))
                if label:
                    rows.append(text("PVP_Count_Label_%d" % n, (x - 80, y), (200, 40), index=label, font=24))
            rows += [
                text("PVP_Results_0", (0, 240), (300, 70), index=2100014, font=56, active=False),
                text("PVP_Results_1", (0, 240), (300, 70), index=2100015, font=56, active=False),
                image("Grade_Img", (-420, 200), (80, 80)),
                text("GradeText", (-420, 200), (80, 40), "0", font=30),
                text("GradeProgress_0", (-420, 140), (240, 30), font=20),
                text("GradeProgress_1", (-420, 110), (300, 30), font=20),
                N("GradeSlider", (-420, 80), (240, 16), [{"type": "Image", "color": BUTTON},
                                                          {"type": "Slider", "minValue": 0, "maxValue": 1}]),
                text("GradeUpObjects_0", (-420, 260), (240, 40), index=45, font=28, active=False),
                image("GradeUpObjects_1", (-340, 200), (30, 30), [1, 0.8, 0.2, 1], active=False),
            ]
            rows += [text("PVP_Detail_Result_%d" % n, (-520 + (n % 4) * 340 // 1, -120 - (n // 4) * 40),
                          (300, 36), font=20) for n in range(8)]
            rows.append(group("PVP_Mode_MainMenu_Button_OJ", (0, -300), active=False, children=[
                button("Mainmenu", me, (0, 0), (240, 80), 2100001)]))
            texts["PVP_Count_Text"] = names
        else:
            rows, names = count_block(field, labels)
            texts[field] = names
        rows.append(group(ad_names[key], (380, -200), active=False, children=[
            button("AD_Reward_Button", me, (0, 0), (260, 80), 2100006, GREEN)]))
        if key in ("Stage", "BossRaid"):
            prefix = "Stage_Mode" if key == "Stage" else "BossRaid_Mode"
            rows += [
                group(prefix + "_MainMenu_Button_OJ", (-360, -300), active=False, children=[
                    button("Mainmenu", me, (0, 0), (220, 80), 2100001)]),
                group(prefix + "_Select_Stage_Button_OJ", (-120, -300), active=False, children=[
                    button("Stageselect", me, (0, 0), (220, 80), 2100002)]),
                button("Again", me, (120, -300), (220, 80), 2100003),
                group(prefix + "_Next_Stage_Button_OJ", (360, -300), active=False, children=[
                    button("Nextstage", me, (0, 0), (220, 80), 2100004)]),
            ]
        if key == "Stage":
            rows += [
                image("m_rankImg", (-420, 200), (120, 120), sprite="stagerank_d"),
                text("Bonus_Clear_Count_Text", (420, 220), (160, 36), "0/5", font=22),
                image("Bonus_Mode_Ok_Icon", (520, 220), (30, 30), [0.2, 1, 0.3, 1], active=False),
                text("Survival_Clear_Count_Text", (420, 180), (160, 36), "0/10", font=22),
                image("Survival_Mode_Ok_Icon", (520, 180), (30, 30), [0.2, 1, 0.3, 1], active=False),
                text("m_lobbyTitle_0", (-420, 100), (300, 30), index=2100036, font=20),
                text("m_lobbyTitle_1", (-420, 100), (300, 30), index=2100037, font=20, active=False),
                text("m_dayText_0", (-420, 70), (100, 30), "0", font=22),
                text("m_GrimholdObj", (-420, 40), (300, 30), index=2100038, font=20, active=False),
            ]
        if key == "Survival":
            rows.append(text("Survival_NewRecord_OJ", (0, 230), (300, 50), index=2100013, font=36, active=False))
        if key == "New_Survival":
            rows += [text("New_Survival_Wave_Text", (0, 230), (300, 50), font=36),
                     button("NewSurvival_MainMenu_Button", me, (0, -300), (300, 80), 2100035)]
        if key == "BossRaid":
            rows.append(image("BossRaid_Mode_Boss_Image", (-420, 200), (200, 120)))
        sections[section] = group(section, active=False, children=rows)
    fields = {"type": "RESULT_Panel_Script"}
    for section in sections:
        fields[section] = ref(section)
    for name in ad_names.values():
        fields[name] = ref(name)
    for field, names in texts.items():
        fields[field] = refs(*names)
    for name in ["Stage_Mode_MainMenu_Button_OJ", "Stage_Mode_Select_Stage_Button_OJ",
                 "Stage_Mode_Next_Stage_Button_OJ", "BossRaid_Mode_MainMenu_Button_OJ",
                 "BossRaid_Mode_Select_Stage_Button_OJ", "BossRaid_Mode_Next_Stage_Button_OJ",
                 "PVP_Mode_MainMenu_Button_OJ", "m_rankImg", "Bonus_Clear_Count_Text", "Survival_Clear_Count_Text",
                 "Bonus_Mode_Ok_Icon", "Survival_Mode_Ok_Icon", "m_GrimholdObj", "Survival_NewRecord_OJ",
                 "New_Survival_Wave_Text", "BossRaid_Mode_Boss_Image", "GradeText", "GradeSlider", "Grade_Img"]:
        fields[name] = ref(name)
    fields.update({
        "m_lobbyTitle": refs("m_lobbyTitle_0", "m_lobbyTitle_1"), "m_dayText": refs("m_dayText_0"),
        "PVP_Results": refs("PVP_Results_0", "PVP_Results_1"),
        "PVP_Detail_Result": refs(*["PVP_Detail_Result_%d" % n for n in range(8)]),
        "GradeProgress": refs("GradeProgress_0", "GradeProgress_1"),
        "GradeUpObjects": refs("GradeUpObjects_0", "GradeUpObjects_1"),
    })
    # The touch that leaves sits behind the sections, so their controls stay in front of it.
    touch = N("TouchToExit_Button", (0, 0), (1280, 720),
              [{"type": "Image", "color": [0, 0, 0, 0.75]}, {"type": "Button"},
               {"type": "Button_Script", "Panel_Transform": me}],
              [text("TouchToExit_Label", (0, -340), (400, 36), index=2100005, font=22)])
    panel = N("Result_Panel", comps=[fields], children=[touch] + list(sections.values()), anchors="stretch")
    return resolve(panel)


def gameover_panel():
    me = ref("GameOver_Panel")
    fields = {"type": "GAMEOVER_Panel_Script"}
    for name in ["Button_Set_OJ", "Continue_Button_OJ", "Continue_Price_Text", "GameOver_Text_OJ",
                 "Survival_GameOver_Text_OJ", "Survival_Wave_Text", "Survival_Score_Text", "New_Survival_OJ",
                 "New_Survival_Wave_Text", "PVP_OJ", "Win", "Lose", "Disconnect"]:
        fields[name] = ref(name)
    children = [
        dim(),
        text("GameOver_Text_OJ", (0, 200), (600, 100), index=2100017, font=72),
        group("Survival_GameOver_Text_OJ", (0, 180), active=False, children=[
            text("Survival_Wave_Label", (-120, 30), (200, 40), index=WAVE),
            text("Survival_Wave_Text", (80, 30), (200, 40), "0"),
            text("Survival_Score_Label", (-120, -20), (200, 40), index=SCORE),
            text("Survival_Score_Text", (80, -20), (200, 40), "0")]),
        group("New_Survival_OJ", (0, 100), active=False, children=[
            text("New_Survival_Wave_Label", (-120, 0), (200, 40), index=WAVE),
            text("New_Survival_Wave_Text", (80, 0), (200, 40), "0")]),
        group("PVP_OJ", (0, 180), active=False, children=[
            text("Win", (0, 0), (400, 90), index=2100014, font=64, active=False),
            text("Lose", (0, 0), (400, 90), index=2100015, font=64, active=False),
            text("Disconnect", (0, 0), (400, 90), index=2100016, font=64, active=False)]),
        group("Button_Set_OJ", (0, -160), children=[
            group("Continue_Button_OJ", (-170, 0), children=[
                button("Continue_Button", me, (0, 0), (300, 110), 2100018, GREEN),
                text("Continue_Price_Label", (-40, -80), (200, 36), index=2100039, font=22),
                image("Continue_Price_Icon", (70, -80), (32, 32), sprite="icon_gold"),
                text("Continue_Price_Text", (130, -80), (100, 36), "0", font=24)]),
            button("Exit_Button", me, (170, 0), (300, 110), 2100019, RED)]),
    ]
    return resolve(N("GameOver_Panel", comps=[fields], children=children, anchors="stretch"))


def surrender_panel():
    me = ref("PVP_Surrender_Panel")
    children = [dim(), image("Popup_Window_Img", (0, 0), (700, 400), DARK, children=[
        text("Question_Text", (0, 100), (640, 80), index=2100031, font=36),
        button("btn_exit", me, (-160, -110), (260, 90), 2100032, RED),
        button("btn_return", me, (160, -110), (260, 90), 2100030, GREEN)])]
    return resolve(N("PVP_Surrender_Panel", comps=[{"type": "PVP_Surrender_Script"}], children=children,
                     anchors="stretch"))


def option_panel():
    me = ref("GameOption_Panel")

    def slider(name, y, label):
        return [text(name + "_Label", (-300, y), (240, 40), index=label, font=24),
                N(name, (80, y), (420, 30), [{"type": "Image", "color": BUTTON},
                                             {"type": "Slider", "minValue": 0, "maxValue": 1}])]

    def choice(row, y, label, options):
        nodes = [text(row + "_Label", (-300, y), (240, 40), index=label, font=24)]
        for n, (control, mark, label_index) in enumerate(options):
            x = -60 + n * 170
            nodes.append(button(control, me, (x, y), (150, 56), label_index))
            nodes.append(image(mark, (x, y - 34), (150, 8), [1, 0.8, 0.2, 1], active=False))
        return nodes

    rows = (slider("Sound_Slider", 200, 2100021) + slider("Control_Slider", 140, 2100022)
            + slider("Zoom_Control_Slider", 80, 2100023)
            + [group("Vibration_OJ", children=choice("Vibration", 10, 2100024, [
                ("Vibration_On_Button", "Vibration_ON_Select_Img", 2100025),
                ("Vibration_Off_Button", "Vibration_OFF_Select_Img", 2100026)]))]
            + choice("FPS", -60, 2100027, [("fps30_Button", "FPS_30_Select_Img", None),
                                           ("fps60_Button", "FPS_60_Select_Img", None)])
            + choice("Resolution", -130, 2100028, [("HD_Button", "Resolution_HD_Img", None),
                                                   ("qHD_Button", "Resolution_QHD_Img", None),
                                                   ("nHD_Button", "Resolution_NHD_Img", None)])
            + choice("Shadow", -200, 2100029, [("shadow_On_Button", "Shadow_ON_Img", 2100025),
                                               ("shadow_Off_Button", "Shadow_Off_Img", 2100026)])
            + [button("btn_exit", me, (-170, -290), (260, 80), 2100019, RED),
               button("btn_return", me, (170, -290), (260, 80), 2100030, GREEN)])
    # Frame-rate and resolution choices are plain figures, the same in every language.
    for node in rows:
        for control, caption in (("fps30_Button", "30"), ("fps60_Button", "60"), ("HD_Button", "HD"),
                                 ("qHD_Button", "qHD"), ("nHD_Button", "nHD")):
            if node["name"] == control:
                node.setdefault("children", []).append(text(control + "_Label", (0, 0), (140, 50), caption, font=26))
    fields = {"type": "GAME_OPTION_Script"}
    for name in ["Sound_Slider", "Control_Slider", "Zoom_Control_Slider", "Vibration_OJ", "Vibration_ON_Select_Img",
                 "Vibration_OFF_Select_Img", "FPS_30_Select_Img", "FPS_60_Select_Img", "Resolution_NHD_Img",
                 "Resolution_QHD_Img", "Resolution_HD_Img", "Shadow_ON_Img", "Shadow_Off_Img"]:
        fields[name] = ref(name)
    children = [dim(), image("Popup_Window_Img", (0, 0), (1000, 700), DARK, children=[
        text("Title_Text", (0, 310), (400, 60), index=2100020, font=40)] + rows)]
    return resolve(N("GameOption_Panel", comps=[fields], children=children, anchors="stretch"))


def quest_pop():
    me = ref("R01_Dalily_mission_01")
    sprites = ["icon_coin", "icon_gold", "reward_1", "reward_2", "reward_3", "reward_4"]
    entries = []
    for k in range(6):
        entries.append(group("Reward_%d" % (k + 1), (-375 + k * 150, 0), active=False, children=[
            image("Reward_Icon_%d" % (k + 1), (0, 20), (80, 80), sprite=sprites[k]),
            text("Reward_Count_%d" % (k + 1), (0, -50), (140, 40), "0", font=26)]))
    fields = {"type": "InGameQuestRewardPop", "m_title": ref("Title_Text"),
              "m_rewardList": refs(*["Reward_%d" % (k + 1) for k in range(6)]),
              "m_rewardCntText": refs(*["Reward_Count_%d" % (k + 1) for k in range(6)]),
              "m_anim": ref("R01_Dalily_mission_01")}
    children = [dim(), image("Popup_Window_Img", (0, 0), (1000, 460), DARK, children=[
        text("Title_Text", (0, 170), (700, 60), index=41, font=40)] + entries + [
        button("OkBtn", me, (0, -160), (260, 80), 2100040, GREEN)])]
    anim = {"type": "Animation", "clips": [{"name": "Show", "length": 0.3, "wrap": "Once"}]}
    return resolve(N("R01_Dalily_mission_01", comps=[fields, anim], children=children, anchors="stretch"))


def reload_use_num():
    return N("Reload_Use_Num", (0, 0), (80, 40), [{"type": "Particle_Control", "m_fDestoryTime": 1}],
             [text("Num_Text", (0, 0), (80, 40), "-1", font=26, color=[1, 0.3, 0.3, 1])])


def splash(name, color):
    return N(name, (0, 0), (0, 0), [{"type": "Image", "color": color, "raycastTarget": False},
                                    {"type": "Particle_Control", "m_fDestoryTime": 1}], anchors="stretch")


def bullet_types():
    types = {row[WEAPON_BULLET_TYPE_COLUMN] for row in load_table("Weapon")}
    types |= {row[SURVIVAL_WEAPON_BULLET_TYPE_COLUMN] for row in load_table("Survival_Weapon")}
    return sorted(types)


def bullet_icon(t):
    name = "Bullet_type_%02d" % t
    shade = 0.4 + 0.05 * (t % 12)
    return N(name, (0, 0), (40, 40), [{"type": "Image", "color": [shade, 0.8, 1 - shade / 2, 1],
                                       "raycastTarget": False}],
             [text("Bullet_Type_Number", (0, 0), (40, 40), str(t), font=18, color=[0, 0, 0, 1])])


def templates():
    out = {
        "1_GamePlay_Prefab/Result_Panel": result_panel(),
        "1_GamePlay_Prefab/GameOver_Panel": gameover_panel(),
        "1_GamePlay_Prefab/GameOption_Panel": option_panel(),
        "1_GamePlay_Prefab/Reload_Use_Num": reload_use_num(),
        "6_PVP_Prefab/PVP_Surrender_Panel": surrender_panel(),
        "0_MainMenu_Prefab/R01_Dalily_mission_01": quest_pop(),
        "10_Effect_Prefab/Effect_UI_Claw": splash("Effect_UI_Claw", [0.6, 0, 0, 0.4]),
        "10_Effect_Prefab/Effect_UI_Splash": splash("Effect_UI_Splash", [0.3, 0.5, 0.1, 0.4]),
        "10_Effect_Prefab/Effect_UI_Claw_Flow": splash("Effect_UI_Claw_Flow", [0.5, 0, 0, 0.5]),
        "10_Effect_Prefab/Effect_UI_Splash_01": splash("Effect_UI_Splash_01", [0.7, 0, 0, 0.5]),
    }
    for t in bullet_types():
        out["0_MainMenu_Prefab/Bullet_type_%02d" % t] = bullet_icon(t)
    return out


def merge_texts():
    here = os.path.join(ROOT, "tools", "datagen")
    paths = {k: os.path.join(here, f) for k, f in (("en", "texts_en.json"), ("kr", "texts_kr.json"),
                                                   ("use", "text_indexes.json"))}
    data = {}
    for k, p in paths.items():
        with open(p, encoding="utf-8") as f:
            data[k] = json.load(f)
    listed = {row["IDX"] for row in data["use"]}
    for index, (en, kr, use) in sorted(T.items()):
        data["en"][str(index)] = en
        data["kr"][str(index)] = kr
        if index not in listed:
            data["use"].append({"IDX": index, "use": use})
    for k in ("en", "kr"):
        data[k] = dict(sorted(data[k].items(), key=lambda kv: int(kv[0])))
    data["use"].sort(key=lambda row: row["IDX"])
    for k, p in paths.items():
        with open(p, "w", encoding="utf-8", newline="\n") as f:
            json.dump(data[k], f, indent=2, ensure_ascii=False)
            f.write("\n")


def main(argv):
    for path, tree in templates().items():
        full = os.path.join(RESOURCES, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)
            f.write("\n")
    if "--texts" in argv[1:]:
        merge_texts()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
