/*
 * Shows the missions in three tabs and pays their rewards. Progress lives in the hub's saved maps,
 * goals and rewards in the ALLDATA table, and both are joined by mission id, which is also the key
 * of the row maps in text form. Quest_UI_Init opens a tab and List_Init builds or redraws its
 * rows. Single and collective claims both run through Reward_Button_Init, which checks the
 * mission, has Claim record and pay it, then refreshes the row and the badges.
 */
#include "frontend/QUEST_UI_Script.h"

#include <charconv>
#include <climits>

#include "core/ALLDATA.h"
#include "core/Control_Name.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/List_Row_Factory.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/QUEST_LIST_ITEM_Script.h"

GRIMHOLD_COMPONENT(QUEST_UI_Script, "QUEST_UI_Script",
                   t.Field("Daily_Slot_Select", &QUEST_UI_Script::Daily_Slot_Select)
                       .Field("Repeat_Slot_Select", &QUEST_UI_Script::Repeat_Slot_Select)
                       .Field("Achievement_Slot_Select", &QUEST_UI_Script::Achievement_Slot_Select)
                       .Field("Daily_Scroll_OJ", &QUEST_UI_Script::Daily_Scroll_OJ)
                       .Field("Repeat_Scroll_OJ", &QUEST_UI_Script::Repeat_Scroll_OJ)
                       .Field("Achievement_Scroll_OJ", &QUEST_UI_Script::Achievement_Scroll_OJ)
                       .Field("Daily_Scroll_Content", &QUEST_UI_Script::Daily_Scroll_Content)
                       .Field("Repeat_Scroll_Content", &QUEST_UI_Script::Repeat_Scroll_Content)
                       .Field("Achievement_Scroll_Content", &QUEST_UI_Script::Achievement_Scroll_Content)
                       .Field("Daily_mark_OJ", &QUEST_UI_Script::Daily_mark_OJ)
                       .Field("Repeat_mark_OJ", &QUEST_UI_Script::Repeat_mark_OJ)
                       .Field("Achievement_mark_OJ", &QUEST_UI_Script::Achievement_mark_OJ)
                       .Field("Receiveall_Button_OJ", &QUEST_UI_Script::Receiveall_Button_OJ)
                       .Field("Receiveall_Panel_OJ", &QUEST_UI_Script::Receiveall_Panel_OJ)
                       .Field("Receiveall_Panel_Text", &QUEST_UI_Script::Receiveall_Panel_Text)
                       .Field("Receiveall_List_OJ", &QUEST_UI_Script::Receiveall_List_OJ))

namespace {

constexpr const char* kRowTemplate = "0_MainMenu_Prefab/Quest_List_Item";
// The order in which Receive_All claims and Highlight searches. Those loops use the maps without a
// null check, so each type listed here needs its case in Progress_Of and Rows_Of.
constexpr QUEST_TYPE kTabs[] = {QUEST_TYPE::DAILY, QUEST_TYPE::REPEAT, QUEST_TYPE::ACHIEVEMENT};

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Set_Text(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

// A mission id as a row or button name: decimal digits only, nothing else.
bool Parse_Id(const std::string& text, int& id) {
    return Control_Name_Number(text, id);
}

// Null for an id that is not in the table. Saved progress can hold such ids, so callers check the
// result or rely on Claimable having done so.
const ALLDATA::MAKE_QUEST_DATA_CLASS* Mission_Row(int id) {
    auto row = ALLDATA::MAKE_QUEST_DATA.find(id);
    return row == ALLDATA::MAKE_QUEST_DATA.end() ? nullptr : &row->second;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------------------

void QUEST_UI_Script::Awake() {
    // If the object isn't found the reference stays empty: the back key is then not read and the
    // top bar is not refreshed after a claim.
    if (engine::GameObject* go = engine::GameObject::Find("MainMenu_Script_OJ"))
        MainMenu_Script = go->GetComponent<MAINMENU_Script>();
}

void QUEST_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}

// Hands out the hub's own maps, not copies, so a change made through the pointer is a change to
// the saved progress.
QUEST_UI_Script::Progress_Map* QUEST_UI_Script::Progress_Of(QUEST_TYPE type) {
    Link_Script* hub = Link_Script::i();
    switch (type) {
        case QUEST_TYPE::DAILY:
            return &hub->Quest_Daily_Class;
        case QUEST_TYPE::REPEAT:
            return &hub->Quest_Repeat_Class;
        case QUEST_TYPE::ACHIEVEMENT:
            return &hub->Quest_Achievement_Class;
        default:
            return nullptr;
    }
}

QUEST_UI_Script::Row_Map* QUEST_UI_Script::Rows_Of(QUEST_TYPE type) {
    switch (type) {
        case QUEST_TYPE::DAILY:
            return &Daily_List_Item;
        case QUEST_TYPE::REPEAT:
            return &Repeat_List_Item;
        case QUEST_TYPE::ACHIEVEMENT:
            return &Achievement_List_Item;
        default:
            return nullptr;
    }
}

engine::GameObject* QUEST_UI_Script::Content_Of(QUEST_TYPE type) const {
    switch (type) {
        case QUEST_TYPE::DAILY:
            return Daily_Scroll_Content.Get();
        case QUEST_TYPE::REPEAT:
            return Repeat_Scroll_Content.Get();
        case QUEST_TYPE::ACHIEVEMENT:
            return Achievement_Scroll_Content.Get();
        default:
            return nullptr;
    }
}

// Hides the summary, every tab mark and every list before showing the chosen pair, so it works
// from whichever tab was open. An unknown type leaves all lists hidden and draws no rows.
void QUEST_UI_Script::Quest_UI_Init(QUEST_TYPE type) {
    Quest_Now_Type = type;
    Now_Select_OJ_Name.clear();
    Show(Receiveall_Panel_OJ, false);
    for (const auto* mark : {&Daily_Slot_Select, &Repeat_Slot_Select, &Achievement_Slot_Select})
        Show(*mark, false);
    for (const auto* list : {&Daily_Scroll_OJ, &Repeat_Scroll_OJ, &Achievement_Scroll_OJ}) Show(*list, false);
    Quest_Mark_Check();
    switch (type) {
        case QUEST_TYPE::DAILY:
            Show(Daily_Slot_Select, true);
            Show(Daily_Scroll_OJ, true);
            break;
        case QUEST_TYPE::REPEAT:
            Show(Repeat_Slot_Select, true);
            Show(Repeat_Scroll_OJ, true);
            break;
        case QUEST_TYPE::ACHIEVEMENT:
            Show(Achievement_Slot_Select, true);
            Show(Achievement_Scroll_OJ, true);
            break;
        default:
            return;
    }
    // Moves the list back to its starting position, also when the tab that is already open is
    // pressed again.
    if (engine::GameObject* content = Content_Of(type)) content->transform().set_localPosition({0, 0, 0});
    List_Init(type);
}

// ---- Rows ----------------------------------------------------------------------------------

bool QUEST_UI_Script::Claimable(int id, const Link_Script::QUEST_SAVE_DATA_CLASS& saved) {
    // With a goal of 10, a count of 10 and Get_Check 0 can be claimed; a count of 9, or Get_Check
    // 1, cannot. An id missing from the table is never claimable.
    const ALLDATA::MAKE_QUEST_DATA_CLASS* row = Mission_Row(id);
    return row && saved.Count >= row->Count && saved.Get_Check == 0;
}

// Rebuilds the badges from nothing, so one whose last reward was just claimed goes out. The
// receive-all button shows as soon as one tab has something to claim.
void QUEST_UI_Script::Quest_Mark_Check() {
    for (const auto* badge : {&Daily_mark_OJ, &Repeat_mark_OJ, &Achievement_mark_OJ}) Show(*badge, false);
    Show(Receiveall_Button_OJ, false);
    Link_Script* hub = Link_Script::i();
    bool daily = false, repeat = false, achievement = false;
    // A mission without a saved entry counts as not due; find is used so that the check doesn't
    // add one.
    auto due = [](const Progress_Map& map, int id) {
        auto saved = map.find(id);
        return saved != map.end() && Claimable(id, saved->second);
    };
    // The table's order: the walk stops once every badge is up.
    for (const auto& [id, row] : ALLDATA::MAKE_QUEST_DATA) {
        (void)row;
        if (!achievement && due(hub->Quest_Achievement_Class, id)) {
            achievement = true;
            Show(Achievement_mark_OJ, true);
            Show(Receiveall_Button_OJ, true);
        }
        if (!repeat && due(hub->Quest_Repeat_Class, id)) {
            repeat = true;
            Show(Repeat_mark_OJ, true);
            Show(Receiveall_Button_OJ, true);
        }
        if (!daily && due(hub->Quest_Daily_Class, id)) {
            daily = true;
            Show(Daily_mark_OJ, true);
            Show(Receiveall_Button_OJ, true);
        }
        if (daily && repeat && achievement) break;
    }
}

// Safe to repeat: rows already made are redrawn in place, and only missing ones are created.
void QUEST_UI_Script::List_Init(QUEST_TYPE type) {
    Progress_Map* progress = Progress_Of(type);
    Row_Map* rows = Rows_Of(type);
    if (!progress || !rows) return;
    for (const auto& [id, saved] : *progress) {
        if (!Mission_Row(id)) {
            engine::Log::Warning("Missions: mission " + std::to_string(id) + " is not in the mission table");
            continue;
        }
        const std::string name = std::to_string(id);
        auto found = rows->find(name);
        // An entry can outlive its row object. Such a dead reference is replaced under the same
        // key instead of being drawn.
        if (found == rows->end() || !found->second.Get()) {
            engine::Ref<QUEST_LIST_ITEM_Script> made = List_Row_Factory::Make<QUEST_LIST_ITEM_Script>(
                kRowTemplate, Content_Of(type), id, &gameObject());
            if (!made.Get()) continue;  // logged by the factory
            // The row's reward button reaches the claim code through this reference.
            made.Get()->Quest_UI_Script = this;
            if (found == rows->end())
                found = rows->emplace(name, made).first;
            else
                found->second = made;
        }
        List_Item_Draw(*found->second.Get(), id, saved);
    }
}

void QUEST_UI_Script::List_Item_Draw(QUEST_LIST_ITEM_Script& row, int id,
                                     const Link_Script::QUEST_SAVE_DATA_CLASS& saved) {
    Link_Script* hub = Link_Script::i();
    const ALLDATA::MAKE_QUEST_DATA_CLASS* mission = Mission_Row(id);
    if (!mission) return;
    Set_Text(row.Quest_Note_Text, hub->Text_Data(id));
    // 3 of 10 fills 0.3 of the gauge. A goal of 0 shows it full and avoids dividing by zero.
    if (engine::Image* gauge = row.Progress_Gauge_Now_Img.Get())
        gauge->set_fillAmount(mission->Count > 0 ? static_cast<float>(saved.Count) / mission->Count : 1.0f);
    Set_Text(row.Progress_Count_Text, std::to_string(saved.Count) + "/" + std::to_string(mission->Count));

    if (engine::Image* icon = row.Reward_Type_Img.Get()) {
        // For reward type 2 this tries "reward_2_ex" first and then "reward_2". If neither exists
        // the icon keeps the sprite it had.
        const std::string plain = "reward_" + std::to_string(mission->Reward_Type);
        auto sprite = hub->Sprite_UI_Img.find(plain + "_ex");
        if (sprite == hub->Sprite_UI_Img.end()) sprite = hub->Sprite_UI_Img.find(plain);
        if (sprite != hub->Sprite_UI_Img.end()) {
            icon->set_sprite(sprite->second);
            icon->SetNativeSize();
        } else {
            engine::Log::Warning("Missions: no sprite \"" + plain + "\"");
        }
    }

    // Rows are reused, so button and claimed mark are both reset first. An unfinished mission then
    // shows neither, a finished one the button, and a claimed one the mark.
    engine::Image* button = row.Reward_Button_Img.Get();
    if (button) {
        button->set_enabled(false);
        // Touch is switched along with visibility, so a hidden button can't take the press meant
        // for the row.
        button->set_raycastTarget(false);
    }
    Show(row.Reward_Get_Img_OJ, false);
    if (saved.Count >= mission->Count) {
        if (saved.Get_Check != 0) {
            Show(row.Reward_Get_Img_OJ, true);
        } else if (button) {
            button->set_enabled(true);
            button->set_raycastTarget(true);
        }
    }
    Set_Text(row.Reward_Note_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, mission->Reward_Value));
    row.List_Index = id;
    // A redraw also removes the highlight, so a highlighted row loses it when its reward is
    // claimed.
    Show(row.Card_Select_Img, false);
}

// ---- Claims --------------------------------------------------------------------------------

bool QUEST_UI_Script::Reward_Button_Init(QUEST_TYPE type, const std::string& id_text) {
    int id = 0;
    Progress_Map* progress = Progress_Of(type);
    // The result is true only when a reward was really claimed; Receive_All relies on that for its
    // totals.
    if (!progress || !Parse_Id(id_text, id)) return false;
    auto saved = progress->find(id);
    // The reward button of a row that cannot be claimed is not touchable; a
    // claim that arrives anyway grants nothing.
    if (saved == progress->end() || !Claimable(id, saved->second)) return false;
    Claim(type, id, saved->second);
    // Only the open tab is redrawn here. Rows of the other tabs catch up in List_Init when their
    // tab is opened. The entry was changed by reference, so a repeat mission claimed at 10/10 is
    // drawn as 0/10.
    if (type == Quest_Now_Type)
        if (Row_Map* rows = Rows_Of(type))
            if (auto row = rows->find(id_text); row != rows->end() && row->second.Get())
                List_Item_Draw(*row->second.Get(), id, saved->second);
    Quest_Mark_Check();
    return true;
}

// The caller must have checked Claimable first: nothing is tested again here, and the table row is
// used without a null check. The claim is recorded and its progress saved before the reward is
// added.
void QUEST_UI_Script::Claim(QUEST_TYPE type, int id, Link_Script::QUEST_SAVE_DATA_CLASS& saved) {
    Link_Script* hub = Link_Script::i();
    switch (type) {
        case QUEST_TYPE::DAILY:
            saved.Get_Check = 1;
            hub->Mission_Daily_Data_Save();
            break;
        case QUEST_TYPE::ACHIEVEMENT:
            saved.Get_Check = 1;
            hub->Mission_Achievement_Data_Save();
            break;
        // Surplus progress is dropped: 12 of 10 becomes 0, not 2. Get_Check is not touched,
        // because the reset count alone closes the claim for a goal above 0.
        case QUEST_TYPE::REPEAT:
            // Starts over: it can be finished and claimed again.
            saved.Count = 0;
            hub->Mission_Repeat_Data_Save();
            break;
        // Leaves before the reward, so a type with no saved map pays nothing.
        default:
            return;
    }
    const ALLDATA::MAKE_QUEST_DATA_CLASS& mission = *Mission_Row(id);
    const int type_index = mission.Reward_Type;
    if (type_index == static_cast<int>(QUEST_REWARD_TYPE::COIN)) {
        hub->User_Coin_Plus(mission.Reward_Value);
    } else if (type_index == static_cast<int>(QUEST_REWARD_TYPE::GOLD)) {
        hub->User_Gold_Plus(mission.Reward_Value);
    } else if (type_index >= static_cast<int>(QUEST_REWARD_TYPE::GRENADE) &&
               type_index <= static_cast<int>(QUEST_REWARD_TYPE::EXP_UP)) {
        // Item slots start at reward type 3, so type 5 goes to slot 2. The range test above must
        // not let a type below 3 through, or the index would wrap.
        int& count = hub->User_Item_Count[static_cast<size_t>(type_index - 3)];
        // Items have no cap of their own; stop short of wrapping around.
        const long long sum = static_cast<long long>(count) + mission.Reward_Value;
        // The sum is made in 64 bits and then capped: 2147483640 plus 100 is stored as 2147483647.
        count = static_cast<int>(std::min<long long>(sum, INT_MAX));
    }
    // Comes after the reward so that the save includes it; the top bar is refreshed last to show
    // the new amounts.
    hub->Player_Data_Save();
    if (MAINMENU_Script* menu = MainMenu_Script.Get())
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
}

// The id is looked up in the open tab only, and a refused claim is silently ignored.
void QUEST_UI_Script::List_Item_In_Button_Event(const std::string& id) {
    Reward_Button_Init(Quest_Now_Type, id);
}

// Claims everything due in all three tabs, not just the open one, and adds up what was paid for
// the summary.
void QUEST_UI_Script::Receive_All() {
    std::array<long long, Reward_Type_Count> totals{};
    bool any = false;
    for (QUEST_TYPE type : kTabs) {
        Progress_Map* progress = Progress_Of(type);
        // Ids first: a claim saves and redraws, the walk keeps to the map's order.
        std::vector<int> ids;
        for (const auto& [id, saved] : *progress)
            if (Claimable(id, saved)) ids.push_back(id);
        for (int id : ids) {
            // Looked up without a null check, which holds because only ids that passed Claimable
            // were collected.
            const ALLDATA::MAKE_QUEST_DATA_CLASS mission = *Mission_Row(id);
            // Uses the same path as a single press, so each claim is checked, saved and redrawn on
            // its own. One that is refused is left out of the totals.
            if (!Reward_Button_Init(type, std::to_string(id))) continue;
            any = true;
            // Reward type 1 is counted in slot 0. A type outside the range is still claimed but
            // has no place in the summary.
            if (mission.Reward_Type >= 1 && mission.Reward_Type <= Reward_Type_Count)
                totals[static_cast<size_t>(mission.Reward_Type - 1)] += mission.Reward_Value;
        }
    }
    // With nothing claimed the summary panel isn't opened.
    if (!any) return;
    Show(Receiveall_Panel_OJ, true);
    // The label and entry lists may be shorter than the totals, hence the two size checks. A
    // reward type with total 0 gets the text "X0" but its entry is hidden.
    for (size_t k = 0; k < totals.size(); ++k) {
        if (k < Receiveall_Panel_Text.size())
            Set_Text(Receiveall_Panel_Text[k], "X" + std::to_string(totals[k]));
        if (k < Receiveall_List_OJ.size()) Show(Receiveall_List_OJ[k], totals[k] > 0);
    }
}

// Receives any control name the screen doesn't know. A name that is no row's key in any tab
// changes nothing, and the first tab in kTabs order that has the key wins.
void QUEST_UI_Script::Highlight(const std::string& id) {
    for (QUEST_TYPE type : kTabs) {
        Row_Map* rows = Rows_Of(type);
        auto pressed = rows->find(id);
        if (pressed == rows->end()) continue;
        // The old row is cleared before the new one is lit, so pressing the same row twice leaves
        // it highlighted. After a tab change the stored name is empty and no old row is found.
        if (auto before = rows->find(Now_Select_OJ_Name); before != rows->end())
            if (QUEST_LIST_ITEM_Script* row = before->second.Get()) Show(row->Card_Select_Img, false);
        if (QUEST_LIST_ITEM_Script* row = pressed->second.Get()) Show(row->Card_Select_Img, true);
        Now_Select_OJ_Name = id;
        return;
    }
}

// ---- Controls ------------------------------------------------------------------------------

void QUEST_UI_Script::Button_Down_Event(const std::string&) {}

void QUEST_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Back_Button") {
        Panel_View(false);
        // Hiding the screen isn't enough: the menu also has to be put back into its initial state
        // to carry on.
        if (MAINMENU_Script* menu = MainMenu_Script.Get())
            menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    } else if (name == "Daily_Slot_Button") {
        Quest_UI_Init(QUEST_TYPE::DAILY);
    } else if (name == "Repeat_Slot_Button") {
        Quest_UI_Init(QUEST_TYPE::REPEAT);
    } else if (name == "Achievement_Slot_Button") {
        Quest_UI_Init(QUEST_TYPE::ACHIEVEMENT);
    } else if (name == "Receive_All_Button") {
        Receive_All();
    } else if (name == "Receiveall_Exit_Button") {
        Show(Receiveall_Panel_OJ, false);
    } else {
        // Rows are named by mission id, so whatever is not a fixed control is tried as a row.
        Highlight(name);
    }
}

void QUEST_UI_Script::Update() {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    // Read directly, as the menu reads it: not only when this screen is in front.
    if (!menu || !menu->ESC_Key_Check()) return;
    engine::GameObject* summary = Receiveall_Panel_OJ.Get();
    // The key closes the innermost thing first: with the summary open, one press closes it and the
    // next leaves the screen.
    Button_Up_Event(summary && summary->activeSelf() ? "Receiveall_Exit_Button" : "Back_Button");
}
