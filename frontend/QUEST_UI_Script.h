#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Link_Script.h"
#include "core/OrderedMap.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;
class QUEST_LIST_ITEM_Script;

// The missions screen of the main menu: the daily, repeat and achievement
// missions with their progress, one claim per finished mission or all at once
// with a summary of what came in, and a badge on every tab that holds a
// reward. Progress is counted by the hub; this screen shows, claims and grants.
// Made once by the menu and reused.
class QUEST_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Reward_Type_Count = 6;

    engine::Ref<engine::GameObject> Daily_Slot_Select;
    engine::Ref<engine::GameObject> Repeat_Slot_Select;
    engine::Ref<engine::GameObject> Achievement_Slot_Select;
    engine::Ref<engine::GameObject> Daily_Scroll_OJ;
    engine::Ref<engine::GameObject> Repeat_Scroll_OJ;
    engine::Ref<engine::GameObject> Achievement_Scroll_OJ;
    engine::Ref<engine::GameObject> Daily_Scroll_Content;
    engine::Ref<engine::GameObject> Repeat_Scroll_Content;
    engine::Ref<engine::GameObject> Achievement_Scroll_Content;
    engine::Ref<engine::GameObject> Daily_mark_OJ;
    engine::Ref<engine::GameObject> Repeat_mark_OJ;
    engine::Ref<engine::GameObject> Achievement_mark_OJ;
    engine::Ref<engine::GameObject> Receiveall_Button_OJ;
    engine::Ref<engine::GameObject> Receiveall_Panel_OJ;
    std::vector<engine::Ref<engine::Text>> Receiveall_Panel_Text;     // one per reward type
    std::vector<engine::Ref<engine::GameObject>> Receiveall_List_OJ;  // one per reward type

    engine::Ref<MAINMENU_Script> MainMenu_Script;
    QUEST_TYPE Quest_Now_Type = QUEST_TYPE::NONE;
    std::string Now_Select_OJ_Name;
    OrderedMap<std::string, engine::Ref<QUEST_LIST_ITEM_Script>> Daily_List_Item;
    OrderedMap<std::string, engine::Ref<QUEST_LIST_ITEM_Script>> Repeat_List_Item;
    OrderedMap<std::string, engine::Ref<QUEST_LIST_ITEM_Script>> Achievement_List_Item;

    void Panel_View(bool show);
    // Shows one tab; any other value leaves every list hidden.
    void Quest_UI_Init(QUEST_TYPE type);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;
    // Claims one mission of the given kind; refused unless it is claimable.
    // True when it was claimed.
    bool Reward_Button_Init(QUEST_TYPE type, const std::string& id);
    void List_Item_In_Button_Event(const std::string& id);

    // Progress and the table's target allow a claim, and it was not taken yet.
    static bool Claimable(int id, const Link_Script::QUEST_SAVE_DATA_CLASS& saved);

  protected:
    void Awake() override;
    void Update() override;

  private:
    using Progress_Map = OrderedMap<int, Link_Script::QUEST_SAVE_DATA_CLASS>;
    using Row_Map = OrderedMap<std::string, engine::Ref<QUEST_LIST_ITEM_Script>>;

    static Progress_Map* Progress_Of(QUEST_TYPE type);
    Row_Map* Rows_Of(QUEST_TYPE type);
    engine::GameObject* Content_Of(QUEST_TYPE type) const;
    void Quest_Mark_Check();
    void List_Init(QUEST_TYPE type);
    void List_Item_Draw(QUEST_LIST_ITEM_Script& row, int id, const Link_Script::QUEST_SAVE_DATA_CLASS& saved);
    // The claim itself, after the checks; gives the reward type and value.
    void Claim(QUEST_TYPE type, int id, Link_Script::QUEST_SAVE_DATA_CLASS& saved);
    void Receive_All();
    void Highlight(const std::string& id);
};
