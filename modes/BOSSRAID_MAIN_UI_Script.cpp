/*
 * Runs the boss raid lobby from opening to its single answer. UI_Init picks a stage, then builds
 * the rows and the drone panel from the data tables and the hub's saved state; Update keeps the
 * ticket line, package buttons and auto-scroll current. Presses arrive as control names in
 * Button_Up_Event, where a row is named by its stage number. The selection is kept twice, 0-based
 * in Now_Select_Index and 1-based in the hub, and both must change together. Every exit goes
 * through Close, which sets Closing so that later presses and updates do nothing.
 */
#include "modes/BOSSRAID_MAIN_UI_Script.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/Button_Script.h"
#include "core/Control_Name.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/TWEEN_Effect_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/Auto_Scroll_List.h"
#include "frontend/Goods_Empty_Shop.h"
#include "frontend/List_Row_Factory.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"
#include "modes/BOSSRAID_LIST_ITEM_Script.h"

GRIMHOLD_COMPONENT(
    BOSSRAID_MAIN_UI_Script, "BOSSRAID_MAIN_UI_Script",
    t.Field("Drone_Level_Text", &BOSSRAID_MAIN_UI_Script::Drone_Level_Text)
        .Field("Ticket_Count_Text", &BOSSRAID_MAIN_UI_Script::Ticket_Count_Text)
        .Field("ScrollList_ScrollRect", &BOSSRAID_MAIN_UI_Script::ScrollList_ScrollRect)
        .Field("ScrollList_Content", &BOSSRAID_MAIN_UI_Script::ScrollList_Content)
        .Field("ScrollList_GridLayoutGroup", &BOSSRAID_MAIN_UI_Script::ScrollList_GridLayoutGroup)
        .Field("Atk_Gauge_Value_Img", &BOSSRAID_MAIN_UI_Script::Atk_Gauge_Value_Img)
        .Field("Speed_Gauge_Value_Img", &BOSSRAID_MAIN_UI_Script::Speed_Gauge_Value_Img)
        .Field("Critical_Gauge_Value_Img", &BOSSRAID_MAIN_UI_Script::Critical_Gauge_Value_Img)
        .Field("Atk_Gauge_Upgrade_Value_Img", &BOSSRAID_MAIN_UI_Script::Atk_Gauge_Upgrade_Value_Img)
        .Field("Speed_Gauge_Upgrade_Value_Img", &BOSSRAID_MAIN_UI_Script::Speed_Gauge_Upgrade_Value_Img)
        .Field("Critical_Gauge_Upgrade_Value_Img", &BOSSRAID_MAIN_UI_Script::Critical_Gauge_Upgrade_Value_Img)
        .Field("Atk_Value_Text", &BOSSRAID_MAIN_UI_Script::Atk_Value_Text)
        .Field("Speed_Value_Text", &BOSSRAID_MAIN_UI_Script::Speed_Value_Text)
        .Field("Critical_Value_Text", &BOSSRAID_MAIN_UI_Script::Critical_Value_Text)
        .Field("Upgrade_Button_OJ", &BOSSRAID_MAIN_UI_Script::Upgrade_Button_OJ)
        .Field("Upgrade_Gold_Icon_Img_OJ", &BOSSRAID_MAIN_UI_Script::Upgrade_Gold_Icon_Img_OJ)
        .Field("Upgrade_Coin_Icon_Img_OJ", &BOSSRAID_MAIN_UI_Script::Upgrade_Coin_Icon_Img_OJ)
        .Field("Upgrade_Price_Text", &BOSSRAID_MAIN_UI_Script::Upgrade_Price_Text)
        .Field("Upgrade_Text_Tween", &BOSSRAID_MAIN_UI_Script::Upgrade_Text_Tween)
        .Field("UpgradeMAX_OJ", &BOSSRAID_MAIN_UI_Script::UpgradeMAX_OJ)
        .Field("Boss_Unlock_Note_Panel_OJ", &BOSSRAID_MAIN_UI_Script::Boss_Unlock_Note_Panel_OJ)
        .Field("Boss_Unlock_Note_Text", &BOSSRAID_MAIN_UI_Script::Boss_Unlock_Note_Text)
        .Field("Upgrade_Note_Panel_OJ", &BOSSRAID_MAIN_UI_Script::Upgrade_Note_Panel_OJ)
        .Field("Weapon_Special_Button_OJ", &BOSSRAID_MAIN_UI_Script::Weapon_Special_Button_OJ)
        .Field("Weapon_Flame_Thrower_Button_OJ", &BOSSRAID_MAIN_UI_Script::Weapon_Flame_Thrower_Button_OJ)
        .Field("MainMenu_Top_UI_Script", &BOSSRAID_MAIN_UI_Script::MainMenu_Top_UI_Script))

namespace {

constexpr const char* kRowTemplate = "5_Boss_Raid_Prefab/BossRaid_List_Item";
// A weapon card counts as owned in exactly this lock state; any other state leaves its package on
// offer.
constexpr int kOwned = static_cast<int>(LOCK_STATE::UPGRADE);

// An empty reference is skipped, here and in the two helpers below, so a template that lacks one
// of these objects still opens.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

void Set_Text(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

// The gauge shows value as a share of top: 30 of 120 fills 0.25. A top of 0, which a missing table
// row gives, yields an empty gauge instead of a division by zero.
void Fill(const engine::Ref<engine::Image>& gauge, float value, float top) {
    if (engine::Image* i = gauge.Get()) i->set_fillAmount(top != 0 ? value / top : 0.0f);
}

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

// A drone row, or zeros (logged) when the table lacks that level.
ALLDATA::BOSSRAID_DRONE_DATA_CLASS Drone_Row(int drone, int level) {
    if (auto row = ALLDATA::Drone_Data(drone, level)) return *row;
    engine::Log::Warning("BossRaid: no drone row " + std::to_string(drone) + " level " +
                         std::to_string(level));
    return {};
}

// An unknown drone gets a maximum of 0, so callers comparing level >= max treat it as fully
// upgraded and offer no upgrade.
int Drone_Level_Max(int drone) {
    auto found = ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.find(drone);
    return found == ALLDATA::BOSSRAID_DRONE_LEVEL_MAX.end() ? 0 : found->second;
}

// A weapon with no card in the inventory is not owned; find is used so that asking does not insert
// an entry.
bool Card_Owned(int weapon) {
    auto card = INVENTORY_Script::W.find(weapon);
    return card != INVENTORY_Script::W.end() && card->second.Lock_State == kOwned;
}

// A row's control name: a stage number in plain decimal, nothing else.
bool Stage_Key(const std::string& name, int& stage) {
    // The length limit and the ban on a leading zero give each stage one accepted spelling: "7"
    // can pass, while "07", "0" and "1000" cannot. Other control names must fail here too, since
    // this test comes last in the chain of names.
    return name.size() <= 3 && !name.starts_with('0') && Control_Name_Number(name, stage);
}

}  // namespace

// ---- Opening ------------------------------------------------------------------------------

void BOSSRAID_MAIN_UI_Script::UI_Init(MAINMENU_Script* controller, Delegate_Bool callback) {
    // The order below matters: the selection is settled before the list is built, because each
    // row's selection mark is drawn from Now_Select_Index.
    Link_Script* hub = Link_Script::i();
    MainMenu_Script = controller;
    UI_Exit_Bool = std::move(callback);
    if (MAINMENU_Top_UI_Script* top = MainMenu_Top_UI_Script.Get()) {
        top->Option_Button_View(false);
        top->AD_Continue_Free_Button_View(false);
        Show(top->AD_Tapjoy_MainMenu_Button_OJ, false);
    }
    Show(Boss_Unlock_Note_Panel_OJ, false);
    Show(Upgrade_Note_Panel_OJ, false);

    Ticket_Line(true);
    Now_Select_Index =
        First_Selection(hub->BossRaid_Clear_State, static_cast<int>(ALLDATA::BOSSRAID_DATA.size()));
    // The hub counts stages from 1, so index 4 is stored as stage 5. Setting it here means a start
    // without touching the list still has a stage.
    hub->BossRaid_Select_Stage = Now_Select_Index + 1;

    Boss_Raid_Scroll_Init();
    // The list goes back to its origin and loses any leftover motion before auto-scroll is
    // switched on, so the move to the selected row begins from a known place.
    if (engine::RectTransform* content = ScrollList_Content.Get())
        content->transform().set_localPosition({0, 0, 0});
    if (engine::ScrollRect* scroll = ScrollList_ScrollRect.Get()) scroll->StopMovement();
    ScrillList_Move_Check = true;

    Drone_Info_UI_Init();
    Package_Buttons();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// With states 2, 1, 0 the first locked entry is k = 2, so the result is index 1, which is stage 2.
// With 20 stages and none locked it is 19. An empty table gives 0, never a negative index.
int BOSSRAID_MAIN_UI_Script::First_Selection(const std::array<uint8_t, 20>& clear_state, int stages) {
    // The table and the saved states can differ in length; the shorter one bounds the loop so
    // neither is overrun.
    const int n = std::min(stages, static_cast<int>(clear_state.size()));
    for (int k = 0; k < n; ++k)
        if (clear_state[k] == 0) return std::max(0, k - 1);  // stage 1 is never locked
    return std::max(0, n - 1);
}

int BOSSRAID_MAIN_UI_Script::Clear_State(int stage) {
    const auto& states = Link_Script::i()->BossRaid_Clear_State;
    return stage >= 1 && stage <= static_cast<int>(states.size()) ? states[stage - 1] : 0;
}

void BOSSRAID_MAIN_UI_Script::Ticket_Line(bool opening) {
    const int tickets = Link_Script::i()->BossRaid_Ticket_Now_Count;
    if (tickets > 0) {
        if (opening)
            Set_Text(Ticket_Count_Text, "(" + std::to_string(tickets) + "/" +
                                            std::to_string(ALLDATA::BOSS_RAID_TICKET_MAX) + ")");
        return;
    }
    // With no tickets left the line shows the remaining time instead, and Update rewrites it on
    // each frame so that it counts down.
    Set_Text(Ticket_Count_Text, BOSSRAID_ENTRY_TIME_Script::i()->Remain_Time_Text());
}

// Update calls this on each frame, so a package button disappears once its weapon becomes owned
// while the lobby is open, without the package panel having to report back.
void BOSSRAID_MAIN_UI_Script::Package_Buttons() {
    const Link_Script* hub = Link_Script::i();
    Show(Weapon_Special_Button_OJ, !Card_Owned(hub->Special_Package_Weapon_Index));
    Show(Weapon_Flame_Thrower_Button_OJ, !Card_Owned(hub->FlameThrower_Weapon_Index));
}

// ---- The list -------------------------------------------------------------------------------

void BOSSRAID_MAIN_UI_Script::Boss_Raid_Scroll_Init() {
    // Rows are found by stage number and reused, so calling this again refreshes the existing rows
    // rather than adding duplicates.
    Link_Script* hub = Link_Script::i();
    const int rows = static_cast<int>(ALLDATA::BOSSRAID_DATA.size());
    int k = 0;
    for (const auto& [s, data] : ALLDATA::BOSSRAID_DATA) {
        // The position is counted before a row can be skipped, so a row that fails to be made does
        // not shift the lock states of the rows after it.
        ++k;
        BOSSRAID_LIST_ITEM_Script* row = nullptr;
        if (auto found = BossRaid_List_Item.find(s); found != BossRaid_List_Item.end())
            row = found->second.Get();
        // This covers both a stage with no row yet and a stored reference whose row no longer
        // exists.
        if (!row) row = Scroll_List_Item_Make(s);
        if (!row) continue;

        Set_Text(row->Stage_Number_Text, std::to_string(s));
        // A picture name without a sprite is logged and the image keeps what it had; the rest of
        // the row is still filled.
        if (engine::Image* boss = row->Boss_Img.Get()) {
            if (auto sprite = hub->Sprite_Area_Img.find(data.Display_Img);
                sprite != hub->Sprite_Area_Img.end())
                boss->set_sprite(sprite->second);
            else
                engine::Log::Warning("BossRaid: no area sprite \"" + data.Display_Img + "\"");
        }
        Show(row->Select_Img_OJ, s == Now_Select_Index + 1);
        // The lock follows the row's position, the name its stage number: the raid
        // table numbers its stages 1, 2, ... in order.
        const int state = Clear_State(k);
        // State 0 is locked, 1 is open but not yet cleared, and 2 or more is cleared. A locked row
        // therefore still advertises its first-clear reward.
        Show(row->Lock_UI_OJ, state == 0);
        const bool cleared = state >= 2;
        Show(row->First_Clear_Reward_Text_OJ, !cleared);
        Show(row->Clear_Reward_Text_OJ, cleared);
        // The amounts must follow the same cleared flag as the captions above: state 1 pairs the
        // first-clear caption with Reward_First_Coin, state 2 the repeat caption with Reward_Coin.
        Set_Text(row->Reward_Coin_Value_Text, Comma(cleared ? data.Reward_Coin : data.Reward_First_Coin));
        Set_Text(row->Reward_Gold_Value_Text, Comma(cleared ? data.Reward_Gold : data.Reward_First_Gold));
        // The arrow leads on to the next row, so the last one has none: with 20 rows it is hidden
        // at k = 20.
        Show(row->Arrow_Img_OJ, k != rows);
    }
}

BOSSRAID_LIST_ITEM_Script* BOSSRAID_MAIN_UI_Script::Scroll_List_Item_Make(int stage) {
    engine::RectTransform* content = ScrollList_Content.Get();
    // Without a content object the row is parented to the lobby itself, so the list can still be
    // built.
    engine::GameObject* list = content ? &content->gameObject() : &gameObject();
    engine::Ref<BOSSRAID_LIST_ITEM_Script> made =
        List_Row_Factory::Make<BOSSRAID_LIST_ITEM_Script>(kRowTemplate, list, stage, &gameObject());
    BOSSRAID_LIST_ITEM_Script* row = made.Get();
    if (!row) {
        engine::Log::Error("BossRaid: the raid row template has no BOSSRAID_LIST_ITEM_Script");
        return nullptr;
    }
    // The button is pointed at this panel and named after its stage, so a press on stage 7 comes
    // back to Button_Up_Event as "7". Changing the name format means changing Stage_Key too.
    if (Button_Script* button = row->Button_Event_Script.Get()) {
        button->Panel_Transform = &gameObject();
        button->Change_OJ_Name(std::to_string(stage));
    }
    row->Index = stage;
    // Stored only once the row component is known to exist; Button_Up_Event relies on this map to
    // accept a stage number as a real row.
    BossRaid_List_Item[stage] = made;
    return row;
}

// Clears the mark on all rows before setting one, so at most one row is marked. It does not check
// the lock; the caller must have done so.
void BOSSRAID_MAIN_UI_Script::Select(int stage) {
    for (auto& [s, row] : BossRaid_List_Item)
        if (BOSSRAID_LIST_ITEM_Script* r = row.Get()) Show(r->Select_Img_OJ, false);
    if (auto found = BossRaid_List_Item.find(stage); found != BossRaid_List_Item.end())
        if (BOSSRAID_LIST_ITEM_Script* r = found->second.Get()) Show(r->Select_Img_OJ, true);
    // Both copies of the selection are written together, keeping the hub's stage equal to the
    // index plus one.
    Now_Select_Index = stage - 1;
    Link_Script::i()->BossRaid_Select_Stage = stage;
}

void BOSSRAID_MAIN_UI_Script::Lock_Note(int stage) {
    // The earlier hide timer is stopped first. Otherwise, with a one-second note, a second press
    // at 0.8 s would have its note hidden at 1.0 s by the first timer.
    if (Boss_Unlock_Note_Panel_Routine.IsSet()) StopCoroutine(Boss_Unlock_Note_Panel_Routine);
    // The note names the stage before the pressed one: pressing locked stage 5 puts 4 into the
    // text.
    Set_Text(Boss_Unlock_Note_Text,
             Text_Format::With(Link_Script::i()->Text_Data(kLockNoteText), std::to_string(stage - 1)));
    Show(Boss_Unlock_Note_Panel_OJ, true);
    Boss_Unlock_Note_Panel_Routine = StartCoroutine(Hide_After(Boss_Unlock_Note_Panel_OJ));
}

// The reference is taken by value because the coroutine resumes after its caller has returned; a
// reference parameter could dangle by then. Show then copes with a panel that has gone in the
// meantime.
engine::Routine BOSSRAID_MAIN_UI_Script::Hide_After(engine::Ref<engine::GameObject> panel) {
    co_await engine::WaitForSeconds{kNoteSeconds};
    Show(panel, false);
}

// ---- Per frame ------------------------------------------------------------------------------

void BOSSRAID_MAIN_UI_Script::Update() {
    // Destroying the object need not stop it at once, so an update after Close must not touch the
    // panel or handle the back key again.
    if (Closing) return;
    Ticket_Line(false);
    Package_Buttons();
    engine::RectTransform* content = ScrollList_Content.Get();
    // The step wants the row counted from 1, hence the plus one.
    Auto_Scroll_List::Step(ScrillList_Move_Check, ScrollList_ScrollRect.Get(), content,
                           ScrollList_GridLayoutGroup.Get(), Now_Select_Index + 1, engine::Time::deltaTime());
    // The back key is routed through the exit button's name, so both ways out share one path and
    // the same Closing guard.
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

// ---- Controls ---------------------------------------------------------------------------------

void BOSSRAID_MAIN_UI_Script::Button_Down_Event(const std::string&) {}

void BOSSRAID_MAIN_UI_Script::Button_Up_Event(const std::string& name) {
    // Keeps a second press after Close from starting or leaving again, or from buying a drone
    // level while the lobby is going away.
    if (Closing) return;
    int stage = 0;
    if (name == "Exit_Button") {
        Close(false);
    } else if (name == "Boss_Raid_Start_Button") {
        Boss_Raid_Mode_Start();
    } else if (name == "Upgrade_Button") {
        Drone_Upgrade_Button_Event();
    } else if (name == "Weapon_Special_Button") {
        // No callback is needed for either package panel, because Package_Buttons looks at
        // ownership again on each frame.
        Link_Script::i()->Special_Weapon_1_UI_Panel(nullptr);
    } else if (name == "Weapon_Flame_Thrower_Button") {
        Link_Script::i()->Special_Weapon_2_UI_Panel(nullptr);
    } else if (Stage_Key(name, stage) && BossRaid_List_Item.contains(stage)) {
        // Pressing the row that is already selected starts the raid, so a first press selects and
        // a second one plays. The state is tested because First_Selection can fall back to stage 1
        // even if its saved state is 0.
        if (stage == Now_Select_Index + 1) {
            if (Clear_State(stage) != 0) Boss_Raid_Mode_Start();
            return;
        }
        if (Clear_State(stage) != 0)
            Select(stage);
        else
            Lock_Note(stage);
        // A press on another row, open or locked, turns auto-scroll off, so the list is not moved
        // while the player is choosing.
        ScrillList_Move_Check = false;
    }
}

void BOSSRAID_MAIN_UI_Script::Boss_Raid_Mode_Start() {
    // The ticket is spent when the raid is cleared; here it is only required.
    if (Link_Script::i()->BossRaid_Ticket_Now_Count <= 0) return;
    // No stage is passed on: whoever gets the callback can read it from BossRaid_Select_Stage,
    // which UI_Init and Select keep up to date.
    Close(true);
}

// Closing is set before anything else so that nothing the callback triggers can re-enter the
// lobby's controls.
void BOSSRAID_MAIN_UI_Script::Close(bool start) {
    Closing = true;
    engine::Destroy(&gameObject());
    // The callback is moved to a local before it runs, so it does not depend on this object's
    // member while the scene may be changing. The member is then cleared explicitly, since a
    // moved-from delegate is not guaranteed to be empty.
    Delegate_Bool callback = std::move(UI_Exit_Bool);
    UI_Exit_Bool = nullptr;
    if (callback) callback(start);
}

// ---- The drone ----------------------------------------------------------------------------------

BOSSRAID_MAIN_UI_Script::Price BOSSRAID_MAIN_UI_Script::Upgrade_Price(
    const ALLDATA::BOSSRAID_DRONE_DATA_CLASS& now) {
    // Coin wins when both costs are set: a row with 50 coin and 1000 gold costs 50 coin and no
    // gold.
    if (now.Cost_Coin > 0) return {SHOP_TYPE::COIN, now.Cost_Coin};
    if (now.Cost_Gold > 0) return {SHOP_TYPE::GOLD, now.Cost_Gold};
    return {SHOP_TYPE::COIN, 0};
}

// Draws the whole drone panel from the hub's drone and level, so it serves both the opening and
// the redraw after an upgrade.
void BOSSRAID_MAIN_UI_Script::Drone_Info_UI_Init() {
    const Link_Script* hub = Link_Script::i();
    const int drone = hub->BossRaid_Drone_Index;
    const int level = hub->BossRaid_Drone_Level;
    const int max = Drone_Level_Max(drone);
    // The top level's values are the full scale for both sets of gauges. With attack 10 at level
    // 1, 25 now and 100 at the top, the base gauge fills to 0.1 and the upgrade gauge to 0.25.
    const auto top = Drone_Row(drone, max);
    const auto first = Drone_Row(drone, 1);
    const auto now = Drone_Row(drone, level);

    Set_Text(Drone_Level_Text, "Lv." + std::to_string(level) + (level >= max ? "(MAX)" : ""));
    Fill(Atk_Gauge_Value_Img, static_cast<float>(first.Atk), static_cast<float>(top.Atk));
    Fill(Speed_Gauge_Value_Img, first.Fire_Speed, top.Fire_Speed);
    Fill(Critical_Gauge_Value_Img, first.Critical, top.Critical);
    Fill(Atk_Gauge_Upgrade_Value_Img, static_cast<float>(now.Atk), static_cast<float>(top.Atk));
    Fill(Speed_Gauge_Upgrade_Value_Img, now.Fire_Speed, top.Fire_Speed);
    Fill(Critical_Gauge_Upgrade_Value_Img, now.Critical, top.Critical);

    const std::string value = hub->Text_Data(kValueText);
    Set_Text(Atk_Value_Text, Text_Format::With(value, Comma(now.Atk)));
    Set_Text(Speed_Value_Text,
             Text_Format::With(value, hub->String_Format(STRING_FORMAT::FLOAT_2, now.Fire_Speed)));
    Set_Text(Critical_Value_Text,
             Text_Format::With(hub->Text_Data(kCriticalText),
                               hub->String_Format(STRING_FORMAT::FLOAT_2, now.Critical)));

    // All four objects are hidden first because an upgrade can change the currency or reach the
    // maximum, and the previous level's icon or button would otherwise stay visible.
    Show(Upgrade_Button_OJ, false);
    Show(Upgrade_Coin_Icon_Img_OJ, false);
    Show(Upgrade_Gold_Icon_Img_OJ, false);
    Show(UpgradeMAX_OJ, false);
    if (level >= max) {
        Show(UpgradeMAX_OJ, true);
        return;
    }
    Show(Upgrade_Button_OJ, true);
    const Price price = Upgrade_Price(now);
    if (price.amount <= 0) return;  // a free level shows no price
    Show(price.currency == SHOP_TYPE::COIN ? Upgrade_Coin_Icon_Img_OJ : Upgrade_Gold_Icon_Img_OJ, true);
    Set_Text(Upgrade_Price_Text, Comma(price.amount));
}

void BOSSRAID_MAIN_UI_Script::Drone_Upgrade_Button_Event() {
    Link_Script* hub = Link_Script::i();
    const int drone = hub->BossRaid_Drone_Index;
    // The button is hidden at the top level; a level past it has no row to fly with.
    if (hub->BossRaid_Drone_Level >= Drone_Level_Max(drone)) return;
    // The table is asked directly rather than through Drone_Row, whose zeros for a missing row
    // would read as a free upgrade.
    const auto now = ALLDATA::Drone_Data(drone, hub->BossRaid_Drone_Level);
    if (!now) {
        engine::Log::Error("BossRaid: no drone row for level " + std::to_string(hub->BossRaid_Drone_Level) +
                           "; the upgrade is refused");
        return;
    }
    const Price price = Upgrade_Price(*now);
    // A reference to the chosen balance, so the check and the deduction below act on the same
    // currency.
    int& balance = price.currency == SHOP_TYPE::COIN ? hub->User_Coin : hub->User_Gold;
    // An exact balance is enough: 500 against a price of 500 goes through and leaves 0. A free
    // level has amount 0 and passes with any balance that is not negative.
    if (balance < price.amount) {
        // Whatever ran short, the shop opens on coin.
        if (MAINMENU_Script* menu = MainMenu_Script.Get())
            Goods_Empty_Shop::Open(SHOP_TYPE::COIN, menu);
        else
            Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE::COIN);
        return;
    }
    // Payment and level both change before the save, so the stored data holds the two together.
    balance -= price.amount;
    hub->BossRaid_Drone_Level += 1;
    hub->Player_Data_Save();
    // Must follow the level change, since it reads the new level from the hub to show the new
    // stats and the next price.
    Drone_Info_UI_Init();
    for (const auto& tween : Upgrade_Text_Tween)
        if (TWEEN_Effect_Script* t = tween.Get()) t->TWEEN_Start();
    // As with the lock note, the old timer is stopped so that quick repeated upgrades each keep
    // the note up for its full time.
    if (Upgrade_Note_Panel_Routine.IsSet()) StopCoroutine(Upgrade_Note_Panel_Routine);
    Show(Upgrade_Note_Panel_OJ, true);
    Upgrade_Note_Panel_Routine = StartCoroutine(Hide_After(Upgrade_Note_Panel_OJ));
}
