/*
 * Runs the survival-defence lobby: it shows tickets, best wave and the stats of a chosen weapon,
 * opens the armoury and the offers, and tells its opener whether a mission starts. UI_Init has to
 * come first, as it stores the callback and the turntable the rest relies on. Buttons and the back
 * key meet in Button_Up_Event, and the tabs and closing child panels redraw through
 * Weapon_Info_UI_Init. Chosen weapons and tickets live in the hub, levels and lock states on the
 * inventory cards, and base values and limits in the ALLDATA tables.
 */
#include "modes/SURVIVAL_MAIN_UI_Script.h"

#include <utility>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Frontend_Names.h"
#include "frontend/GEAR_MENU_UI_Script.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_PACKAGE_UI_Script.h"
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"
#include "modes/SURVIVAL_WEAPON_UI_Script.h"

using S = SURVIVAL_MAIN_UI_Script;

GRIMHOLD_COMPONENT(SURVIVAL_MAIN_UI_Script, "SURVIVAL_MAIN_UI_Script",
                   t.Field("Fast_Start_UI_OJ", &S::Fast_Start_UI_OJ)
                       .Field("Check_Box_On_Img_OJ", &S::Check_Box_On_Img_OJ)
                       .Field("Best_Score_Text", &S::Best_Score_Text)
                       .Field("Weapon_Name_Text", &S::Weapon_Name_Text)
                       .Field("Rank_Img", &S::Rank_Img)
                       .Field("Weapon_Thumb_Img", &S::Weapon_Thumb_Img)
                       .Field("Bullet_Type_OJ", &S::Bullet_Type_OJ)
                       .Field("Player_Tap_UI_OJ", &S::Player_Tap_UI_OJ)
                       .Field("AI_Tap_UI_OJ", &S::AI_Tap_UI_OJ)
                       .Field("Ticket_Count_Text", &S::Ticket_Count_Text)
                       .Field("Atk_Info_Text", &S::Atk_Info_Text)
                       .Field("Atk_Level_Text", &S::Atk_Level_Text)
                       .Field("Atk_Gauge_Upgrade_Value_Img", &S::Atk_Gauge_Upgrade_Value_Img)
                       .Field("Atk_Gauge_Value_Img", &S::Atk_Gauge_Value_Img)
                       .Field("Atk_Value_Text", &S::Atk_Value_Text)
                       .Field("Speed_Info_Text", &S::Speed_Info_Text)
                       .Field("Speed_Level_Text", &S::Speed_Level_Text)
                       .Field("Speed_Gauge_Upgrade_Value_Img", &S::Speed_Gauge_Upgrade_Value_Img)
                       .Field("Speed_Gauge_Value_Img", &S::Speed_Gauge_Value_Img)
                       .Field("Speed_Value_Text", &S::Speed_Value_Text)
                       .Field("Critical_Info_Text", &S::Critical_Info_Text)
                       .Field("Critical_Level_Text", &S::Critical_Level_Text)
                       .Field("Critical_Gauge_Upgrade_Value_Img", &S::Critical_Gauge_Upgrade_Value_Img)
                       .Field("Critical_Gauge_Value_Img", &S::Critical_Gauge_Value_Img)
                       .Field("Critical_Value_Text", &S::Critical_Value_Text)
                       .Field("Special_P_Weapon_Buy_Button_OJ", &S::Special_P_Weapon_Buy_Button_OJ)
                       .Field("Special_A_Weapon_Buy_Button_OJ", &S::Special_A_Weapon_Buy_Button_OJ)
                       .Field("AI_Unlock_Note_Panel_OJ", &S::AI_Unlock_Note_Panel_OJ)
                       .Field("AI_Unlock_Note_Text", &S::AI_Unlock_Note_Text)
                       .Field("Fast_Start_Note_Panel_OJ", &S::Fast_Start_Note_Panel_OJ)
                       .Field("Gear_Menu_UI_Script", &S::Gear_Menu_UI_Script)
                       .Field("MainMenu_Top_UI_Script", &S::MainMenu_Top_UI_Script))

namespace {

using Level_Type = ALLDATA::SW_UPGADE_LEVEL_TYPE;

// A reference that yields no object is passed over, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

void Set_Text(engine::Text* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

// When the name has no sprite the image keeps its previous one, and the warning tells which name
// was asked for.
void Card_Sprite(const engine::Ref<engine::Image>& image, const std::string& name) {
    engine::Image* target = image.Get();
    if (!target) return;
    const auto& sprites = Link_Script::i()->Sprite_Card_Img;
    auto sprite = sprites.find(name);
    if (sprite == sprites.end()) {
        engine::Log::Warning("SURVIVAL_MAIN_UI_Script: no card sprite \"" + name + "\"");
        return;
    }
    target->set_sprite(sprite->second);
}

// A rank label: the language text with the row's rank, in the row's colour.
std::string Rank_Label(const ALLDATA::SW_UPGRADE_LEVEL_DATA_CLASS& row, int text) {
    Link_Script* hub = Link_Script::i();
    return hub->Color_String(Text_Format::With(hub->Text_Data(text), row.Rank), row.Text_Color);
}

// A card's Lock_State goes from 0 (locked) to 1 (for sale, see Weapon_Unlock_Check), and 2 means
// owned. A weapon without a card counts as not owned.
bool Owned(int index) {
    auto card = INVENTORY_Script::S.find(index);
    return card != INVENTORY_Script::S.end() && card->second.Lock_State == 2;
}

}  // namespace

// ---- Opening ----------------------------------------------------------------------------

void S::UI_Init(MAINMENU_Script* menu, SURVIVAL_WEAPON_OJ_Script* turntable, Delegate_Bool callback) {
    Link_Script* hub = Link_Script::i();
    UI_Exit_Del = std::move(callback);
    MainMenu_Script = menu;
    // Stored before the weapon is drawn, because Weapon_Info_UI_Init turns the turntable through
    // this member.
    Survival_Weapon_OJ_Script = turntable;
    Weapon_Info_UI_Init(hub->New_Survival_Main_Weapon_Index);
    MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get();
    if (top) {
        top->Option_Button_View(false);
        top->AD_Continue_Free_Button_View(false);
    }
    if (GEAR_MENU_UI_Script* gear = Gear_Menu_UI_Script.Get())
        gear->Gear_Menu_UI_Init(GEAR_UI_KIND::SURVIVAL, menu, top);
    // Weapon_Info_UI_Init reaches the turntable only when the weapon has both a table row and a
    // card; this call passes the index on in any case.
    if (turntable) turntable->Weapon_OJ_View(hub->New_Survival_Main_Weapon_Index);
    Set_Text(Best_Score_Text.Get(), std::to_string(hub->New_Survival_Best_Wave));
    Set_Text(Ticket_Count_Text.Get(), Ticket_Line(hub->New_Survival_Ticket_Now_Count));
    // Weapon_Info_UI_Init leaves this flag alone when it returns early, so the opening tab is set
    // here as well.
    Player_Weapon_Check = true;
    // Hidden after the first draw, since that draw brings the note up when the weapon index is 0
    // or less.
    Show(AI_Unlock_Note_Panel_OJ, false);
    Show(Fast_Start_Note_Panel_OJ, false);
    Special_Button_OJ_Operation();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    // Last, so that the unlocked popup lies above the lobby.
    Weapon_Unlock_Check();
}

// With tickets left the label is a count such as "(2/" followed by the maximum and ")". At 0 or
// below it is the time to the next refill.
std::string S::Ticket_Line(int count) {
    if (count > 0)
        return "(" + std::to_string(count) + "/" + std::to_string(ALLDATA::NEW_SURVIVAL_TICKET_MAX) + ")";
    return SURVIVAL_ENTRY_TIME_Script::i()->Remain_Time_Text();
}

void S::Update() {
    // The object may still be updated after Close has asked for its destruction; nothing may be
    // redrawn or pressed by then.
    if (Closing) return;
    const int count = Link_Script::i()->New_Survival_Ticket_Now_Count;
    // Without tickets the label is a running countdown, so it is written anew each frame.
    if (count <= 0) Set_Text(Ticket_Count_Text.Get(), Ticket_Line(count));
    // Ownership is looked up each frame, so a purchase made in another panel hides its button
    // without any message to the lobby.
    Special_Button_OJ_Operation();
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

// ---- Controls ----------------------------------------------------------------------------

void S::Button_Down_Event(const std::string&) {}

// Both tab buttons go through the same redraw, which works out the tab from the weapon index. A
// companion index of 0 therefore brings up the unlock note and leaves the current tab in place.
// Unknown names do nothing.
void S::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    Link_Script* hub = Link_Script::i();
    if (name == "Exit_Button")
        Close(false);
    else if (name == "Survival_Start_Button")
        Survival_Mode_Start();
    else if (name == "Player_Weapon_Tap_Button")
        Weapon_Info_UI_Init(hub->New_Survival_Main_Weapon_Index);
    else if (name == "AI_Weapon_Tap_Button")
        Weapon_Info_UI_Init(hub->New_Survival_Sub_Weapon_Index);
    else if (name == "Weapon_Select_Button")
        Weapon_UI_Open();
    else if (name == "Special_P_Weapon_Buy_Button")
        Package_UI_Open(static_cast<int>(SURVIVAL_PACKAGE_UI_TYPE::PLAYER_WEAPON));
    else if (name == "Special_A_Weapon_Buy_Button")
        Package_UI_Open(static_cast<int>(SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON));
}

// The destroy is asked for before the callback runs (a start launches the
// mission); the callback is taken out first, so it answers once.
void S::Close(bool start) {
    // Set before anything else, so a further press in the same frame can neither answer twice nor
    // spend another ticket.
    Closing = true;
    engine::Destroy(&gameObject());
    Delegate_Bool callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback(start);
}

// The ticket is taken and saved before Close answers true, because the callback may launch the
// mission at once. With 1 ticket the count drops to 0 and the mission starts; with 0 the press has
// no effect. The fast-start flag too must be set before Close, or the launch would run without it.
void S::Survival_Mode_Start() {
    Link_Script* hub = Link_Script::i();
    if (Closing || hub->New_Survival_Ticket_Now_Count <= 0) return;
    hub->New_Survival_Ticket_Now_Count -= 1;
    hub->Player_Data_Save();
    hub->Survival_Fast_Start_Check = true;
    Close(true);
}

void S::Weapon_UI_Open() {
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Frontend_Names::New_Survival_Prefab, "Survival_Weapon_UI_Panel");
    if (!panel) return;  // logged by the load; the lobby stays as it is
    SURVIVAL_WEAPON_UI_Script* armoury = panel->GetComponent<SURVIVAL_WEAPON_UI_Script>();
    if (!armoury) {
        engine::Log::Error("SURVIVAL_MAIN_UI_Script: the armoury template has no SURVIVAL_WEAPON_UI_Script");
        // Without its script the panel could not be set up or report back, so it is removed
        // instead of being left over the lobby.
        engine::Destroy(panel);
        return;
    }
    // The callback holds a reference and not the bare pointer: the lobby may be gone when the
    // armoury answers, and Get then yields null.
    engine::Ref<S> self(this);
    // The armoury may have changed either weapon.
    armoury->UI_Init(Player_Weapon_Check, Survival_Weapon_OJ_Script.Get(), [self] {
        S* lobby = self.Get();
        if (!lobby) return;
        Link_Script* hub = Link_Script::i();
        // The tab and the weapon index are read when the armoury answers, not when it opens, so
        // the redraw shows the weapon chosen in between.
        lobby->Weapon_Info_UI_Init(lobby->Player_Weapon_Check ? hub->New_Survival_Main_Weapon_Index
                                                              : hub->New_Survival_Sub_Weapon_Index);
    });
}

// The kind is a SURVIVAL_PACKAGE_UI_TYPE passed as int and is cast back below.
void S::Package_UI_Open(int kind) {
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Frontend_Names::New_Survival_Prefab, "Survival_Package_UI_Panel");
    if (!panel) return;  // logged by the load; the lobby stays as it is
    SURVIVAL_PACKAGE_UI_Script* offer = panel->GetComponent<SURVIVAL_PACKAGE_UI_Script>();
    if (!offer) {
        engine::Log::Error("SURVIVAL_MAIN_UI_Script: the offer template has no SURVIVAL_PACKAGE_UI_Script");
        engine::Destroy(panel);
        return;
    }
    engine::Ref<S> self(this);
    const auto type = static_cast<SURVIVAL_PACKAGE_UI_TYPE>(kind);
    // When the offer answers, the display is redrawn only if the special weapon of that kind is
    // now owned; an offer closed without a purchase leaves the lobby as it was. The redraw shows
    // the weapon in use, which need not be the one just bought, and moves to that weapon's tab.
    offer->UI_Init(type, [self, type] {
        S* lobby = self.Get();
        if (!lobby) return;
        Link_Script* hub = Link_Script::i();
        if (type == SURVIVAL_PACKAGE_UI_TYPE::PLAYER_WEAPON && Owned(hub->Survival_Special_P_Weapon))
            lobby->Weapon_Info_UI_Init(hub->New_Survival_Main_Weapon_Index);
        else if (type == SURVIVAL_PACKAGE_UI_TYPE::AI_WEAPON && Owned(hub->Survival_Special_A_Weapon))
            lobby->Weapon_Info_UI_Init(hub->New_Survival_Sub_Weapon_Index);
    });
}

// ---- Wave unlock and offers -------------------------------------------------------------

void S::Weapon_Unlock_Check() {
    auto card = INVENTORY_Script::S.find(Wave_Unlock_Weapon);
    auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(Wave_Unlock_Weapon);
    // Without a card there is no state to change, and without a table row no wave to compare with.
    if (card == INVENTORY_Script::S.end() || row == ALLDATA::SURVIVAL_WEAPON_DATA.end()) return;
    Link_Script* hub = Link_Script::i();
    // Only a card still at 0 can move on, and reaching the wave itself is enough: with an unlock
    // wave of 10, a best wave of 10 passes and 9 does not.
    if (card->second.Lock_State != 0 || hub->New_Survival_Best_Wave < row->second.Unlock_Wave_Value) return;
    // Raised and saved before the popup is asked for. The next opening finds the state at 1 and
    // returns early, so the unlock is announced once.
    card->second.Lock_State = 1;
    hub->Survival_Weapon_Data_Save();
    // The weapon is for sale whether or not the popup can be placed (that is logged).
    hub->Survival_Get_AI_Weapon_UI_Panel_View(false, nullptr);
}

// An offer button stays visible until its weapon is owned; a card that is merely for sale still
// counts as not owned.
void S::Special_Button_OJ_Operation() {
    const Link_Script* hub = Link_Script::i();
    Show(Special_P_Weapon_Buy_Button_OJ, !Owned(hub->Survival_Special_P_Weapon));
    Show(Special_A_Weapon_Buy_Button_OJ, !Owned(hub->Survival_Special_A_Weapon));
}

// ---- Weapon display -------------------------------------------------------------------

engine::Routine S::AI_Unlock_Note_Hide() {
    // The wait suspends only this routine; the code that started it carries on at once.
    co_await engine::WaitForSeconds{AI_Unlock_Note_Time};
    Show(AI_Unlock_Note_Panel_OJ, false);
}

void S::Stat_Draw(const Stat_View& view, float base, float bonus, float max, const std::string& value) const {
    // A weapon without base or maximum (a bad row) shows empty gauges, never a division by 0.
    const float whole = base + max;
    if (view.base_gauge) view.base_gauge->set_fillAmount(whole > 0 ? base / whole : 0.0f);
    if (view.upgrade_gauge) view.upgrade_gauge->set_fillAmount(whole > 0 ? (base + bonus) / whole : 0.0f);
    Set_Text(view.value, value);
}

// Redraws everything that depends on the weapon: tab, name, pictures, bullet mark, three stats and
// turntable. An index of 0 or less means no weapon and only raises the note.
void S::Weapon_Info_UI_Init(int index) {
    Link_Script* hub = Link_Script::i();
    if (index <= 0) {
        // The companion has no weapon yet: a short note, the display stays as it is.
        auto first = ALLDATA::SURVIVAL_WEAPON_DATA.find(ALLDATA::AI_Weapon_Start_Index);
        // If the first companion weapon has no table row the note still appears, with wave 0 in
        // its text.
        const int wave = first == ALLDATA::SURVIVAL_WEAPON_DATA.end() ? 0 : first->second.Unlock_Wave_Value;
        Show(AI_Unlock_Note_Panel_OJ, true);
        Set_Text(AI_Unlock_Note_Text.Get(),
                 Text_Format::With(hub->Text_Data(Text_AI_Unlock_Note), std::to_string(wave)));
        StartCoroutine(AI_Unlock_Note_Hide());
        return;
    }
    auto found = ALLDATA::SURVIVAL_WEAPON_DATA.find(index);
    auto card_found = INVENTORY_Script::S.find(index);
    // Both lookups are checked before any part of the display is touched, so a bad index cannot
    // leave it half changed.
    if (found == ALLDATA::SURVIVAL_WEAPON_DATA.end() || card_found == INVENTORY_Script::S.end()) {
        engine::Log::Error("SURVIVAL_MAIN_UI_Script: survival weapon " + std::to_string(index) +
                           " has no table row or card; the display is left as it was");
        return;
    }
    const ALLDATA::SURVIVAL_WEAPON_DATA_CLASS& row = found->second;
    const INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS& card = card_found->second;

    // Player weapons have the indices below AI_Weapon_Start_Index and companion weapons those from
    // it upwards. The flag also tells the armoury which side to open and which weapon to redraw
    // afterwards.
    Player_Weapon_Check = index < ALLDATA::AI_Weapon_Start_Index;
    Show(Player_Tap_UI_OJ, Player_Weapon_Check);
    Show(AI_Tap_UI_OJ, !Player_Weapon_Check);
    Set_Text(Weapon_Name_Text.Get(), row.Weapon_Name);
    Card_Sprite(Rank_Img, "weapon_grade_" + row.Weapon_Rank);
    // The picture is found by index: weapon 12 looks for "weapons_perspective_12".
    Card_Sprite(Weapon_Thumb_Img, "weapons_perspective_" + std::to_string(index));
    for (const auto& mark : Bullet_Type_OJ) Show(mark, false);
    // Bullet types count from 1 and marks from 0, so type 1 lights mark 0. Type 0 gives -1, which
    // fails the range check and leaves the marks dark, as they were all switched off just before.
    const int mark = row.Bullet_Type - 1;
    if (mark >= 0 && mark < static_cast<int>(Bullet_Type_OJ.size()))
        Show(Bullet_Type_OJ[mark], true);
    else
        engine::Log::Warning("SURVIVAL_MAIN_UI_Script: survival weapon " + std::to_string(index) +
                             " has bullet type " + std::to_string(row.Bullet_Type) + ", which has no mark");

    // The bonuses and gauge maxima of the card's current levels. A level without
    // its upgrade row (a table changed under a save) counts as no bonus; the
    // maxima come from the weapon's top row all the same.
    float bonus[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
    // Slots 0, 1 and 2 stand for attack, fire speed and critical in all these arrays. Texts that
    // are not filled below stay empty and so clear what the previous weapon left in those labels.
    std::string info[3];
    std::string level[3];
    bool missing = false;
    // A weapon of this sort has one upgrade row that carries all three bonuses, so its rank and
    // level are written once, in the middle slot. The row is picked by Atk_Level while the label
    // prints Speed_Fire_Level, so the two levels have to rise together for the display to agree.
    if (ALLDATA::All_Type_Check(index)) {
        auto u = ALLDATA::SW_Upgrade(index, Level_Type::ALL_TYPE, card.Atk_Level);
        // For the combined type the last argument picks the stat, 0 to 2; the separate types below
        // pass 0.
        for (int k = 0; k < 3; ++k) max[k] = ALLDATA::Get_Upgade_MAX_Value(index, Level_Type::ALL_TYPE, k);
        if (u) {
            bonus[0] = u->Add_Atk;
            bonus[1] = u->Add_Fire_Speed;
            bonus[2] = u->Add_Critical;
            info[1] = Rank_Label(*u, Text_All_Rank);
        } else {
            missing = true;
        }
        level[1] = "Lv." + std::to_string(card.Speed_Fire_Level);
    } else {
        const Level_Type types[3] = {Level_Type::ATK_TYPE, Level_Type::ATKSPEED_TYPE,
                                     Level_Type::CRITICALCHANCE_TYPE};
        const int levels[3] = {card.Atk_Level, card.Speed_Fire_Level, card.Critical_Level};
        const int rank_texts[3] = {Text_Atk_Rank, Text_Speed_Rank, Text_Critical_Rank};
        for (int k = 0; k < 3; ++k) {
            // Maximum and level text are set before the row is looked up, so they show even when
            // the row is missing.
            max[k] = ALLDATA::Get_Upgade_MAX_Value(index, types[k], 0);
            level[k] = "Lv." + std::to_string(levels[k]);
            auto u = ALLDATA::SW_Upgrade(index, types[k], levels[k]);
            if (!u) {
                // Only this stat loses its bonus and rank text; the loop goes on with the others.
                missing = true;
                continue;
            }
            // Each separate row is read only for the stat of its own type.
            bonus[k] = k == 0 ? u->Add_Atk : k == 1 ? u->Add_Fire_Speed : u->Add_Critical;
            info[k] = Rank_Label(*u, rank_texts[k]);
        }
    }
    // Reported once after the loop, however many rows were missing.
    if (missing)
        engine::Log::Error("SURVIVAL_MAIN_UI_Script: survival weapon " + std::to_string(index) +
                           " lacks the upgrade row of a level it holds; that bonus shows as 0");

    const float base[3] = {row.Atk, row.Fire_Speed, row.Critical};
    // The texts show the sum, not the two parts: base 100 with bonus 20 reads as 120.
    const std::string values[3] = {
        Text_Format::With(hub->Text_Data(Text_Atk_Value),
                          hub->String_Format(STRING_FORMAT::INTEGER_COMMA, base[0] + bonus[0])),
        Text_Format::With(hub->Text_Data(Text_Speed_Value),
                          hub->String_Format(STRING_FORMAT::FLOAT_2, base[1] + bonus[1])),
        Text_Format::With(hub->Text_Data(Text_Critical_Value),
                          hub->String_Format(STRING_FORMAT::FLOAT_2, base[2] + bonus[2]))};
    // The entries are matched by position: info, level, base gauge, upgrade gauge, value. Both
    // gauges are images, so swapping them would still compile and exchange the two fills.
    const Stat_View views[3] = {
        {Atk_Info_Text.Get(), Atk_Level_Text.Get(), Atk_Gauge_Value_Img.Get(),
         Atk_Gauge_Upgrade_Value_Img.Get(), Atk_Value_Text.Get()},
        {Speed_Info_Text.Get(), Speed_Level_Text.Get(), Speed_Gauge_Value_Img.Get(),
         Speed_Gauge_Upgrade_Value_Img.Get(), Speed_Value_Text.Get()},
        {Critical_Info_Text.Get(), Critical_Level_Text.Get(), Critical_Gauge_Value_Img.Get(),
         Critical_Gauge_Upgrade_Value_Img.Get(), Critical_Value_Text.Get()}};
    for (int k = 0; k < 3; ++k) {
        Set_Text(views[k].info, info[k]);
        Set_Text(views[k].level, level[k]);
        Stat_Draw(views[k], base[k], bonus[k], max[k], values[k]);
    }
    // Turned last, and only for a weapon that passed the checks above. The turntable is optional.
    if (SURVIVAL_WEAPON_OJ_Script* turntable = Survival_Weapon_OJ_Script.Get())
        turntable->Weapon_OJ_View(index);
}
