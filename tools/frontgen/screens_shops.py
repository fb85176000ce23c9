"""The shop and reward templates of the front end: the currency shop
"0_MainMenu_Prefab/Shop_UI_Panel", the offerwall reward notice
"0_MainMenu_Prefab/Tapjoy_Reward_Panel", the free-gold advert panel
"100_Common_Prefab/AD_Free_Gold_Watch_Panel" and the advert-failure notice
"100_Common_Prefab/AD_FAIL_Panel". Written by generate_frontend_content.py.
"""

import json
import os

import generate_frontend_content as g

GOLD_ROWS = 7  # store products 0 to 6
LADDER_STEPS = 5


def coin_rows():
    """The coin rows of the shop table (keys 51000 + i), so the template has one per row."""
    with open(os.path.join(g.ASSETS, "tables", "shop.json"), encoding="utf-8") as f:
        return sum(1 for row in json.load(f) if 51000 <= row[0] < 52000)


def shop_row(prefix, n, pos):
    name = "%s_List_Item_%d" % (prefix, n)
    base = "Window/%s_List_Set_OJ/%s/" % (prefix, name)
    row = g.image(name, pos, (260, 300), (0.2, 0.22, 0.26, 1), children=[
        g.label("Count_Text", "", (0, 80), (240, 50), 30),
        g.button("%s_Buy_Button_%d" % (prefix, n), ".", (0, -90), (220, 80), children=[
            g.label("Price_Text", "", size=(210, 70), font=26)]),
    ])
    row["components"].append({"type": "SHOP_LIST_ITEM_Script", "Count_Text": g.ref(base + "Count_Text"),
                              "Price_Text": g.ref(base + "%s_Buy_Button_%d/Price_Text" % (prefix, n))})
    return row


def row_grid(prefix, count):
    return [shop_row(prefix, n, (-420 + (n % 4) * 280, 80 - (n // 4) * 320)) for n in range(count)]


def shop_panel():
    coins = coin_rows()
    w = "Window/"
    fields = {
        "Gold_List_Item": [g.ref(w + "Gold_List_Set_OJ/Gold_List_Item_%d" % n) for n in range(GOLD_ROWS)],
        "Coin_List_Item": [g.ref(w + "Coin_List_Set_OJ/Coin_List_Item_%d" % n) for n in range(coins)],
        "Gold_Slot_Select": g.ref(w + "Gold_Slot_Button/Gold_Slot_Select"),
        "Coin_Slot_Select": g.ref(w + "Coin_Slot_Button/Coin_Slot_Select"),
        "Gold_List_Set_OJ": g.ref(w + "Gold_List_Set_OJ"),
        "Coin_List_Set_OJ": g.ref(w + "Coin_List_Set_OJ"),
        "Top_UI_Coin_Text": g.ref(w + "Top_UI_Coin_Text"),
        "Top_UI_Gold_Text": g.ref(w + "Top_UI_Gold_Text"),
        "Gold_Free_UI_OJ": g.ref(w + "Gold_Free_UI_OJ"),
        "AD_Now_Get_Reword_Text": g.ref(w + "Gold_Free_UI_OJ/AD_Now_Get_Reword_Text"),
        "AD_Continue_Count_Text": g.ref(w + "Gold_Free_UI_OJ/AD_Continue_Count_Text"),
        "AD_Reword_Gold_Icon_Img_OJ": g.ref(w + "Gold_Free_UI_OJ/AD_Reword_Gold_Icon_Img_OJ"),
        "AD_Reword_Coin_Icon_Img_OJ": g.ref(w + "Gold_Free_UI_OJ/AD_Reword_Coin_Icon_Img_OJ"),
        "Retraction_OJ": g.ref(w + "Retraction_OJ"),
        "Complete_Panel_OJ": g.ref("Complete_Panel_OJ"),
        "Complete_Note_Text": g.ref("Complete_Panel_OJ/Complete_Window/Complete_Note_Text"),
    }
    fields["type"] = "SHOP_UI_Script"
    window = g.image("Window", size=(1240, 680), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Top_UI_Coin_Text", "", (-200, 300), (240, 50), 28),
        g.label("Top_UI_Gold_Text", "", (100, 300), (240, 50), 28),
        g.button("Gold_Slot_Button", ".", (-480, 220), (220, 70), children=[
            g.label("Gold_Slot_Text", "", size=(200, 60), font=28, index=14),
            g.image("Gold_Slot_Select", (0, -40), (200, 8), (1, 0.85, 0.2, 1))]),
        g.button("Coin_Slot_Button", ".", (-240, 220), (220, 70), children=[
            g.label("Coin_Slot_Text", "", size=(200, 60), font=28, index=13),
            g.image("Coin_Slot_Select", (0, -40), (200, 8), (1, 0.85, 0.2, 1), active=False)]),
        g.ui("Gold_List_Set_OJ", (0, -60), (1200, 560), children=row_grid("Gold", GOLD_ROWS)),
        g.ui("Coin_List_Set_OJ", (0, -60), (1200, 560), active=False, children=row_grid("Coin", coins)),
        g.ui("Gold_Free_UI_OJ", (300, 220), (300, 70), children=[
            g.button("Gold_Free_Button", ".", size=(300, 70)),
            g.image("AD_Reword_Gold_Icon_Img_OJ", (-120, 0), (40, 40), (1, 0.85, 0.2, 1)),
            g.image("AD_Reword_Coin_Icon_Img_OJ", (-120, 0), (40, 40), (0.8, 0.8, 0.85, 1), active=False),
            g.label("AD_Now_Get_Reword_Text", "", (20, 0), (240, 60), 24),
            g.label("AD_Continue_Count_Text", "", (120, -25), (80, 30), 20)]),
        g.button("AD_Tapjoy_Shop_Button", ".", (500, 220), (160, 70), "FREE"),
        g.ui("Retraction_OJ", (-500, -310), (200, 50), active=False, children=[
            g.button("Retraction_Button", ".", size=(200, 50), text="Refund policy")]),
        g.button("Back_Button", ".", (570, 300), (80, 70), "X"),
    ])
    note = g.image("Complete_Panel_OJ", color=(0, 0, 0, 0.7), stretch=True, active=False, children=[
        g.image("Complete_Window", size=(700, 360), color=(0.15, 0.16, 0.19, 1), children=[
            g.label("Complete_Note_Text", "", (0, 60), (660, 160), 32),
            g.button("Complete_OK_Button", ".", (0, -110), (240, 80), "OK")])])
    return g.ui("Shop_UI_Panel", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, note])


def free_gold_panel():
    w = "Window/"
    steps = []
    for n in range(LADDER_STEPS):
        steps.append(g.ui("Step_%d" % n, (-400 + n * 200, 40), (180, 200), children=[
            g.image("Gold_Effect_OJ_%d" % n, size=(170, 190), color=(1, 0.85, 0.2, 0.35)),
            g.image("Step_Gold_Img", (0, 30), (80, 80), (1, 0.85, 0.2, 1)),
            g.label("Reward_Value_Text_%d" % n, "", (0, -50), (170, 50), 28),
            g.image("Icon_Hide_Img_OJ_%d" % n, size=(170, 190), color=(0, 0, 0, 0.6), active=False)]))
    fields = {
        "type": "AD_FREE_GOLD_WATCH_Panel_Script",
        "Reward_Gauge_Img": g.ref(w + "Reward_Gauge_BG/Reward_Gauge_Img"),
        "Reward_Value_Text": [g.ref(w + "Step_%d/Reward_Value_Text_%d" % (n, n)) for n in range(LADDER_STEPS)],
        "Gold_Effect_OJ": [g.ref(w + "Step_%d/Gold_Effect_OJ_%d" % (n, n)) for n in range(LADDER_STEPS)],
        "Icon_Hide_Img_OJ": [g.ref(w + "Step_%d/Icon_Hide_Img_OJ_%d" % (n, n)) for n in range(LADDER_STEPS)],
        "AD_Complete_Panel_OJ": g.ref("AD_Complete_Panel_OJ"),
        "AD_Complete_Gold_Icon_OJ": g.ref("AD_Complete_Panel_OJ/Complete_Window/AD_Complete_Gold_Icon_OJ"),
        "AD_Complete_Coin_Icon_OJ": g.ref("AD_Complete_Panel_OJ/Complete_Window/AD_Complete_Coin_Icon_OJ"),
        "AD_Complete_Reword_Text": g.ref("AD_Complete_Panel_OJ/Complete_Window/AD_Complete_Reword_Text"),
    }
    gauge = g.image("Reward_Gauge_BG", (0, -110), (1000, 24), (0.1, 0.1, 0.1, 1), children=[
        g.image("Reward_Gauge_Img", size=(1000, 24), color=(1, 0.85, 0.2, 1))])
    gauge["children"][0]["components"][1].update({"type": "Image", "imageType": "Filled"})
    window = g.image("Window", size=(1160, 560), color=(0.12, 0.13, 0.15, 0.98), children=steps + [
        gauge,
        g.button("AD_View_Button", ".", (0, -200), (300, 90), "WATCH"),
        g.button("Exit_Button", ".", (530, 230), (80, 70), "X")])
    note = g.image("AD_Complete_Panel_OJ", color=(0, 0, 0, 0.7), stretch=True, active=False, children=[
        g.image("Complete_Window", size=(600, 340), color=(0.15, 0.16, 0.19, 1), children=[
            g.image("AD_Complete_Gold_Icon_OJ", (-80, 40), (80, 80), (1, 0.85, 0.2, 1)),
            g.image("AD_Complete_Coin_Icon_OJ", (-80, 40), (80, 80), (0.8, 0.8, 0.85, 1), active=False),
            g.label("AD_Complete_Reword_Text", "", (60, 40), (200, 60), 36),
            g.button("Reward_Panel_OK_Button", ".", (0, -110), (240, 80), "OK")])])
    return g.ui("AD_Free_Gold_Watch_Panel", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, note])


def ad_fail_panel():
    return g.ui("AD_FAIL_Panel", stretch=True, components=[{"type": "AD_FAIL_Panel_Script"}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        g.image("Window", size=(700, 340), color=(0.12, 0.13, 0.15, 0.98), children=[
            g.label("Note_Text", "The advert could not be shown. Please try again later.", (0, 50), (640, 140), 30),
            g.button("Exit_Button", ".", (0, -110), (240, 80), "OK")])])


def tapjoy_reward_panel():
    w = "Window/"
    return g.ui("Tapjoy_Reward_Panel", stretch=True, components=[{
        "type": "TAPJOY_REWORD_UI_Script",
        "Gold_Icon_Img_OJ": g.ref(w + "Gold_Icon_Img_OJ"),
        "Coin_Icon_Img_OJ": g.ref(w + "Coin_Icon_Img_OJ"),
        "Reword_Num_Text": g.ref(w + "Reword_Num_Text")}], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.7), stretch=True),
        g.image("Window", size=(600, 340), color=(0.12, 0.13, 0.15, 0.98), children=[
            g.image("Gold_Icon_Img_OJ", (-80, 40), (80, 80), (1, 0.85, 0.2, 1)),
            g.image("Coin_Icon_Img_OJ", (-80, 40), (80, 80), (0.8, 0.8, 0.85, 1), active=False),
            g.label("Reword_Num_Text", "", (60, 40), (240, 60), 36),
            g.button("OK_Button", ".", (0, -110), (240, 80), "OK")])])


# ---- Level-up packages --------------------------------------------------------------

LEVELUP_PACKAGES = 4
# The tabs' names: texts 107, 108, 109 and 120 (package 4's own text).
LEVELUP_TAB_TEXTS = [107, 108, 109, 120]


def levelup_package_list_item():
    """One reward step; made at run time under its package's list, named after its step."""
    reward = g.button("Reward_Button", ".", (360, 0), (200, 80), children=[
        g.label("Reward_Note_Text", "", size=(190, 70), font=28)])
    gauge = g.image("Progress_Gauge_BG", (-60, -25), (420, 20), (0.1, 0.1, 0.1, 1), children=[
        g.image("Progress_Gauge_Now_Img", size=(420, 20), color=(0.3, 0.8, 0.3, 1))])
    gauge["children"][0]["components"][1].update({"type": "Image", "imageType": "Filled"})
    return g.ui("LevelUp_Package_List_Item", size=(960, 100), components=[
        {"type": "Image", "color": [0.16, 0.17, 0.2, 1]}, {"type": "Button"},
        {"type": "Button_Script", "Panel_Transform": g.ref(".")},
        {"type": "LEVELUP_PACKAGE_LIST_ITEM_Script",
         "Levelup_Package_Note_Text": g.ref("Levelup_Package_Note_Text"),
         "Progress_Gauge_Now_Img": g.ref("Progress_Gauge_BG/Progress_Gauge_Now_Img"),
         "Progress_Count_Text": g.ref("Progress_Count_Text"),
         "Reward_Button_Img": g.ref("Reward_Button"),
         "Reward_Get_Img_OJ": g.ref("Reward_Get_Img_OJ"),
         "Reward_Note_Text": g.ref("Reward_Button/Reward_Note_Text"),
         "Card_Select_Img": g.ref("Card_Select_Img"),
         "Button": g.ref(".")}], children=[
        g.image("Card_Select_Img", size=(970, 110), color=(1, 0.9, 0.3, 0.35), active=False),
        g.label("Levelup_Package_Note_Text", "", (-60, 20), (560, 44), 26),
        gauge,
        g.label("Progress_Count_Text", "", (200, -25), (100, 30), 20),
        reward,
        g.image("Reward_Get_Img_OJ", (360, 0), (200, 80), (0.2, 0.6, 0.3, 0.9), active=False, children=[
            g.label("Reward_Get_Text", "OK", size=(190, 70), font=28)]),
    ])


def levelup_package_scroll(n):
    path = "Window/Package_%d_Scroll_OJ/" % n
    return g.ui("Package_%d_Scroll_OJ" % n, (-130, -60), (960, 480), active=(n == 1), components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 1]},
        {"type": "ScrollRect", "content": g.ref(path + "Viewport/Content"), "viewport": g.ref(path + "Viewport"),
         "horizontal": False, "vertical": True}], children=[
        g.ui("Viewport", size=(960, 480), components=[{"type": "RectMask2D"}], children=[
            g.ui("Content", size=(960, 480), components=[
                {"type": "GridLayoutGroup", "cellSize": [960, 100], "spacing": [0, 10],
                 "startCorner": "UpperLeft", "childAlignment": "UpperCenter",
                 "constraint": "FixedColumnCount", "constraintCount": 1}])])])


def levelup_package_panel():
    w = "Window/"
    fields = {"type": "LEVELUP_PACKAGE_Script",
              "Coin_Num_Text": g.ref(w + "Coin_Num_Text"), "Gold_Num_Text": g.ref(w + "Gold_Num_Text"),
              "Buy_Note_Panel_OJ": g.ref("Buy_Note_Panel_OJ"),
              "Buy_Note_Panel_Text": g.ref("Buy_Note_Panel_OJ/Note_Window/Buy_Note_Panel_Text")}
    tabs, lists, offers = [], [], []
    for n in range(1, LEVELUP_PACKAGES + 1):
        fields["Package_%d_Slot_Select" % n] = g.ref(w + "Package%d_Slot_Button/Package_%d_Slot_Select" % (n, n))
        fields["Package_%d_Scroll_OJ" % n] = g.ref(w + "Package_%d_Scroll_OJ" % n)
        fields["Package_%d_Scroll_Content" % n] = g.ref(w + "Package_%d_Scroll_OJ/Viewport/Content" % n)
        fields["Buy_Package_%d_OJ" % n] = g.ref(w + "Buy_Package_%d_OJ" % n)
        fields["Buy_Package_%d_Value_Text" % n] = g.ref(
            w + "Buy_Package_%d_OJ/Package_%d_Buy_Button/Buy_Package_%d_Value_Text" % (n, n, n))
        tabs.append(g.button("Package%d_Slot_Button" % n, ".", (-480 + (n - 1) * 240, 230), (220, 70), children=[
            g.label("Package%d_Slot_Text" % n, "", size=(210, 60), font=24, index=LEVELUP_TAB_TEXTS[n - 1]),
            g.image("Package_%d_Slot_Select" % n, (0, -40), (200, 8), (1, 0.85, 0.2, 1), active=(n == 1))]))
        lists.append(levelup_package_scroll(n))
        # Beside the list, not over it: steps are claimable whether or not the package is bought.
        offers.append(g.ui("Buy_Package_%d_OJ" % n, (480, -60), (220, 300), active=False, children=[
            g.label("Buy_Package_%d_Name_Text" % n, "", (0, 80), (220, 80), 24, index=LEVELUP_TAB_TEXTS[n - 1]),
            g.button("Package_%d_Buy_Button" % n, ".", (0, -40), (200, 90), children=[
                g.label("Buy_Package_%d_Value_Text" % n, "BUY", size=(190, 80), font=28)])]))
    window = g.image("Window", size=(1240, 680), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Coin_Num_Text", "", (-200, 300), (240, 50), 28),
        g.label("Gold_Num_Text", "", (100, 300), (240, 50), 28),
    ] + tabs + lists + offers + [g.button("Back_Button", ".", (570, 300), (80, 70), "X")])
    note = g.image("Buy_Note_Panel_OJ", color=(0, 0, 0, 0.7), stretch=True, active=False, children=[
        g.image("Note_Window", size=(700, 360), color=(0.15, 0.16, 0.19, 1), children=[
            g.label("Buy_Note_Panel_Text", "", (0, 60), (660, 160), 32),
            g.button("Buy_Note_OK_Button", ".", (0, -110), (240, 80), "OK")])])
    return g.ui("LevelUp_Package_UI_Panel", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, note])

# ---- end of level-up packages ------------------------------------------------------


def panels():
    """(folder, template) pairs, written under assets/Resources."""
    return [("0_MainMenu_Prefab", shop_panel()), ("0_MainMenu_Prefab", tapjoy_reward_panel()),
            ("100_Common_Prefab", free_gold_panel()), ("100_Common_Prefab", ad_fail_panel())] + [
        # Level-up packages
        ("0_MainMenu_Prefab", levelup_package_panel()), ("0_MainMenu_Prefab", levelup_package_list_item())]


# ---- Special offers ------------------------------------------------------------------------
# "0_MainMenu_Prefab/SPECIAL_SHOP_UI_Panel", "SPECIAL_WEAPON_1_UI_Panel", "SPECIAL_WEAPON_2_UI_Panel",
# "AD_Remove_Popup_Panel_v4" and "Package_UI_Panel".

SPECIAL_SHOP_ROWS = [  # row k: what store product Package_Price_Index[k] sells
    "Special weapon", "Flame-thrower", "Weapon bundle", "Survival weapon", "Companion weapon",
    "Survival bundle", "All-in bundle"]


def offer_note(text_index=None):
    """The completion note every offer panel shows over itself."""
    return g.image("Complete_Panel_OJ", color=(0, 0, 0, 0.7), stretch=True, active=False, children=[
        g.image("Complete_Window", size=(700, 360), color=(0.15, 0.16, 0.19, 1), children=[
            g.label("Complete_Note_Text", "", (0, 60), (660, 160), 32, index=text_index),
            g.button("Complete_OK_Button", ".", (0, -110), (240, 80), "OK")])])


def special_shop_row(k, name):
    path = "Window/List_Scroll/Viewport/Content/Special_Shop_Item_%d" % k
    row = g.button("Special_Shop_Item_%d" % k, ".", size=(240, 340), children=[
        g.label("Offer_Name_Text", name, (0, 110), (220, 80), 28),
        g.image("Offer_Img", (0, 10), (160, 120), (0.35, 0.3, 0.25, 1)),
        g.label("Price_Text", "", (0, -120), (220, 60), 28),
        g.image("Sold_Out_Img_OJ", size=(240, 340), color=(0, 0, 0, 0.7), active=False, children=[
            g.label("Sold_Out_Text", "SOLD OUT", size=(220, 80), font=34)])])
    row["components"].append({
        "type": "SPECIAL_SHOP_ITEM_Script", "Index": k, "Button_Event_Script": g.ref(path),
        "Price_Text": g.ref(path + "/Price_Text"), "Sold_Out_Img_OJ": g.ref(path + "/Sold_Out_Img_OJ")})
    return row


def special_shop_panel():
    list_path = "Window/List_Scroll"
    content = list_path + "/Viewport/Content"
    rows = [special_shop_row(k, name) for k, name in enumerate(SPECIAL_SHOP_ROWS)]
    # Three rows in view; the content hangs from the view's left edge, so x = 0
    # shows row 0 first and the last row's scroll target is exactly the far end.
    cell, spacing, height = 240, 12, 340
    view = 3 * (cell + spacing)
    viewport = g.ui("Viewport", (-view / 2, 0), (view, height), components=[{"type": "RectMask2D"}])
    viewport["components"][0]["pivot"] = [0, 0.5]
    list_content = g.ui("Content", size=(len(rows) * (cell + spacing), height), components=[
        {"type": "GridLayoutGroup", "cellSize": [cell, height], "spacing": [spacing, 0]}], children=rows)
    list_content["components"][0].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]})
    viewport["children"] = [list_content]
    scroll = g.ui("List_Scroll", (0, -30), (view, height), components=[
        {"type": "Image", "color": [0.1, 0.11, 0.13, 1]},
        {"type": "ScrollRect", "content": g.ref(content), "viewport": g.ref(list_path + "/Viewport"),
         "horizontal": True, "vertical": False}], children=[viewport])
    fields = {
        "type": "SPECIAL_SHOP_UI_Script",
        "List_Item_Script": [g.ref(content + "/Special_Shop_Item_%d" % k) for k in range(len(rows))],
        "List_Scroll": g.ref(list_path),
        "List_Content": g.ref(content),
        "List_Grid": g.ref(content),
        "Complete_Panel_OJ": g.ref("Complete_Panel_OJ"),
        "Complete_Note_Text": g.ref("Complete_Panel_OJ/Complete_Window/Complete_Note_Text"),
    }
    window = g.image("Window", size=(1200, 560), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Title_Text", "SPECIAL OFFERS", (0, 230), (600, 70), 36),
        scroll,
        g.button("Exit_Button", ".", (550, 230), (80, 70), "X")])
    return g.ui("SPECIAL_SHOP_UI_Panel", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, offer_note()])


def special_weapon_panel(n, title):
    w = "Window/"
    fields = {
        "type": "SPECIAL_WEAPON_UI_Script",
        "Retraction_UI_OJ": g.ref(w + "Retraction_UI_OJ"),
        "Price_Text": g.ref(w + "InApp_Buy_Button/Price_Text"),
        "Complete_Panel_OJ": g.ref("Complete_Panel_OJ"),
        "Complete_Note_Text": g.ref("Complete_Panel_OJ/Complete_Window/Complete_Note_Text"),
    }
    window = g.image("Window", size=(1000, 560), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Title_Text", title, (0, 220), (700, 70), 36),
        g.image("Weapon_Img", (0, 40), (460, 220), (0.35, 0.3, 0.25, 1)),
        g.label("Bonus_Text", "+ 2,000 GOLD", (0, -110), (400, 50), 28),
        g.button("Left_Button", ".", (-420, 40), (80, 120), "<"),
        g.button("Right_Button", ".", (420, 40), (80, 120), ">"),
        g.button("InApp_Buy_Button", ".", (0, -200), (300, 90), children=[
            g.label("Price_Text", "", size=(290, 80), font=30)]),
        g.ui("Retraction_UI_OJ", (-380, -230), (200, 50), active=False, children=[
            g.button("Retraction_Button", ".", size=(200, 50), text="Refund policy")]),
        g.button("Exit_Button", ".", (450, 230), (80, 70), "X")])
    return g.ui("SPECIAL_WEAPON_%d_UI_Panel" % n, stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, offer_note()])


def ad_remove_panel():
    w = "Window/"
    fields = {
        "type": "PACKAGE_UI_Script",
        "Retraction_Only_Korea_OJ": g.ref(w + "Retraction_Only_Korea_OJ"),
        "Retore_Purchase_Button": g.ref(w + "Retore_Purchase_Button"),
        "Complete_Panel_OJ": g.ref("Complete_Panel_OJ"),
        "Complete_Note_Text": g.ref("Complete_Panel_OJ/Complete_Window/Complete_Note_Text"),
        "Price_Text": g.ref(w + "AD_Remove_Buy_Button/Price_Text"),
    }
    window = g.image("Window", size=(900, 560), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Title_Text", "NO ADS", (0, 220), (600, 70), 40),
        g.label("Goods_Text", "No more adverts + 100,000 COIN + a bonus weapon", (0, 60), (800, 120), 30),
        g.button("AD_Remove_Buy_Button", ".", (0, -120), (300, 90), children=[
            g.label("Price_Text", "", size=(290, 80), font=30)]),
        g.button("Retore_Purchase_Button", ".", (300, -220), (240, 60), "Restore", active=False),
        g.ui("Retraction_Only_Korea_OJ", (-300, -220), (240, 60), active=False, children=[
            g.button("Retraction_Button", ".", size=(240, 60), text="Refund policy")]),
        g.button("Exit_Button", ".", (400, 230), (80, 70), "X")])
    return g.ui("AD_Remove_Popup_Panel_v4", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, offer_note()])


def first_purchase_panel():
    fields = {
        "type": "PACKAGE_UI_Script",
        "Complete_Panel_OJ": g.ref("Complete_Panel_OJ"),
        "Complete_Note_Text": g.ref("Complete_Panel_OJ/Complete_Window/Complete_Note_Text"),
    }
    goods = ["Bonus weapon", "Grenade x5", "Shield x50", "Quick reload x100", "Double EXP x10"]
    window = g.image("Window", size=(1000, 560), color=(0.12, 0.13, 0.15, 0.98), children=[
        g.label("Title_Text", "FIRST PURCHASE GIFT", (0, 220), (700, 70), 36),
        g.label("Note_Text", "Your first purchase of anything in the shop also brings:", (0, 140), (900, 60), 28)]
        + [g.label("Goods_Text_%d" % n, text, (-360 + n * 180, 20), (170, 120), 24)
           for n, text in enumerate(goods)] + [
        g.button("Shop_Move_Button", ".", (0, -180), (300, 90), "TO THE SHOP"),
        g.button("Exit_Button", ".", (450, 230), (80, 70), "X")])
    note = offer_note(500022)
    return g.ui("Package_UI_Panel", stretch=True, components=[fields], children=[
        g.image("Dim_Img", color=(0, 0, 0, 0.8), stretch=True), window, note])


def special_offer_panels():
    """(folder, template) pairs of the special offers, written under assets/Resources."""
    return [("0_MainMenu_Prefab", special_shop_panel()),
            ("0_MainMenu_Prefab", special_weapon_panel(1, "SPECIAL PACKAGE")),
            ("0_MainMenu_Prefab", special_weapon_panel(2, "FLAME-THROWER PACKAGE")),
            ("0_MainMenu_Prefab", ad_remove_panel()),
            ("0_MainMenu_Prefab", first_purchase_panel())]
