/*
 * Carries one game session from its options to an exit code. It checks the script, settings, boot
 * scene and data directory in turn and returns 2 at the first that fails. Then it builds a
 * runtime, loads the boot scene, steps the requested frames, runs the script with the same step
 * function and checkpoints the saved data. The log file is set before the runtime exists and
 * cleared after it is gone, except when the saved data cannot be opened.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/ContentLocation.h"
#include "app/ScriptRunner.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "platform/gameservices/GameServices.h"
#include "platform/http/CurlHttpGet.h"
#include "platform/http/HttpGet.h"

using engine::Log;

int HeadlessRunner::Run(const RunOptions& options) {
    // Every input is checked before anything is written: a bad one changes nothing.
    std::vector<ScriptRunner::Command> commands;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "grimhold: cannot read the script " << options.script << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // The whole script is parsed before the game starts, so a typo in its last line stops the
        // run before the first frame. The error text begins with the line number, which makes the
        // message read "file:12: reason: line".
        if (ScriptRunner::Parse(text.str(), commands, error) != ScriptRunner::Outcome::Passed) {
            std::cerr << "grimhold: " << options.script.string() << ":" << error << "\n";
            return 2;
        }
    }

    // Without its settings the game cannot read a table, and a first launch would
    // store its defaults without them.
    const std::filesystem::path settings =
        options.config.empty() ? ContentLocation::Settings(options.contentDir) : options.config;
    if (!Game_Settings::Load(settings)) {
        std::cerr << "grimhold: cannot use the settings file " << settings.string() << "\n";
        return 2;
    }
    const std::filesystem::path sceneDir =
        options.sceneDir.empty() ? ContentLocation::Scenes(options.contentDir) : options.sceneDir;
    // A separate manager answers this question, because the runtime whose scenes will be played is
    // not built yet.
    engine::SceneManager probe;
    probe.SetSceneDirectory(sceneDir);
    if (!probe.Exists(options.bootScene)) {
        std::cerr << "grimhold: no boot scene \"" << options.bootScene << "\" in " << sceneDir.string()
                  << "\n";
        return 2;
    }

    std::error_code ec;
    // The error code is tested, not the return value: create_directories returns false without an
    // error when the directory is already there.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "grimhold: cannot create the data directory " << options.dataDir << ": " << ec.message()
                  << "\n";
        return 2;
    }

    // Declared outside the block that holds the runtime, so these two objects outlive it: locals
    // are destroyed in reverse order of declaration.
    engine::TextAssetRootsScope resources({ContentLocation::Resources(options.contentDir)});
    engine::LogCapture log;
    Log::SetFile(options.dataDir / "grimhold.log");
    int code = 0;
    {
        engine::Runtime::Options runtimeOptions;
        runtimeOptions.dataDir = options.dataDir;
        if (options.seed) runtimeOptions.seed = *options.seed;
        engine::Runtime runtime(runtimeOptions);
        // Code that reads fingers only (the look control) takes the mouse as one.
        runtime.input().SetMouseAsTouch(true);
        if (std::optional<std::string> why = runtime.prefs().OpenFailure()) {
            // Playing on would start a new player over someone's save, and a backup
            // would then replace their cloud copy too.
            std::cerr << "grimhold: cannot open the player's saved data for reading and writing (" << *why
                      << "); stopping without touching it\n";
            // This return skips the reset at the end of the function, so the log file is cleared
            // here.
            Log::SetFile({});
            return kCouldNotSave;
        }
        if (std::optional<std::string> notice = runtime.prefs().OpenNotice())
            std::cerr << "grimhold: " << *notice << "\n";
        auto& scenes = engine::SceneManager::Current();
        scenes.SetSceneDirectory(sceneDir);
        if (!options.cloudDir.empty()) platform::GameServices::Current().SetCloudDir(options.cloudDir);
        // The support reward asks its service for real.
        platform::HttpGet::Current().SetBackend(std::make_unique<platform::CurlHttpGet>());
        // A failed load skips the frames, the script and the checkpoint, and gives 2 like a bad
        // option.
        if (!scenes.LoadScene(options.bootScene)) {
            std::cerr << "grimhold: the boot scene \"" << options.bootScene << "\" could not be loaded\n";
            code = 2;
        } else {
            auto step = [&] { runtime.Step(kFrameTime); };
            // A frame count wins over seconds. Seconds are rounded up to whole frames: 1.01 s is
            // 64.64 frames, so 65 run. With neither, a run without a script gets 3 s (192 frames),
            // and a run with one gets none here, as the script's own commands step the game.
            int frames = 0;
            if (options.frames)
                frames = *options.frames;
            else if (options.seconds)
                frames = static_cast<int>(std::ceil(*options.seconds / kFrameTime));
            else if (commands.empty())
                frames = static_cast<int>(3.0 / kFrameTime);
            // A quit request ends this loop early, but a script that follows is still run.
            for (int i = 0; i < frames && !runtime.device().quitRequested; ++i) step();

            if (!commands.empty()) {
                ScriptRunner script(runtime, log, step);
                std::string message;
                const ScriptRunner::Outcome outcome = script.Run(commands, message);
                if (outcome != ScriptRunner::Outcome::Passed) {
                    std::cerr << "grimhold: " << options.script.string() << ":" << message << "\n";
                    // A line that could not run at all is bad input, as one that does not parse.
                    code = outcome == ScriptRunner::Outcome::Malformed ? 2 : 1;
                }
            }
            // What was written survives the run, and a power cut after it.
            const bool saved = runtime.prefs().Checkpoint();
            // A save that failed earlier counts even when the final checkpoint succeeds. This code
            // replaces a script's 1 or 2, so a run with both problems reports the save.
            if (!saved || runtime.prefs().FailedSaves() > 0) {
                std::cerr << "grimhold: the game could not save: "
                          << (saved ? std::to_string(runtime.prefs().FailedSaves()) +
                                          " save(s) of this run failed"
                                    : std::string("the final save failed"))
                          << " (see " << (options.dataDir / "grimhold.log").string() << ")\n";
                code = kCouldNotSave;
            }
        }
    }
    Log::SetFile({});
    return code;
}
