"""Templates of the side-mode screens: the notices that tell the player a side
mode has just opened, and the player-versus-player tier table, its rows, the
reward popup, the nickname popup and the matchmaking wait. Imported by generate_frontend_content.py, which passes
its building blocks in as `g` and writes what `panels` returns."""

# (notice type, template name, folder, title text)
MODE_OPEN_NOTICES = [
    ("SURVIVAL_MODE_OPEN_UI_Script", "Survival_Mode_Open_UI_Panel", "4_New_Survival_Prefab", 2200001),
    ("BOSSRAID_MODE_OPEN_UI_Script", "BossRaid_Mode_Open_UI_Panel", "5_Boss_Raid_Prefab", 2200002),
    ("PVP_MODE_OPEN_UI_Script", "PVP_Open_UI_Panel", "6_PVP_Prefab", 2200003),
]
QUESTION_TEXT = 2200004
GO_TEXT = 2200005
LATER_TEXT = 2200006


def mode_open_notice(g, component, name, title):
    def labelled_button(control, pos, text_index):
        b = g.button(control, ".", pos, (260, 90))
        b["children"] = [g.label(control + "_Text", "", size=(240, 80), font=32, index=text_index)]
        return b

    close = g.button("OK_Button", ".", (340, 190), (80, 70), "X")
    return g.ui(name, stretch=True, components=[{"type": component}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        g.image("Window", size=(760, 460), color=(0.12, 0.13, 0.15, 0.97), children=[
            g.label("Title_Text", "", (0, 150), (700, 70), 40, title),
            g.label("Question_Text", "", (0, 30), (680, 120), 30, QUESTION_TEXT),
            labelled_button("Yes_Button", (-160, -150), GO_TEXT),
            labelled_button("No_Button", (160, -150), LATER_TEXT),
            close,
        ]),
    ])


# ---- Player versus player: tiers and rewards ---------------------------------------------

REWARD_KINDS = ["Coin", "Gold", "Grenade", "Shield", "Quick_Reload", "Double_Exp"]
GRADE_REWARD_KINDS = REWARD_KINDS[:3]


def reward_entry(g, kind, pos, active=True):
    return g.image(kind + "_Reward", pos, (140, 160), (0.2, 0.22, 0.26, 1), active=active, children=[
        g.label(kind + "_Name_Text", kind.replace("_", " "), (0, 50), (140, 40), 20),
        g.label(kind + "_Count_Text", "0", (0, -50), (140, 40), 26),
    ])


def pvp_reward_popup(g):
    entries = [reward_entry(g, kind, (-375 + 150 * n, -10)) for n, kind in enumerate(REWARD_KINDS)]
    w = "Window/"
    return g.ui("PVP_Reward", stretch=True, components=[
        {"type": "Animation", "clips": [{"name": "PVP_REWARD_OPEN", "length": 0.5, "wrap": "Once", "events": []}]},
        {"type": "PVP_Reward_Popup_Script",
         "m_rewardList": [g.ref(w + k + "_Reward") for k in REWARD_KINDS],
         "m_title": g.ref(w + "Title_Text"),
         "m_rewardCntText": [g.ref(w + k + "_Reward/" + k + "_Count_Text") for k in REWARD_KINDS],
         "m_anim": g.ref(".")}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.75), stretch=True),
        g.image("Window", size=(980, 460), color=(0.12, 0.13, 0.15, 0.97), children=[
            g.label("Title_Text", "", (0, 170), (800, 70), 40, 45)] + entries + [
            g.button("OkBtn", ".", (0, -170), (260, 80), "OK")]),
    ])


def pvp_grade_table(g):
    return g.ui("PVP_Grade_Reward_UI_Panel", stretch=True, components=[
        {"type": "PVP_GRADE_INFORM_Script", "Scroll_Position": g.ref("Window/Scroll_Position")}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.75), stretch=True),
        g.image("Window", size=(1100, 640), color=(0.12, 0.13, 0.15, 0.97), children=[
            g.ui("Scroll_Position", (0, -20), (1040, 540)),
            g.button("Exit_Button", ".", (510, 280), (80, 70), "X"),
        ]),
    ])


def pvp_grade_row(g):
    badges = [g.image("Grade_Img_%d" % n, (-440, 0), (90, 90), (0.4 + 0.15 * n, 0.5, 0.3, 1))
              for n in range(4)]
    entries = [reward_entry(g, kind, (-40 + 150 * n, 0)) for n, kind in enumerate(GRADE_REWARD_KINDS)]
    return g.ui("PVP_Grade_Reward_List", size=(1000, 120), components=[
        {"type": "PVP_GRADE_REWARD_Script",
         "m_rewardList": [g.ref(k + "_Reward") for k in GRADE_REWARD_KINDS],
         "Grade_Img": [g.ref("Grade_Img_%d" % n) for n in range(4)],
         "Grade_Text": g.ref("Grade_Text"),
         "Require_Point": g.ref("Require_Point"),
         "m_rewardCntText": [g.ref(k + "_Reward/" + k + "_Count_Text") for k in GRADE_REWARD_KINDS],
         "Received": g.ref("Received")}], children=badges + [
        g.label("Grade_Text", "", (-330, 0), (100, 60), 34),
        g.label("Require_Point", "", (-200, 0), (140, 60), 28)] + entries + [
        g.image("Received", (420, 0), (120, 80), (0.2, 0.8, 0.3, 0.8), active=False),
    ])


def nickname_popup(g):
    field = g.ui("Name_Field", (0, 20), (560, 80), components=[
        {"type": "Image", "color": [0.9, 0.9, 0.9, 1]},
        {"type": "InputField", "textComponent": g.ref("Window/Name_Field/Name_Field_Text")}], children=[
        g.label("Name_Field_Text", "", size=(540, 70), font=32)])
    return g.ui("Player_Name_Change_Popup", stretch=True, components=[
        {"type": "Player_Name_Change", "Name_Field": g.ref("Window/Name_Field")}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.75), stretch=True),
        g.image("Window", size=(700, 360), color=(0.12, 0.13, 0.15, 0.97), children=[
            field, g.button("OK_Button", ".", (0, -110), (260, 80), "OK")]),
    ])


QUEUE_FAILED_TEXT = 2200007


def pvp_queue_popup(g):
    return g.ui("PVP_Queue_UI_Panel", stretch=True, components=[
        {"type": "PVP_QUEUE_UI_Script", "Time_Text": g.ref("Window/Time_Text"),
         "Failed_Text": g.ref("Window/Failed_Text")}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.75), stretch=True),
        g.image("Window", size=(700, 360), color=(0.12, 0.13, 0.15, 0.97), children=[
            g.label("Time_Text", "", (0, 40), (640, 80), 34),
            g.label("Failed_Text", "", (0, 40), (640, 80), 34, QUEUE_FAILED_TEXT, active=False),
            g.button("OK_Button", ".", (0, -110), (260, 80), "CANCEL")]),
    ])


def panels(g):
    """(folder, template) pairs to write under Resources."""
    out = [(folder, mode_open_notice(g, component, name, title))
           for component, name, folder, title in MODE_OPEN_NOTICES]
    out += [("6_PVP_Prefab", pvp_reward_popup(g)), ("6_PVP_Prefab", pvp_grade_table(g)),
            ("6_PVP_Prefab", pvp_grade_row(g)), ("6_PVP_Prefab", nickname_popup(g)),
            ("6_PVP_Prefab", pvp_queue_popup(g))]
    out += lobby_panels(g)
    out += boss_raid_panels(g)
    return out


# ---- Boss raid: the lobby, its raid rows and the not-yet-open notice ----------------------

BOSS_RAID_TITLE_TEXT = 2210001
BOSS_RAID_LOCKED_TITLE_TEXT = 2210002
BOSS_RAID_LOCKED_NOTE_TEXT = 2210003
DRONE_UPGRADED_TEXT = 2210004
RAID_ROW_SIZE = (220, 320)
RAID_ROW_SPACING = 20
RAID_ROWS = 20


def boss_raid_row(g):
    def reward(name, active):
        return g.ui(name, (0, -100), (200, 70), active=active, children=[
            g.image("Coin_Icon_Img", (-70, 16), (30, 30), (0.8, 0.8, 0.8, 1)),
            g.image("Gold_Icon_Img", (-70, -16), (30, 30), (1, 0.85, 0.2, 1))])

    return g.ui("BossRaid_List_Item", size=RAID_ROW_SIZE, components=[
        {"type": "Image", "color": [0.15, 0.16, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": g.ref(".")},
        {"type": "BOSSRAID_LIST_ITEM_Script",
         "Button_Event_Script": g.ref("."),
         "Stage_Number_Text": g.ref("Stage_Number_Text"),
         "Boss_Img": g.ref("Boss_Img"),
         "Select_Img_OJ": g.ref("Select_Img_OJ"),
         "Clear_Reward_Text_OJ": g.ref("Clear_Reward_Text_OJ"),
         "First_Clear_Reward_Text_OJ": g.ref("First_Clear_Reward_Text_OJ"),
         "Reward_Coin_Value_Text": g.ref("Reward_Coin_Value_Text"),
         "Reward_Gold_Value_Text": g.ref("Reward_Gold_Value_Text"),
         "Lock_UI_OJ": g.ref("Lock_UI_OJ"),
         "Arrow_Img_OJ": g.ref("Arrow_Img_OJ")}], children=[
        g.image("Boss_Img", (0, 40), (200, 180)),
        g.label("Stage_Number_Text", "", (-70, 130), (60, 40), 30),
        g.image("Select_Img_OJ", color=(1, 0.8, 0.2, 0.4), stretch=True, active=False),
        reward("First_Clear_Reward_Text_OJ", True),
        reward("Clear_Reward_Text_OJ", False),
        g.label("Reward_Coin_Value_Text", "", (20, -84), (150, 30), 22),
        g.label("Reward_Gold_Value_Text", "", (20, -116), (150, 30), 22),
        g.image("Lock_UI_OJ", color=(0, 0, 0, 0.7), stretch=True, active=False),
        g.image("Arrow_Img_OJ", (120, 40), (20, 40), (0.9, 0.9, 0.9, 1)),
    ])


def gauge(color):
    return {"type": "Image", "color": list(color), "imageType": "Filled", "fillMethod": "Horizontal",
            "fillAmount": 1}


def drone_stat(g, stat, y):
    return g.ui(stat + "_Stat", (0, y), (420, 40), children=[
        g.label(stat + "_Name_Text", stat.upper(), (-160, 0), (100, 40), 22),
        g.image(stat + "_Gauge_Back_Img", (10, 0), (220, 20), (0.2, 0.2, 0.22, 1)),
        g.ui(stat + "_Gauge_Upgrade_Value_Img", (10, 0), (220, 20), components=[gauge((0.3, 0.8, 0.4, 1))]),
        g.ui(stat + "_Gauge_Value_Img", (10, 0), (220, 20), components=[gauge((0.9, 0.9, 0.9, 1))]),
        g.label(stat + "_Value_Text", "", (170, 0), (90, 40), 22),
    ])


def boss_raid_lobby(g):
    d = "Drone/"
    stats = ["Atk", "Speed", "Critical"]
    fields = {
        "Drone_Level_Text": g.ref(d + "Drone_Level_Text"),
        "Ticket_Count_Text": g.ref("Boss_Raid_Start_Button/Ticket_Count_Text"),
        "ScrollList_ScrollRect": g.ref("ScrollList"),
        "ScrollList_Content": g.ref("ScrollList/Viewport/ScrollList_Content"),
        "ScrollList_GridLayoutGroup": g.ref("ScrollList/Viewport/ScrollList_Content"),
        "Upgrade_Button_OJ": g.ref(d + "Upgrade_Button_OJ"),
        "Upgrade_Gold_Icon_Img_OJ": g.ref(d + "Upgrade_Button_OJ/Upgrade_Button/Upgrade_Gold_Icon_Img_OJ"),
        "Upgrade_Coin_Icon_Img_OJ": g.ref(d + "Upgrade_Button_OJ/Upgrade_Button/Upgrade_Coin_Icon_Img_OJ"),
        "Upgrade_Price_Text": g.ref(d + "Upgrade_Button_OJ/Upgrade_Button/Upgrade_Price_Text"),
        "Upgrade_Text_Tween": [g.ref(d + s + "_Stat/" + s + "_Value_Text") for s in stats],
        "UpgradeMAX_OJ": g.ref(d + "UpgradeMAX_OJ"),
        "Boss_Unlock_Note_Panel_OJ": g.ref("Boss_Unlock_Note_Panel_OJ"),
        "Boss_Unlock_Note_Text": g.ref("Boss_Unlock_Note_Panel_OJ/Boss_Unlock_Note_Text"),
        "Upgrade_Note_Panel_OJ": g.ref("Upgrade_Note_Panel_OJ"),
        "Weapon_Special_Button_OJ": g.ref("Packages/Weapon_Special_Button_OJ"),
        "Weapon_Flame_Thrower_Button_OJ": g.ref("Packages/Weapon_Flame_Thrower_Button_OJ"),
        "MainMenu_Top_UI_Script": g.ref("MainMenu_Top_UI_Panel"),
    }
    for s in stats:
        fields[s + "_Gauge_Value_Img"] = g.ref(d + s + "_Stat/" + s + "_Gauge_Value_Img")
        fields[s + "_Gauge_Upgrade_Value_Img"] = g.ref(d + s + "_Stat/" + s + "_Gauge_Upgrade_Value_Img")
        fields[s + "_Value_Text"] = g.ref(d + s + "_Stat/" + s + "_Value_Text")

    rows_view = g.ui("ScrollList", (0, 110), (1240, 330), components=[
        {"type": "ScrollRect", "content": g.ref("ScrollList/Viewport/ScrollList_Content"),
         "viewport": g.ref("ScrollList/Viewport"),
         "horizontal": True, "vertical": False, "movementType": "Unrestricted", "inertia": True}],
        children=[g.ui("Viewport", size=(1240, 330), components=[{"type": "RectMask2D"}], children=[
            g.ui("ScrollList_Content", (0, 0), ((RAID_ROW_SIZE[0] + RAID_ROW_SPACING) * RAID_ROWS, 330),
                 components=[{"type": "GridLayoutGroup", "cellSize": list(RAID_ROW_SIZE),
                              "spacing": [RAID_ROW_SPACING, 0], "startAxis": "Horizontal"}])])])
    stat_rows = [drone_stat(g, s, 40 - 45 * n) for n, s in enumerate(stats)]
    # The upgraded values pulse once when a level is bought.
    for row, s in zip(stat_rows, stats):
        for child in row["children"]:
            if child["name"] == s + "_Value_Text":
                child["components"].append({
                    "type": "TWEEN_Effect_Script", "Control_Kind": 1, "Scale_On": True,
                    "Scale_Start_Size": [1.4, 1.4], "Scale_End_Size": [1, 1], "Scale_Time": 0.3})
    drone = g.image("Drone", (-330, -210), (560, 250), (0.1, 0.11, 0.14, 0.95), children=[
        g.label("Drone_Title_Text", "DRONE", (-180, 100), (160, 40), 26),
        g.label("Drone_Level_Text", "", (0, 100), (220, 40), 28)] + stat_rows + [
        g.ui("Upgrade_Button_OJ", (180, -95), (220, 60), active=False, children=[
            g.button("Upgrade_Button", ".", (0, 0), (220, 60), children=[
                g.image("Upgrade_Coin_Icon_Img_OJ", (-75, 0), (36, 36), (0.8, 0.8, 0.8, 1), active=False),
                g.image("Upgrade_Gold_Icon_Img_OJ", (-75, 0), (36, 36), (1, 0.85, 0.2, 1), active=False),
                g.label("Upgrade_Price_Text", "", (20, 0), (150, 50), 26)])]),
        g.image("UpgradeMAX_OJ", (180, -95), (220, 60), (0.3, 0.3, 0.32, 1), active=False,
                children=[g.label("UpgradeMAX_Text", "MAX", size=(200, 50), font=30)]),
    ])
    packages = g.ui("Packages", (180, -210), (300, 250), children=[
        g.ui("Weapon_Special_Button_OJ", (0, 60), (280, 100), active=False,
             children=[g.button("Weapon_Special_Button", ".", (0, 0), (280, 100), "SPECIAL PACKAGE")]),
        g.ui("Weapon_Flame_Thrower_Button_OJ", (0, -60), (280, 100), active=False,
             children=[g.button("Weapon_Flame_Thrower_Button", ".", (0, 0), (280, 100), "FLAME THROWER")]),
    ])
    start = g.button("Boss_Raid_Start_Button", ".", (500, -210), (220, 140), "START", children=[
        g.label("Ticket_Count_Text", "", (0, -45), (200, 40), 24)])
    lock_note = g.image("Boss_Unlock_Note_Panel_OJ", (0, 110), (700, 100), (0, 0, 0, 0.85), active=False,
                        children=[g.label("Boss_Unlock_Note_Text", "", size=(680, 90), font=30)])
    upgrade_note = g.image("Upgrade_Note_Panel_OJ", (0, 110), (700, 100), (0, 0, 0, 0.85), active=False,
                           children=[g.label("Upgrade_Note_Text", "", size=(680, 90), font=30,
                                             index=DRONE_UPGRADED_TEXT)])
    return g.ui("BossRaid_Main_UI_Panel", stretch=True,
                components=[dict({"type": "BOSSRAID_MAIN_UI_Script"}, **fields)],
                children=[
                    g.image("Dim_Img", color=(0.05, 0.06, 0.08, 0.96), stretch=True),
                    g.top_bar(),
                    g.label("Title_Text", "", (-460, 240), (320, 60), 36, BOSS_RAID_TITLE_TEXT),
                    g.button("Exit_Button", ".", (580, 240), (90, 70), "X"),
                    rows_view, drone, packages, start, lock_note, upgrade_note,
                ])


def boss_raid_entry_fail(g):
    def labelled_button(control, pos, text_index):
        b = g.button(control, ".", pos, (260, 90))
        b["children"] = [g.label(control + "_Text", "", size=(240, 80), font=32, index=text_index)]
        return b

    return g.ui("BossRaid_Entry_Fail_UI_Panel", stretch=True, components=[{"type": "NOTE_POPUP_Panel_Script"}],
                children=[
                    g.image("Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
                    g.image("Window", size=(760, 460), color=(0.12, 0.13, 0.15, 0.97), children=[
                        g.label("Title_Text", "", (0, 150), (700, 70), 40, BOSS_RAID_LOCKED_TITLE_TEXT),
                        g.label("Note_Text", "", (0, 30), (680, 150), 30, BOSS_RAID_LOCKED_NOTE_TEXT),
                        labelled_button("Yes_Button", (-160, -150), GO_TEXT),
                        labelled_button("No_Button", (160, -150), LATER_TEXT),
                    ]),
                ])


def boss_raid_panels(g):
    folder = "5_Boss_Raid_Prefab"
    return [(folder, boss_raid_lobby(g)), (folder, boss_raid_row(g)), (folder, boss_raid_entry_fail(g))]

# ---- end of boss raid ----------------------------------------------------------------------


# ---- Player versus player: the lobby ----------------------------------------------------

PLAY_COUNT_ROWS = 8
REWARD_ROW_ICONS = ["icon_coin", "icon_gold", "icon_grenade", "icon_shield", "icon_reload", "icon_exp"]
ENTRY_FAIL_TEXT = 2220001


def play_count_row(g, n):
    """Reward row n (1 to 8) of the play-count track; the lobby moves it into place."""
    path = "Track/PVP_Reward_OJ_%d" % n
    slots = [g.image("Reward_Type_OJ_%d" % k, (-60 + 60 * k, 40), (56, 56), (0.2, 0.22, 0.26, 1), children=[
        g.image("Reward_Image", size=(40, 40)),
        g.label("Reward_Text", "", (0, -34), (60, 24), 16)]) for k in range(3)]
    return g.ui("PVP_Reward_OJ_%d" % n, (-1000, -40), (200, 200), active=False, components=[
        {"type": "PVP_REPEAT_REWARD_Script",
         "Reward_Type_OJ": [g.ref(path + "/Reward_Type_OJ_%d" % k) for k in range(3)],
         "Reward_Image": [g.ref(path + "/Reward_Type_OJ_%d/Reward_Image" % k) for k in range(3)],
         "Reward_Text": [g.ref(path + "/Reward_Type_OJ_%d/Reward_Text" % k) for k in range(3)],
         "Complete_Check_OJ": g.ref(path + "/Complete_Check_OJ"),
         "NumberText": g.ref(path + "/NumberText"),
         "Reward_Get_Button_OJ": g.ref(path + "/Reward_Get_Button"),
         "Reward_Info_OJ": g.ref(path + "/Reward_Info_OJ"),
         "Button_Reward_Img": g.ref(path + "/Reward_Get_Button/Button_Reward_Img"),
         "Receive_Img_OJ": g.ref(path + "/Receive_Img_OJ"),
         "Reward_Img": g.ref(path + "/Reward_Img"),
         "Item_Img": REWARD_ROW_ICONS}], children=slots + [
        g.image("Reward_Img", (0, -10), (60, 60)),
        g.label("NumberText", "", (0, -60), (120, 30), 20),
        g.button("Reward_Get_Button", path, (0, -90), (150, 50), "GET", active=False,
                 children=[g.image("Button_Reward_Img", (-50, 0), (30, 30))]),
        g.image("Reward_Info_OJ", (0, 100), (40, 40), (1, 0.3, 0.2, 1), active=False),
        g.image("Complete_Check_OJ", (0, 0), (80, 80), (0.2, 0.8, 0.3, 0.8), active=False),
        g.image("Receive_Img_OJ", (0, 0), (180, 180), (0, 0, 0, 0.4), active=False),
    ])


def pvp_lobby(g, widgets):
    fields = widgets.fields()
    fields.update({
        "GameStart_Button_OJ": g.ref("GameStart_Button_OJ"),
        "MainMenu_Top_UI_Script": g.ref("MainMenu_Top_UI_Panel"),
        "Ticket_Count_Text": g.ref("GameStart_Button_OJ/Ticket_Count_Text"),
        "Player_Name": g.ref("Record/Player_Name/Player_Name_Text"),
        "Grade_Img": g.ref("Record/Grade_Img"),
        "PVP_Stat_Text": [g.ref("Record/" + n) for n in ("Win_Text", "Lose_Text", "Rate_Text")],
        "Grade_Stat_Text": [g.ref("Record/" + n) for n in ("Grade_Text", "Point_Text", "Point_Need_Text")],
        "Grade_Slider": g.ref("Record/Grade_Slider"),
        "Frequency_Reward_Count": g.ref("Track/Frequency_Reward_Count"),
        "Info_Text": g.ref("Track/Info_Text"),
        "PVP_Play_Gauge": g.ref("Track/PVP_Play_Gauge"),
        "PVP_Reward_OJ": [g.ref("Track/PVP_Reward_OJ_%d" % n) for n in range(1, PLAY_COUNT_ROWS + 1)],
    })

    def gauge(name, pos, size):
        return g.ui(name, pos, size, components=[
            {"type": "Image", "color": [0.3, 0.3, 0.35, 1]},
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0}])

    record = g.ui("Record", (-330, 170), (600, 260), children=[
        g.button("Player_Name", ".", (0, 100), (420, 60),
                 children=[g.label("Player_Name_Text", "", size=(400, 50), font=30)]),
        g.image("Grade_Img", (-230, 10), (100, 100)),
        g.label("Grade_Text", "", (-230, 10), (100, 60), 40),
        g.label("Point_Text", "", (60, 30), (300, 40), 26),
        g.label("Point_Need_Text", "", (60, -10), (360, 36), 22),
        gauge("Grade_Slider", (60, -50), (360, 24)),
        g.label("Win_Text", "", (-180, -100), (160, 40), 26),
        g.label("Lose_Text", "", (0, -100), (160, 40), 26),
        g.label("Rate_Text", "", (180, -100), (160, 40), 26),
        g.button("Tier_Info", ".", (260, 100), (90, 60), "?"),
    ])
    track = g.ui("Track", (0, -20), (1240, 220), children=[
        gauge("PVP_Play_Gauge", (0, 80), (1000, 24)),
        g.label("Frequency_Reward_Count", "", (-540, 80), (160, 36), 22),
        g.label("Info_Text", "", (0, 110), (600, 30), 18),
    ] + [play_count_row(g, n) for n in range(1, PLAY_COUNT_ROWS + 1)])
    start = g.ui("GameStart_Button_OJ", (500, -240), (240, 120), children=[
        g.button("GameStart_Button", ".", (0, 0), (240, 120), "START"),
        g.label("Ticket_Count_Text", "", (0, -80), (240, 36), 24)])
    return g.ui("PVP_Main_UI_Panel", stretch=True,
                components=[dict({"type": "PVP_MAIN_UI_Script"}, **fields)],
                children=[
                    g.image("Dim_Img", color=(0.05, 0.06, 0.08, 0.96), stretch=True),
                    g.top_bar(),
                    g.button("Exit_Button", ".", (580, 230), (90, 70), "X"),
                    record, track,
                    widgets.weapon_slot((-400, -240)), widgets.item_shop((120, -240)), start,
                ])


def pvp_entry_fail_notice(g):
    """Shown by the menu while player versus player is locked: yes goes to stage selection."""
    return g.ui("PVP_Entry_Fail_UI_Panel", stretch=True, components=[{"type": "NOTE_POPUP_Panel_Script"}],
                children=[
                    g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
                    g.image("Window", size=(760, 360), color=(0.12, 0.13, 0.15, 0.98), children=[
                        g.label("Note_Text", "", (0, 50), (700, 160), 30, ENTRY_FAIL_TEXT),
                        g.button("Yes_Button", ".", (-150, -110), (240, 80), "GO"),
                        g.button("No_Button", ".", (150, -110), (240, 80), "LATER")]),
                ])


def lobby_panels(g):
    import weapon_item_widgets
    return [("6_PVP_Prefab", pvp_lobby(g, weapon_item_widgets)),
            ("6_PVP_Prefab", pvp_entry_fail_notice(g))]
