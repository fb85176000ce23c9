/*
 * Pays out finished missions one group at a time and shows the totals for the group on screen.
 * Set_Quest picks the group's saved progress, has Claim pay each finished mission, saves, then
 * fills the reward entries. Next moves to the following group or destroys the pop-up, and runs
 * either from the OK button or straight from Set_Quest when nothing was claimed. The groups share
 * m_QuestType and m_rewardCnt, so both are set again before anything is claimed.
 */
#include "gameplay/InGameQuestRewardPop.h"

#include "core/ALLDATA.h"
#include "core/LANGUAGE_Script.h"
#include "engine/input/Input.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(InGameQuestRewardPop, "InGameQuestRewardPop",
                   t.Field("m_title", &InGameQuestRewardPop::m_title)
                       .Field("m_rewardList", &InGameQuestRewardPop::m_rewardList)
                       .Field("m_rewardCntText", &InGameQuestRewardPop::m_rewardCntText)
                       .Field("m_anim", &InGameQuestRewardPop::m_anim))

void InGameQuestRewardPop::Set_Quest(QUEST_TYPE type) {
    // Each group is walked at most once, so the recursion is three deep at most.
    Link_Script* hub = Link_Script::i();
    // The same pop-up serves each group in turn, so totals left from the previous one would be
    // added to this one.
    m_rewardCnt.fill(0);
    m_QuestType = type;
    int title = 41;
    switch (type) {
        case QUEST_TYPE::DAILY:
            m_pQuestDataDic = &hub->Quest_Daily_Class;
            title = 41;
            break;
        case QUEST_TYPE::REPEAT:
            m_pQuestDataDic = &hub->Quest_Repeat_Class;
            title = 42;
            break;
        case QUEST_TYPE::ACHIEVEMENT:
            m_pQuestDataDic = &hub->Quest_Achievement_Class;
            title = 43;
            break;
        default:
            // Leaving here keeps the loop below from walking a progress map that was never chosen
            // for this type.
            engine::Destroy(&gameObject());
            return;
    }
    if (LANGUAGE_Script* label = m_title.Get()) {
        // The index changes while the label is off, so whatever the label does on activation
        // already sees the new title.
        label->gameObject().SetActive(false);
        label->Text_Index = title;
        label->gameObject().SetActive(true);
    }
    bool granted = false;
    for (auto& [id, progress] : *m_pQuestDataDic) {
        auto row = ALLDATA::MAKE_QUEST_DATA.find(id);
        // Saved progress can hold an id that the mission table lacks; it has no goal or reward, so
        // it is passed over.
        if (row == ALLDATA::MAKE_QUEST_DATA.end()) continue;
        // With a goal of 5, a count of 4 is skipped and 5 or more is paid, unless Get_Check marks
        // it as already claimed.
        if (progress.Count < row->second.Count || progress.Get_Check != 0) continue;
        Claim(id, progress, row->second.Reward_Type, row->second.Reward_Value);
        granted = true;
    }
    // Claim changes the progress only in memory; one save per group, after the loop, stores all of
    // its changes.
    switch (type) {
        case QUEST_TYPE::DAILY:
            hub->Mission_Daily_Data_Save();
            break;
        case QUEST_TYPE::REPEAT:
            hub->Mission_Repeat_Data_Save();
            break;
        default:
            hub->Mission_Achievement_Data_Save();
            break;
    }
    bool shown = false;
    for (size_t k = 0; k < m_rewardCnt.size(); ++k) {
        const bool paid = m_rewardCnt[k] > 0;
        shown = shown || paid;
        // The lists are filled from the prefab and may be shorter than the totals, so each is
        // bounds-checked separately.
        if (k < m_rewardList.size())
            if (engine::GameObject* entry = m_rewardList[k].Get()) entry->SetActive(paid);
        if (k < m_rewardCntText.size())
            if (engine::Text* amount = m_rewardCntText[k].Get())
                amount->set_text(std::to_string(m_rewardCnt[k]));
    }
    if (!granted) {
        Next();
        return;
    }
    if (engine::Animation* anim = m_anim.Get()) {
        const std::vector<std::string> clips = anim->ClipNames();
        if (!clips.empty()) anim->Play(clips.front());
    }
}

void InGameQuestRewardPop::Claim(int, Link_Script::QUEST_SAVE_DATA_CLASS& progress, int reward_type,
                                 int value) {
    Link_Script* hub = Link_Script::i();
    // A repeat mission starts again from zero and can be earned again, without carrying a surplus
    // over: 7 of 5 becomes 0. The others keep their count and are locked by Get_Check.
    if (m_QuestType == QUEST_TYPE::REPEAT)
        progress.Count = 0;
    else
        progress.Get_Check = 1;
    switch (static_cast<QUEST_REWARD_TYPE>(reward_type)) {
        case QUEST_REWARD_TYPE::COIN:
            hub->User_Coin_Plus(value);
            break;
        case QUEST_REWARD_TYPE::GOLD:
            hub->User_Gold_Plus(value);
            break;
        case QUEST_REWARD_TYPE::GRENADE:
        case QUEST_REWARD_TYPE::SHIELD:
        case QUEST_REWARD_TYPE::CRITICAL_POWER:
        case QUEST_REWARD_TYPE::EXP_UP:
            // Item slots start at reward type 3, so type 3 adds to slot 0 and type 5 to slot 2.
            hub->User_Item_Count[reward_type - 3] += value;
            break;
        default:
            return;
    }
    // Totals are indexed from type 1, which fills entry 0; two missions paying 100 and 50 of one
    // type show as 150.
    m_rewardCnt[reward_type - 1] += value;
    hub->Player_Data_Save();
}

void InGameQuestRewardPop::Next() {
    if (m_QuestType == QUEST_TYPE::ACHIEVEMENT || m_QuestType == QUEST_TYPE::NONE) {
        engine::Destroy(&gameObject());
        return;
    }
    // Relies on the enum values running daily, repeat, achievement without gaps.
    Set_Quest(static_cast<QUEST_TYPE>(static_cast<int>(m_QuestType) + 1));
}

void InGameQuestRewardPop::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Button_Up_Event("OkBtn");
}

void InGameQuestRewardPop::Button_Down_Event(const std::string&) {}

void InGameQuestRewardPop::Button_Up_Event(const std::string& name) {
    // Escape and the button can both arrive in one frame; a pop-up already being destroyed must
    // not advance again.
    if (name == "OkBtn" && !gameObject().destroyPending()) Next();
}
