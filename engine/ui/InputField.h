#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A press on it (while interactable) focuses it; typing
// goes to the focused field; a press elsewhere, DeactivateInputField or
// disabling it ends the edit with onEndEdit. Text is UTF-8 and the character
// limit counts characters (code points), 0 for none. The text shows in the
// text component; the placeholder shows only while the text is empty.
class InputField : public Selectable {
  public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void set_text(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return characterLimit_; }
    // Applies to what is typed or set from now on.
    void set_characterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    Ref<Text> textComponent() const { return textComponent_; }
    void set_textComponent(Ref<Text> t);
    Ref<Graphic> placeholder() const { return placeholder_; }
    void set_placeholder(Ref<Graphic> g);

    bool isFocused() const { return focused_; }
    // Focuses the field when it is interactable.
    void ActivateInputField();
    // Ends the edit (onEndEdit with the text) when the field is focused.
    void DeactivateInputField();

    // The keyboard, for tests and scripts: focuses the field if needed, then
    // enters each character while there is room (control characters are
    // dropped, as a one-line field takes none). Returns how many went in.
    int Type(std::string_view utf8);
    // Deletes the last character.
    void Backspace();

    // Number of characters (code points) of a UTF-8 text.
    static size_t CharacterCount(std::string_view utf8);

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void OnPointerDown(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(std::string text, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
