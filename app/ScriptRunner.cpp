/*
 * Turns a text script into checked commands and plays them against a running game. Parse looks up
 * each line in one grammar table and stores the checked values in the command, so the later steps
 * read them without testing again; a command must therefore come from Parse. Run executes them in
 * order and stops at the first failure. Game time passes only through the step function given to
 * the constructor, and waits are counted in frames, not in real time.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/MissionLaunch.h"
#include "app/RunNumbers.h"
#include "core/Link_Script.h"
#include "core/Scene_Object_Names.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "frontend/FIRST_Script.h"
#include "frontend/MAINMENU_Script.h"
#include "gameplay/Autoplay_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

// Describes the shape of a command's arguments, so Parse can refuse missing or extra words in one
// place. A new command needs a row in the table below and a branch in Execute or ExecuteInterface.
struct Grammar {
    const char* command;
    int fixedArgs;   // words after the command that are single tokens
    bool wantsRest;  // takes the rest of the line as one text
};

// "expect" forms are keyed "expect scene" etc.
const Grammar kGrammar[] = {
    {"wait", 1, false},
    {"frames", 1, false},
    {"key", 1, false},
    {"press", 0, true},
    {"release", 0, true},
    {"down", 0, true},
    {"up", 0, true},
    {"drag", 0, true},
    {"type", 0, true},
    {"expect scene", 0, true},
    {"expect object", 0, true},
    {"expect panel", 0, true},
    {"expect text", 0, true},
    {"expect log", 0, true},
    {"backup", 0, false},
    {"restore", 0, false},
    {"start", 0, true},
    {"expect pref", 0, true},
    {"expect state", 0, true},
    {"wait until", 0, true},
    {"look", 0, true},
    {"touch", 0, true},
    // Autoplay.
    {"autoplay", 1, false},
    // The main menu's state machine.
    {"expect menu", 0, true},
    // The random source.
    {"seed", 1, false},
};

// A look drag: the finger goes down on the left half, moves in this many frames, lifts.
constexpr int kLookMoveFrames = 4;
// The highest finger a script may name. The message in Parse spells out the range "0 to 9", so the
// two must change together.
constexpr int kMaxFingerId = 9;

// The driver's states by their names, in enum order.
constexpr const char* kStateNames[] = {
    "IDLE",
    "GAME_READY_INIT",
    "GAME_READY",
    "GAME_PLAY",
    "GAME_AI_GET_INIT",
    "GAME_AI_GET",
    "GAME_PAUSE_INIT",
    "GAME_PAUSE",
    "GAME_OVER_INIT",
    "GAME_OVER",
    "GAME_RESULT_INIT",
    "GAME_RESULT",
    "MAINMENU_MOVE_INIT",
    "MAINMENU_MOVE",
    "AD_INIT",
    "AD_VIEW",
    "AD_VIEW_END",
    "PVP_PAUSE",
};

// The position in the table is returned as the state's value, so a state added to the enum must be
// added at the same place in the table, or later names would point at the wrong states. Case
// matters.
std::optional<int> StateByName(const std::string& name) {
    for (int k = 0; k < static_cast<int>(std::size(kStateNames)); ++k)
        if (name == kStateNames[k]) return k;
    return std::nullopt;
}

// The reverse lookup, for messages. A value outside the table is shown as its number.
std::string StateName(int state) {
    return state >= 0 && state < static_cast<int>(std::size(kStateNames)) ? kStateNames[state]
                                                                          : std::to_string(state);
}

// How long "wait until state" steps by default, in seconds of game time.
constexpr double kStateWaitSeconds = 120.0;

// How long a step may wait for the game: the player's load, a scene move.
constexpr double kLimitSeconds = 30.0;

// Dropping "\r" lets a script with Windows line ends read like any other. Text of blanks alone
// becomes empty, which Parse relies on to skip such lines.
std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "KEY int:N", "KEY float:X" or "KEY text:TEXT" into words {command, KEY, kind, text}
// and, for the numbers, numbers[0].
bool ParsePref(ScriptRunner::Command& c, std::string& why) {
    std::istringstream parts(c.rest);
    std::string name, typed, more;
    parts >> name >> typed;
    std::getline(parts, more);
    const size_t colon = typed.find(':');
    // The reason is set ahead of the checks it belongs to, so a plain "return false" carries the
    // right one. An unknown kind keeps this general wording.
    why = "needs KEY int:N, float:X or text:TEXT";
    if (colon == std::string::npos) return false;
    const std::string kind = typed.substr(0, colon);
    // Complete for numbers, but only the first word of a text. For "Name text:Sir Bob" this is
    // "Sir"; the text branch cuts again from the whole line, dropping "Name" and then "text:", and
    // gets "Sir Bob". A blank right after the colon stays part of the text.
    std::string value = typed.substr(colon + 1);
    if (kind == "int") {
        std::optional<int> n = RunNumbers::Int(value);
        why = "bad int value";
        // Nothing may follow the number: "int:5 6" leaves "6" in `more` and is refused.
        if (!n || !Trim(more).empty()) return false;
        c.numbers = {static_cast<double>(*n)};
    } else if (kind == "float") {
        std::optional<float> x = RunNumbers::Float(value);
        why = "bad float value";
        if (!x || !Trim(more).empty()) return false;
        c.numbers = {*x};
    } else if (kind == "text") {
        // The text runs to the end of the line, spaces and all.
        value = Trim(c.rest.substr(name.size())).substr(kind.size() + 1);
    } else {
        return false;
    }
    // ExpectPref reads these four by position: the key at 1, the kind at 2 and the text at 3.
    c.words = {c.words[0], name, kind, value};
    return true;
}

}  // namespace

// Stops at the first bad line. Commands are appended to `out` as they pass, so after a failure it
// still holds those from the lines before.
ScriptRunner::Outcome ScriptRunner::Parse(const std::string& text, std::vector<Command>& out,
                                          std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and "#" comments are skipped, so the number matches what an
        // editor shows.
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second;
        words >> first;
        std::string key = first;
        if (first == "expect") {
            // The second word becomes part of the key. A lone "expect" gives the key "expect ",
            // which has no row and is reported as unknown.
            words >> second;
            key = first + " " + second;
        } else if (first == "wait" && line.rfind("wait until", 0) == 0 && line.size() > 10 &&
                   (line[10] == ' ' || line[10] == '\t')) {
            // Takes "until" off the stream, so the rest of the line starts at "state" or "menu". A
            // blank must follow "until" for this branch; "wait untilx" is treated as a plain wait
            // and fails as a bad number.
            words >> second;
            key = "wait until";
        }
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (key == candidate.command) g = &candidate;
        // Records the message and yields the outcome, but the caller has to return it. It holds
        // the function's `error` by reference, so the local of the same name in the "touch" check
        // does not disturb it.
        auto fail = [&](const std::string& why) {
            error = std::to_string(lineNo) + ": " + why + ": " + line;
            return Outcome::Malformed;
        };
        if (!g) return fail("unknown command");
        Command c;
        c.line = lineNo;
        c.source = line;
        c.words.push_back(key);
        // These words are taken first; what remains is either the free text or, for a command that
        // takes none, an error. "key back now" stops at "now".
        for (int i = 0; i < g->fixedArgs; ++i) {
            std::string w;
            if (!(words >> w)) return fail("missing argument");
            c.words.push_back(w);
        }
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        if (g->wantsRest) {
            if (rest.empty()) return fail("missing argument");
            c.rest = rest;
        } else if (!rest.empty()) {
            return fail("unexpected argument");
        }
        if (key == "wait") {
            std::optional<double> seconds = RunNumbers::Seconds(c.words[1]);
            if (!seconds) return fail("bad number of seconds (0 to 86400)");
            c.numbers.push_back(*seconds);
        }
        if (key == "frames") {
            std::optional<int> frames = RunNumbers::Frames(c.words[1]);
            if (!frames) return fail("bad number of frames (a whole number, 0 to 10000000)");
            c.numbers.push_back(*frames);
        }
        if (key == "key" && c.words[1] != "back") return fail("unknown key");
        // Checked here but read again when the command runs, because `numbers` holds doubles and a
        // double cannot represent each whole number above 2^53 exactly.
        if (key == "seed" && !RunNumbers::Seed(c.words[1]))
            return fail("bad seed (a whole number, 0 to 18446744073709551615)");
        if (key == "autoplay" && c.words[1] != "on" && c.words[1] != "off")
            return fail("autoplay needs on or off");
        if (key == "drag") {
            std::istringstream parts(c.rest);
            std::vector<std::string> p;
            for (std::string w; parts >> w;) p.push_back(w);
            if (p.size() != 3) return fail("drag needs NAME DX DY");
            std::optional<float> dx = RunNumbers::Pixels(p[1]);
            std::optional<float> dy = RunNumbers::Pixels(p[2]);
            if (!dx || !dy) return fail("bad drag distance");
            // The name stays in `rest`, where ExecuteInterface splits it off again.
            c.numbers = {*dx, *dy};
        }
        if (key == "look" || key == "touch") {
            std::istringstream parts(c.rest);
            std::vector<std::string> p;
            for (std::string w; parts >> w;) p.push_back(w);
            if (key == "look") {
                if (p.size() != 2) return fail("look needs DX DY");
                std::optional<float> dx = RunNumbers::Pixels(p[0]);
                std::optional<float> dy = RunNumbers::Pixels(p[1]);
                if (!dx || !dy) return fail("bad look distance");
                c.numbers = {*dx, *dy};
            } else {
                if (p.size() != 4) return fail("touch needs down|move|up ID X Y");
                // The numbers 0, 1 and 2 are positions in the phase table that Execute uses, so
                // the two orders must agree.
                const int phase = p[0] == "down" ? 0 : p[0] == "move" ? 1 : p[0] == "up" ? 2 : -1;
                if (phase < 0) return fail("touch needs down, move or up");
                int id = -1;
                auto [end, error] = std::from_chars(p[1].data(), p[1].data() + p[1].size(), id);
                // The end test refuses "1a", and the lower bound refuses a negative id, which
                // from_chars accepts for an int.
                if (error != std::errc{} || end != p[1].data() + p[1].size() || id < 0 || id > kMaxFingerId)
                    return fail("bad finger id (0 to 9)");
                std::optional<float> x = RunNumbers::Pixels(p[2]);
                std::optional<float> y = RunNumbers::Pixels(p[3]);
                if (!x || !y) return fail("bad touch position");
                c.numbers = {static_cast<double>(phase), static_cast<double>(id), *x, *y};
            }
        }
        // `rest` is already trimmed, so a space in it means that something follows the name.
        if ((key == "type" || key == "expect text") && c.rest.find(' ') == std::string::npos)
            return fail("needs NAME TEXT");
        if (key == "start") {
            // The mode and its number here; its table row when it runs (the game reads the tables).
            std::string why;
            std::optional<MissionLaunch::Request> request = MissionLaunch::Parse(c.rest, why);
            if (!request) return fail(why);
            // The mode travels as its enum value, and StartMission casts it back.
            c.numbers = {static_cast<double>(request->mode), static_cast<double>(request->value)};
        }
        if (key == "expect pref") {
            std::string why;
            if (!ParsePref(c, why)) return fail(why);
        }
        if (key == "expect menu" || (key == "wait until" && c.rest.rfind("menu", 0) == 0)) {
            // "expect menu NAME" / "wait until menu NAME [SECONDS]": numbers = {state, seconds, 1}.
            std::istringstream parts(key == "expect menu" ? "menu " + c.rest : c.rest);
            // Both forms are brought to the same words, "menu", NAME and perhaps SECONDS, because
            // the "expect" form had "menu" put in front. One check of the count and the first word
            // then serves both.
            std::vector<std::string> p;
            for (std::string w; parts >> w;) p.push_back(w);
            const size_t most = key == "expect menu" ? 2 : 3;
            if (p.size() < 2 || p.size() > most || p[0] != "menu")
                return fail(key == "expect menu" ? "needs a menu state name" : "needs menu NAME [SECONDS]");
            std::optional<MAINMENU_STATE> state = MAINMENU_Script::State_By_Name(p[1]);
            if (!state) return fail("unknown menu state " + p[1]);
            double seconds = kStateWaitSeconds;
            if (p.size() == 3) {
                std::optional<double> given = RunNumbers::Seconds(p[2]);
                if (!given) return fail("bad number of seconds (0 to 86400)");
                seconds = *given;
            }
            // The third number is just a mark. Execute tells "wait until menu" from "wait until
            // state" by finding three numbers instead of two.
            c.numbers = {static_cast<double>(*state), seconds, 1};
            out.push_back(std::move(c));
            // Without this the command would go on to the mission-state check below, which would
            // refuse the word "menu".
            continue;
        }
        if (key == "expect state" || key == "wait until") {
            // "expect state NAME" / "wait until state NAME [SECONDS]": numbers = {state, seconds}.
            std::istringstream parts(key == "expect state" ? "state " + c.rest : c.rest);
            std::vector<std::string> p;
            for (std::string w; parts >> w;) p.push_back(w);
            // The seconds are accepted only for the waiting form; a check looks at the present
            // moment and has nothing to wait for.
            const size_t most = key == "expect state" ? 2 : 3;
            if (p.size() < 2 || p.size() > most || p[0] != "state")
                return fail(key == "expect state" ? "needs a state name" : "needs state NAME [SECONDS]");
            std::optional<int> state = StateByName(p[1]);
            if (!state) return fail("unknown state " + p[1]);
            double seconds = kStateWaitSeconds;
            if (p.size() == 3) {
                std::optional<double> given = RunNumbers::Seconds(p[2]);
                if (!given) return fail("bad number of seconds (0 to 86400)");
                seconds = *given;
            }
            // "wait until state GAME_PLAY 5" becomes {3, 5}: the name stands at position 3 of the
            // table, counted from 0. Without the 5, the second number is 120.
            c.numbers = {static_cast<double>(*state), seconds};
        }
        out.push_back(std::move(c));
    }
    return Outcome::Passed;
}

// The step function is taken over by move and called once for each frame, so the caller decides
// what a frame does.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::LogCapture& log, std::function<void()> stepFrame)
    : runtime_(runtime), log_(log), step_(std::move(stepFrame)) {}

// A count of zero runs nothing.
void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) step_();
}

ScriptRunner::Outcome ScriptRunner::Run(const std::vector<Command>& commands, std::string& message) {
    for (const Command& c : commands) {
        std::string why;
        // Cleared before each command, so the flag can describe only the one that is about to run.
        // StartMission sets it when a line names something the game tables do not have.
        badLine_ = false;
        if (!Execute(c, why)) {
            message = std::to_string(c.line) + ": " + why + ": " + c.source;
            // The caller turns Malformed into exit code 2 and Failed into 1.
            return badLine_ ? Outcome::Malformed : Outcome::Failed;
        }
    }
    return Outcome::Passed;
}

// Picks the action by the key that Parse put in words[0]. It returns false with a reason in `why`
// when the command could not be done or an expectation does not hold.
bool ScriptRunner::Execute(const Command& c, std::string& why) {
    const std::string& cmd = c.words[0];
    if (cmd == "wait") {
        // Rounded up, so the wait is not shorter than asked: 0.1 s is 6.4 frames and runs 7. The
        // longest accepted wait, 86400 s, is 5529600 frames and fits an int.
        Frames(static_cast<int>(std::ceil(c.numbers[0] / HeadlessRunner::kFrameTime)));
        return true;
    }
    if (cmd == "frames") {
        Frames(static_cast<int>(c.numbers[0]));
        return true;
    }
    if (cmd == "key") {
        // The tap is only queued, so frames must run before the game can answer it. Parse lets
        // through no key but "back".
        runtime_.input().QueueKeyTap(engine::KeyCode::Escape);
        Frames(2);
        return true;
    }
    if (cmd == "touch") {
        // Indexed by the phase number from Parse: 0 down, 1 move, 2 up.
        static constexpr engine::TouchPhase kPhases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                         engine::TouchPhase::Ended};
        Finger(static_cast<int>(c.numbers[1]), kPhases[static_cast<int>(c.numbers[0])],
               {static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3])});
        return true;
    }
    if (cmd == "look") {
        // From a quarter of the width, half the height: inside the left half, where a look drag starts.
        const engine::Vector2 from{static_cast<float>(runtime_.device().screenWidth) / 4,
                                   static_cast<float>(runtime_.device().screenHeight) / 2};
        const engine::Vector2 by{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
        // The drag takes six frames: one down, four moves and one up. A distance of 80 is reached
        // as 20, 40, 60 and 80, each measured from the start and not from the last position, so
        // rounding does not add up. The finger lifts where the last move ended.
        Finger(0, engine::TouchPhase::Began, from);
        for (int n = 1; n <= kLookMoveFrames; ++n)
            Finger(0, engine::TouchPhase::Moved, from + by * (static_cast<float>(n) / kLookMoveFrames));
        Finger(0, engine::TouchPhase::Ended, from + by);
        return true;
    }
    if (cmd == "expect scene") {
        const std::string& now = engine::SceneManager::Current().activeSceneName();
        if (now == c.rest) return true;
        why = "the scene is " + now;
        return false;
    }
    if (cmd == "expect object") {
        if (runtime_.world().Find(c.rest)) return true;
        why = "no active object of that name";
        return false;
    }
    if (cmd == "autoplay") {
        // No frame runs here, so the next command that steps the game is the first to run with the
        // new setting.
        Autoplay_Script::i()->Autoplay_Set(c.words[1] == "on");
        return true;
    }
    if (cmd == "seed") {
        // The optional is read without a test because Parse has refused text that is not a seed.
        // The random source is replaced, so the draws that follow from it start anew from this
        // seed.
        runtime_.SetRandom(std::make_unique<engine::SeededRandom>(*RunNumbers::Seed(c.words[1])));
        return true;
    }
    if (cmd == "backup" || cmd == "restore") return CloudOperation(cmd == "backup", why);
    if (cmd == "start") return StartMission(c, why);
    if (cmd == "expect pref") return ExpectPref(c, why);
    // Must stand before the mission-state line, which would otherwise take "wait until menu" too,
    // as both share one key.
    if (cmd == "expect menu" || (cmd == "wait until" && c.numbers.size() == 3)) return MenuState(c, why);
    if (cmd == "expect state" || cmd == "wait until") return MissionState(c, why);
    if (cmd == "expect log") {
        if (log_.Contains(c.rest)) return true;
        why = "no log line contains that text";
        return false;
    }
    // Whatever is left acts on interface objects.
    return ExecuteInterface(c, why);
}

// Queues one touch event and steps one frame, so successive events fall in separate frames instead
// of piling up in one. A finger put down by "touch" is lifted only if the script says so.
void ScriptRunner::Finger(int id, engine::TouchPhase phase, engine::Vector2 at) {
    engine::Touch touch;
    touch.fingerId = id;
    touch.phase = phase;
    touch.position = at;
    runtime_.input().QueueTouch(touch);
    Frames(1);
}

// The 30 s limit in frames: 30 * 64 = 1920.
int ScriptRunner::LimitFrames() {
    return static_cast<int>(std::ceil(kLimitSeconds / HeadlessRunner::kFrameTime));
}

Link_Script* ScriptRunner::LoadedHub(std::string& why) {
    // The hub answers only once its start-up has loaded the player (and the tables);
    // a script may ask on its first line, so let the game come up first.
    Link_Script* hub = Link_Script::i();
    // Tested before each step, so a player already loaded costs no frame. The test after the loop
    // catches a load that finished in the very last one.
    for (int i = 0, limit = LimitFrames(); i < limit && !hub->Player_Blocks_Loaded(); ++i) step_();
    if (hub->Player_Blocks_Loaded()) return hub;
    why = "the game did not load the player within " + std::to_string(static_cast<int>(kLimitSeconds)) + " s";
    return nullptr;
}

// The hub comes first because SceneOf reads the game tables, which are there only after start-up.
// Then the scene is chosen once, the boot's own move is waited for, and the mission starts.
bool ScriptRunner::StartMission(const Command& c, std::string& why) {
    Link_Script* hub = LoadedHub(why);
    if (!hub) return false;
    const MissionLaunch::Request request{static_cast<GAMEPLAY_MODE>(static_cast<int>(c.numbers[0])),
                                         static_cast<int>(c.numbers[1])};
    std::optional<std::string> scene = MissionLaunch::SceneOf(request, *hub, why);
    if (!scene) {
        // A missing table row is a mistake in the script, so Run reports it as Malformed. Running
        // out of time further down leaves the flag alone and counts as an ordinary failure.
        badLine_ = true;
        return false;
    }
    // A shortcut past the menu (the player's way in is the main menu): the boot
    // controller's own move is let finish first, or the two loads would race.
    for (int i = 0, limit = LimitFrames(); i < limit && FIRST_Script::Boot_Under_Way(); ++i) step_();
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // A missing scene is logged by the move; the next check of the script fails.
    if (!scenes.Exists(*scene)) {
        MissionLaunch::Start(request, *scene, *hub);
        return true;
    }
    // Watched by its load rather than by name: a match may draw the scene it is in.
    bool loaded = false;
    // Added before the start, so a load that completes during the call itself is not missed. The
    // callback refers to locals of this function.
    const int listener = scenes.AddLoadedListener([&](const std::string& name) { loaded |= name == *scene; });
    MissionLaunch::Start(request, *scene, *hub);
    for (int i = 0, limit = LimitFrames(); i < limit && !loaded; ++i) step_();
    // Removed whether or not the scene loaded, because the callback must not outlive the variables
    // it refers to.
    scenes.RemoveLoadedListener(listener);
    if (loaded) {
        // The move ends in the frame after the activation; until then another move would be refused.
        step_();
        return true;
    }
    why = "the scene " + *scene + " did not load within " + std::to_string(static_cast<int>(kLimitSeconds)) +
          " s";
    return false;
}

// Serves both "expect state", which looks once, and "wait until state", which steps first. A wait
// of 0 seconds behaves like the check.
bool ScriptRunner::MissionState(const Command& c, std::string& why) {
    const int wanted = static_cast<int>(c.numbers[0]);
    // Looks the driver up afresh at each call, because a scene change during the wait can remove
    // the object or bring a new one. No driver gives an empty result.
    auto current = [&]() -> std::optional<int> {
        engine::GameObject* go = runtime_.world().Find(Scene_Object_Names::GamePlay_Script_OJ);
        GAMEPLAY_Script* driver = go ? go->GetComponent<GAMEPLAY_Script>() : nullptr;
        if (!driver) return std::nullopt;
        return static_cast<int>(driver->GamePlay_State);
    };
    if (c.words[0] == "wait until") {
        const int limit = static_cast<int>(std::ceil(c.numbers[1] / HeadlessRunner::kFrameTime));
        // An empty result differs from any state, so the wait also covers the time before the
        // driver appears. The default of 120 s allows 7680 steps.
        for (int i = 0; i < limit && current() != wanted; ++i) step_();
    }
    // Read again after the loop: it may have ended by reaching the state or by running out of
    // frames.
    const std::optional<int> now = current();
    if (now == wanted) return true;
    if (!now)
        why = "no mission driver in the scene " + engine::SceneManager::Current().activeSceneName();
    else
        why = "the state is " + StateName(*now);
    return false;
}

// Works as MissionState does, but on the main menu's object and its own state enum. The third
// number that marks the command is not read here.
bool ScriptRunner::MenuState(const Command& c, std::string& why) {
    const auto wanted = static_cast<MAINMENU_STATE>(static_cast<int>(c.numbers[0]));
    // A fresh lookup here too, so the wait may begin in another scene and last until the menu
    // exists.
    auto current = [&]() -> std::optional<MAINMENU_STATE> {
        engine::GameObject* go = runtime_.world().Find(Scene_Object_Names::MainMenu_Script_OJ);
        MAINMENU_Script* menu = go ? go->GetComponent<MAINMENU_Script>() : nullptr;
        if (!menu) return std::nullopt;
        return menu->MainMenu_State;
    };
    if (c.words[0] == "wait until") {
        const int limit = static_cast<int>(std::ceil(c.numbers[1] / HeadlessRunner::kFrameTime));
        for (int i = 0; i < limit && current() != wanted; ++i) step_();
    }
    const std::optional<MAINMENU_STATE> now = current();
    if (now == wanted) return true;
    // Tells a menu that is absent from one that is in another state, since the first usually means
    // the script is in the wrong scene.
    if (!now)
        why = "no main menu in the scene " + engine::SceneManager::Current().activeSceneName();
    else
        why = std::string("the menu state is ") + MAINMENU_Script::State_Name(*now);
    return false;
}

// Passes only if both the kind and the value agree: a stored int 1 does not satisfy "float:1". The
// message shows what is stored in the script's own notation.
bool ScriptRunner::ExpectPref(const Command& c, std::string& why) {
    const std::string& key = c.words[1];
    const std::string& kind = c.words[2];
    const engine::PrefStore& prefs = runtime_.prefs();
    // Asking for the kind first keeps a key that was not stored apart from one that holds zero or
    // an empty text.
    const std::optional<engine::PrefKind> stored = prefs.Kind(key);
    if (!stored) {
        why = "no stored value";
        return false;
    }
    std::string seen;
    switch (*stored) {
        case engine::PrefKind::Int:
            if (kind == "int" && prefs.GetInt(key) == static_cast<int>(c.numbers[0])) return true;
            seen = "int:" + std::to_string(prefs.GetInt(key));
            break;
        case engine::PrefKind::Float: {
            // Compared exactly, without a tolerance. The script's value was narrowed to float by
            // Parse and widened to double for keeping, so this cast gives back the same float.
            if (kind == "float" && prefs.GetFloat(key) == static_cast<float>(c.numbers[0])) return true;
            std::ostringstream text;
            // The stream prints six significant digits by default, so the message may show a
            // rounded value although the comparison used the full one.
            text << prefs.GetFloat(key);
            seen = "float:" + text.str();
            break;
        }
        case engine::PrefKind::Text:
            if (kind == "text" && prefs.GetString(key) == c.words[3]) return true;
            seen = "text:" + prefs.GetString(key);
            break;
    }
    why = "the stored value is " + seen;
    return false;
}

// Backup and restore share one path and differ in the start state, the hub call and the state that
// counts as success.
bool ScriptRunner::CloudOperation(bool backup, std::string& why) {
    // What the options screen does: mark the request, start it, poll the outcome.
    const int limit = LimitFrames();
    Link_Script* hub = LoadedHub(why);
    if (!hub) return false;
    const DATA_SAVE_STATE started = backup ? DATA_SAVE_STATE::SAVE_START : DATA_SAVE_STATE::LOAD_START;
    // Set before the call: if the outcome arrived during it, setting the state afterwards would
    // overwrite the answer, and the loop would wait for nothing.
    hub->Data_Save_State = started;
    if (backup)
        hub->GPGS_Game_Data_Save();
    else
        hub->GPGS_Game_Data_Load();
    // Any state other than the starting one ends the wait, including failures and "no data".
    for (int i = 0; i < limit && hub->Data_Save_State == started; ++i) step_();
    const DATA_SAVE_STATE outcome = hub->Data_Save_State;
    // Put back to idle once the outcome is copied, whether it succeeded, failed or ran out of
    // time, so the next request does not find an old result.
    hub->Data_Save_State = DATA_SAVE_STATE::IDLE;
    const DATA_SAVE_STATE wanted = backup ? DATA_SAVE_STATE::SAVE_SUCCEED : DATA_SAVE_STATE::LOAD_SUCCEED;
    if (outcome == wanted) {
        // The options screen keeps the new backup date once the backup is made.
        if (backup) hub->Player_Data_Save();
        return true;
    }
    // Listed by the state's value, like the mission states above; a value outside 0 to 8 is
    // reported as "unknown".
    static constexpr const char* kNames[] = {"IDLE",      "SAVE_START", "SAVE_SUCCEED",
                                             "SAVE_FAIL", "LOAD_START", "LOAD_SUCCEED",
                                             "LOAD_FAIL", "NO_DATA",    "ETC"};
    const int value = static_cast<int>(outcome);
    // Still in the starting state means the 30 s passed without an answer, which is worded
    // differently from a failure that was reported.
    if (outcome == started)
        why = "no outcome after " + std::to_string(static_cast<int>(kLimitSeconds)) + " s";
    else
        why = std::string("the outcome is ") + (value >= 0 && value <= 8 ? kNames[value] : "unknown");
    return false;
}
