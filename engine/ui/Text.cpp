/*
 * Gives a label its default colour, its template fields and its tag-free text. StripTags walks the
 * text and asks TagLength at each '<' whether a known tag starts there, skipping the whole tag if
 * so and copying the character if not. Opening and closing tags are judged one by one and need not
 * pair up.
 */
#include "engine/ui/Text.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"

namespace engine {

// The engine's default label colour: a dark grey, not black.
Text::Text() : Graphic(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)) {}

std::string Text::plainText() const {
    return richText_ ? StripTags(text_) : text_;
}

namespace {

// The match is exact and case-sensitive, so "<B>" stays in the text.
bool IsTagName(std::string_view name) {
    return name == "b" || name == "i" || name == "size" || name == "color" || name == "material" ||
           name == "quad";
}

// Length of a rich-text tag starting at text[pos] ('<'), or 0 when it is not one.
size_t TagLength(std::string_view text, size_t pos) {
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    // A second '<' before the '>' means this one is plain text: in "a<b<i>" the first is kept and
    // only "<i>" goes, leaving "a<b".
    if (inner.find('<') != std::string_view::npos) return 0;
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    size_t end = inner.find_first_of("= ");
    std::string_view name = inner.substr(0, end);
    if (!IsTagName(name)) return 0;
    // True only if something follows the separator, so "<size=>" is not a tag. For "<color=red>"
    // the name ends at 5 of 9 characters, and the returned length is 11 with both brackets.
    bool hasValue = end != std::string_view::npos && end + 1 < inner.size();
    if (closing || name == "b" || name == "i") {
        // Closing tags and the style switches carry nothing after the name.
        if (end != std::string_view::npos) return 0;
    } else if (name != "quad" && (!hasValue || inner[end] != '=')) {
        return 0;
    }
    return close - pos + 1;
}

}  // namespace

std::string Text::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        // Advances by one character, so a rejected '<' is kept and the text after it is still
        // searched for tags.
        out.push_back(text[i++]);
    }
    return out;
}

namespace uf = ui_fields;
GRIMHOLD_COMPONENT(Text, "Text",
                   t.Custom("text", uf::Property<std::string, Text>(&Text::text, &Text::set_text))
                       .Custom("fontSize", uf::Property<int, Text>(&Text::fontSize, &Text::set_fontSize))
                       .Custom("color", uf::Property<Color, Text>(&Text::color, &Text::set_color))
                       .Custom("alignment",
                               uf::EnumProperty<TextAnchor, Text>(&Text::alignment, &Text::set_alignment,
                                                                  uf::TextAnchorNames()))
                       .Custom("supportRichText",
                               uf::Property<bool, Text>(&Text::supportRichText, &Text::set_supportRichText))
                       .Custom("raycastTarget",
                               uf::Property<bool, Text>(&Text::raycastTarget, &Text::set_raycastTarget)))

}  // namespace engine
