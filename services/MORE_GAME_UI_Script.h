#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The promoted games in panel order. The member names are the reward flags'
// keys in the player's store: never rename them.
enum class MORE_GAME_KIND : int {
    GRIM_SNIPER = 0,
    DEAD_HIGHWAY = 1,
    TOWER_SIEGE = 2,
    CRYPT_PUZZLE = 3,
    SKY_RAIDERS = 4,
    IRON_LEGION = 5,
    NIGHT_HUNTER = 6,
    LAST_OUTPOST = 7,
};

// The maker's other games, each with a link and a one-time gold reward for
// following it.
class MORE_GAME_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Kind_Count = 8;
    static const char* Kind_Name(MORE_GAME_KIND kind);
    static std::string Reward_Key(MORE_GAME_KIND kind);

    std::vector<engine::Ref<engine::GameObject>> Reward_UI_OJ;
    std::vector<engine::Ref<engine::Text>> Reward_Value_Text;
    std::array<std::string, Kind_Count> One_Link_URL;
    Delegate_Void UI_Exit_Del;
    int Reward_Gold_Value = 30;

    void UI_Init(Delegate_Void callback);
    void Reward_Icon_OJ_Init();
    void Market_URL_Open(MORE_GAME_KIND kind);
    static bool Get_Reward_Check(MORE_GAME_KIND kind);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Exit();
    bool Closing = false;
};
