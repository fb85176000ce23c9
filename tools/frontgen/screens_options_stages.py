"""Templates of the menu's stage selection screen and its stage cell.

Imported by generate_frontend_content.py, which writes what `panels()` returns
into assets/Resources/0_MainMenu_Prefab/.
"""

import generate_frontend_content as g
import weapon_item_widgets

CELLS = 20
CELL_SIZE = (180, 300)
CELL_SPACING = 20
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
    }
    fields.update(weapon_item_widgets.fields())
    fields.update({
        "GameStart_Button_OJ": g.ref("GameStart_Button_OJ"),
        "Reward_UI_Panel_OJ": g.ref("Reward_UI_Panel_OJ"),
        "Area_Num_Text": g.ref("Reward_UI_Panel_OJ/Area_Num_Text"),
        "Area_Reward_OJ": [g.ref("Reward_UI_Panel_OJ/Area_Reward_OJ_%d" % n) for n in range(AREA_REWARDS)],
        "MainMenu_Top_UI_Script": g.ref("MainMenu_Top_UI_Panel"),
    })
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
        {"type": "ScrollRect", "content": g.ref("ScrollList/Viewport/ScrollList_Content"),
         "viewport": g.ref("ScrollList/Viewport"),
         "horizontal": True, "vertical": False, "movementType": "Unrestricted", "inertia": True}],
        children=[g.ui("Viewport", size=(1240, 320), components=[{"type": "RectMask2D"}], children=[
            g.ui("ScrollList_Content", (0, 0), ((CELL_SIZE[0] + CELL_SPACING) * CELLS, 320), components=[
                {"type": "GridLayoutGroup", "cellSize": list(CELL_SIZE), "spacing": [CELL_SPACING, 0],
                 "startAxis": "Horizontal"}])])])
    slot = weapon_item_widgets.weapon_slot((-400, -220))
    shop = weapon_item_widgets.item_shop((120, -220))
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


MISSION_TUTORIAL_PAGES = (3, 4, 5)


def tutorial_panel():
    pages = [g.ui("Page_%d" % n, stretch=True, active=False, children=[
        g.image("Page_Dim_Img_%d" % n, color=(0, 0, 0, 0.55), stretch=True),
        g.label("Page_Text_%d" % n, TUTORIAL_TEXTS.get(n, ""), (0, -200), (1000, 80), 32)])
        for n in range(TUTORIAL_PAGES)]
    # The mission's pages lie over the head-up display the player plays through them.
    for n in MISSION_TUTORIAL_PAGES:
        for c in pages[n]["children"][0]["components"]:
            if c["type"] == "Image":
                c["raycastTarget"] = False
    return g.ui("Tutorial_UI_Panel", stretch=True, components=[
        {"type": "TUTORIAL_UI_Script", "Panel_OJ": [g.ref("Page_%d" % n) for n in range(TUTORIAL_PAGES)]}],
        children=pages + [g.button("Next_Button", ".", (500, -300), (220, 80), "NEXT")])


LANGUAGE_ROWS = ["English", "Korean", "Japanese", "Chinese (Simplified)", "Chinese (Traditional)",
                 "Portuguese", "Spanish", "Indonesian", "French", "German", "Italian", "Russian",
                 "Thai", "Turkish", "Vietnamese"]
HELP_PAGES = 3


def slider(name, pos, value=0.5):
    return g.ui(name, pos, (400, 40), components=[
        {"type": "Image", "color": [0.3, 0.3, 0.35, 1]},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": value}])


def mark(name, pos, size=(120, 60), active=True):
    return g.image(name, pos, size, (1, 0.8, 0.2, 0.35), active=active)


def popup(name, controls, texts=(), active=False):
    return g.ui(name, size=(700, 360), active=active, components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 0.98]}],
        children=[g.label(name + "_Title", t, (0, 100 - 50 * i), (640, 50), 28) for i, t in enumerate(texts)] +
        [g.button(c, ".", (-160 + 320 * i, -120), (240, 70), label) for i, (c, label) in enumerate(controls)])


def option_panel():
    rows = []
    for n, language in enumerate(LANGUAGE_ROWS):
        row = g.button("Language_List_Item (%d)" % n, ".", (0, 280 - 40 * n), (500, 36), language, children=[
            g.image("Check_Box_Img", (-220, 0), (30, 30), (0.2, 0.9, 0.3, 1))])
        row["components"].append({"type": "LANGUAGE_LIST_ITEM_Script", "Index": n,
                                  "Check_Box_Img": g.ref("Language_Popup_OJ/Language_List_Item (%d)/Check_Box_Img" % n)})
        rows.append(row)
    language_popup = g.ui("Language_Popup_OJ", size=(600, 660), active=False, components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 0.98]}],
        children=rows + [g.button("OK_Button", ".", (0, -310), (200, 50), "OK")])
    help_popup = g.ui("Help_Popup_OJ", stretch=True, active=False, children=[
        g.image("Help_Dim_Img", color=(0, 0, 0, 0.9), stretch=True)] +
        [g.image("Help_Image_OJ_%d" % n, size=(900, 500), color=(0.2, 0.22, 0.26, 1), active=False)
         for n in range(HELP_PAGES)] + [
        g.button("Left_Move_Img", ".", (-520, 0), (90, 90), "<"),
        g.button("Right_Move_Img", ".", (520, 0), (90, 90), ">"),
        g.button("Help_Panel_Back_Button", ".", (560, 300), (90, 70), "X"),
    ])
    backup = g.ui("Backup_Total_Popup_OJ", stretch=True, active=False, children=[
        g.image("Backup_Dim_Img", color=(0, 0, 0, 0.85), stretch=True),
        popup("Backup_YesNo_Popup_OJ", [("BUYN_Backup_Button", "BACKUP"), ("BUYN_Cancel_Button", "CANCEL")],
              ["Back up your progress to the cloud?"]),
        popup("Backup_Complete_Popup_OJ", [("BUC_Backup_Button", "OK")], ["Backup complete."]),
        popup("Restore_YesNo_Popup_OJ", [("RYN_Restore_Button", "RESTORE"), ("RYN_Cancel_Button", "CANCEL")],
              ["Restore your progress from the cloud?", "This replaces the progress on this device."]),
        popup("Restore_Complete_Popup_OJ", [("RYC_Backup_Button", "OK")], ["Restore complete."]),
        popup("Backup_Nodata_Popup_OJ", [("NODATA_Backup_Button", "OK")], ["No backup was found."]),
    ])
    support = g.ui("Zendesk_Popup_OJ", size=(800, 400), active=False, components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 0.98]}], children=[
        g.label("Zendesk_Popup_Text", "", (0, 100), (760, 120), 26),
        g.button("Inquiry_URL_Button", ".", (-200, -60), (300, 70), "SUPPORT PAGE"),
        g.button("Handling_Button", ".", (200, -60), (300, 70), "CLAIM REWARD"),
        g.button("Back_Zendesk_Button", ".", (350, 160), (80, 60), "X"),
    ])
    result = g.ui("Zendesk_Result_Popup_OJ", size=(700, 300), active=False, components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 0.98]}], children=[
        g.label("Zendesk_Result_Popup_Text", "", (0, 50), (660, 120), 26),
        g.ui("Zendesk_Result_Popup_OK_OJ", (0, -90), (220, 70), active=False,
             children=[g.button("Zendesk_Result_OK_Button", ".", (0, 0), (220, 70), "OK")]),
    ])
    B = "Backup_Total_Popup_OJ/"
    fields = {
        "Sound_Slider": g.ref("Window/Sound_Slider"),
        "Sound_BGM_Slider": g.ref("Window/Sound_BGM_Slider"),
        "Control_Slider": g.ref("Window/Control_Slider"),
        "Zoom_Control_Slider": g.ref("Window/Zoom_Control_Slider"),
        "Push_On_OJ": g.ref("Window/Push_On_OJ"),
        "Push_Off_OJ": g.ref("Window/Push_Off_OJ"),
        "Vibration_OJ": g.ref("Window/Vibration_OJ"),
        "Vibration_ON_Select_Img": g.ref("Window/Vibration_OJ/Vibration_ON_Select_Img"),
        "Vibration_OFF_Select_Img": g.ref("Window/Vibration_OJ/Vibration_OFF_Select_Img"),
        "FPS_30_Select_Img": g.ref("Window/FPS_30_Select_Img"),
        "FPS_60_Select_Img": g.ref("Window/FPS_60_Select_Img"),
        "Resolution_NHD_Img": g.ref("Window/Resolution_NHD_Img"),
        "Resolution_QHD_Img": g.ref("Window/Resolution_QHD_Img"),
        "Resolution_HD_Img": g.ref("Window/Resolution_HD_Img"),
        "Shadow_ON_Img": g.ref("Window/Shadow_ON_Img"),
        "Shadow_Off_Img": g.ref("Window/Shadow_Off_Img"),
        "UserID_Text": g.ref("Window/UserID_Text"),
        "Language_Popup_OJ": g.ref("Language_Popup_OJ"),
        "Language_List_Item": [g.ref("Language_Popup_OJ/Language_List_Item (%d)" % n) for n in range(len(LANGUAGE_ROWS))],
        "Zendesk_Popup_OJ": g.ref("Zendesk_Popup_OJ"),
        "Zendesk_Popup_Text": g.ref("Zendesk_Popup_OJ/Zendesk_Popup_Text"),
        "Zendesk_Result_Popup_OJ": g.ref("Zendesk_Result_Popup_OJ"),
        "Zendesk_Result_Popup_OK_OJ": g.ref("Zendesk_Result_Popup_OJ/Zendesk_Result_Popup_OK_OJ"),
        "Zendesk_Result_Popup_Text": g.ref("Zendesk_Result_Popup_OJ/Zendesk_Result_Popup_Text"),
        "Help_Popup_OJ": g.ref("Help_Popup_OJ"),
        "Help_Image_OJ": [g.ref("Help_Popup_OJ/Help_Image_OJ_%d" % n) for n in range(HELP_PAGES)],
        "GDPR_Button_OJ": g.ref("Window/GDPR_Button_OJ"),
        "Version_Text": g.ref("Window/Version_Text"),
        "Last_Backup_Text": g.ref("Window/Gamedata_UI_OJ/Last_Backup_Text"),
        "Gamedata_UI_OJ": g.ref("Window/Gamedata_UI_OJ"),
        "Backup_Total_Popup_OJ": g.ref("Backup_Total_Popup_OJ"),
        "Backup_YesNo_Popup_OJ": g.ref(B + "Backup_YesNo_Popup_OJ"),
        "Backup_Complete_Popup_OJ": g.ref(B + "Backup_Complete_Popup_OJ"),
        "Restore_YesNo_Popup_OJ": g.ref(B + "Restore_YesNo_Popup_OJ"),
        "Restore_Complete_Popup_OJ": g.ref(B + "Restore_Complete_Popup_OJ"),
        "Backup_Nodata_Popup_OJ": g.ref(B + "Backup_Nodata_Popup_OJ"),
    }
    window = g.image("Window", size=(1240, 660), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Sound_Label", "SOUND", (-480, 260), (200, 40), 24),
        slider("Sound_Slider", (-200, 260)),
        g.label("Sound_BGM_Label", "MUSIC", (-480, 210), (200, 40), 24),
        slider("Sound_BGM_Slider", (-200, 210)),
        g.label("Control_Label", "LOOK", (-480, 160), (200, 40), 24),
        slider("Control_Slider", (-200, 160)),
        g.label("Zoom_Control_Label", "ZOOM LOOK", (-480, 110), (200, 40), 24),
        slider("Zoom_Control_Slider", (-200, 110)),
        g.ui("Vibration_OJ", (-300, 40), (400, 60), children=[
            mark("Vibration_ON_Select_Img", (-70, 0)), mark("Vibration_OFF_Select_Img", (70, 0)),
            g.button("Vibration_On_Button", ".", (-70, 0), (120, 50), "VIB ON"),
            g.button("Vibration_Off_Button", ".", (70, 0), (120, 50), "VIB OFF")]),
        mark("FPS_30_Select_Img", (-370, -30)), mark("FPS_60_Select_Img", (-230, -30)),
        g.button("fps30_Button", ".", (-370, -30), (120, 50), "30 FPS"),
        g.button("fps60_Button", ".", (-230, -30), (120, 50), "60 FPS"),
        mark("Resolution_HD_Img", (-440, -100)), mark("Resolution_QHD_Img", (-300, -100)),
        mark("Resolution_NHD_Img", (-160, -100)),
        g.button("HD_Button", ".", (-440, -100), (120, 50), "HD"),
        g.button("qHD_Button", ".", (-300, -100), (120, 50), "qHD"),
        g.button("nHD_Button", ".", (-160, -100), (120, 50), "nHD"),
        mark("Shadow_ON_Img", (-370, -170)), mark("Shadow_Off_Img", (-230, -170)),
        g.button("shadow_On_Button", ".", (-370, -170), (120, 50), "SHADOW ON"),
        g.button("shadow_Off_Button", ".", (-230, -170), (120, 50), "SHADOW OFF"),
        g.ui("Push_On_OJ", (200, 40), (120, 60), children=[mark("Push_On_Mark", (0, 0))]),
        g.ui("Push_Off_OJ", (340, 40), (120, 60), active=False, children=[mark("Push_Off_Mark", (0, 0))]),
        g.button("On_Button", ".", (200, 40), (120, 50), "PUSH ON"),
        g.button("Off_Button", ".", (340, 40), (120, 50), "PUSH OFF"),
        g.button("Change_Button", ".", (270, -30), (260, 50), "LANGUAGE"),
        g.button("Help_Button", ".", (140, -100), (200, 50), "HELP"),
        g.button("Inquiry_Button", ".", (400, -100), (200, 50), "SUPPORT"),
        g.ui("GDPR_Button_OJ", (270, -170), (260, 50), active=False,
             children=[g.button("GDPR_Button", ".", (0, 0), (260, 50), "PRIVACY")]),
        g.ui("Gamedata_UI_OJ", (270, 200), (500, 140), children=[
            g.label("Last_Backup_Label", "LAST BACKUP", (-120, 40), (240, 40), 22),
            g.label("Last_Backup_Text", "---", (120, 40), (240, 40), 22),
            g.button("Backup_Button", ".", (-120, -30), (200, 50), "BACKUP"),
            g.button("Restore_Button", ".", (120, -30), (200, 50), "RESTORE")]),
        g.label("UserID_Text", "", (-300, -260), (600, 40), 22),
        g.label("Version_Text", "", (400, -260), (300, 40), 22),
        g.button("Back_Button", ".", (570, 290), (80, 70), "X"),
    ])
    return g.ui("Option_UI_Panel", stretch=True,
                components=[dict({"type": "OPTION_UI_Script"}, **fields)],
                children=[g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, language_popup,
                          support, result, help_popup, backup])


# ---- Texts of the options screen, its pop-ups and the tutorial pages ----------------------
# Their labels are written in English above; each one a player reads takes its text from the
# language files through a LANGUAGE_Script. Names, numbers and signs ("HD", "30 FPS", "X")
# and the rows of the language list stay as written.

OPTION_LABEL_TEXTS = {
    'SOUND': 2300101,
    'MUSIC': 2300102,
    'LOOK': 2300103,
    'ZOOM LOOK': 2300104,
    'VIB ON': 2300105,
    'VIB OFF': 2300106,
    'SHADOW ON': 2300107,
    'SHADOW OFF': 2300108,
    'PUSH ON': 2300109,
    'PUSH OFF': 2300110,
    'LANGUAGE': 2300111,
    'HELP': 2300112,
    'SUPPORT': 2300113,
    'PRIVACY': 2300114,
    'LAST BACKUP': 2300115,
    'BACKUP': 2300116,
    'RESTORE': 2300117,
    'OK': 2300118,
    'SUPPORT PAGE': 2300119,
    'CLAIM REWARD': 2300120,
    'Back up your progress to the cloud?': 2300121,
    'CANCEL': 2300122,
    'Backup complete.': 2300123,
    'Restore your progress from the cloud?': 2300124,
    'This replaces the progress on this device.': 2300125,
    'Restore complete.': 2300126,
    'No backup was found.': 2300127,
}

TUTORIAL_LABEL_TEXTS = {
    'Tap NEXT to choose your first stage.': 2300201,
    'Pick a stage and tap NEXT to start it.': 2300202,
    'Drag to look around.': 2300203,
    'Hold FIRE to shoot.': 2300204,
    'Clear every zombie to win.': 2300205,
    'Your gear makes you stronger. Tap NEXT.': 2300206,
    'Here are 500 coin for your first upgrade.': 2300207,
    'Upgrade your first gear slot.': 2300208,
    'Now have a look at your weapons.': 2300209,
    'Choose and upgrade weapons here.': 2300210,
    'NEXT': 2300211,
}


def with_texts(node, texts):
    """Gives every label whose written text is in `texts` the matching text index."""
    comps = node.get("components", [])
    label = next((c for c in comps if c.get("type") == "Text"), None)
    if label is not None and label.get("text") in texts and not any(
            c.get("type") == "LANGUAGE_Script" for c in comps):
        comps.append({"type": "LANGUAGE_Script", "Text_Index": texts[label["text"]]})
    for child in node.get("children", []):
        with_texts(child, texts)
    return node


def panels():
    return [stage_select_panel(), stage_cell(), with_texts(tutorial_panel(), TUTORIAL_LABEL_TEXTS),
            with_texts(option_panel(), OPTION_LABEL_TEXTS)]
