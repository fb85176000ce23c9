/*
 * Turns the typed text into the nickname held by the hub. Clean_Name splits the bytes into whole
 * UTF-8 characters, filters, trims and cuts them, and Button_Up_Event stores the result before it
 * answers the callback.
 */
#include "modes/Player_Name_Change.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/InputField.h"

GRIMHOLD_COMPONENT(Player_Name_Change, "Player_Name_Change",
                   t.Field("Name_Field", &Player_Name_Change::Name_Field))

namespace {

// The byte length of the UTF-8 sequence starting at `at`, or 0 when it is broken.
size_t Sequence_Length(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A continuation byte (0x80 to 0xBF) matches no case and gives 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

// Expects one whole, non-empty sequence, as Sequence_Length has measured it.
bool Is_Control(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F, the second set of control codes.
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string Player_Name_Change::Clean_Name(std::string_view typed) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < typed.size();) {
        const size_t length = Sequence_Length(typed, at);
        if (length == 0) {
            // Only one byte is skipped, so reading picks up again at the next valid start: the
            // bytes C3 41 lose C3 and keep "A".
            ++at;
            continue;
        }
        std::string_view character = typed.substr(at, length);
        if (!Is_Control(character)) characters.push_back(character);
        at += length;
    }
    size_t first = 0;
    size_t last = characters.size();
    while (first < last && characters[first] == " ") ++first;
    while (last > first && characters[last - 1] == " ") --last;
    // The cut follows the trim, so leading spaces use up none of the 16. Three spaces and 20
    // letters give first 3 and last 19, which keeps 16 letters. Input of spaces alone leaves first
    // equal to last and an empty name.
    last = std::min(last, first + kNameMaxCharacters);
    std::string name;
    for (size_t k = first; k < last; ++k) name += characters[k];
    return name;
}

void Player_Name_Change::UI_Init(Delegate_Bool callback) {
    UI_Exit_Del = std::move(callback);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void Player_Name_Change::Button_Down_Event(const std::string&) {}

void Player_Name_Change::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button") return;
    engine::InputField* field = Name_Field.Get();
    if (!field) return;
    std::string cleaned = Clean_Name(field->text());
    if (cleaned.empty()) return;  // the old name stays, and so does the popup
    Link_Script::i()->Player_Name = std::move(cleaned);
    engine::Destroy(&gameObject());
    Delegate_Bool callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback(false);
}
