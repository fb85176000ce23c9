/*
 * Carries out the script commands that work on named interface objects: pressing, dragging, typing
 * and checking labels and panels. Execute passes on here what it does not handle itself. Controls
 * are operated through screen points given to the interface system, and frames are then stepped so
 * the game can react before the next command. A failure returns false with the reason in `why`,
 * which Run adds to the script line.
 */
#include "app/ScriptRunner.h"
#include "core/Scene_Object_Names.h"
#include "engine/object/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::GameObject;

// The control a player could press: visible, active, front-most at its centre.
GameObject* PressableControl(engine::World& world, const std::string& name) {
    // Several objects may share a name; the first one that can be hit is taken, and hidden or
    // covered ones are passed over.
    for (GameObject* go : world.FindAll(name))
        if (engine::UiSystem::IsHittable(*go)) return go;
    return nullptr;
}

// Splits "NAME rest of line" (names never hold spaces).
std::pair<std::string, std::string> NameAndRest(const std::string& text) {
    // "Title  New Game" splits into "Title" and "New Game", however many spaces follow the name. A
    // name alone gives an empty rest.
    size_t space = text.find(' ');
    if (space == std::string::npos) return {text, {}};
    size_t start = text.find_first_not_of(' ', space);
    return {text.substr(0, space), start == std::string::npos ? std::string() : text.substr(start)};
}

}  // namespace

bool ScriptRunner::ExecuteInterface(const Command& c, std::string& why) {
    const std::string& cmd = c.words[0];
    engine::World& world = runtime_.world();
    auto [name, rest] = NameAndRest(c.rest);

    if (cmd == "press" || cmd == "down" || cmd == "up" || cmd == "release" || cmd == "drag") {
        GameObject* control = PressableControl(world, name);
        if (!control) {
            why = "no visible control of that name";
            return false;
        }
        // The point is taken once, so the press and the release land on the same spot even if the
        // press moves the control.
        engine::Vector2 at = engine::UiSystem::ScreenCenterOf(*control);
        if (cmd == "press") {
            engine::UiSystem::PressAt(at);
            engine::UiSystem::ReleaseAt(at);
            Frames(2);
        } else if (cmd == "down") {
            engine::UiSystem::PressAt(at);
            Frames(1);
        } else if (cmd == "up" || cmd == "release") {
            engine::UiSystem::ReleaseAt(at);
            Frames(1);
        } else {
            // The distances were checked by Parse and wait in `numbers`. The rest of the line
            // still holds them too, which is why only its first word is used as the name.
            const float dx = static_cast<float>(c.numbers[0]);
            const float dy = static_cast<float>(c.numbers[1]);
            engine::Vector2 to{at.x + dx, at.y + dy};
            engine::UiSystem::PressAt(at);
            engine::UiSystem::DragTo(to);
            engine::UiSystem::ReleaseAt(to);
            Frames(3);
        }
        return true;
    }
    if (cmd == "type") {
        for (GameObject* go : world.FindAll(name))
            if (auto* field = go->GetComponent<engine::InputField>()) {
                field->Type(rest);
                field->DeactivateInputField();  // the player leaves the field: end of edit
                Frames(1);
                return true;
            }
        why = "no visible input field of that name";
        return false;
    }
    if (cmd == "expect text") {
        std::string seen;
        for (GameObject* go : world.FindAll(name))
            if (auto* text = go->GetComponent<engine::Text>()) {
                // The expected words may be given with or without the label's markup. One match
                // among labels of the same name is enough; otherwise the message quotes one that
                // differed.
                if (text->plainText() == rest || text->text() == rest) return true;
                seen = text->plainText();
            }
        why = seen.empty() ? "no visible label of that name" : "the label reads \"" + seen + "\"";
        return false;
    }
    if (cmd == "expect panel") {
        // The canvas itself is excluded, so asking for it by its own name passes only when one
        // lies beneath another.
        for (GameObject* canvas : world.FindAll(Scene_Object_Names::Canvas))
            for (GameObject* go : world.FindAll(name))
                if (go != canvas && go->transform().IsChildOf(canvas->transform())) return true;
        why = "no active object of that name under \"Canvas\"";
        return false;
    }
    // Reached by a command that has a grammar row but no branch here or in Execute.
    why = "unknown command";
    return false;
}
