/*
 * Switches the loading cover on or off, settling which background is active before the panel
 * itself appears.
 */
#include "core/LOADING_Panel_Script.h"

#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(LOADING_Panel_Script, "LOADING_Panel_Script",
                   t.Field("Progress_Text", &LOADING_Panel_Script::Progress_Text)
                       .Field("m_back", &LOADING_Panel_Script::m_back))

void LOADING_Panel_Script::Panel_View(bool show) {
    if (show && !m_back.empty()) {
        // A whole number from 0 to the last background (0 to 2 with the template's three).
        const int pick = engine::Random::Range(0, static_cast<int>(m_back.size()));
        // Goes through the whole list so that the background of an earlier showing is switched
        // off; an empty reference is skipped, even when picked.
        for (size_t n = 0; n < m_back.size(); ++n)
            if (engine::GameObject* back = m_back[n].Get()) back->SetActive(static_cast<int>(n) == pick);
    }
    gameObject().SetActive(show);
    transform().SetAsLastSibling();
}
