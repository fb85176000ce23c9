#pragma once

#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GEAR_MENU_UI_Script;
class MAINMENU_Script;
class MAINMENU_Top_UI_Script;
class SURVIVAL_WEAPON_OJ_Script;

// The survival-defence lobby: the player's or the companion's survival weapon
// with its stats and model, the best wave, the tickets (or the time to the
// refill), the way to the armoury and the two special offers, and the gear
// menu. Starting a run spends one ticket; opening it unlocks weapon 1001 for
// sale once the best wave is high enough.
class SURVIVAL_MAIN_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Wave_Unlock_Weapon = 1001;
    static constexpr int Text_Atk_Value = 1000110;
    static constexpr int Text_Speed_Value = 1000111;
    static constexpr int Text_Critical_Value = 1000112;
    static constexpr int Text_Atk_Rank = 1000116;
    static constexpr int Text_Speed_Rank = 1000117;
    static constexpr int Text_Critical_Rank = 1000118;
    static constexpr int Text_AI_Unlock_Note = 1000127;
    static constexpr int Text_All_Rank = 1000128;
    static constexpr float AI_Unlock_Note_Time = 1.0f;

    // ---- Template fields -----------------------------------------------------------
    engine::Ref<engine::GameObject> Fast_Start_UI_OJ;
    engine::Ref<engine::GameObject> Check_Box_On_Img_OJ;
    engine::Ref<engine::Text> Best_Score_Text;
    engine::Ref<engine::Text> Weapon_Name_Text;
    engine::Ref<engine::Image> Rank_Img;
    engine::Ref<engine::Image> Weapon_Thumb_Img;
    // Entry k marks bullet type k + 1.
    std::vector<engine::Ref<engine::GameObject>> Bullet_Type_OJ;
    engine::Ref<engine::GameObject> Player_Tap_UI_OJ;
    engine::Ref<engine::GameObject> AI_Tap_UI_OJ;
    engine::Ref<engine::Text> Ticket_Count_Text;
    engine::Ref<engine::Text> Atk_Info_Text;
    engine::Ref<engine::Text> Atk_Level_Text;
    engine::Ref<engine::Image> Atk_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Image> Atk_Gauge_Value_Img;
    engine::Ref<engine::Text> Atk_Value_Text;
    engine::Ref<engine::Text> Speed_Info_Text;
    engine::Ref<engine::Text> Speed_Level_Text;
    engine::Ref<engine::Image> Speed_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Image> Speed_Gauge_Value_Img;
    engine::Ref<engine::Text> Speed_Value_Text;
    engine::Ref<engine::Text> Critical_Info_Text;
    engine::Ref<engine::Text> Critical_Level_Text;
    engine::Ref<engine::Image> Critical_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Image> Critical_Gauge_Value_Img;
    engine::Ref<engine::Text> Critical_Value_Text;
    engine::Ref<engine::GameObject> Special_P_Weapon_Buy_Button_OJ;
    engine::Ref<engine::GameObject> Special_A_Weapon_Buy_Button_OJ;
    engine::Ref<engine::GameObject> AI_Unlock_Note_Panel_OJ;
    engine::Ref<engine::Text> AI_Unlock_Note_Text;
    engine::Ref<engine::GameObject> Fast_Start_Note_Panel_OJ;
    engine::Ref<GEAR_MENU_UI_Script> Gear_Menu_UI_Script;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;

    // ---- Given to UI_Init, state ----------------------------------------------------
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<SURVIVAL_WEAPON_OJ_Script> Survival_Weapon_OJ_Script;
    bool Fast_Start_Check = false;
    // True while the player's weapon is shown; also the armoury's page.
    bool Player_Weapon_Check = true;

    // Opens the lobby; the callback answers true for a start, false for leaving.
    void UI_Init(MAINMENU_Script* menu, SURVIVAL_WEAPON_OJ_Script* turntable, Delegate_Bool callback);
    void Weapon_Info_UI_Init(int index);
    void Survival_Mode_Start();
    void Weapon_Unlock_Check();
    void Special_Button_OJ_Operation();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The lobby's ticket line: "(count/max)", or the time to the refill without tickets.
    static std::string Ticket_Line(int count);

  protected:
    void Update() override;

  private:
    // One stat of the display: its texts, gauges and value.
    struct Stat_View {
        engine::Text* info;
        engine::Text* level;
        engine::Image* base_gauge;
        engine::Image* upgrade_gauge;
        engine::Text* value;
    };
    void Stat_Draw(const Stat_View& view, float base, float bonus, float max, const std::string& value) const;
    void Close(bool start);
    void Weapon_UI_Open();
    void Package_UI_Open(int kind);
    engine::Routine AI_Unlock_Note_Hide();

    Delegate_Bool UI_Exit_Del;
    bool Closing = false;
};
