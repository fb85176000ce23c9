/*
 * Fills one row of the tier table from the grade it is handed. The amounts, badge and points come
 * from PVP_Grade_Reward, the player's own grade from the hub. They are read once, so a row does
 * not follow later changes.
 */
#include "modes/PVP_GRADE_REWARD_Script.h"

#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "modes/PVP_Grade_Reward.h"

GRIMHOLD_COMPONENT(PVP_GRADE_REWARD_Script, "PVP_GRADE_REWARD_Script",
                   t.Field("m_rewardList", &PVP_GRADE_REWARD_Script::m_rewardList)
                       .Field("Grade_Img", &PVP_GRADE_REWARD_Script::Grade_Img)
                       .Field("Grade_Text", &PVP_GRADE_REWARD_Script::Grade_Text)
                       .Field("Require_Point", &PVP_GRADE_REWARD_Script::Require_Point)
                       .Field("Grade_Requirement", &PVP_GRADE_REWARD_Script::Grade_Requirement)
                       .Field("m_rewardCntText", &PVP_GRADE_REWARD_Script::m_rewardCntText)
                       .Field("Received", &PVP_GRADE_REWARD_Script::Received))

namespace {

// An index past the list or an empty reference is skipped, so a template with fewer entries still
// works.
void Show(const std::vector<engine::Ref<engine::GameObject>>& list, size_t at, bool shown) {
    if (at < list.size())
        if (engine::GameObject* go = list[at].Get()) go->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* text = label.Get()) text->set_text(std::to_string(value));
}

}  // namespace

void PVP_GRADE_REWARD_Script::Set_Reward(int grade) {
    if (grade == 1) {
        engine::Destroy(&gameObject());
        return;
    }
    Grade = grade;
    Write(Grade_Text, grade);
    // Adds to a field that starts at 0, so the figure holds for one call per row: grade 2 gives 25
    // * 2 * 1 = 50, grade 3 gives 150.
    Grade_Requirement += PVP_Grade_Reward::Requirement(grade);
    Write(Require_Point, Grade_Requirement);
    // With User_Grade at 7, the rows for grades 2 to 7 carry the mark.
    if (engine::GameObject* mark = Received.Get()) mark->SetActive(Link_Script::i()->User_Grade >= grade);

    const PVP_Grade_Reward reward = PVP_Grade_Reward::Of(grade);
    // A Badge of -1 matches no index, which leaves the whole list hidden.
    for (size_t band = 0; band < Grade_Img.size(); ++band)
        Show(Grade_Img, band, static_cast<int>(band) == reward.Badge);
    const int amounts[] = {reward.Coin, reward.Gold, reward.Grenade};
    // Gold starts at grade 6 and grenades at 11, as in the bands of Of, so these entries stay
    // hidden while their amount is 0.
    const bool shown[] = {true, grade >= 6, grade >= 11};
    for (size_t k = 0; k < 3; ++k) {
        Show(m_rewardList, k, shown[k]);
        if (shown[k] && k < m_rewardCntText.size()) Write(m_rewardCntText[k], amounts[k]);
    }
}

void PVP_GRADE_REWARD_Script::Button_Down_Event(const std::string&) {}
void PVP_GRADE_REWARD_Script::Button_Up_Event(const std::string&) {}
