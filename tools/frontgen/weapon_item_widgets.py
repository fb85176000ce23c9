"""The equipped-weapon slot and the consumable-item shop that stage selection and
the player-versus-player lobby both show (their component reads the same fields)."""

import generate_frontend_content as g

BULLET_TYPES = 4
ITEMS = 4


def fields(slot="Weapon_Slot", shop="Item_Shop"):
    """The component fields of the slot and the shop placed under `slot` and `shop`."""
    return {
        "Slot_Tap_1_Select_Img_OJ": g.ref(slot + "/Slot_Tap_1_Button/Slot_Tap_1_Select_Img_OJ"),
        "Slot_Tap_2_Select_Img_OJ": g.ref(slot + "/Slot_Tap_2_Button/Slot_Tap_2_Select_Img_OJ"),
        "Slot_Weapon_Img": g.ref(slot + "/Slot_Weapon_Img"),
        "Slot_Weapon_Name_Text": g.ref(slot + "/Slot_Weapon_Name_Text"),
        "Slot_Weapon_Bullet_Text": g.ref(slot + "/Slot_Weapon_Bullet_Text"),
        "Slot_Weapon_Rank_Back": g.ref(slot + "/Slot_Weapon_Rank_Back"),
        "Slot_Weapon_Rank_Back_Alpha": g.ref(slot + "/Slot_Weapon_Rank_Back_Alpha"),
        "Slot_Weapon_Rank": g.ref(slot + "/Slot_Weapon_Rank"),
        "Slot_Bullet_Type_OJ": [g.ref(slot + "/Slot_Bullet_Type_OJ_%d" % n) for n in range(BULLET_TYPES)],
        "Item_Check_Img_OJ": [g.ref(shop + "/%d_Item_Button/Item_Check_Img_OJ" % n) for n in range(ITEMS)],
        "Item_Count_Text": [g.ref(shop + "/%d_Item_Button/Item_Count_Text" % n) for n in range(ITEMS)],
        "Item_Title_text": g.ref(shop + "/Item_Title_text"),
        "Item_Info_text": g.ref(shop + "/Item_Info_text"),
        "Item_Gold_Coin_Img": g.ref(shop + "/Upgrade_Button/Item_Gold_Coin_Img"),
        "Item_Buy_Price_Text": g.ref(shop + "/Upgrade_Button/Item_Buy_Price_Text"),
    }


def weapon_slot(pos, name="Weapon_Slot"):
    return g.ui(name, pos, (440, 220), children=[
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


def item_shop(pos, name="Item_Shop"):
    items = [g.button("%d_Item_Button" % n, ".", (-150 + 100 * n, 40), (90, 90), children=[
        g.image("Item_Check_Img_OJ", color=(1, 0.8, 0.2, 0.5), stretch=True, active=False),
        g.label("Item_Count_Text", "", (0, -30), (90, 30), 20)]) for n in range(ITEMS)]
    return g.ui(name, pos, (440, 220), children=items + [
        g.label("Item_Title_text", "", (0, -30), (420, 36), 24),
        g.label("Item_Info_text", "", (0, -62), (420, 30), 18),
        g.button("Upgrade_Button", ".", (0, -100), (200, 50), children=[
            g.image("Item_Gold_Coin_Img", (-60, 0), (36, 36)),
            g.label("Item_Buy_Price_Text", "", (20, 0), (120, 40), 24)]),
    ])
