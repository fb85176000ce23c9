/*
 * Runs the tabs, reward claims and purchases of the level-up packages. Package_UI_Init shows one
 * tab and builds or redraws its rows from the step table, the hub's claim records and the player's
 * level. A row's claim comes back through Reward_Button_Init, which changes the hub's data, saves
 * it and redraws the row. A purchase starts in Button_Up_Event, and Update polls its outcome
 * through Purchase_Watch. Package numbers run from 1 to 4, while the object arrays and row maps
 * are indexed from 0.
 */
#include "frontend/LEVELUP_PACKAGE_Script.h"

#include <charconv>
#include <utility>

#include "core/ALLDATA.h"
#include "core/Control_Name.h"
#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/LEVELUP_PACKAGE_LIST_ITEM_Script.h"
#include "frontend/List_Row_Factory.h"
#include "services/IN_APP_PURCHASE_Script.h"

using Panel = LEVELUP_PACKAGE_Script;

GRIMHOLD_COMPONENT(Panel, "LEVELUP_PACKAGE_Script",
                   t.Field("Coin_Num_Text", &Panel::Coin_Num_Text)
                       .Field("Gold_Num_Text", &Panel::Gold_Num_Text)
                       .Field("Package_1_Slot_Select", &Panel::Package_1_Slot_Select)
                       .Field("Package_2_Slot_Select", &Panel::Package_2_Slot_Select)
                       .Field("Package_3_Slot_Select", &Panel::Package_3_Slot_Select)
                       .Field("Package_4_Slot_Select", &Panel::Package_4_Slot_Select)
                       .Field("Package_1_Scroll_OJ", &Panel::Package_1_Scroll_OJ)
                       .Field("Package_2_Scroll_OJ", &Panel::Package_2_Scroll_OJ)
                       .Field("Package_3_Scroll_OJ", &Panel::Package_3_Scroll_OJ)
                       .Field("Package_4_Scroll_OJ", &Panel::Package_4_Scroll_OJ)
                       .Field("Package_1_Scroll_Content", &Panel::Package_1_Scroll_Content)
                       .Field("Package_2_Scroll_Content", &Panel::Package_2_Scroll_Content)
                       .Field("Package_3_Scroll_Content", &Panel::Package_3_Scroll_Content)
                       .Field("Package_4_Scroll_Content", &Panel::Package_4_Scroll_Content)
                       .Field("Buy_Package_1_OJ", &Panel::Buy_Package_1_OJ)
                       .Field("Buy_Package_2_OJ", &Panel::Buy_Package_2_OJ)
                       .Field("Buy_Package_3_OJ", &Panel::Buy_Package_3_OJ)
                       .Field("Buy_Package_4_OJ", &Panel::Buy_Package_4_OJ)
                       .Field("Buy_Package_1_Value_Text", &Panel::Buy_Package_1_Value_Text)
                       .Field("Buy_Package_2_Value_Text", &Panel::Buy_Package_2_Value_Text)
                       .Field("Buy_Package_3_Value_Text", &Panel::Buy_Package_3_Value_Text)
                       .Field("Buy_Package_4_Value_Text", &Panel::Buy_Package_4_Value_Text)
                       .Field("Buy_Note_Panel_OJ", &Panel::Buy_Note_Panel_OJ)
                       .Field("Buy_Note_Panel_Text", &Panel::Buy_Note_Panel_Text))

namespace {

using Object_Field = engine::Ref<engine::GameObject> Panel::*;
using Text_Field = engine::Ref<engine::Text> Panel::*;

// Package n's objects at index n - 1.
constexpr Object_Field kSlotSelect[] = {&Panel::Package_1_Slot_Select, &Panel::Package_2_Slot_Select,
                                        &Panel::Package_3_Slot_Select, &Panel::Package_4_Slot_Select};
constexpr Object_Field kScroll[] = {&Panel::Package_1_Scroll_OJ, &Panel::Package_2_Scroll_OJ,
                                    &Panel::Package_3_Scroll_OJ, &Panel::Package_4_Scroll_OJ};
constexpr Object_Field kContent[] = {&Panel::Package_1_Scroll_Content, &Panel::Package_2_Scroll_Content,
                                     &Panel::Package_3_Scroll_Content, &Panel::Package_4_Scroll_Content};
constexpr Object_Field kOffer[] = {&Panel::Buy_Package_1_OJ, &Panel::Buy_Package_2_OJ,
                                   &Panel::Buy_Package_3_OJ, &Panel::Buy_Package_4_OJ};
constexpr Text_Field kPrice[] = {&Panel::Buy_Package_1_Value_Text, &Panel::Buy_Package_2_Value_Text,
                                 &Panel::Buy_Package_3_Value_Text, &Panel::Buy_Package_4_Value_Text};
// The purchase note's package name; package 4 has its own text, 120.
constexpr int kBoughtText[] = {107, 108, 109, 120};
constexpr int kReceivedText = 71;
constexpr int kFailedText = 72;

// Numbers other than 1 to 3 fall through to package 4's table, so callers check the range before
// asking.
const ALLDATA::Table<ALLDATA::LEVELUP_PACKAGE_DATA_CLASS>& Steps_Of(int package) {
    switch (package) {
        case 1:
            return ALLDATA::LEVELUP_PACKAGE_DATA_1;
        case 2:
            return ALLDATA::LEVELUP_PACKAGE_DATA_2;
        case 3:
            return ALLDATA::LEVELUP_PACKAGE_DATA_3;
        default:
            return ALLDATA::LEVELUP_PACKAGE_DATA_4;
    }
}

// Returns the hub's own map, not a copy, so a write through it changes the data that
// LevelUp_Package_Data_Save is called for.
OrderedMap<int, Link_Script::LEVELUP_PACKAGE_SAVE_DATA_CLASS>& Claims_Of(int package) {
    Link_Script* hub = Link_Script::i();
    switch (package) {
        case 1:
            return hub->LevelUp_Package_1_Class;
        case 2:
            return hub->LevelUp_Package_2_Class;
        case 3:
            return hub->LevelUp_Package_3_Class;
        default:
            return hub->LevelUp_Package_4_Class;
    }
}

int Bought_Of(int package) {
    Link_Script* hub = Link_Script::i();
    const int flags[] = {hub->LevelUp_Package_1_Buy_Check, hub->LevelUp_Package_2_Buy_Check,
                         hub->LevelUp_Package_3_Buy_Check, hub->LevelUp_Package_4_Buy_Check};
    // The index has no check here: the package must be 1 to 4.
    return flags[package - 1];
}

bool Claimed(int package, int index) {
    // Looks up with find, because operator[] would add an empty record for a step that was merely
    // asked about. A missing record counts as unclaimed.
    const auto& claims = Claims_Of(package);
    auto claim = claims.find(index);
    return claim != claims.end() && claim->second.Get_Check == 1;
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

// The package a control names after its prefix and before its suffix ("Package_2_Buy_Button"); 0 otherwise.
int Package_Of(const std::string& name, std::string_view prefix, std::string_view suffix) {
    // The length leaves room for exactly one character between prefix and suffix:
    // "Package_2_Buy_Button" is 8 + 1 + 11 = 20. It also keeps the reads below inside the string,
    // even for an empty name.
    if (name.size() != prefix.size() + 1 + suffix.size()) return 0;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    if (name.compare(prefix.size() + 1, suffix.size(), suffix) != 0) return 0;
    const char digit = name[prefix.size()];
    return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

// A step's name is its Package_Index in decimal; -1 when it is not a number.
int Index_Of(const std::string& name) {
    int index = 0;
    // Names that are not numbers reach this from ordinary controls, so the failure becomes -1,
    // which Reward_Button_Init rejects.
    return Control_Name_Number(name, index) ? index : -1;
}

}  // namespace

// Keeps the exit callback and brings up the panel, but selects no tab; that takes a call to
// Package_UI_Init.
void LEVELUP_PACKAGE_Script::UI_Init(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

// Hides all four packages and the note first, then shows the parts of the one asked for, so no
// part of the old tab stays visible. With NONE everything stays hidden and just the balances are
// written.
void LEVELUP_PACKAGE_Script::Package_UI_Init(LEVELUP_PACKAGE_TYPE type) {
    LevelUp_Package_Now_Type = type;
    // The rows of the new tab are drawn without a highlight, so the remembered name must go too.
    Now_Select_OJ_Name.clear();
    for (int n = 0; n < Package_COUNT; ++n) {
        Show(this->*kSlotSelect[n], false);
        Show(this->*kScroll[n], false);
        Show(this->*kOffer[n], false);
    }
    Show(Buy_Note_Panel_OJ, false);

    const int package = static_cast<int>(type);
    if (package >= 1 && package <= Package_COUNT) {
        const int slot = package - 1;
        Show(this->*kScroll[slot], true);
        // Puts the scroll content back at its origin, so a tab does not open where it was last
        // scrolled to.
        if (engine::GameObject* content = (this->*kContent[slot]).Get())
            content->transform().set_localPosition({0, 0, 0});
        Show(this->*kSlotSelect[slot], true);
        Package_Steps_Init(package);
        // The offer and its price are set up just for a package not yet bought; the reward track
        // above is shown either way.
        if (Bought_Of(package) == 0) {
            Show(this->*kOffer[slot], true);
            Link_Script* hub = Link_Script::i();
            const auto& prices = IN_APP_PURCHASE_Script::i()->Product_Price;
            // Slot 1, which is package 2, gives product 7 + 1 = 8.
            const int product = First_Product + slot;
            const bool device = DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE;
            std::string price = "BUY";
            // "BUY" stays unless this is a device build, the price list reaches this product and
            // the network check passes. The size test must come before prices[product] is read.
            if (device && product < static_cast<int>(prices.size()) && hub->Network_Connect_Check()) {
                price = " " + prices[product];
                if (package == 2) engine::Log::Debug("[IAP] 가격 UI 설정 : " + prices[product]);
            } else if (device && package == 2) {
                engine::Log::Debug("[IAP] 가격 UI 설정 오류");
            }
            Write(this->*kPrice[slot], price);
        }
    }
    Balances_Show();
}

// Makes the rows that are missing and redraws the rest, so opening a tab again reuses its rows and
// still picks up a new level or claim.
void LEVELUP_PACKAGE_Script::Package_Steps_Init(int package) {
    engine::GameObject* content = (this->*kContent[package - 1]).Get();
    auto& rows = Package_List_Item[package - 1];
    for (const auto& [index, step] : Steps_Of(package)) {
        const std::string name = std::to_string(step.Package_Index);
        // operator[] adds an empty entry for a new name. The reference lets the new row be stored
        // straight into the map, and an entry whose object is gone is filled again the same way.
        engine::Ref<LEVELUP_PACKAGE_LIST_ITEM_Script>& row = rows[name];
        if (!row.Get()) {
            row = List_Row_Factory::Make<LEVELUP_PACKAGE_LIST_ITEM_Script>(Row_Template, content,
                                                                           step.Package_Index, &gameObject());
            if (!row.Get()) {
                // Takes the empty entry out again when the row could not be made, so the map holds
                // no name without a row; the next opening of the tab tries again.
                rows.erase(name);
                continue;
            }
            // The row needs this link to report its claim button; without it the press does
            // nothing.
            row.Get()->LevelUp_Package_UI_Script = engine::Ref<LEVELUP_PACKAGE_Script>(this);
        }
        Step_Draw(package, index);
    }
}

// Redraws one row from current data. An unknown step or a row that does not exist is skipped, so a
// claim can call this without checking.
void LEVELUP_PACKAGE_Script::Step_Draw(int package, int index) {
    const auto& steps = Steps_Of(package);
    auto step = steps.find(index);
    if (step == steps.end()) return;
    auto& rows = Package_List_Item[package - 1];
    auto row = rows.find(std::to_string(step->second.Package_Index));
    if (row == rows.end() || !row->second.Get()) return;
    row->second.Get()->Row_Draw(step->second.Package_Index, step->second.Package_Count,
                                step->second.Package_Value, Link_Script::i()->User_Level,
                                Claimed(package, step->second.Package_Index));
}

// Pays out a step after checking the package, the name, the step, the level and the claim record.
// A step that needs level 10 returns here for a player at level 9, whatever the button showed.
void LEVELUP_PACKAGE_Script::Reward_Button_Init(LEVELUP_PACKAGE_TYPE type, const std::string& name) {
    const int package = static_cast<int>(type);
    const int index = Index_Of(name);
    if (package < 1 || package > Package_COUNT || index < 0) return;
    const auto& steps = Steps_Of(package);
    auto step = steps.find(index);
    if (step == steps.end()) return;
    Link_Script* hub = Link_Script::i();
    // Claimable by level and claim flag alone, and only once.
    if (hub->User_Level < step->second.Package_Count || Claimed(package, index)) return;
    // Here operator[] is wanted: a first claim has no record yet, so one is made and then filled
    // in.
    auto& claim = Claims_Of(package)[index];
    claim.Package_Index = index;
    // Marked before the gold is added, so a second call for the same step stops at the Claimed
    // check.
    claim.Get_Check = 1;
    hub->User_Gold_Plus(step->second.Package_Value);
    // The claim record and the player's gold are saved by separate calls, and both must follow the
    // changes above.
    hub->LevelUp_Package_Data_Save();
    hub->Player_Data_Save();
    Balances_Show();
    // Another tab's rows are left alone; Package_UI_Init redraws them when that tab opens.
    if (type == LevelUp_Package_Now_Type) Step_Draw(package, index);
}

void LEVELUP_PACKAGE_Script::List_Item_In_Button_Event(const std::string& name) {
    Reward_Button_Init(LevelUp_Package_Now_Type, name);
}

void LEVELUP_PACKAGE_Script::Step_Select(const std::string& name) {
    for (auto& rows : Package_List_Item) {
        auto pressed = rows.find(name);
        if (pressed == rows.end()) continue;
        // The old highlight goes off before the new one goes on, so pressing the row already
        // selected leaves it highlighted.
        if (auto old = rows.find(Now_Select_OJ_Name); old != rows.end() && old->second.Get())
            old->second.Get()->Select_View(false);
        if (LEVELUP_PACKAGE_LIST_ITEM_Script* row = pressed->second.Get()) row->Select_View(true);
        Now_Select_OJ_Name = name;
        return;
    }
}

void LEVELUP_PACKAGE_Script::Button_Down_Event(const std::string&) {}

// Sends each control by its name. The closing and waiting checks come first, so they cover tabs,
// purchases, the note and the rows alike.
void LEVELUP_PACKAGE_Script::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    // The busy indicator stands in front of the panel while the store answers.
    if (Purchase.Buy_Waiting()) return;
    if (name == "Back_Button") {
        Exit();
    } else if (int tab = Package_Of(name, "Package", "_Slot_Button"); tab > 0) {
        // Tab names have no underscore before the digit ("Package2_Slot_Button"), while buy names
        // do ("Package_2_Buy_Button").
        Package_UI_Init(static_cast<LEVELUP_PACKAGE_TYPE>(tab));
    } else if (int buy = Package_Of(name, "Package_", "_Buy_Button"); buy > 0) {
        // Package 3 starts product 7 + 3 - 1 = 9.
        Purchase.Buy_Start(First_Product + buy - 1);
    } else if (name == "Buy_Note_OK_Button") {
        if (Package_UI_Panel_Complete_Check) {
            // Cleared before the other panel opens, so one grant opens it once.
            Package_UI_Panel_Complete_Check = false;
            Link_Script::i()->Package_UI_Panel_View(true, nullptr);
        }
        Show(Buy_Note_Panel_OJ, false);
    } else {
        // Whatever is left is tried as a row name; one that matches no row changes nothing.
        Step_Select(name);
    }
}

void LEVELUP_PACKAGE_Script::Purchase_Watch() {
    const IN_APP_PURCHASE_Driver::Buy_Result result = Purchase.Buy_Watch();
    using OUTCOME = IN_APP_PURCHASE_Driver::BUY_OUTCOME;
    Link_Script* hub = Link_Script::i();
    if (result.Outcome == OUTCOME::SUCCESS) {
        // The product this panel started, whichever tab shows now.
        const int package = result.Product_Index - First_Product + 1;
        // Product 9 gives package 3. A product outside 7 to 10 skips the offer and the note, but
        // the grant flag and the balances below are still handled.
        if (package >= 1 && package <= Package_COUNT) {
            Show(this->*kOffer[package - 1], false);
            Note_Show(hub->Text_Data(kBoughtText[package - 1]) + " " + hub->Text_Data(kReceivedText));
        }
        // Kept until the note's OK button is pressed, so the package panel opens after the note
        // rather than over it.
        if (result.First_Package_Granted) Package_UI_Panel_Complete_Check = true;
        Balances_Show();
    } else if (result.Outcome == OUTCOME::FAIL) {
        // The offer is left visible, so the player can try again.
        Note_Show(hub->Text_Data(kFailedText));
    }
}

void LEVELUP_PACKAGE_Script::Note_Show(const std::string& text) {
    Write(Buy_Note_Panel_Text, text);
    Show(Buy_Note_Panel_OJ, true);
}

void LEVELUP_PACKAGE_Script::Balances_Show() {
    Link_Script* hub = Link_Script::i();
    Write(Coin_Num_Text, Comma(hub->User_Coin));
    Write(Gold_Num_Text, Comma(hub->User_Gold));
}

void LEVELUP_PACKAGE_Script::Update() {
    Purchase_Watch();
    // The watch runs ahead of these checks; placed after them it would be skipped for as long as a
    // purchase is waiting.
    if (Closing || Purchase.Buy_Waiting() || Link_Script::i()->Loading_Rotate_Check()) return;
    if (!OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) return;
    // ESC acts as the front control: it closes the note if that is open, and the panel otherwise.
    Button_Up_Event(Shown(Buy_Note_Panel_OJ) ? "Buy_Note_OK_Button" : "Back_Button");
}

void LEVELUP_PACKAGE_Script::Exit() {
    // From here Button_Up_Event returns at once and Update stops after its purchase watch, so Exit
    // cannot run twice.
    Closing = true;
    engine::Destroy(&gameObject());
    // Moved to a local so the member is already empty when the callback runs; an empty callback is
    // skipped.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
