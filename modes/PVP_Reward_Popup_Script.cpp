/*
 * Fills the reward popup and, for a grade promotion, also pays the reward out. Both grade forms of
 * Set_Quest end in Show_Grade_Reward, which shows, grants and saves in one go, while the form with
 * three pairs only shows amounts and keeps a callback. Close is the single way out for the button
 * and the back key, and it answers that callback at most once.
 */
#include "modes/PVP_Reward_Popup_Script.h"

#include <utility>

#include "core/LANGUAGE_Script.h"
#include "core/Link_Script.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "modes/PVP_Grade_Reward.h"

GRIMHOLD_COMPONENT(PVP_Reward_Popup_Script, "PVP_Reward_Popup_Script",
                   t.Field("m_rewardList", &PVP_Reward_Popup_Script::m_rewardList)
                       .Field("m_title", &PVP_Reward_Popup_Script::m_title)
                       .Field("m_rewardCntText", &PVP_Reward_Popup_Script::m_rewardCntText)
                       .Field("m_anim", &PVP_Reward_Popup_Script::m_anim))

namespace {
constexpr int kCoin = 0;
constexpr int kGold = 1;
constexpr int kGrenade = 2;
}  // namespace

// The type argument is not read; the hub's grade decides. At grade 1 or below nothing is granted
// and the entries stay as they were, only the promotion flag is cleared.
void PVP_Reward_Popup_Script::Set_Quest(PVP_REWARD_TYPE) {
    Link_Script* hub = Link_Script::i();
    const int grade = hub->User_Grade;
    if (grade <= 1) {
        hub->Grade_Up = false;
        return;
    }
    Title(kGradeUpTitle);
    Show_Grade_Reward(grade, PVP_Grade_Reward::Of(grade));
}

// The amounts are summed over the listed grades, but the current grade alone decides which entries
// are visible. At grade 7 coins and gold show, while grenades stay hidden.
void PVP_Reward_Popup_Script::Set_Quest(PVP_REWARD_TYPE, std::span<const int> _stack) {
    Title(kGradeUpTitle);
    Show_Grade_Reward(Link_Script::i()->User_Grade, PVP_Grade_Reward::Sum(_stack));
}

void PVP_Reward_Popup_Script::Show_Grade_Reward(int grade, const PVP_Grade_Reward& reward) {
    Entry(kCoin, true, reward.Coin);
    Entry(kGold, grade >= 6, reward.Gold);
    Entry(kGrenade, grade >= 11, reward.Grenade);
    Link_Script* hub = Link_Script::i();
    // Grant and cleared flag both come before the saves; saving earlier would store a state
    // without them.
    reward.Grant();
    hub->Grade_Up = false;
    hub->Tier_Data_Save();
    hub->Player_Data_Save();
    Play();
}

void PVP_Reward_Popup_Script::Set_Quest(std::span<const int, 3> _rewardtype,
                                        std::span<const int, 3> _rewardvalue, Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    Title(kPlayCountTitle);
    for (int k = 0; k < 3; ++k) {
        const int type = _rewardtype[k];
        // Types count from 1 and entries from 0, so type 3 fills entry 2. A type outside 1 to 6
        // marks an unused pair and touches no entry; a valid type with value 0 hides its entry.
        if (type < 1 || type > kRewardKinds) continue;
        Entry(type - 1, _rewardvalue[k] != 0, _rewardvalue[k]);
    }
    Play();
}

void PVP_Reward_Popup_Script::Title(int text_index) {
    LANGUAGE_Script* title = m_title.Get();
    if (!title) return;
    title->Text_Index = text_index;
    // The label takes its text when it is shown.
    title->gameObject().SetActive(false);
    title->gameObject().SetActive(true);
}

void PVP_Reward_Popup_Script::Entry(int kind, bool shown, int value) {
    const auto at = static_cast<size_t>(kind);
    if (at < m_rewardList.size())
        if (engine::GameObject* entry = m_rewardList[at].Get()) entry->SetActive(shown);
    if (!shown || at >= m_rewardCntText.size()) return;
    if (engine::Text* count = m_rewardCntText[at].Get()) count->set_text(std::to_string(value));
}

void PVP_Reward_Popup_Script::Play() {
    engine::Animation* anim = m_anim.Get();
    if (!anim) return;
    const auto clips = anim->ClipNames();
    if (!clips.empty()) anim->Play(clips.front());
}

// The back key is read directly: this popup closes even behind another panel.
void PVP_Reward_Popup_Script::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void PVP_Reward_Popup_Script::Button_Down_Event(const std::string&) {}

void PVP_Reward_Popup_Script::Button_Up_Event(const std::string& name) {
    if (name == "OkBtn") Close();
}

void PVP_Reward_Popup_Script::Close() {
    // A second press before the object is gone must not answer or save again.
    if (Closing) return;
    Closing = true;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
    // Saved after the callback, so player data it changed is included.
    Link_Script::i()->Player_Data_Save();
}
