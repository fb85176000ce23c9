/*
 * Exercises sign-in, saved games, achievements and scores against scripted game services, using
 * temporary directories. A GameRun owns one Runtime; its helpers issue a request, step the frames
 * that deliver the callback, and return what the callback received, with an empty status if none
 * came. The saved-game tests sign in, open a game to get its metadata, then pass that metadata to
 * a read or a commit. They check both the reported status and the files left in the cloud folder.
 * Building a second GameRun over the same data or cloud directory plays the part of a later run or
 * another device, which is how persistence and conflicts are tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/object/Runtime.h"
#include "platform/core/PlatformSettings.h"
#include "platform/gameservices/GameServices.h"
#include "support/FrameStepper.h"

using platform::Answer;
using platform::GameServices;
using platform::GameServicesScript;
using platform::PlatformSettings;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;
using platform_test::QuietLog;
using platform_test::TempDataDir;

namespace fs = std::filesystem;

namespace {

using test_support::kFrame;
constexpr const char* kGame = "Grimhold_Save_Key";

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// One run of the game over a data directory (and so over its cloud folder).
class GameRun {
  public:
    // The Runtime is built over dataDir at once, so a platform.json meant for this run has to be
    // written before the GameRun is constructed.
    explicit GameRun(const fs::path& dataDir) : runtime_(engine::Runtime::Options{dataDir}) {}

    // Nothing here is taken from runtime_: the call goes to whatever Current() returns at that
    // moment. The conflict test therefore finishes its work with one run before it constructs the
    // next.
    GameServices& services() { return GameServices::Current(); }
    void Step(int frames = 1) { test_support::StepFrames(runtime_, frames); }
    // Gives false both for a refusal and for no answer within one frame, so a script with a
    // sign-in delay needs Authenticate and a longer Step instead.
    bool SignIn() {
        std::optional<bool> answer;
        services().Authenticate([&](bool ok) { answer = ok; });
        Step();
        return answer.value_or(false);
    }

    struct Opened {
        std::optional<SavedGameStatus> status;
        SavedGameMetadata game;
    };
    // The callback writes into out by reference, so frames has to cover any scripted delay. An
    // empty status after the steps means no answer arrived, which is different from an answer of
    // Failed.
    Opened Open(const std::string& name, int frames = 1) {
        Opened out;
        services().OpenWithAutomaticConflictResolution(name,
                                                       [&](SavedGameStatus s, const SavedGameMetadata& g) {
                                                           out.status = s;
                                                           out.game = g;
                                                       });
        Step(frames);
        return out;
    }
    struct ReadResult {
        std::optional<SavedGameStatus> status;
        std::vector<uint8_t> bytes;
    };
    // Steps a single frame, which is enough as long as the script sets no delay.
    ReadResult Read(const SavedGameMetadata& game) {
        ReadResult out;
        services().ReadBinaryData(game, [&](SavedGameStatus s, const std::vector<uint8_t>& b) {
            out.status = s;
            out.bytes = b;
        });
        Step();
        return out;
    }
    // The played time is also written into the description, so 1234 gives "at 1234" and a later
    // open can check both fields. The metadata passed to the callback is ignored; callers see the
    // stored result by opening the game again.
    std::optional<SavedGameStatus> Commit(const SavedGameMetadata& game, int64_t played,
                                          const std::string& data) {
        std::optional<SavedGameStatus> status;
        services().CommitUpdate(game, {played, "at " + std::to_string(played)}, Bytes(data),
                                [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
        Step();
        return status;
    }
    // Open, read and give back the text (nothing when a step fails).
    std::optional<std::string> Load(const std::string& name) {
        Opened opened = Open(name);
        // Comparing an optional with a value is false when the optional is empty, so a missing
        // answer takes the same way out as a failure.
        if (opened.status != SavedGameStatus::Success) return std::nullopt;
        ReadResult read = Read(opened.game);
        if (read.status != SavedGameStatus::Success) return std::nullopt;
        return std::string(read.bytes.begin(), read.bytes.end());
    }
    // Opens afresh before committing, so the new version builds on what the cloud holds now. Two
    // Saves in a row leave one version, while two commits from metadata opened side by side leave
    // a conflict.
    bool Save(const std::string& name, int64_t played, const std::string& data) {
        Opened opened = Open(name);
        return opened.status == SavedGameStatus::Success &&
               Commit(opened.game, played, data) == SavedGameStatus::Success;
    }

  private:
    engine::Runtime runtime_;
};

// Counts versions by their metadata file, so .data files and unfinished names such as
// x.meta.json.tmp-1 are left out. The error_code overload makes a missing directory count as 0
// instead of throwing.
size_t VersionFiles(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().string().ends_with(".meta.json")) ++n;
    return n;
}

}  // namespace

// The half-second delay pins down the timing: the answer lands on frame 32, that is 0.5 s at 64
// frames a second, while an undelayed one lands on frame 1. Offline sign-in is answered with
// false, unlike Never, which leaves answeredAt at 0.
TEST(GameServices, SignInAnswersAsScripted) {
    struct Case {
        Answer answer;
        double delay;
        bool offline;
        int answeredAt;  // frame of the answer; 0 for none
        bool signedIn;
    } cases[] = {
        {Answer::Succeed, 0.0, false, 1, true}, {Answer::Succeed, 0.5, false, 32, true},
        {Answer::Fail, 0.0, false, 1, false},   {Answer::Succeed, 0.0, true, 1, false},
        {Answer::Never, 0.0, false, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh Runtime for each case restarts the frame count and the sign-in state, which the
        // expected frame numbers depend on.
        engine::Runtime rt;
        GameServicesScript script;
        script.signIn = c.answer;
        script.delay = c.delay;
        script.offline = c.offline;
        GameServices& services = GameServices::Current();
        services.SetScript(script);
        int answeredAt = 0;
        std::optional<bool> answer;
        services.Authenticate([&](bool ok) {
            answer = ok;
            answeredAt = static_cast<int>(rt.world().time().frameCount);
        });
        // This tests that the optional is empty, not that the answer was false: the callback must
        // not run inside Authenticate.
        EXPECT_FALSE(answer) << "never before the next frame";
        // 400 frames go far beyond the 32 that the slowest answered case needs, so silence here
        // really means Never.
        test_support::StepFrames(rt, 400);
        EXPECT_EQ(answeredAt, c.answeredAt) << PlatformSettings::AnswerName(c.answer) << c.offline;
        EXPECT_EQ(services.IsAuthenticated(), c.signedIn)
            << PlatformSettings::AnswerName(c.answer) << c.offline;
        // The Never case leaves the optional empty, and dereferencing it then would be undefined.
        if (answer) {
            EXPECT_EQ(*answer, c.signedIn);
        }
        EXPECT_EQ(services.UserId().empty(), !c.signedIn);
    }
}

TEST(GameServices, MissingGameOpensEmptyAndACommitReadsBack) {
    TempDataDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.SignIn());
    // A name with nothing stored opens successfully; the empty version is what tells a new game
    // from a saved one.
    GameRun::Opened fresh = run.Open(kGame);
    ASSERT_EQ(fresh.status, SavedGameStatus::Success);
    EXPECT_TRUE(fresh.game.version.empty());
    EXPECT_EQ(fresh.game.playedTimeTicks, 0);
    // Reading a game that has no version yet succeeds with no bytes, so a caller has to treat
    // empty data as a first start.
    GameRun::ReadResult empty = run.Read(fresh.game);
    EXPECT_EQ(empty.status, SavedGameStatus::Success);
    EXPECT_TRUE(empty.bytes.empty());

    ASSERT_EQ(run.Commit(fresh.game, 1234, "{\"0\":[1,2]}"), SavedGameStatus::Success);
    // The refused commit must also leave no trace: the open that follows still finds 1234, not 99.
    EXPECT_EQ(run.Commit(fresh.game, 99, "again"), SavedGameStatus::BadInput) << "a commit closes the game";
    GameRun::Opened again = run.Open(kGame);
    EXPECT_EQ(again.game.playedTimeTicks, 1234);
    EXPECT_EQ(again.game.description, "at 1234");
    EXPECT_EQ(run.Read(again.game).bytes, Bytes("{\"0\":[1,2]}"));
    // The default cloud folder is inside the data directory; one version is kept.
    EXPECT_EQ(run.services().cloudDir(), dir.path() / "cloud");
    // The metadata opened before the commit had no version, so exactly one metadata file exists
    // afterwards.
    EXPECT_EQ(VersionFiles(dir.path() / "cloud" / kGame), 1u);
}

TEST(GameServices, ConflictsKeepTheLongestPlayedTime) {
    QuietLog quiet;
    TempDataDir first, second, cloud;
    struct Case {
        // At 150 against 150 the played times cannot decide, and the version committed later is
        // kept.
        int64_t firstPlayed, secondPlayed;
        const char* kept;
    } cases[] = {{200, 100, "first"}, {100, 200, "second"}, {150, 150, "second"}};
    for (const Case& c : cases) {
        // Versions left from the previous case would join the conflict and change both the counts
        // and the winner.
        fs::remove_all(cloud.path() / kGame);
        // Two runs open the same game, then both commit: the cloud holds both versions.
        GameRun a(first.path());
        a.services().SetCloudDir(cloud.path());
        ASSERT_TRUE(a.SignIn());
        GameRun::Opened openA = a.Open(kGame);
        // Both opens have to come before either commit. If the second came after the first commit,
        // it would build on that version and replace it, and there would be no conflict to
        // resolve.
        GameRun::Opened openA2 = a.Open(kGame);
        ASSERT_EQ(a.Commit(openA.game, c.firstPlayed, "first"), SavedGameStatus::Success);
        ASSERT_EQ(a.Commit(openA2.game, c.secondPlayed, "second"), SavedGameStatus::Success);
        EXPECT_EQ(VersionFiles(cloud.path() / kGame), 2u);
        {
            // The second run has its own data directory and shares only the cloud folder, so what
            // it loads can have come from nowhere else.
            GameRun b(second.path());
            b.services().SetCloudDir(cloud.path());
            ASSERT_TRUE(b.SignIn());
            // Opening is the step that resolves the conflict: Load opens the game, the loser's
            // files go, and the read returns the winner's text. For 200 against 100 that is
            // "first".
            EXPECT_EQ(b.Load(kGame), std::string(c.kept)) << c.firstPlayed << " vs " << c.secondPlayed;
            EXPECT_EQ(VersionFiles(cloud.path() / kGame), 1u) << "the losing version is gone";
            bool recorded = false;
            // The default of "" lets records without an "event" key pass through the search.
            for (const auto& entry : b.services().Records())
                if (entry.value("event", "") == "ConflictResolved") recorded = true;
            EXPECT_TRUE(recorded);
        }
    }

    // Versions that cannot be read are skipped and left where they are.
    fs::remove_all(cloud.path() / kGame);
    // Copying a directory onto an existing one merges its contents, so the fixture has to hold a
    // folder named like kGame for the versions to land in the right place.
    fs::copy(fs::path(GRIMHOLD_TEST_FIXTURES) / "cloud" / "conflict", cloud.path(),
             fs::copy_options::recursive);
    GameRun c(first.path());
    c.services().SetCloudDir(cloud.path());
    ASSERT_TRUE(c.SignIn());
    EXPECT_EQ(c.Load(kGame), std::string("longest"));
    // v1 is readable but lost to the longest version, so it is deleted; the two unreadable entries
    // below lost nothing and must survive.
    EXPECT_FALSE(fs::exists(cloud.path() / kGame / "v1.meta.json"));
    EXPECT_TRUE(fs::exists(cloud.path() / kGame / "broken.meta.json"));
    EXPECT_TRUE(fs::exists(cloud.path() / kGame / "orphan.meta.json"));
}

// Each row fails one step and checks that the others still work. The last column shows whether the
// commit reached the cloud: "new" when it succeeded, "old" when it failed, was refused or got no
// answer.
TEST(GameServices, ScriptedFailures) {
    QuietLog quiet;
    struct Case {
        const char* what;
        bool signIn;
        GameServicesScript script;
        std::optional<SavedGameStatus> open, read, commit;  // nothing: no answer
        const char* stored;                                 // what the cloud holds afterwards
    };
    // Builds a script inside the table: it starts from the defaults and applies one change, so a
    // row names just the field it differs in.
    auto with = [](auto change) {
        GameServicesScript s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"signed out",
         false,
         {},
         SavedGameStatus::NotSignedIn,
         SavedGameStatus::NotSignedIn,
         SavedGameStatus::NotSignedIn,
         "old"},
        {"offline", true, with([](auto& s) { s.offline = true; }), SavedGameStatus::Offline,
         SavedGameStatus::Offline, SavedGameStatus::Offline, "old"},
        {"open fails", true, with([](auto& s) { s.open = Answer::Fail; }), SavedGameStatus::Failed,
         SavedGameStatus::Success, SavedGameStatus::Success, "new"},
        {"read fails", true, with([](auto& s) { s.read = Answer::Fail; }), SavedGameStatus::Success,
         SavedGameStatus::Failed, SavedGameStatus::Success, "new"},
        {"commit fails", true, with([](auto& s) { s.commit = Answer::Fail; }), SavedGameStatus::Success,
         SavedGameStatus::Success, SavedGameStatus::Failed, "old"},
        {"commit never answers", true, with([](auto& s) { s.commit = Answer::Never; }),
         SavedGameStatus::Success, SavedGameStatus::Success, std::nullopt, "old"},
        {"open never answers", true, with([](auto& s) { s.open = Answer::Never; }), std::nullopt,
         SavedGameStatus::Success, SavedGameStatus::Success, "new"},
    };
    for (const Case& c : cases) {
        TempDataDir dir;
        GameRun run(dir.path());
        ASSERT_TRUE(run.SignIn());
        ASSERT_TRUE(run.Save(kGame, 10, "old"));
        // A game opened before the failure is scripted, for the read and commit steps.
        GameRun::Opened before = run.Open(kGame);
        // A commit closes the game it is given, so the commit step gets its own metadata and the
        // read step keeps the other.
        GameRun::Opened before2 = run.Open(kGame);
        // Signing out happens after both opens, so the refusals come from the sign-in state and
        // not from missing metadata.
        if (!c.signIn) run.services().SignOut();
        run.services().SetScript(c.script);

        // The wait matters for the row where open never answers: the status must still be empty
        // after 400 frames.
        EXPECT_EQ(run.Open(kGame, 400).status, c.open) << c.what;
        EXPECT_EQ(run.Read(before.game).status, c.read) << c.what;
        std::optional<SavedGameStatus> commit;
        // Called directly instead of through Commit, whose single frame would be too short to show
        // that an answer stays away.
        run.services().CommitUpdate(before2.game, {20, "later"}, Bytes("new"),
                                    [&](SavedGameStatus s, const SavedGameMetadata&) { commit = s; });
        run.Step(400);
        EXPECT_EQ(commit, c.commit) << c.what;

        // The default script and a fresh sign-in come before the final Load, as the scripted
        // failure would otherwise block the look at what was stored.
        run.services().SetScript({});
        if (!c.signIn) {
            ASSERT_TRUE(run.SignIn());
        }
        EXPECT_EQ(run.Load(kGame), std::string(c.stored)) << c.what;
    }
}

TEST(GameServices, CorruptReadsLoseTheSecondHalf) {
    TempDataDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.SignIn());
    ASSERT_TRUE(run.Save(kGame, 10, "{\"0\":[1,2,3]}"));
    GameServicesScript script;
    script.corruptReads = true;
    run.services().SetScript(script);
    // The text has 13 characters and 13 / 2 is 6, so the first six remain. The read still reports
    // Success, since Load would otherwise return nothing; the damage shows only in the content.
    EXPECT_EQ(run.Load(kGame), std::string("{\"0\":["));
}

TEST(GameServices, UnsafeNamesAreRefused) {
    QuietLog quiet;
    TempDataDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.SignIn());
    // The length in the "x\0y" entry is needed: without it the string would end at the null and
    // become the plain name "x". The "..hidden" entry shows that two leading dots are enough for a
    // refusal, even with no separator.
    for (std::string name :
         {std::string("../outside"), std::string("a/b"), std::string(".."), std::string("."), std::string(""),
          std::string("a\\b"), std::string("/tmp/x"), std::string("x\0y", 3), std::string("..hidden")}) {
        EXPECT_FALSE(GameServices::IsPlainName(name)) << name;
        GameRun::Opened opened = run.Open(name);
        EXPECT_EQ(opened.status, SavedGameStatus::BadInput) << name;
        // Even a game opened under a plain name cannot be committed under another.
        GameRun::Opened plain = run.Open("Plain");
        // Metadata is a plain struct the caller can alter, so the commit has to check the name
        // again and not rely on the check made at open.
        plain.game.name = name;
        EXPECT_EQ(run.Commit(plain.game, 1, "escape"), SavedGameStatus::BadInput) << name;
    }
    EXPECT_TRUE(GameServices::IsPlainName(kGame));
    // "../outside" taken from the cloud folder would land here, and "a/b" would create the folder
    // checked next.
    EXPECT_FALSE(fs::exists(dir.path() / "outside"));
    EXPECT_FALSE(fs::exists(dir.path() / "cloud" / "a"));
}

TEST(GameServices, ReportsKeepTheLastValueAcrossRuns) {
    TempDataDir dir;
    {
        GameRun run(dir.path());
        std::vector<bool> answers;
        auto note = [&](bool ok) { answers.push_back(ok); };
        run.services().ReportProgress("ach_1", 50.0, note);  // signed out: refused
        run.Step();
        ASSERT_TRUE(run.SignIn());
        // 25 is followed by 153.84615, which has to come back unchanged in the next run: progress
        // above 100 is not clamped. Scores work the same way, 3 after 7 leaving 3, so the last
        // report counts and not the highest.
        run.services().ReportProgress("ach_1", 25.0, note);
        run.services().ReportProgress("ach_1", 153.84615, note);
        run.services().ReportScore("lb_level", 7, note);
        run.services().ReportScore("lb_level", 3, note);
        run.services().ReportScore("", 3, note);
        run.Step();
        // The answers arrive in call order: the signed-out report is refused, four are accepted,
        // and the empty leaderboard name is refused.
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, false}));
    }
    EXPECT_TRUE(fs::exists(dir.path() / "platform" / "achievements.json"));
    EXPECT_TRUE(fs::exists(dir.path() / "platform" / "leaderboards.json"));
    GameRun again(dir.path());
    // The new run has not signed in, so looking up stored values does not depend on it. The
    // fallback of -1 makes a missing value fail the comparison.
    EXPECT_DOUBLE_EQ(again.services().Achievement("ach_1").value_or(-1), 153.84615);
    EXPECT_EQ(again.services().Score("lb_level"), 3);
    EXPECT_FALSE(again.services().Score("lb_other"));
}

TEST(GameServices, ScriptComesFromThePlatformSettings) {
    QuietLog quiet;
    TempDataDir dir;
    dir.Write("platform.json", R"({"game_services": {"answer": "never", "delay": 0.5, "offline": true,
        "open": "fail", "read": "slow", "commit": "never", "corrupt": true}})");
    {
        GameRun run(dir.path());
        const GameServicesScript& s = run.services().script();
        // The plain "answer" key of the section controls sign-in, while open, read and commit have
        // keys of their own.
        EXPECT_EQ(s.signIn, Answer::Never);
        EXPECT_EQ(s.open, Answer::Fail);
        EXPECT_EQ(s.read, Answer::Slow);
        EXPECT_EQ(s.commit, Answer::Never);
        EXPECT_DOUBLE_EQ(s.delay, 0.5);
        EXPECT_TRUE(s.offline);
        EXPECT_TRUE(s.corruptReads);
    }
    // "maybe" is no answer name and "yes" is a text, not a boolean, so both fields fall back to
    // their defaults with a warning that names the key.
    dir.Write("platform.json", R"({"game_services": {"open": "maybe", "corrupt": "yes"}})");
    // The capture has to exist before the run, or warnings logged while the settings are read
    // would be missed.
    engine::LogCapture log;
    GameRun run(dir.path());
    EXPECT_EQ(run.services().script().open, Answer::Succeed);
    EXPECT_FALSE(run.services().script().corruptReads);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game_services.open"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game_services.corrupt"));
}

TEST(GameServices, AnOversizedSavedGameIsRefusedWithoutBeingRead) {
    QuietLog quiet;
    TempDataDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.SignIn());
    ASSERT_TRUE(run.Save(kGame, 10, "small"));
    GameRun::Opened opened = run.Open(kGame);
    ASSERT_EQ(opened.status, SavedGameStatus::Success);
    // A gigabyte that takes no disk: reading it whole would take the memory.
    const fs::path data = dir.path() / "cloud" / kGame / (opened.game.version + ".data");
    // Growing the file changes its length but not its metadata, so the refusal has to come from
    // checking the size on disk.
    fs::resize_file(data, uintmax_t{1} << 30);
    GameRun::ReadResult read = run.Read(opened.game);
    EXPECT_EQ(read.status, SavedGameStatus::Failed);
    EXPECT_TRUE(read.bytes.empty());

    GameRun::Opened again = run.Open(kGame);
    // One byte over the limit is the smallest commit that must be refused, which fixes
    // kMaxSavedGameBytes itself as the boundary.
    EXPECT_EQ(run.Commit(again.game, 20, std::string(GameServices::kMaxSavedGameBytes + 1, 'x')),
              SavedGameStatus::Failed)
        << "nor is one written";
}

TEST(GameServices, ACommitRemovesWhatInterruptedCommitsLeftBehind) {
    QuietLog quiet;
    TempDataDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.SignIn());
    ASSERT_TRUE(run.Save(kGame, 10, "first"));
    const fs::path game = dir.path() / "cloud" / kGame;
    // A run that has ended (no such process) and one still going (process 1).
    const std::string gone = "99999999999-999999999-0000000001";
    const std::string going = "99999999999-1-0000000001";
    for (const std::string& file :
         {gone + ".data", gone + ".meta.json.tmp-999999999", going + ".data", going + ".meta.json.tmp-1"})
        std::ofstream(game / file) << "partial";

    // The cleanup happens as part of an ordinary save; nothing else in the test asks for it.
    ASSERT_TRUE(run.Save(kGame, 20, "second"));
    EXPECT_FALSE(fs::exists(game / (gone + ".data")));
    EXPECT_FALSE(fs::exists(game / (gone + ".meta.json.tmp-999999999")));
    EXPECT_TRUE(fs::exists(game / (going + ".data"))) << "another run's commit may be under way";
    EXPECT_TRUE(fs::exists(game / (going + ".meta.json.tmp-1")));
    // The surviving files of process 1 do not count as a version, as a .data file without metadata
    // and a temporary name are both incomplete.
    EXPECT_EQ(VersionFiles(game), 1u);
    EXPECT_EQ(run.Load(kGame), "second");
}
