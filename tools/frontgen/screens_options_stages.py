"""Templates of the menu's stage selection screen and its stage cell.

Imported by generate_frontend_content.py, which writes what `panels()` returns
into assets/Resources/0_MainMenu_Prefab/.
"""

import generate_frontend_content as g

CELLS = 20
CELL_SIZE = (180, 300)
CELL_SPACING = 20
BULLET_TYPES = 4
ITEMS = 4
AREA_REWARDS = 5


def stage_cell():
    dim = (0.05, 0.05, 0.05, 1)
    later_days = [g.image("Days_Later_Img_%d" % n, (-40 + 40 * n, 0), (30, 30)) for n in range(2)]
    return g.ui("STAGE_SELECT_LIST_ITEM", size=CELL_SIZE, components=[
        {"type": "Image", "color": [0.15, 0.16, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": g.ref(".")},
        {"type": "STAGE_SELECT_LIST_ITEM_Script",
         "Button_Event_Script": g.ref("."),
         "Select_Img_OJ": g.ref("Select_Img_OJ"),
         "Clear_OK_BG_Img_OJ": g.ref("Clear_OK_BG_Img_OJ"),
         "Clear_NO_BG_Img_OJ": g.ref("Clear_NO_BG_Img_OJ"),
         "Disabled_Skull_Img_OJ": g.ref("Disabled_Skull_Img_OJ"),
         "Enabled_Skull_Img_OJ": g.ref("Enabled_Skull_Img_OJ"),
         "Rank_Img": g.ref("Rank_Img"),
         "Survival_Unlock_OJ": g.ref("Survival_Unlock_OJ"),
         "BossRaid_Unlock_OJ": g.ref("BossRaid_Unlock_OJ"),
         "PVP_Unlock_OJ": g.ref("PVP_Unlock_OJ"),
         "Boss_Stage_OJ": g.ref("Boss_Stage_OJ"),
         "Survival_Unlock_Img": g.ref("Survival_Unlock_OJ/Survival_Unlock_Img"),
         "BossRaid_Unlock_Img": g.ref("BossRaid_Unlock_OJ/BossRaid_Unlock_Img"),
         "Boss_Stage_Img": g.ref("Boss_Stage_OJ/Boss_Stage_Img"),
         "PVP_Unlock_Img": g.ref("PVP_Unlock_OJ/PVP_Unlock_Img"),
         "Grimhold_Count_UI_OJ": g.ref("Grimhold_Count_UI_OJ"),
         "Grimhold_Count_Prefix_Img": g.ref("Grimhold_Count_UI_OJ/Grimhold_Count_Prefix_Img"),
         "Day_Count_Text": g.ref("Grimhold_Count_UI_OJ/Day_Count_Text"),
         "Day_Img": g.ref("Grimhold_Count_UI_OJ/Day_Img"),
         "Grimhold_Later_Count_UI_OJ": g.ref("Grimhold_Later_Count_UI_OJ"),
         "Day_Later_Count_Text": g.ref("Grimhold_Later_Count_UI_OJ/Day_Later_Count_Text"),
         "Days_Later_Img": [g.ref("Grimhold_Later_Count_UI_OJ/Days_Later_Img_%d" % n) for n in range(2)],
         "Reward_Img_OJ": g.ref("Reward_Img_OJ"),
         "Reward_Text": g.ref("Reward_Img_OJ/Reward_Text")}],
        children=[
            g.image("Clear_OK_BG_Img_OJ", color=(0.2, 0.35, 0.25, 1), stretch=True, active=False),
            g.image("Clear_NO_BG_Img_OJ", color=(0.2, 0.2, 0.22, 1), stretch=True),
            g.image("Select_Img_OJ", color=(1, 0.8, 0.2, 0.4), stretch=True, active=False),
            g.image("Disabled_Skull_Img_OJ", (0, 60), (80, 80), (0.3, 0.3, 0.3, 1)),
            g.image("Enabled_Skull_Img_OJ", (0, 60), (80, 80), (0.9, 0.9, 0.9, 1), active=False),
            g.image("Rank_Img", (0, -40), (90, 90)),
            g.ui("Survival_Unlock_OJ", (0, 120), (160, 40), active=False,
                 children=[g.image("Survival_Unlock_Img", size=(160, 40), color=dim)]),
            g.ui("BossRaid_Unlock_OJ", (0, 120), (160, 40), active=False,
                 children=[g.image("BossRaid_Unlock_Img", size=(160, 40), color=dim)]),
            g.ui("PVP_Unlock_OJ", (0, 120), (160, 40), active=False,
                 children=[g.image("PVP_Unlock_Img", size=(160, 40), color=dim)]),
            g.ui("Boss_Stage_OJ", (0, 120), (160, 40), active=False,
                 children=[g.image("Boss_Stage_Img", size=(160, 40), color=dim)]),
            g.ui("Grimhold_Count_UI_OJ", (0, -120), (160, 40), active=False, children=[
                g.image("Grimhold_Count_Prefix_Img", (-60, 0), (30, 30)),
                g.label("Day_Count_Text", "", (10, 0), (100, 40), 26),
                g.image("Day_Img", (10, 0), (40, 40)),
            ]),
            g.ui("Grimhold_Later_Count_UI_OJ", (0, -120), (160, 40), active=False, children=[
                g.label("Day_Later_Count_Text", "", (0, 0), (100, 40), 26)] + later_days),
            g.ui("Reward_Img_OJ", (0, -80), (160, 40), active=False,
                 children=[g.label("Reward_Text", "", size=(160, 40), font=24)]),
        ])


def stage_select_panel():
    fields = {
        "ScrollList_ScrollRect": g.ref("ScrollList"),
        "ScrollList_Content": g.ref("ScrollList/Viewport/ScrollList_Content"),
        "ScrollList_GridLayoutGroup": g.ref("ScrollList/Viewport/ScrollList_Content"),
        "Area_Text": g.ref("Area_Row/Area_Text"),
        "Left_Button_OJ": g.ref("Area_Row/Left_Button_OJ"),
        "Right_Button_OJ": g.ref("Area_Row/Right_Button_OJ"),
        "Reward_View_Button_OJ": g.ref("Area_Row/Reward_View_Button_OJ"),
        "Progress_Value_Text": g.ref("Area_Row/Progress_Value_Text"),
        "Slot_Tap_1_Select_Img_OJ": g.ref("Weapon_Slot/Slot_Tap_1_Button/Slot_Tap_1_Select_Img_OJ"),
        "Slot_Tap_2_Select_Img_OJ": g.ref("Weapon_Slot/Slot_Tap_2_Button/Slot_Tap_2_Select_Img_OJ"),
        "Slot_Weapon_Img": g.ref("Weapon_Slot/Slot_Weapon_Img"),
        "Slot_Weapon_Name_Text": g.ref("Weapon_Slot/Slot_Weapon_Name_Text"),
        "Slot_Weapon_Bullet_Text": g.ref("Weapon_Slot/Slot_Weapon_Bullet_Text"),
        "Slot_Weapon_Rank_Back": g.ref("Weapon_Slot/Slot_Weapon_Rank_Back"),
        "Slot_Weapon_Rank_Back_Alpha": g.ref("Weapon_Slot/Slot_Weapon_Rank_Back_Alpha"),
        "Slot_Weapon_Rank": g.ref("Weapon_Slot/Slot_Weapon_Rank"),
        "Slot_Bullet_Type_OJ": [g.ref("Weapon_Slot/Slot_Bullet_Type_OJ_%d" % n) for n in range(BULLET_TYPES)],
        "Item_Check_Img_OJ": [g.ref("Item_Shop/%d_Item_Button/Item_Check_Img_OJ" % n) for n in range(ITEMS)],
        "Item_Count_Text": [g.ref("Item_Shop/%d_Item_Button/Item_Count_Text" % n) for n in range(ITEMS)],
        "Item_Title_text": g.ref("Item_Shop/Item_Title_text"),
        "Item_Info_text": g.ref("Item_Shop/Item_Info_text"),
        "Item_Gold_Coin_Img": g.ref("Item_Shop/Upgrade_Button/Item_Gold_Coin_Img"),
        "Item_Buy_Price_Text": g.ref("Item_Shop/Upgrade_Button/Item_Buy_Price_Text"),
        "GameStart_Button_OJ": g.ref("GameStart_Button_OJ"),
        "Reward_UI_Panel_OJ": g.ref("Reward_UI_Panel_OJ"),
        "Area_Num_Text": g.ref("Reward_UI_Panel_OJ/Area_Num_Text"),
        "Area_Reward_OJ": [g.ref("Reward_UI_Panel_OJ/Area_Reward_OJ_%d" % n) for n in range(AREA_REWARDS)],
        "MainMenu_Top_UI_Script": g.ref("MainMenu_Top_UI_Panel"),
    }
    area_row = g.ui("Area_Row", (0, 230), (1280, 80), children=[
        g.ui("Left_Button_OJ", (-560, 0), (90, 70), active=False,
             children=[g.button("Left_Button", ".", (0, 0), (90, 70), "<")]),
        g.label("Area_Text", "", (-300, 0), (300, 70), 40),
        g.label("Progress_Value_Text", "", (0, 0), (200, 70), 32),
        g.ui("Reward_View_Button_OJ", (300, 0), (200, 70), active=False,
             children=[g.button("Reward_View_Button", ".", (0, 0), (200, 70), "REWARD")]),
        g.ui("Right_Button_OJ", (560, 0), (90, 70), active=False,
             children=[g.button("Right_Button", ".", (0, 0), (90, 70), ">")]),
    ])
    cells_view = g.ui("ScrollList", (0, 40), (1240, 320), components=[
        {"type": "ScrollRect", "content": g.ref("Viewport/ScrollList_Content"), "viewport": g.ref("Viewport"),
         "horizontal": True, "vertical": False, "movementType": "Unrestricted", "inertia": True}],
        children=[g.ui("Viewport", size=(1240, 320), components=[{"type": "RectMask2D"}], children=[
            g.ui("ScrollList_Content", (0, 0), ((CELL_SIZE[0] + CELL_SPACING) * CELLS, 320), components=[
                {"type": "GridLayoutGroup", "cellSize": list(CELL_SIZE), "spacing": [CELL_SPACING, 0],
                 "startAxis": "Horizontal"}])])])
    slot = g.ui("Weapon_Slot", (-400, -220), (440, 220), children=[
        g.button("Slot_Tap_1_Button", ".", (-160, 80), (110, 50), "1",
                 children=[g.image("Slot_Tap_1_Select_Img_OJ", color=(1, 0.8, 0.2, 0.5), stretch=True)]),
        g.button("Slot_Tap_2_Button", ".", (-40, 80), (110, 50), "2",
                 children=[g.image("Slot_Tap_2_Select_Img_OJ", color=(1, 0.8, 0.2, 0.5), stretch=True,
                                   active=False)]),
        g.image("Slot_Weapon_Rank_Back_Alpha", (0, 0), (420, 110)),
        g.image("Slot_Weapon_Rank_Back", (-190, 0), (20, 110)),
        g.image("Slot_Weapon_Img", (-40, 0), (240, 100)),
        g.image("Slot_Weapon_Rank", (160, 30), (60, 40)),
        g.label("Slot_Weapon_Name_Text", "", (0, -70), (300, 40), 26),
        g.label("Slot_Weapon_Bullet_Text", "", (160, -30), (120, 40), 22),
    ] + [g.image("Slot_Bullet_Type_OJ_%d" % n, (190, -70), (30, 30), active=False) for n in range(BULLET_TYPES)] + [
        g.button("Weapon_Change_Button", ".", (160, 80), (140, 50), "CHANGE"),
    ])
    items = [g.button("%d_Item_Button" % n, ".", (-150 + 100 * n, 40), (90, 90), children=[
        g.image("Item_Check_Img_OJ", color=(1, 0.8, 0.2, 0.5), stretch=True, active=False),
        g.label("Item_Count_Text", "", (0, -30), (90, 30), 20)]) for n in range(ITEMS)]
    shop = g.ui("Item_Shop", (120, -220), (440, 220), children=items + [
        g.label("Item_Title_text", "", (0, -30), (420, 36), 24),
        g.label("Item_Info_text", "", (0, -62), (420, 30), 18),
        g.button("Upgrade_Button", ".", (0, -100), (200, 50), children=[
            g.image("Item_Gold_Coin_Img", (-60, 0), (36, 36)),
            g.label("Item_Buy_Price_Text", "", (20, 0), (120, 40), 24)]),
    ])
    start = g.ui("GameStart_Button_OJ", (500, -220), (240, 120), active=False,
                 children=[g.button("GameStart_Button", ".", (0, 0), (240, 120), "START")])
    reward = g.ui("Reward_UI_Panel_OJ", stretch=True, active=False, children=[
        g.image("Reward_Dim_Img", color=(0, 0, 0, 0.85), stretch=True),
        g.label("Area_Num_Text", "", (0, 200), (600, 70), 44),
    ] + [g.image("Area_Reward_OJ_%d" % n, (0, 20), (600, 260), (0.25, 0.22, 0.18, 1), active=False)
         for n in range(AREA_REWARDS)] + [
        g.button("Reward_UI_OK_Button", ".", (0, -220), (240, 80), "OK"),
    ])
    return g.ui("STAGE_SELECT_UI_Panel", stretch=True,
                components=[dict({"type": "STAGE_SELECT_LIST_UI_Script"}, **fields)],
                children=[
                    g.image("Dim_Img", color=(0.05, 0.06, 0.08, 0.96), stretch=True),
                    g.top_bar(),
                    g.button("Exit_Button", ".", (580, 230), (90, 70), "X"),
                    area_row, cells_view, slot, shop, start, reward,
                ])


TUTORIAL_PAGES = 17
TUTORIAL_TEXTS = {
    0: "Tap NEXT to choose your first stage.",
    1: "Pick a stage and tap NEXT to start it.",
    2: "Drag to look around.",
    3: "Hold FIRE to shoot.",
    4: "Clear every zombie to win.",
    5: "Your gear makes you stronger. Tap NEXT.",
    6: "Here are 500 coin for your first upgrade.",
    7: "Upgrade your first gear slot.",
    8: "Now have a look at your weapons.",
    9: "Choose and upgrade weapons here.",
}


def tutorial_panel():
    pages = [g.ui("Page_%d" % n, stretch=True, active=False, children=[
        g.image("Page_Dim_Img_%d" % n, color=(0, 0, 0, 0.55), stretch=True),
        g.label("Page_Text_%d" % n, TUTORIAL_TEXTS.get(n, ""), (0, -200), (1000, 80), 32)])
        for n in range(TUTORIAL_PAGES)]
    return g.ui("Tutorial_UI_Panel", stretch=True, components=[
        {"type": "TUTORIAL_UI_Script", "Panel_OJ": [g.ref("Page_%d" % n) for n in range(TUTORIAL_PAGES)]}],
        children=pages + [g.button("Next_Button", ".", (500, -300), (220, 80), "NEXT")])


def panels():
    return [stage_select_panel(), stage_cell(), tutorial_panel()]
