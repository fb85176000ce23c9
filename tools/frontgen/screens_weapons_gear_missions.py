"""The weapons screen's templates: "0_MainMenu_Prefab/Weapon_UI_Panel" and its list
row "0_MainMenu_Prefab/Weapon_List_Item". Called by generate_frontend_content.py;
the building blocks are that script's.
"""

import os


def _g():
    # The front-end generator's building blocks (imported late: it imports us).
    import generate_frontend_content as g
    return g


def weapon_list_item():
    g = _g()
    row = g.ui("Weapon_List_Item", size=(200, 260), components=[
        {"type": "Image", "color": [0.16, 0.17, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": g.ref(".")},
        {"type": "WEAPON_LIST_ITEM_Script",
         "Weapon_Img": g.ref("Weapon_Img"), "Weapon_Select_Img": g.ref("Weapon_Select_Img"),
         "Lock_Img": g.ref("Lock_Img"), "Slot_1_Equip_Img": g.ref("Slot_1_Equip_Img"),
         "Slot_2_Equip_Img": g.ref("Slot_2_Equip_Img"), "m_rankIcon": g.ref("Rank_Back_0/Rank_Icon"),
         "m_rankBack": [g.ref("Rank_Back_0"), g.ref("Rank_Back_1")],
         "Weapon_Name_Text": g.ref("Weapon_Name_Text"), "List_Item_Order_Text": g.ref("List_Item_Order_Text"),
         "Hot_Img_OJ": g.ref("Hot_Img_OJ"), "m_bulletTr": g.ref("Bullet_Icon")}], children=[
        g.image("Rank_Back_1", (0, 0), (200, 260)),
        g.image("Rank_Back_0", (0, 110), (200, 40), children=[g.image("Rank_Icon", (-70, 0), (40, 40))]),
        g.image("Weapon_Img", (0, 20), (180, 120)),
        g.label("Weapon_Name_Text", "", (0, -70), (190, 40), 22),
        g.label("List_Item_Order_Text", "", (70, 110), (50, 40), 22),
        g.ui("Bullet_Icon", (-70, -110), (40, 40)),
        g.image("Lock_Img", (0, 20), (80, 80), (0.1, 0.1, 0.1, 0.8), active=False),
        g.image("Slot_1_Equip_Img", (70, -110), (40, 40), (0.2, 0.6, 1, 1), active=False),
        g.image("Slot_2_Equip_Img", (70, -110), (40, 40), (1, 0.6, 0.2, 1), active=False),
        g.image("Hot_Img_OJ", (-70, 70), (50, 30), (1, 0.3, 0.2, 1), active=False),
        g.image("Weapon_Select_Img", (0, 0), (210, 270), (1, 0.9, 0.3, 0.35), active=False),
    ])
    return row


def _slot_place(g, n, x):
    p = "Slot_Place_%d" % n
    return g.image(p, (x, 40), (300, 300), (0.16, 0.17, 0.2, 1), children=[
        g.image("Rank_Back_Alpha_%d" % n, (0, 0), (300, 300)),
        g.image("Rank_Back_%d" % n, (0, 130), (300, 40), children=[g.image("Rank_Icon_%d" % n, (-120, 0), (40, 40))]),
        g.image("Weapon_Img_%d" % n, (0, 20), (260, 160)),
        g.label("Name_Text_%d" % n, "", (0, -90), (280, 40), 24),
        g.ui("Bullet_Icon_%d" % n, (-110, -130), (40, 40)),
    ])


def weapon_ui_panel():
    g = _g()
    detail = "Detail/"
    slot = "Weapon_Change_Panel_OJ/"
    fields = {
        "type": "WEAPON_UI_Script",
        "Weapon_List_Scroll": g.ref("List_Scroll"),
        "Weapon_List_Content": g.ref("List_Scroll/Viewport/Content"),
        "Weapon_List_Grid": g.ref("List_Scroll/Viewport/Content"),
        "Rank_Icon_Img": g.ref(detail + "Rank_Icon_Img"),
        "Bullet_Icon_Parent": g.ref(detail + "Bullet_Icon_Parent"),
        "Gauge_Now_Img": [g.ref(detail + "Gauge_%d/Gauge_Now_Img_%d" % (n, n)) for n in range(4)],
        "Gauge_Upgrade_Img": [g.ref(detail + "Gauge_%d/Gauge_Upgrade_Img_%d" % (n, n)) for n in range(2)],
        "Gauge_Point_Text": [g.ref(detail + "Gauge_%d/Gauge_Point_Text_%d" % (n, n)) for n in range(2)],
        "DC_Time_Text": g.ref(detail + "DisCount_Set_OJ/DC_Time_Text"),
        "DC_Price_Text": g.ref(detail + "DisCount_Set_OJ/DC_Price_Text"),
        "Gold_Price_Text": g.ref(detail + "Buy_Gold_Button/Gold_Price_Text"),
        "Coin_Price_Text": g.ref(detail + "Buy_Coin_Button/Coin_Price_Text"),
        "Upgrade_Price_Text": g.ref(detail + "Upgrade_Button/Upgrade_Price_Text"),
        "Bullet_Price_Text": g.ref(detail + "Weapon_Bullet_Buy_Button/Bullet_Price_Text"),
        "Buy_Gold_Button_OJ": g.ref(detail + "Buy_Gold_Button"),
        "Buy_Coin_Button_OJ": g.ref(detail + "Buy_Coin_Button"),
        "Upurade_Button_OJ": g.ref(detail + "Upgrade_Button"),
        "Equip_Button_OJ": g.ref(detail + "Equip_Button"),
        "InApp_Buy_Button_OJ": g.ref(detail + "InApp_Buy_Button"),
        "Weapon_Bullet_Buy_Button": g.ref(detail + "Weapon_Bullet_Buy_Button"),
        "DisCount_Set_OJ": g.ref(detail + "DisCount_Set_OJ"),
        "Weapon_Change_Panel_OJ": g.ref("Weapon_Change_Panel_OJ"),
        "Weapon_Level_Icon": [g.ref(detail + "Weapon_Level_Icon_Set_OJ/Star_%d" % n) for n in range(9)],
        "Weapon_Level_Icon_Set_OJ": g.ref(detail + "Weapon_Level_Icon_Set_OJ"),
        "Slot_Weapon_Img": [g.ref(slot + "Slot_Place_%d/Weapon_Img_%d" % (n, n)) for n in range(3)],
        "Slot_Name_Text": [g.ref(slot + "Slot_Place_%d/Name_Text_%d" % (n, n)) for n in range(3)],
        "Slot_Bullet_Parent": [g.ref(slot + "Slot_Place_%d/Bullet_Icon_%d" % (n, n)) for n in range(3)],
        "Slot_Rank_Icon": [g.ref(slot + "Slot_Place_%d/Rank_Back_%d/Rank_Icon_%d" % (n, n, n)) for n in range(3)],
        "Slot_Rank_Back": [g.ref(slot + "Slot_Place_%d/Rank_Back_%d" % (n, n)) for n in range(3)],
        "Slot_Rank_Back_Alpha": [g.ref(slot + "Slot_Place_%d/Rank_Back_Alpha_%d" % (n, n)) for n in range(3)],
    }
    for name in ("Unlock_Text", "Magazine_Text", "Bullet_Now_Text", "Bullet_Total_Text", "Info_Text",
                 "Name_Text"):
        fields[name] = g.ref(detail + name)

    gauges = []
    for n in range(4):
        kids = [g.image("Gauge_Now_Img_%d" % n, (0, 0), (300, 20), (0.3, 0.8, 0.3, 1))]
        if n < 2:
            kids.insert(0, g.image("Gauge_Upgrade_Img_%d" % n, (0, 0), (300, 20), (0.9, 0.7, 0.2, 1)))
            kids.append(g.label("Gauge_Point_Text_%d" % n, "", (200, 0), (100, 30), 20))
        gauges.append(g.image("Gauge_%d" % n, (-150, 40 - 40 * n), (300, 20), (0.1, 0.1, 0.1, 1), children=kids))

    stars = [g.image("Star_%d" % n, (-160 + 40 * n, 0), (36, 36), (1, 0.85, 0.2, 1)) for n in range(9)]
    detail_view = g.ui("Detail", (0, 120), (1240, 420), children=[
        g.label("Name_Text", "", (-300, 180), (500, 50), 34),
        g.image("Rank_Icon_Img", (-580, 180), (50, 50)),
        g.ui("Bullet_Icon_Parent", (-520, 180), (40, 40)),
        g.label("Unlock_Text", "", (-300, 130), (600, 50), 22),
        g.ui("Weapon_Level_Icon_Set_OJ", (-300, 130), (400, 40), children=stars),
        g.label("Info_Text", "", (-300, 80), (600, 50), 20),
        g.label("Magazine_Text", "", (-500, -130), (120, 40), 24),
        g.label("Bullet_Now_Text", "", (-380, -130), (120, 40), 24),
        g.label("Bullet_Total_Text", "", (-260, -130), (120, 40), 24),
    ] + gauges + [
        g.ui("DisCount_Set_OJ", (360, 120), (400, 80), active=False, children=[
            g.label("DC_Time_Text", "", (0, 20), (400, 36), 24),
            g.label("DC_Price_Text", "", (0, -20), (400, 36), 24)]),
        g.button("Buy_Gold_Button", ".", (360, 20), (300, 80), active=False, children=[
            g.label("Gold_Price_Text", "", (0, 0), (280, 60), 28)]),
        g.button("Buy_Coin_Button", ".", (360, 20), (300, 80), active=False, children=[
            g.label("Coin_Price_Text", "", (0, 0), (280, 60), 28)]),
        g.button("Upgrade_Button", ".", (360, 20), (300, 80), active=False, children=[
            g.label("Upgrade_Price_Text", "", (0, 0), (280, 60), 28)]),
        g.button("InApp_Buy_Button", ".", (360, 20), (300, 80), "OFFER", active=False),
        g.button("Weapon_Bullet_Buy_Button", ".", (360, -80), (300, 80), active=False, children=[
            g.label("Bullet_Price_Text", "", (0, 0), (280, 60), 28)]),
        g.button("Equip_Button", ".", (360, -180), (300, 80), "EQUIP", active=False),
    ])
    scroll = g.ui("List_Scroll", (0, -220), (1240, 280), components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 1]},
        {"type": "ScrollRect", "content": g.ref("List_Scroll/Viewport/Content"), "viewport": g.ref("List_Scroll/Viewport"),
         "horizontal": True, "vertical": False}], children=[
        g.ui("Viewport", size=(1240, 280), components=[{"type": "RectMask2D"}], children=[
            g.ui("Content", size=(1240, 280), components=[
                {"type": "GridLayoutGroup", "cellSize": [200, 260], "spacing": [10, 0]}])])])

    change = g.image("Weapon_Change_Panel_OJ", color=(0, 0, 0, 0.85), stretch=True, active=False, children=[
        _slot_place(g, 0, -400), _slot_place(g, 1, 0), _slot_place(g, 2, 400),
        g.button("Slot_1_Button", ".", (-400, -200), (260, 80), "SLOT 1"),
        g.button("Slot_2_Button", ".", (0, -200), (260, 80), "SLOT 2"),
        g.button("Panel_Back_Button", ".", (560, 300), (80, 70), "X"),
    ])
    return g.ui("Weapon_UI_Panel", stretch=True, components=[fields], children=[
        g.image("BG_Img", color=(0.06, 0.07, 0.08, 1), stretch=True),
        detail_view, scroll, change,
        g.button("Back_Button", ".", (-580, 310), (100, 70), "<"),
    ])


GEAR_ENTRIES = ["%d_Gear_Button" % n for n in range(5)] + ["%d_Item_Button" % n for n in range(4)]


def skill_ui_panel():
    """The skill panel with its gear menu on the child "Gear_Menu"."""
    g = _g()
    m = "Gear_Menu/"
    buttons = []
    for n, name in enumerate(GEAR_ENTRIES):
        buttons.append(g.button(name, "Gear_Menu", (-520 + 130 * n, 120), (120, 120), children=[
            g.label("Num_Text_%d" % n, "", (0, -40), (110, 30), 20),
            g.image("Check_Img_%d" % n, (0, 0), (124, 124), (1, 0.9, 0.3, 0.35), active=False)]
            + ([g.image("Active_Img_%d" % n, (45, 45), (24, 24), (1, 0.3, 0.2, 1), active=False)] if n < 5 else [])))
    places = [g.ui("Position_%d" % n, (-520 + 130 * n, 120), (10, 10)) for n in range(9)]
    gear = g.ui("Gear_Menu", stretch=True, components=[{
        "type": "GEAR_MENU_UI_Script",
        "Gear_Button_OJ": [g.ref(m + b) for b in GEAR_ENTRIES],
        "Position_UI_OJ": [g.ref(m + "Positions/Position_%d" % n) for n in range(9)],
        "Active_Img_OJ": [g.ref(m + "%s/Active_Img_%d" % (GEAR_ENTRIES[n], n)) for n in range(5)],
        "Gear_Item_Num_Text": [g.ref(m + "%s/Num_Text_%d" % (b, n)) for n, b in enumerate(GEAR_ENTRIES)],
        "Gear_Item_Check_Img": [g.ref(m + "%s/Check_Img_%d" % (b, n)) for n, b in enumerate(GEAR_ENTRIES)],
        "Info_Title_Text": g.ref(m + "Info_Title_Text"), "Info_Note_Text": g.ref(m + "Info_Note_Text"),
        "Upgrade_Button_OJ": g.ref(m + "Upgrade_Button"),
        "Upgrade_Button_Icon_Img": g.ref(m + "Upgrade_Button/Icon_Img"),
        "Upgrade_Button_Note_Text": g.ref(m + "Upgrade_Button/Note_Text"),
        "Upgrade_Button_Price_Text": g.ref(m + "Upgrade_Button/Price_Text"),
        "Gear_Reload_Img": g.ref(m + "%s/Reload_Img" % GEAR_ENTRIES[7])}], children=[
        g.ui("Positions", stretch=True, children=places)] + buttons + [
        g.label("Info_Title_Text", "", (0, -20), (900, 50), 32),
        g.label("Info_Note_Text", "", (0, -80), (900, 60), 24),
        g.button("Upgrade_Button", "Gear_Menu", (0, -200), (320, 90), children=[
            g.image("Icon_Img", (-120, 0), (40, 40)),
            g.label("Note_Text", "", (10, 15), (200, 36), 22),
            g.label("Price_Text", "", (10, -20), (200, 36), 24)])])
    buttons[7]["children"].append(g.image("Reload_Img", (-45, 45), (24, 24)))
    return g.ui("SKILL_UI_Panel", stretch=True, components=[
        {"type": "SKILL_UI_Script", "Gear_Menu_UI_Script": g.ref("Gear_Menu")}], children=[
        g.image("BG_Img", color=(0.06, 0.07, 0.08, 1), stretch=True), gear,
        g.button("Exit_Button", ".", (580, 310), (80, 70), "X")])


def gear_warring_panel():
    g = _g()
    return g.ui("GEAR_WARRING_UI_Panel", stretch=True, components=[{"type": "GEAR_WARRING_UI_Script"}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        g.image("Window", size=(700, 320), color=(0.12, 0.13, 0.15, 0.98), children=[
            g.label("Note_Text", "A gear level cannot pass your own level.", (0, 50), (640, 120), 28),
            g.button("OK_Button", ".", (0, -100), (240, 80), "OK")])])


# ---- Missions screen ----------------------------------------------------------------------
# "0_MainMenu_Prefab/Quest_UI_Panel" with three tab lists, and its row
# "0_MainMenu_Prefab/Quest_List_Item" (made per mission under the tab's content).

QUEST_TABS = [("Daily", 2300302), ("Repeat", 2300303), ("Achievement", 2300304)]
QUEST_REWARD_LINES = 6


def _text_button(g, name, panel_path, pos, size, index):
    return g.button(name, panel_path, pos, size, children=[
        g.label(name + "_Text", "", size=(size[0] - 10, size[1] - 10), font=28, index=index)])


def quest_list_item():
    g = _g()
    return g.ui("Quest_List_Item", size=(1100, 120), components=[
        {"type": "Image", "color": [0.16, 0.17, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": g.ref(".")},
        {"type": "QUEST_LIST_ITEM_Script",
         "Quest_Note_Text": g.ref("Quest_Note_Text"),
         "Progress_Gauge_Now_Img": g.ref("Progress_Gauge/Progress_Gauge_Now_Img"),
         "Progress_Count_Text": g.ref("Progress_Gauge/Progress_Count_Text"),
         "Reward_Type_Img": g.ref("Reward_Type_Img"), "Reward_Button_Img": g.ref("Reward_Button"),
         "Reward_Get_Img_OJ": g.ref("Reward_Get_Img_OJ"), "Reward_Note_Text": g.ref("Reward_Note_Text"),
         "Card_Select_Img": g.ref("Card_Select_Img")}], children=[
        g.label("Quest_Note_Text", "", (-250, 25), (560, 50), 26),
        g.image("Progress_Gauge", (-250, -30), (560, 30), (0.1, 0.1, 0.1, 1), children=[
            g.ui("Progress_Gauge_Now_Img", size=(560, 30), components=[
                {"type": "Image", "color": [0.3, 0.8, 0.3, 1], "imageType": "Filled", "fillMethod": "Horizontal"}]),
            g.label("Progress_Count_Text", "", size=(560, 30), font=22)]),
        g.image("Reward_Type_Img", (170, 0), (80, 80)),
        g.label("Reward_Note_Text", "", (280, 0), (140, 50), 26),
        _text_button(g, "Reward_Button", ".", (450, 0), (180, 80), 2300308),
        g.ui("Reward_Get_Img_OJ", (450, 0), (180, 80), active=False, components=[
            {"type": "Image", "color": [0.35, 0.35, 0.38, 1], "raycastTarget": False}], children=[
            g.label("Reward_Get_Text", "", size=(170, 70), font=28, index=2300309)]),
        g.ui("Card_Select_Img", size=(1110, 130), active=False, components=[
            {"type": "Image", "color": [1, 0.9, 0.3, 0.3], "raycastTarget": False}]),
    ])


def _quest_list(g, tab):
    return g.ui(tab + "_Scroll_OJ", (0, -60), (1120, 480), active=False, components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 1]},
        {"type": "ScrollRect", "content": g.ref(tab + "_Scroll_OJ/Viewport/Content"),
         "viewport": g.ref(tab + "_Scroll_OJ/Viewport"), "horizontal": False, "vertical": True}], children=[
        g.ui("Viewport", size=(1120, 480), components=[{"type": "RectMask2D"}], children=[
            g.ui("Content", size=(1120, 480), components=[
                {"type": "VerticalLayoutGroup", "spacing": 10}])])])


def quest_ui_panel():
    g = _g()
    summary = "Receiveall_Panel_OJ/Window/"
    fields = {"type": "QUEST_UI_Script",
              "Receiveall_Button_OJ": g.ref("Receive_All_Button"),
              "Receiveall_Panel_OJ": g.ref("Receiveall_Panel_OJ"),
              "Receiveall_Panel_Text": [g.ref(summary + "Line_%d/Count_Text_%d" % (k, k))
                                        for k in range(QUEST_REWARD_LINES)],
              "Receiveall_List_OJ": [g.ref(summary + "Line_%d" % k) for k in range(QUEST_REWARD_LINES)]}
    tabs = []
    for n, (tab, index) in enumerate(QUEST_TABS):
        fields[tab + "_Slot_Select"] = g.ref("%s_Slot_Button/%s_Slot_Select" % (tab, tab))
        fields[tab + "_mark_OJ"] = g.ref("%s_Slot_Button/%s_mark_OJ" % (tab, tab))
        fields[tab + "_Scroll_OJ"] = g.ref(tab + "_Scroll_OJ")
        fields[tab + "_Scroll_Content"] = g.ref(tab + "_Scroll_OJ/Viewport/Content")
        tabs.append(g.button(tab + "_Slot_Button", ".", (-380 + 300 * n, 230), (280, 70), children=[
            g.image(tab + "_Slot_Select", size=(284, 74), color=(1, 0.9, 0.3, 0.35), active=False),
            g.label(tab + "_Slot_Button_Text", "", size=(270, 60), font=28, index=index),
            g.image(tab + "_mark_OJ", (125, 25), (28, 28), (1, 0.25, 0.2, 1), active=False)]))
    sprites = ["icon_coin", "icon_gold", "reward_3", "reward_4", "reward_5", "reward_6"]
    lines = [g.ui("Line_%d" % k, (-250 + 100 * k, 0), (100, 140), active=False, children=[
        g.image("Icon_Img_%d" % k, (0, 25), (70, 70)),
        g.label("Count_Text_%d" % k, "", (0, -45), (100, 40), 24)]) for k in range(QUEST_REWARD_LINES)]
    for k, line in enumerate(lines):
        line["children"][0]["components"][1]["sprite"] = sprites[k]
    receive_all = g.ui("Receiveall_Panel_OJ", stretch=True, active=False, children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True),
        g.image("Window", size=(760, 400), color=(0.12, 0.13, 0.15, 0.98), children=[
            g.label("Title_Text", "", (0, 140), (700, 60), 34, index=2300306)] + lines + [
            _text_button(g, "Receiveall_Exit_Button", ".", (0, -140), (240, 80), 2300307)])])
    return g.ui("Quest_UI_Panel", stretch=True, components=[fields], children=[
        g.image("BG_Img", color=(0.06, 0.07, 0.08, 1), stretch=True),
        g.label("Title_Text", "", (0, 310), (600, 60), 36, index=2300301)] + tabs + [
        _quest_list(g, tab) for tab, _ in QUEST_TABS] + [
        _text_button(g, "Receive_All_Button", ".", (480, 230), (220, 70), 2300305),
        g.button("Back_Button", ".", (-580, 310), (100, 70), "<"),
        receive_all])


def write(prefab_dir, write_json):
    for panel in (weapon_ui_panel(), weapon_list_item(), skill_ui_panel(), gear_warring_panel()):
        write_json(os.path.join(prefab_dir, panel["name"] + ".json"), panel)
    for panel in (quest_ui_panel(), quest_list_item()):
        write_json(os.path.join(prefab_dir, panel["name"] + ".json"), panel)
