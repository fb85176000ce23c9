/*
 * Turns the command line into a RunOptions and hands it to HeadlessRunner::Run, whose result
 * becomes the exit code of the process. Arguments are read once, left to right, and the first bad
 * one ends the program with code 2 before anything runs. What depends on the whole line waits
 * until after the loop: the conflict between frames and seconds, the default data directory and
 * the content directory. Complaints go to stderr, the requested help to stdout.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/RunNumbers.h"

namespace {

// The ranges and exit codes below are plain text, so a change to a limit has to be repeated here
// and in the matching message in main. The compiler joins the pieces into one string, so each line
// needs its own newline.
const char* kUsage =
    "usage: grimhold [--headless] [--data-dir DIR] [--frames N | --seconds S] [--script FILE]\n"
    "                [--config FILE] [--cloud-dir DIR] [--seed N]\n"
    "  --headless      run without a window on a fixed clock (the only mode for now)\n"
    "  --data-dir DIR  where the player's data is kept (default: $XDG_DATA_HOME/grimhold,\n"
    "                  else ~/.local/share/grimhold)\n"
    "  --frames N      run N frames (a whole number, 0 to 10000000)\n"
    "  --seconds S     run S seconds of game time (0 to 86400)\n"
    "  --script FILE   run a script of commands after the frames (below)\n"
    "  --config FILE   the build's settings (default: share/grimhold/settings.json\n"
    "                  beside the folder of this program, with its resources)\n"
    "  --cloud-dir DIR the folder that stands in for the cloud's saved games\n"
    "                  (default: \"cloud\" in the data directory); runs may share it\n"
    "  --seed N        seed the random source (a whole number, 0 to 2^64 - 1), so a\n"
    "                  run's draws repeat; without it a fixed default seed is used\n"
    "  --scene-dir DIR, --boot-scene NAME\n"
    "                  start from another scene (content checks and tests)\n"
    "\n"
    "script commands, one a line (\"#\" starts a comment):\n"
    "  wait SECONDS              step the game SECONDS of game time (0 to 86400)\n"
    "  frames N                  step N frames (a whole number, 0 to 10000000)\n"
    "  key back                  the back key goes down for one frame\n"
    "  press NAME                press and release the visible control NAME\n"
    "  down NAME, up NAME        the two halves of a press (release NAME = up NAME)\n"
    "  drag NAME DX DY           press NAME, drag it DX, DY pixels, release\n"
    "  look DX DY                a one-finger drag from the left half of the screen by\n"
    "                            DX, DY pixels over a few frames (turns a mission's view)\n"
    "  touch down|move|up ID X Y finger ID (0 to 9) goes down, moves or lifts at X, Y\n"
    "                            (pixels from the bottom left); one frame each\n"
    "  type NAME TEXT            type TEXT into the input field NAME and end the edit\n"
    "  seed N                    seed the random source now (0 to 2^64 - 1): what\n"
    "                            follows draws the same numbers on every run\n"
    "  backup, restore           the cloud backup or restore; fails unless it succeeds\n"
    "  expect scene NAME         the current scene is NAME\n"
    "  expect object NAME        an active object NAME exists\n"
    "  expect panel NAME         an active object NAME is under \"Canvas\"\n"
    "  expect text NAME TEXT     the label NAME reads TEXT\n"
    "  expect log TEXT           a log line of this run contains TEXT\n"
    "  expect pref KEY VALUE     the stored preference KEY is VALUE: int:N, float:X or\n"
    "                            text:TEXT (the kind must match too)\n"
    "  start STAGE N             start a mission as the main menu does and wait for its\n"
    "  start SURVIVAL | BONUS    scene (30 s at most): story stage N (from 1), older\n"
    "  start TRIAL WEAPON_INDEX  survival, bonus, a weapon trial, survival defence,\n"
    "  start NEW_SURVIVAL        boss-raid stage R, player versus player (one of its\n"
    "  start BOSS_RAID R         three scenes); a weapon or raid stage without a table\n"
    "  start PVP [SCENE]         row is bad input; a missing scene fails the next check;\n"
    "                            PVP plays match scene SCENE (1 to 3) when given, else\n"
    "                            one drawn as the menu draws it\n"
    "  expect state NAME         the mission driver's state is NAME (GAME_PLAY, ...)\n"
    "  wait until state NAME [S] step until the driver's state is NAME; fails after S\n"
    "                            seconds of game time (default 120)\n"
    "  autoplay on|off           while on, missions play themselves: the view turns to the\n"
    "                            nearest zombie in sight, fires, reloads\n"
    "\n"
    "exit codes:\n"
    "  0  done\n"
    "  1  an expectation of the script failed\n"
    "  2  bad input: an unknown option, a bad number or script line, missing or\n"
    "     unusable settings, a missing boot scene, a start with no table row\n"
    "  3  the game could not save\n";

// Picks the first base directory the environment offers and only builds the path; nothing is
// created here. A variable set to an empty string counts as unset, since joining it would give the
// relative path "grimhold", which depends on where the program was started.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "grimhold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grimhold";
    // With neither variable usable, the data goes under the directory the program was started in,
    // so starting it elsewhere finds different data.
    return std::filesystem::current_path() / "grimhold-data";
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves the loop's own index, captured by
        // reference, so the value is not read as an option next. With "--frames 10 --seed 4", i
        // goes from 1 to 2 here and the loop's increment brings it to 3, at --seed. The value is
        // taken whatever it looks like: "--data-dir --headless" names a directory "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "grimhold: " << arg << " needs a value\n" << kUsage;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        // Help acts when the loop reaches it: arguments after it are not looked at, but a bad one
        // before it has already ended the run with code 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--headless") {
        } else if (arg == "--data-dir") {
            if (!value(v)) return 2;
            // Paths and names are stored as typed, with no check here that they exist. An option
            // given twice keeps its last value.
            options.dataDir = v;
        } else if (arg == "--frames") {
            if (!value(v)) return 2;
            options.frames = RunNumbers::Frames(v);
            // The result tests false when the text was refused. Since 0 is a valid count, the
            // field's type has to keep "no value" apart from 0.
            if (!options.frames) {
                std::cerr << "grimhold: --frames needs a whole number from 0 to 10000000, not '" << v
                          << "'\n";
                return 2;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return 2;
            options.seconds = RunNumbers::Seconds(v);
            // Kept in a field of its own, not converted to frames, so the check after the loop can
            // tell that both options were given.
            if (!options.seconds) {
                std::cerr << "grimhold: --seconds needs a number of seconds from 0 to 86400, not '" << v
                          << "'\n";
                return 2;
            }
        } else if (arg == "--config") {
            if (!value(v)) return 2;
            options.config = v;
        } else if (arg == "--scene-dir") {
            if (!value(v)) return 2;
            options.sceneDir = v;
        } else if (arg == "--boot-scene") {
            if (!value(v)) return 2;
            options.bootScene = v;
        } else if (arg == "--script") {
            if (!value(v)) return 2;
            options.script = v;
        } else if (arg == "--seed") {
            if (!value(v)) return 2;
            options.seed = RunNumbers::Seed(v);
            if (!options.seed) {
                // The limit in this message is 2^64 - 1, the largest unsigned 64-bit number.
                std::cerr << "grimhold: --seed needs a whole number from 0 to 18446744073709551615, not '"
                          << v << "'\n";
                return 2;
            }
        } else if (arg == "--cloud-dir") {
            if (!value(v)) return 2;
            options.cloudDir = v;
        } else {
            // --headless has an empty branch above so that it is accepted and does not end up
            // here.
            std::cerr << "grimhold: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    // Checked after the loop so the order of the two options does not matter. Giving neither is
    // accepted.
    if (options.frames && options.seconds) {
        std::cerr << "grimhold: give --frames or --seconds, not both\n";
        return 2;
    }
    // An empty value, as in --data-dir "", also gets the default. The environment is consulted
    // only in this case.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    options.contentDir = ContentLocation::ForExecutable(ContentLocation::RunningExecutable(argv[0]));
    return HeadlessRunner::Run(options);
}
