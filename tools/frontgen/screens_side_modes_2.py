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
    return out
