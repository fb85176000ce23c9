#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class Runtime;
class LogCapture;
}  // namespace engine
class Link_Script;

// A run script: one command per line, "#" starts a comment.
//   wait SECONDS (0 to 86,400) | frames N (0 to 10,000,000) | key back
//   press NAME | release NAME | down NAME | up NAME | drag NAME DX DY | type NAME TEXT
//   expect scene NAME | expect object NAME | expect panel NAME | expect text NAME TEXT | expect log TEXT
//   backup | restore   (a cloud backup or restore through the hub; fails unless it succeeds)
//   start MODE [NUMBER]  (a mission as the main menu starts it, see MissionLaunch)
//   seed N  (the random source starts over from seed N, so what follows repeats)
//   expect pref KEY int:N | float:X | text:TEXT
//   expect state NAME | wait until state NAME [SECONDS]  (the mission driver's state;
//   the wait steps up to SECONDS of game time, 120 by default)
// A line that cannot run (a start whose stage, weapon or raid stage has no table
// row, known only once the game has read its tables) is bad input like a line
// that does not parse.
class ScriptRunner {
  public:
    struct Command {
        int line = 0;
        std::string source;
        std::vector<std::string> words;  // the command and its arguments
        std::string rest;                // the text after the fixed arguments (names, texts)
        std::vector<double> numbers;     // read once when parsed: wait's seconds, frames' count, drag's DX DY
    };

    enum class Outcome { Passed, Failed, Malformed };

    // Parses the whole script first so a bad line fails before anything runs.
    static Outcome Parse(const std::string& text, std::vector<Command>& out, std::string& error);

    ScriptRunner(engine::Runtime& runtime, engine::LogCapture& log, std::function<void()> stepFrame);
    // Runs the commands; on failure `message` names the line.
    Outcome Run(const std::vector<Command>& commands, std::string& message);

  private:
    bool Execute(const Command& c, std::string& why);
    // Commands that act on interface controls.
    bool ExecuteInterface(const Command& c, std::string& why);
    void Frames(int n);
    // One finger's touch at a phase and position, then one frame.
    void Finger(int id, engine::TouchPhase phase, engine::Vector2 at);
    // Starts the hub's cloud backup or restore and steps frames until its outcome.
    bool CloudOperation(bool backup, std::string& why);
    // Sets the hub's selection and steps frames until the mode's scene is active.
    bool StartMission(const Command& c, std::string& why);
    bool ExpectPref(const Command& c, std::string& why);
    // "expect state" checks the mission driver's state; "wait until state" first steps until it is reached.
    bool MissionState(const Command& c, std::string& why);
    bool MenuState(const Command& c, std::string& why);
    // The hub once it has loaded the player, stepping frames for it; nullptr after the limit.
    Link_Script* LoadedHub(std::string& why);
    static int LimitFrames();

    engine::Runtime& runtime_;
    engine::LogCapture& log_;
    std::function<void()> step_;
    bool badLine_ = false;  // the failing command could not run at all
};
