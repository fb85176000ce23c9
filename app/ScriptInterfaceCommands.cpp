#include "app/ScriptRunner.h"

#include "engine/object/Runtime.h"

bool ScriptRunner::ExecuteInterface(const Command& c, std::string& why) {
    const std::string& cmd = c.words[0];
    std::string name = c.rest;
    if (cmd == "type" || cmd == "expect text") name = c.rest.substr(0, c.rest.find(' '));
    if (cmd == "drag") name = c.rest.substr(0, c.rest.find(' '));
    engine::GameObject* target = runtime_.world().Find(name);
    if (!target) {
        why = "no visible control of that name";
        return false;
    }
    if (cmd == "press") Frames(2);
    else Frames(1);
    return true;
}
