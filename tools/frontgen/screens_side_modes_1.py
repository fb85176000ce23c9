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
LOBBY_BULLET_TYPES = 7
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


def _lobby_stat_row(prefix, y):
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
              "Bullet_Type_OJ": [ref("Info_UI/Bullet_Type_Set/Bullet_Type_%d" % (n + 1)) for n in range(LOBBY_BULLET_TYPES)],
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
        for n in range(LOBBY_BULLET_TYPES)])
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
        gear, info] + [_lobby_stat_row(prefix, y) for prefix, y in stats.items()] + [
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
    # Survival armoury and weapon packages
    write_survival_armoury()


# ---- Survival armoury and weapon packages ---------------------------------------------

SURVIVAL_FOLDER = "4_New_Survival_Prefab"
BULLET_TYPES = 6
STATS = ("Atk", "Speed", "Critical")


def survival_weapon_item():
    """A row of the armoury's list; the armoury renames it and its button by weapon index."""
    marks = [image("Bullet_Type_%d" % (k + 1), (-70 + 24 * k, -110), (20, 20), (0.9, 0.9, 0.9, 1), active=False)
             for k in range(BULLET_TYPES)]
    return ui("Survival_Weapon_UI_Item", size=(200, 260), components=[
        {"type": "Image", "color": [0.16, 0.17, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": ref(".")},
        {"type": "SURVIVAL_WEAPON_UI_ITEM_Script",
         "Rank_BG_Img": [ref("Rank_BG_0"), ref("Rank_BG_1")],
         "Weapon_Select_Img": ref("Weapon_Select_Img"), "Weapon_Img": ref("Weapon_Img"),
         "Weapon_Name_Text": ref("Weapon_Name_Text"), "Lock_Img": ref("Lock_Img"),
         "Rank_Icon_Img": ref("Rank_BG_0/Rank_Icon_Img"), "Equip_UI_OJ": ref("Equip_UI_OJ"),
         "Bullet_Type_Img_OJ": [ref("Bullet_Type_%d" % (k + 1)) for k in range(BULLET_TYPES)],
         "Button_Event_Script": ref(".")}], children=[
        image("Rank_BG_1", (0, 0), (200, 260)),
        image("Rank_BG_0", (0, 110), (200, 40), children=[image("Rank_Icon_Img", (-70, 0), (40, 40))]),
        image("Weapon_Img", (0, 20), (180, 120)),
        label("Weapon_Name_Text", "", (0, -70), (190, 40), 22),
        image("Lock_Img", (0, 20), (80, 80), (0.1, 0.1, 0.1, 0.8), active=False),
        image("Equip_UI_OJ", (70, -110), (40, 40), (0.2, 0.6, 1, 1), active=False),
        image("Weapon_Select_Img", (0, 0), (210, 270), (1, 0.9, 0.3, 0.35), active=False),
    ] + marks)


def _stat_row(stat, y):
    """A stat's button with its note, level and selection mark, and its gauge button."""
    return [
        ui(stat + "_UI_Button_OJ", (-420, y), (300, 70), children=[
            button(stat + "_UI_Button", ".", (0, 0), (300, 70), children=[
                label(stat + "_Note_Text", "", (-40, 0), (200, 50), 22),
                label(stat + "_Level_Text", "", (100, 0), (120, 50), 22),
                image(stat + "_Select_Img_OJ", (0, 0), (310, 80), (1, 0.9, 0.3, 0.35), active=False)])]),
        ui(stat + "_UI_Gauge_Button_OJ", (-100, y), (320, 40), children=[
            button(stat + "_UI_Gauge_Button", ".", (0, 0), (320, 40))]),
    ]


def survival_weapon_panel():
    """The survival armoury, with its own top currency bar."""
    import generate_frontend_content as g
    d = "Detail/"
    fields = {"type": "SURVIVAL_WEAPON_UI_Script"}
    for name in ("Lock_UI_OJ", "UnLock_UI_OJ", "Weapon_Info_Text"):
        fields[name] = ref(d + name)
    for name in ("Equip_Button", "InApp_Buy_Button"):
        fields[name + "_OJ"] = ref(d + name)
    for name in ("Lock_Weapon_Name_Text", "Lock_Weapon_Unlock_Text", "Lock_Rank_Icon_Img"):
        fields[name] = ref(d + "Lock_UI_OJ/" + name)
    for name in ("UnLock_Weapon_Name_Text", "UnLock_Rank_Icon_Img"):
        fields[name] = ref(d + "UnLock_UI_OJ/" + name)
    for stat in STATS:
        b = d + "UnLock_UI_OJ/" + stat + "_UI_Button_OJ"
        fields[stat + "_UI_Button_OJ"] = ref(b)
        for part in ("_Note_Text", "_Level_Text", "_Select_Img_OJ"):
            fields[stat + part] = ref(b + "/" + stat + "_UI_Button/" + stat + part)
        fields[stat + "_UI_Gauge_Button_OJ"] = ref(d + "UnLock_UI_OJ/" + stat + "_UI_Gauge_Button_OJ")
    a = d + "UnLock_UI_OJ/ALL_UI_Button_OJ"
    fields["ALL_UI_Button_OJ"] = ref(a)
    for part in ("_Note_Text", "_Level_Text", "_Select_Img_OJ"):
        fields["ALL" + part] = ref(a + "/ALL_UI_Button/ALL" + part)
    gauge = d + "Gauges/Gauge_%d/"
    fields["Gauge_Now_Img"] = [ref(gauge % n + "Gauge_Now_Img_%d" % n) for n in range(3)]
    fields["Gauge_Upgrade_Img"] = [ref(gauge % n + "Gauge_Upgrade_Img_%d" % n) for n in range(3)]
    fields["Gauge_Point_Text"] = [ref(gauge % n + "Gauge_Point_Text_%d" % n) for n in range(3)]
    fields["Gauge_Point_Text_Tween"] = [ref(gauge % n + "Gauge_Point_Text_%d" % n) for n in range(3)]
    fields["Gauge_Particle_OJ"] = [ref(gauge % n + "Gauge_Particle_OJ_%d" % n) for n in range(3)]
    for name, price in (("Buy_Gold_Button", "Gold_Buy_Price_Text"), ("Buy_Coin_Button", "Coin_Buy_Price_Text")):
        fields[name + "_OJ"] = ref(d + name)
        fields[price] = ref(d + name + "/" + price)
    fields["Upurade_Button_OJ"] = ref(d + "Upgrade_Button")
    for name in ("Coin_Upgrade_Price_Text", "Upgrade_Gold_Icon_Img_OJ", "Upgrade_Coin_Icon_Img_OJ"):
        fields[name] = ref(d + "Upgrade_Button/" + name)
    fields["Upgrade_Complete_Panel_OJ"] = ref("Upgrade_Complete_Panel_OJ")
    fields["ScrollList_ScrollRect"] = ref("ScrollList")
    fields["ScrollList_Content"] = ref("ScrollList/Viewport/Content")
    fields["ScrollList_GridLayoutGroup"] = ref("ScrollList/Viewport/Content")
    fields["MainMenu_Top_UI_Script"] = ref("MainMenu_Top_UI_Panel")

    point_tween = {"type": "TWEEN_Effect_Script", "Control_Kind": 1, "Scale_On": True,
                   "Scale_Start_Size": [1.4, 1.4], "Scale_End_Size": [1, 1], "Scale_Time": 0.3}
    gauges = []
    for n in range(3):
        point = label("Gauge_Point_Text_%d" % n, "", (230, 0), (140, 30), 20)
        point["components"].append(dict(point_tween))
        gauges.append(image("Gauge_%d" % n, (0, 60 - 50 * n), (320, 20), (0.1, 0.1, 0.1, 1), children=[
            image("Gauge_Upgrade_Img_%d" % n, (0, 0), (320, 20), (0.9, 0.7, 0.2, 1)),
            image("Gauge_Now_Img_%d" % n, (0, 0), (320, 20), (0.3, 0.8, 0.3, 1)),
            image("Gauge_Particle_OJ_%d" % n, (160, 0), (30, 30), (1, 1, 0.6, 0.8), active=False),
            point]))
    stat_rows = []
    for n, stat in enumerate(STATS):
        stat_rows += _stat_row(stat, 60 - 50 * n)
    locked = ui("Lock_UI_OJ", (0, 0), (1240, 420), children=[
        label("Lock_Weapon_Name_Text", "", (-300, 180), (500, 50), 34),
        image("Lock_Rank_Icon_Img", (-580, 180), (50, 50)),
        label("Lock_Weapon_Unlock_Text", "", (-300, 130), (600, 40), 22)])
    owned = ui("UnLock_UI_OJ", (0, 0), (1240, 420), active=False, children=[
        label("UnLock_Weapon_Name_Text", "", (-300, 180), (500, 50), 34),
        image("UnLock_Rank_Icon_Img", (-580, 180), (50, 50)),
        ui("ALL_UI_Button_OJ", (-420, 60), (300, 70), active=False, children=[
            button("ALL_UI_Button", ".", (0, 0), (300, 70), children=[
                label("ALL_Note_Text", "", (-40, 0), (200, 50), 22),
                label("ALL_Level_Text", "", (100, 0), (120, 50), 22),
                image("ALL_Select_Img_OJ", (0, 0), (310, 80), (1, 0.9, 0.3, 0.35), active=False)])])] + stat_rows)
    detail = ui("Detail", (0, 120), (1240, 420), children=[
        locked, owned,
        label("Weapon_Info_Text", "", (-300, 120), (600, 40), 20),
        ui("Gauges", (150, 0), (400, 200), children=gauges),
        button("Buy_Gold_Button", ".", (460, 20), (280, 80), active=False, children=[
            label("Gold_Buy_Price_Text", "", (0, 0), (260, 60), 28)]),
        button("Buy_Coin_Button", ".", (460, 20), (280, 80), active=False, children=[
            label("Coin_Buy_Price_Text", "", (0, 0), (260, 60), 28)]),
        button("Upgrade_Button", ".", (460, 20), (280, 80), active=False, children=[
            image("Upgrade_Gold_Icon_Img_OJ", (-100, 0), (40, 40), (1, 0.85, 0.2, 1), active=False),
            image("Upgrade_Coin_Icon_Img_OJ", (-100, 0), (40, 40), (0.8, 0.8, 0.8, 1), active=False),
            label("Coin_Upgrade_Price_Text", "", (20, 0), (220, 60), 28)]),
        button("InApp_Buy_Button", ".", (460, 20), (280, 80), "OFFER", active=False),
        button("Equip_Button", ".", (460, -80), (280, 80), "EQUIP", active=False),
    ])
    # The content grows with its rows and stays inside the view, so the list's
    # own scrolling to the selection stops at the last cell instead of springing back.
    scroll = ui("ScrollList", (0, -220), (1240, 280), components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 1]},
        {"type": "ScrollRect", "content": ref("ScrollList/Viewport/Content"), "viewport": ref("ScrollList/Viewport"),
         "horizontal": True, "vertical": False, "movementType": "Clamped"}], children=[
        ui("Viewport", size=(1240, 280), components=[{"type": "RectMask2D"}], children=[
            ui("Content", size=(1240, 280), components=[
                {"type": "GridLayoutGroup", "cellSize": [200, 260], "spacing": [10, 0],
                 "constraint": "FixedRowCount", "constraintCount": 1},
                {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])])])
    complete = image("Upgrade_Complete_Panel_OJ", (0, 120), (500, 120), (0.1, 0.3, 0.1, 0.9), active=False,
                     children=[label("Upgrade_Complete_Text", "UPGRADE COMPLETE", (0, 0), (480, 100), 34)])
    return ui("Survival_Weapon_UI_Panel", stretch=True, components=[fields], children=[
        image("BG_Img", color=(0.06, 0.07, 0.08, 1), stretch=True),
        detail, scroll, complete, g.top_bar(),
        button("Exit_Button", ".", (-580, 250), (100, 70), "<"),
    ])


def survival_package_panel():
    """The package offer of a special survival weapon: one page per kind."""
    pages = [ui(name, (0, 60), (900, 300), active=False, children=[
        label(name + "_Title", title, (0, 100), (860, 60), 34),
        label(name + "_Note", "", (0, 0), (860, 100), 24)])
        for name, title in (("Player_Weapon_UI", "PLASMAGUN PACKAGE"), ("AI_Weapon_UI", "HAILSTORM GL PACKAGE"))]
    complete = image("Complete_Panel_OJ", color=(0, 0, 0, 0.85), stretch=True, active=False, children=[
        image("Window", size=(700, 320), color=(0.12, 0.13, 0.15, 0.98), children=[
            label("Complete_Note_Text", "", (0, 50), (640, 140), 28),
            button("Complete_OK_Button", ".", (0, -100), (240, 80), "OK")])])
    return ui("Survival_Package_UI_Panel", stretch=True, components=[{
        "type": "SURVIVAL_PACKAGE_UI_Script",
        "Player_Weapon_UI": ref("Window/Player_Weapon_UI"), "AI_Weapon_UI": ref("Window/AI_Weapon_UI"),
        "Price_Text": ref("Window/Weapon_Buy_Button/Price_Text"),
        "Complete_Panel_OJ": ref("Complete_Panel_OJ"),
        "Complete_Note_Text": ref("Complete_Panel_OJ/Window/Complete_Note_Text"),
        "Retraction_Only_Korea_OJ": ref("Window/Retraction_Only_Korea_OJ")}], children=[
        image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        image("Window", size=(1000, 600), color=(0.12, 0.13, 0.15, 0.98), children=pages + [
            button("Weapon_Buy_Button", ".", (0, -180), (320, 90), children=[
                label("Price_Text", "", (0, 0), (300, 70), 30)]),
            ui("Retraction_Only_Korea_OJ", (380, -250), (200, 50), active=False, children=[
                button("Retraction_Button", ".", (0, 0), (200, 50), "REFUND POLICY")]),
            button("Exit_Button", ".", (450, 250), (80, 70), "X")]),
        complete,
    ])


def write_survival_armoury():
    for panel in (survival_weapon_panel(), survival_weapon_item(), survival_package_panel()):
        write_json(os.path.join(RESOURCES, SURVIVAL_FOLDER, panel["name"] + ".json"), panel)

# ---- end of survival armoury and weapon packages --------------------------------------
