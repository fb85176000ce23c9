#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. The text is kept as written, rich-text tags included
// (<color=#ff0000>..</color>, <b>, <i>, <size=n>); plainText() is what a
// reader sees.
class Text : public Graphic {
  public:
    Text();

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool on) { richText_ = on; }

    // The text without its rich-text tags (as written when rich text is off).
    std::string plainText() const;

    // Removes the rich-text tags the renderer understands: b, i, size, color,
    // material and quad, opening or closing. Anything else in angle brackets,
    // and a lone '<', stays as it is.
    static std::string StripTags(std::string_view text);

  private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
};

}  // namespace engine
