#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

// A player-versus-player match played by autoplay against the rival is decided
// within five minutes of play, and the result screen follows.
TEST(PvpAutoplayMatch, EndsInAResultWithinFiveMinutesOfPlay) {
    test_support::TempDir dir{"grimhold-pvp-match"};
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << "start PVP\nautoplay on\nwait until state GAME_PLAY 60\n"
                             "wait until state GAME_OVER_INIT 300\nwait until state GAME_RESULT 30\n"
                             "expect panel Result_Panel\n";
    const test_support::CommandResult r =
        test_support::RunCommand(std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                 (dir.path() / "data").string() + " --script " + script.string());
    EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
