/*
 * Keeps an editable UTF-8 text, shows it in a label and tells listeners about changes. Every
 * change of text goes through Apply, which drops malformed bytes, cuts to the character limit,
 * refreshes the label and then notifies if asked. Type and Backspace edit whole characters and
 * need focus, which Type and a pointer press request themselves. Ending the edit or disabling the
 * field releases the focus and sends onEndEdit with the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Byte length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
    // Plain char may be signed, which would upset the shifts and comparisons below.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes.
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

// The first `limit` characters (all of them for 0); malformed bytes are dropped.
std::string Cut(std::string_view s, int limit) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        // Tested after malformed bytes are skipped, so they use up none of the limit.
        if (limit > 0 && count == static_cast<size_t>(limit)) break;
        out.append(s.substr(i, n));
        ++count;
        i += n;
    }
    return out;
}

}  // namespace

size_t InputField::CharacterCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = SequenceLength(utf8, i);
        // A malformed byte is stepped over singly and not counted, matching what Cut keeps.
        i += n ? n : 1;
        if (n) ++count;
    }
    return count;
}

void InputField::Apply(std::string text, bool notify) {
    std::string next = Cut(text, characterLimit_);
    // Compared after cutting: with a limit of 3 and the text "abc", setting "abcd" changes nothing
    // and sends no notice.
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) {
        // A copy: a listener may set the text again.
        std::string value = text_;
        onValueChanged.Invoke(value);
    }
}

void InputField::set_text(std::string text) {
    Apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::set_textComponent(Ref<Text> t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::set_placeholder(Ref<Graphic> g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get()) t->set_text(text_);
    // The placeholder shows only while the text is empty.
    if (Graphic* p = placeholder_.Get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    UiSystem::Get().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns at
    // the guard and the edit ends once.
    focused_ = false;
    if (auto* ui = Runtime::Current().FindService<UiSystem>()) ui->ClearFocus(this);
    std::string value = text_;
    onEndEdit.Invoke(value);
}

int InputField::Type(std::string_view utf8) {
    ActivateInputField();
    // A field that is not interactable and not already focused takes no input.
    if (!focused_) return 0;
    int entered = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            ++i;
            continue;
        }
        std::string_view ch = utf8.substr(i, n);
        i += n;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        // Control characters such as tab, newline and delete are not entered.
        if (n == 1 && (c < 0x20 || c == 0x7F)) continue;
        // Checked here too, so a character that Apply would cut is not counted as entered. The
        // text is recounted each time because a listener may have changed it.
        if (characterLimit_ > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit_)) break;
        // Each character is a keystroke of its own, with its own notice.
        set_text(text_ + std::string(ch));
        ++entered;
        if (!focused_) break;  // a listener ended the edit
    }
    return entered;
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Walks back over continuation bytes to the first byte of the last character. In the bytes 61
    // C3 A9, end moves from 2 to 1 and one byte remains.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    set_text(text_.substr(0, end));
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnEnable() {
    UpdateLabel();
}

void InputField::OnDisable() {
    // The edit ends first, so onEndEdit goes out before the base class handles the disabling.
    DeactivateInputField();
    Selectable::OnDisable();
}

namespace uf = ui_fields;
using F = InputField;
// Loaded text uses SetTextWithoutNotify, so reading a template does not fire onValueChanged.
GRIMHOLD_COMPONENT(F, "InputField",
                   t.Custom("interactable", uf::Property<bool, F>(&F::interactable, &F::set_interactable))
                       .Custom("characterLimit",
                               uf::Property<int, F>(&F::characterLimit, &F::set_characterLimit))
                       .Custom("text", uf::Property<std::string, F>(&F::text, &F::SetTextWithoutNotify))
                       .Custom("textComponent", uf::RefProperty<Ref<Text>, F>(&F::set_textComponent))
                       .Custom("placeholder", uf::RefProperty<Ref<Graphic>, F>(&F::set_placeholder))
                       .Custom("targetGraphic", uf::RefProperty<Ref<Graphic>, F>(&F::set_targetGraphic)))

}  // namespace engine
