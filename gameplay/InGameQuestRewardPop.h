#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Link_Script.h"
#include "core/OrderedMap.h"
#include "core/Shared_Types.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class LANGUAGE_Script;

// The mission-reward pop-up after a mission ("0_MainMenu_Prefab/R01_Dalily_mission_01"):
// claims every completed mission of the daily, repeat and achievement groups in
// turn, showing what each group paid; a group that paid nothing is passed over.
// After the achievement group it destroys itself, possibly inside the opening
// call, so the opener keeps only a handle to it.
class InGameQuestRewardPop : public Button_Relay_Panel {
  public:
    engine::Ref<LANGUAGE_Script> m_title;
    std::vector<engine::Ref<engine::GameObject>> m_rewardList;
    std::vector<engine::Ref<engine::Text>> m_rewardCntText;
    engine::Ref<engine::Animation> m_anim;

    QUEST_TYPE m_QuestType = QUEST_TYPE::NONE;
    OrderedMap<int, Link_Script::QUEST_SAVE_DATA_CLASS>* m_pQuestDataDic = nullptr;
    std::array<int, 6> m_rewardCnt{};

    void Set_Quest(QUEST_TYPE type);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  private:
    void Update() override;
    void Next();
    void Claim(int id, Link_Script::QUEST_SAVE_DATA_CLASS& progress, int reward_type, int value);
};
