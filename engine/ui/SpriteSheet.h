#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// Sprite names mapped to rectangles of one image, stored as a JSON resource:
//   {"image": "file.png", "sprites": [{"name": "icon_coin", "rect": [x, y, w, h]}, ...]}
// Headless nothing reads the image, so it need not exist. A later sprite of the
// same name replaces an earlier one.
class SpriteSheet {
  public:
    // The sheet at a resource path ("101_Image/SpritePacker_UI"), cached;
    // nullptr (logged) when it is missing or not a sheet.
    static std::shared_ptr<const SpriteSheet> Load(std::string_view path);
    static void ClearCache();

    // A sheet from its JSON text; `path` names it in messages and in its sprites.
    // Bad entries are logged and skipped; nullptr when the text is not a sheet.
    static std::shared_ptr<SpriteSheet> Parse(std::string_view text, std::string path);

    const std::string& path() const { return path_; }
    const std::string& image() const { return image_; }
    // The sprite of that name, or nullptr.
    const Sprite* Find(std::string_view name) const;
    // Every sprite, in the order of their first appearance.
    const std::vector<Sprite>& sprites() const { return sprites_; }

  private:
    std::string path_;
    std::string image_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace engine
