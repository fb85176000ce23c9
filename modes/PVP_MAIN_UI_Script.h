#pragma once

#include <string>
#include <vector>

#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/Weapon_Item_Lobby.h"

class MAINMENU_Script;

// The player-versus-player lobby: nickname, record, tier with its points, the
// equipped weapons, the consumable items, the play-count reward track and the
// tickets. Opening it applies the promotions the stored points allow and
// rewards them; its start asks the menu to run the matchmaking.
class PVP_MAIN_UI_Script : public Weapon_Item_Lobby {
  public:
    static constexpr int kPlayCountMarks = 9;
    static constexpr int kPlayCountTop = 2000;
    static constexpr float kTrackStep = 250;

    // ---- Template fields ------------------------------------------------------------
    engine::Ref<engine::Text> Ticket_Count_Text;
    engine::Ref<engine::Text> Player_Name;
    engine::Ref<engine::Image> Grade_Img;
    std::vector<engine::Ref<engine::Text>> PVP_Stat_Text;    // wins, losses, rate
    std::vector<engine::Ref<engine::Text>> Grade_Stat_Text;  // grade, points / requirement, points to go
    engine::Ref<engine::Slider> Grade_Slider;
    engine::Ref<engine::Text> Frequency_Reward_Count;
    engine::Ref<engine::Text> Info_Text;
    engine::Ref<engine::Slider> PVP_Play_Gauge;
    std::vector<engine::Ref<engine::GameObject>> PVP_Reward_OJ;

    void UI_Init(MAINMENU_Script* controller, Delegate_Bool callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    void Weapon_Change_UI_Init(int weapon) { Weapon_Slot_View(weapon); }
    void Item_UI_Init(int item) { Item_Select(item); }
    void Item_Buy_Start() { Item_Buy(); }
    void Repeat_UI_Init();
    void Game_Start();

    // The play-count gauge's value (0 to 1) for `played` matches.
    static float Play_Gauge_Value(int played);
    // The tier colour of a grade's badge.
    static engine::Color Grade_Colour(int grade);
    // The grades the stored points promote to, applied to the hub one step at a time.
    static std::vector<int> Apply_Pending_Promotions();

  protected:
    void Update() override;

  private:
    void Ticket_View();
    void Record_View();
    void Grade_View();
    void Open_Grade_Reward(const std::vector<int>& promoted);
    std::vector<engine::Vector3> Reward_Row_Places;
};
