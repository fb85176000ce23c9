/*
 * Drives the stage list, one page of cells per area, from which a stage is started. UI_Init opens
 * the highest area through Area_View, which loads the area's records into Area_Data, redraws the
 * cells from them and selects the first uncleared stage. Update then slides the list towards the
 * selection until the player drags it or picks a cell. Button_Up_Event takes every control by
 * name, the back key included, and leads on to paging, selection, Game_Start or Exit. A record of
 * -1 means locked, 0 open but not cleared, and 1 or more cleared with a rank.
 */
#include "frontend/STAGE_SELECT_LIST_UI_Script.h"

#include <charconv>
#include <utility>

#include "core/ALLDATA.h"
#include "core/Button_Script.h"
#include "core/DEFINE_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "frontend/Frontend_Names.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/MAINMENU_UI_Script.h"
#include "frontend/STAGE_SELECT_LIST_ITEM_Script.h"
#include "frontend/Widget_Helpers.h"

using namespace widgets;

GRIMHOLD_COMPONENT(STAGE_SELECT_LIST_UI_Script, "STAGE_SELECT_LIST_UI_Script",
                   Weapon_Item_Lobby::Lobby_Fields(t)
                       .Field("ScrollList_ScrollRect", &STAGE_SELECT_LIST_UI_Script::ScrollList_ScrollRect)
                       .Field("ScrollList_Content", &STAGE_SELECT_LIST_UI_Script::ScrollList_Content)
                       .Field("ScrollList_GridLayoutGroup",
                              &STAGE_SELECT_LIST_UI_Script::ScrollList_GridLayoutGroup)
                       .Field("Area_Text", &STAGE_SELECT_LIST_UI_Script::Area_Text)
                       .Field("Left_Button_OJ", &STAGE_SELECT_LIST_UI_Script::Left_Button_OJ)
                       .Field("Right_Button_OJ", &STAGE_SELECT_LIST_UI_Script::Right_Button_OJ)
                       .Field("Reward_View_Button_OJ", &STAGE_SELECT_LIST_UI_Script::Reward_View_Button_OJ)
                       .Field("Progress_Value_Text", &STAGE_SELECT_LIST_UI_Script::Progress_Value_Text)
                       .Field("Reward_UI_Panel_OJ", &STAGE_SELECT_LIST_UI_Script::Reward_UI_Panel_OJ)
                       .Field("Area_Num_Text", &STAGE_SELECT_LIST_UI_Script::Area_Num_Text)
                       .Field("Area_Reward_OJ", &STAGE_SELECT_LIST_UI_Script::Area_Reward_OJ))

namespace {

constexpr int kCountdownStage = 80;
constexpr int kTutorialPage = 1;
constexpr int kReviewStage = 11;
constexpr float kCentringRate = 5;
// The squared scroll speed below which the list counts as resting.
constexpr float kRestingSpeed = 1e-10f;
const engine::Color kUnlockTintCleared = engine::Color32(24, 1, 1, 255);
const engine::Color kUnlockTintOther = engine::Color32(0, 0, 0, 255);

}  // namespace

// ---- Opening ------------------------------------------------------------------------------

void STAGE_SELECT_LIST_UI_Script::UI_Init(MAINMENU_Script* controller, Delegate_Bool callback) {
    Link_Script* hub = Link_Script::i();
    MainMenu_Script = controller;
    UI_Exit_Bool = std::move(callback);
    Top_Bar_Lobby_View();

    Now_Area_Index = Max_Area_Index = hub->Area_Data_MAX_Check();
    // Paging needs area 2: its preference "not 0" here, where the stage records ask for exactly 1.
    const bool paging = SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(2)) != 0;
    Show(Left_Button_OJ, paging);
    Show(Right_Button_OJ, paging);

    Area_View(Now_Area_Index);
    // Area_View does not move the content, so only opening the panel puts it back at the start;
    // Update glides on from there.
    if (engine::RectTransform* content = ScrollList_Content.Get())
        content->transform().set_localPosition({0, 0, 0});
    if (engine::ScrollRect* scroll = ScrollList_ScrollRect.Get()) scroll->StopMovement();
    ScrillList_Move_Check = true;

    Weapon_Slot_View(hub->User_Weapon_Slot_1_Index);
    Item_Select(2);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    Review_Check();
    if (hub->Tutorial_Check[kTutorialPage] == 0) hub->Tutorial_Panel_View(kTutorialPage);
}

// The distance to stage 80 from either side: stage 60 gives 20 and stage 85 gives 5. Cell_Build
// picks the counter that tells the two sides apart.
int STAGE_SELECT_LIST_UI_Script::Stage_Countdown(int stage) {
    return stage > kCountdownStage ? stage - kCountdownStage : kCountdownStage - stage;
}

// Key is meaningful only when this returns true, as it may have been written before a later test
// fails.
bool STAGE_SELECT_LIST_UI_Script::Cell_Key(const std::string& name, int& key) {
    if (name.empty() || name.size() > 2) return false;
    const char* end = name.data() + name.size();
    // The parse must use up the whole name, so "1a" is refused; "-1" does parse but falls to the
    // range test.
    auto [ptr, ec] = std::from_chars(name.data(), end, key);
    // "07" is not a cell name: the cells are named by their key as written.
    return ec == std::errc() && ptr == end && key >= 0 && key < kCells && std::to_string(key) == name;
}

// ---- Areas and cells ------------------------------------------------------------------------

void STAGE_SELECT_LIST_UI_Script::Area_View(int area) {
    Link_Script* hub = Link_Script::i();
    Now_Area_Index = area;
    if (auto records = hub->Area_ALL_Data_Load(area)) {
        Area_Data = *records;
    } else {
        engine::Log::Warning("StageSelect: area " + std::to_string(area) + " is not open; shown as locked");
        // Locks every cell of the page, so the cells can still be drawn without records.
        Area_Data.fill(-1);
    }
    Set_Text(Area_Text, Area_Word + std::to_string(area));
    // Offered only on the highest area, and only if that area has a reward object: with four
    // objects, area 5 gets no button.
    Show(Reward_View_Button_OJ, static_cast<int>(Area_Reward_OJ.size()) >= area && area == Max_Area_Index);

    for (int k = 0; k < kCells; ++k) Cell_Build(k);
    ScrillList_Move_Check = true;
    // Leftover speed from the previous page would look like a drag to Update and switch the
    // centring off.
    if (engine::ScrollRect* scroll = ScrollList_ScrollRect.Get()) scroll->StopMovement();

    // The last cell is the fallback that stays selected on a fully cleared page; otherwise the
    // first record of 0 takes over below.
    Cell_Select(kCells - 1);
    for (int k = 0; k < kCells; ++k)
        if (Area_Data[k] == 0) {
            Cell_Select(k);
            Show(GameStart_Button_OJ, Area_Data[k] != -1);
            break;
        }
    // Counts the cleared stages from the selection: an open stage at key 7 has seven before it and
    // gives "7/20", while a cleared last cell, key 19, counts itself and gives "20/20".
    const int done = Area_Data[Now_Select_Index] < 1 ? Now_Select_Index : Now_Select_Index + 1;
    Set_Text(Progress_Value_Text, std::to_string(done) + "/20");
}

void STAGE_SELECT_LIST_UI_Script::Cell_Build(int k) {
    STAGE_SELECT_LIST_ITEM_Script* cell = nullptr;
    // Cells are built once and reused for every area; one that has since been destroyed reads as
    // null and is built anew.
    if (auto found = Stage_List_Item.find(k); found != Stage_List_Item.end()) cell = found->second.Get();
    if (!cell) {
        engine::RectTransform* content = ScrollList_Content.Get();
        engine::GameObject* made = engine::Templates::Instantiate(
            std::string(Frontend_Names::MainMenu_Prefab) + "STAGE_SELECT_LIST_ITEM",
            content ? &content->transform() : &transform());
        cell = made ? made->GetComponent<STAGE_SELECT_LIST_ITEM_Script>() : nullptr;
        if (!cell) {
            engine::Log::Error("StageSelect: the stage cell template could not be placed");
            // An object without the cell component is removed again, so no stray one stays in the
            // list.
            if (made) engine::Destroy(made);
            return;
        }
        made->set_name(std::to_string(k));
        Stage_List_Item[k] = cell;
        if (Button_Script* relay = cell->Button_Event_Script.Get()) {
            // Releases must reach this panel under the cell's key, which Cell_Key turns back into
            // a number.
            relay->Panel_Transform = &gameObject();
            relay->Change_OJ_Name(std::to_string(k));
        }
        cell->Index = k;
    }

    const int a = Now_Area_Index;
    // Stage numbers run on across areas. With 20 cells to an area, area 1 key 0 is stage 1 and
    // area 4 key 19 is stage 80.
    const int s = a * kCells + k - (kCells - 1);
    const int v = Area_Data[k];
    // A reused cell still shows the previous area's stage, so every optional part is switched off
    // before the ones that apply are switched on.
    Show(cell->Select_Img_OJ, false);
    if (engine::Image* rank = cell->Rank_Img.Get()) rank->set_enabled(false);
    Show(cell->Survival_Unlock_OJ, false);
    Show(cell->BossRaid_Unlock_OJ, false);
    Show(cell->PVP_Unlock_OJ, false);
    Show(cell->Boss_Stage_OJ, false);
    Show(cell->Grimhold_Count_UI_OJ, false);
    Show(cell->Grimhold_Later_Count_UI_OJ, false);
    Show(cell->Reward_Img_OJ, false);
    Set_Text(cell->Reward_Text, "");

    if (s > kCountdownStage) {
        Show(cell->Grimhold_Later_Count_UI_OJ, true);
        Set_Text(cell->Day_Later_Count_Text, std::to_string(Stage_Countdown(s)));
    } else {
        Show(cell->Grimhold_Count_UI_OJ, true);
        // Stage 80 itself shows an image in place of the number 0; stage 79 shows 1.
        const bool day = s == kCountdownStage;
        if (engine::Text* count = cell->Day_Count_Text.Get()) {
            count->set_enabled(!day);
            if (!day) count->set_text(std::to_string(Stage_Countdown(s)));
        }
        if (engine::Image* image = cell->Day_Img.Get()) image->set_enabled(day);
    }

    // Locked and open stages share the uncleared look; the text colour and the reward tell them
    // apart.
    Show(cell->Clear_OK_BG_Img_OJ, v > 0);
    Show(cell->Enabled_Skull_Img_OJ, v > 0);
    Show(cell->Clear_NO_BG_Img_OJ, v <= 0);
    Show(cell->Disabled_Skull_Img_OJ, v <= 0);
    // Record 1 takes the first rank name. A record beyond the names still counts as cleared but
    // shows no rank.
    if (v >= 1 && v <= static_cast<int>(Rank_Img_Name.size())) {
        if (cell->Rank_Img.Get()) cell->Rank_Img.Get()->set_enabled(true);
        Sprite_From(cell->Rank_Img, Link_Script::i()->Sprite_UI_Img, "stagerank_" + Rank_Img_Name[v - 1],
                    false);
    } else if (v == 0) {
        Show(cell->Reward_Img_OJ, true);
        // The reward is shown only while the stage is open and uncleared. Area 2 key 3 gives 800 +
        // 60 + 100, so "X 960".
        Set_Text(cell->Reward_Text, "X " + std::to_string(a * 400 + k * 20 + 100));
    }

    // Colour index: 0 locked, 1 open, 2 cleared.
    const int c = v == -1 ? 0 : v == 0 ? 1 : 2;
    const engine::Color& colour = Text_Color[c];
    Tint(cell->Grimhold_Count_Prefix_Img, colour);
    if (engine::Text* t = cell->Day_Count_Text.Get()) t->set_color(colour);
    Tint(cell->Day_Img, colour);
    if (engine::Text* t = cell->Day_Later_Count_Text.Get()) t->set_color(colour);
    for (const auto& image : cell->Days_Later_Img) Tint(image, colour);

    const engine::Color& unlock_tint = c == 2 ? kUnlockTintCleared : kUnlockTintOther;
    // These marks exist in area 1 only, on stages 3, 10 and 15.
    if (a == 1) {
        if (k == 2) {
            Show(cell->Survival_Unlock_OJ, true);
            Tint(cell->Survival_Unlock_Img, unlock_tint);
        } else if (k == 9) {
            Show(cell->BossRaid_Unlock_OJ, true);
            Tint(cell->BossRaid_Unlock_Img, unlock_tint);
        } else if (k == 14) {
            Show(cell->PVP_Unlock_OJ, true);
            Tint(cell->PVP_Unlock_Img, unlock_tint);
        }
    }
    // True only for the last cell of an area, such as stages 20 and 40.
    if (s % kCells == 0) {
        Show(cell->Boss_Stage_OJ, true);
        Tint(cell->Boss_Stage_Img, unlock_tint);
    }
}

void STAGE_SELECT_LIST_UI_Script::Cell_Select(int key) {
    auto cell_at = [this](int k) -> STAGE_SELECT_LIST_ITEM_Script* {
        auto found = Stage_List_Item.find(k);
        return found == Stage_List_Item.end() ? nullptr : found->second.Get();
    };
    // The old mark goes off before the new one comes on, so selecting the same key again leaves it
    // marked. The start button is left to the callers.
    if (STAGE_SELECT_LIST_ITEM_Script* old = cell_at(Now_Select_Index)) Show(old->Select_Img_OJ, false);
    if (STAGE_SELECT_LIST_ITEM_Script* now = cell_at(key)) Show(now->Select_Img_OJ, true);
    Now_Select_Index = key;
}

// ---- Per frame ------------------------------------------------------------------------------

void STAGE_SELECT_LIST_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) {
        engine::GameObject* reward = Reward_UI_Panel_OJ.Get();
        // The back key closes the reward panel first and the list only when that is not open.
        // Going through Button_Up_Event keeps the Closing test in force.
        Button_Up_Event(reward && reward->activeSelf() ? "Reward_UI_OK_Button" : "Exit_Button");
        return;
    }
    if (!ScrillList_Move_Check) return;
    engine::ScrollRect* scroll = ScrollList_ScrollRect.Get();
    engine::RectTransform* content = ScrollList_Content.Get();
    if (!scroll || !content) return;
    if (scroll->velocity().sqrMagnitude() >= kRestingSpeed) {
        ScrillList_Move_Check = false;  // the player drags: leave the list where it is
        return;
    }
    float step = 0;
    if (engine::GridLayoutGroup* grid = ScrollList_GridLayoutGroup.Get())
        step = grid->cellSize().x + grid->spacing().x;
    // Keys 0 to 2 keep the list at its start. With a step of 100, key 5 gives -300, which leaves
    // two cells ahead of the selected one.
    const float target = Now_Select_Index <= 1 ? 0.0f : -step * static_cast<float>(Now_Select_Index - 2);
    engine::Transform& list = content->transform();
    // Covers a share of the remaining distance each frame: a tenth at 0.02 seconds. The clamp
    // makes a frame longer than 0.2 seconds land on the target rather than overshoot.
    list.set_localPosition(
        engine::Vector3::Lerp(list.localPosition(), {target, 0, 0},
                              engine::Mathf::Clamp01(engine::Time::deltaTime() * kCentringRate)));
}

// ---- Controls ---------------------------------------------------------------------------------

void STAGE_SELECT_LIST_UI_Script::Button_Down_Event(const std::string&) {}

void STAGE_SELECT_LIST_UI_Script::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    int key = 0;
    if (name == "Exit_Button") {
        Exit(false);
    } else if (name == "Left_Button") {
        // Paging wraps both ways: left from area 1 goes to the highest area, and right from the
        // highest goes to area 1.
        Area_View(Now_Area_Index - 1 <= 0 ? Max_Area_Index : Now_Area_Index - 1);
    } else if (name == "Right_Button") {
        Area_View(Now_Area_Index + 1 > Max_Area_Index ? 1 : Now_Area_Index + 1);
    } else if (name == "Reward_View_Button") {
        // The reward objects are ordered by area from 1, so area 3 shows entry 2 and hides the
        // others.
        for (int i = 0; i < static_cast<int>(Area_Reward_OJ.size()); ++i)
            Show(Area_Reward_OJ[i], i == Now_Area_Index - 1);
        Set_Text(Area_Num_Text, Area_Word + std::to_string(Now_Area_Index));
        Show(Reward_UI_Panel_OJ, true);
    } else if (name == "Reward_UI_OK_Button") {
        Show(Reward_UI_Panel_OJ, false);
    } else if (name == "GameStart_Button") {
        Game_Start();
    } else if (name == "Weapon_Change_Button") {
        Exit(true);
    } else if (Weapon_Item_Control(name)) {
    } else if (Cell_Key(name, key)) {
        // A second press on the selected cell acts as the start button, but only while that button
        // is showing, so a locked stage cannot start this way.
        if (key == Now_Select_Index) {
            engine::GameObject* start = GameStart_Button_OJ.Get();
            if (start && start->activeSelf()) Game_Start();
            return;
        }
        Cell_Select(key);
        // The player has picked a visible cell, so the list must not slide away beneath it.
        ScrillList_Move_Check = false;
        Show(GameStart_Button_OJ, Area_Data[key] != -1);
    }
}

void STAGE_SELECT_LIST_UI_Script::Game_Start() {
    Link_Script* hub = Link_Script::i();
    hub->Select_Area_Index = Now_Area_Index;
    // The same numbering as in Cell_Build: area 2 key 4 is stage 25. It is stored before the menu
    // state changes, so the choice is in place when the menu acts on it.
    hub->Select_Stage_Index = Now_Area_Index * kCells + Now_Select_Index - (kCells - 1);
    if (MAINMENU_Script* menu = MainMenu_Script.Get()) menu->MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
}

void STAGE_SELECT_LIST_UI_Script::Exit(bool weapon_change) {
    Lobby_Exit(weapon_change, WEAPON_SHOP_RETURN_CHECK::STAGE);
}

void STAGE_SELECT_LIST_UI_Script::Review_Check() {
    Link_Script* hub = Link_Script::i();
    if (DEFINE_Script::Define_DEVICE != DEFINE_DEVICE::DEVICE) return;
    // Asks once, and only when stage 11 of area 1 is no longer locked.
    if (hub->Review_Popup_Check == 1 || hub->Area_Data_Load(1, kReviewStage) == -1) return;
    hub->Review_Popup_Check = 1;
    // Saved before the popup opens, so quitting without an answer does not bring it back next
    // time.
    hub->Option_Data_Save();
    // The callback captures nothing and fetches the hub again, so it does not depend on this panel
    // still existing when the player answers.
    hub->REVIEW_UI_Panel([](bool Yes_Check) {
        if (!Yes_Check) return;
        Link_Script* link = Link_Script::i();
        if (DEFINE_Script::Define_OS == DEFINE_OS::ANDROID)
            link->Open_URL(link->Google_Review_URL);
        else if (DEFINE_Script::Define_OS == DEFINE_OS::IOS)
            link->Open_URL(link->IOS_Review_URL);
    });
}
