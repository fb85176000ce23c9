// A restore either happens whole or not at all, a backup or restore waits for the
// player to be loaded, and the store is synced to disk when the game may be stopped.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LinkScriptTestHub.h"
#include "core/SAVE_Script.h"
#include "engine/prefs/PrefBackend.h"
#include "engine/scene/SceneManager.h"
#include "platform/gameservices/GameServices.h"

namespace {

namespace fs = std::filesystem;
using hubtest::Phone;
using hubtest::QuietLog;
using platform::GameServices;

// A store whose process can be "killed" after a number of commits: from then on
// nothing more reaches it, as with a process that is gone. Counts checkpoints too.
class KillableBackend : public engine::PrefBackend {
  public:
    engine::PrefMap Load() override { return saved; }
    // The whole map is kept and the change list ignored, so saved is what a process started later
    // would load. With commitsLeft at 2, two commits land while the count falls to 0; the third
    // returns false and leaves saved and commits as they were. A negative count does not reach 0,
    // so nothing is refused.
    bool Commit(const engine::PrefChanges&, const engine::PrefMap& all) override {
        if (commitsLeft == 0) return false;
        saved = all;
        ++commits;
        if (commitsLeft > 0) --commitsLeft;
        return true;
    }
    // Counts and succeeds even when commitsLeft is 0, so a checkpoint says nothing about whether a
    // commit got through.
    bool Checkpoint() override {
        ++checkpoints;
        return true;
    }
    engine::PrefMap saved;
    int commitsLeft = -1;  // -1: never killed
    int commits = 0;
    int checkpoints = 0;
};

class CloudRestoreFault : public ::testing::Test {
  protected:
    // The folder name joins the process id and a counter, so test processes running side by side,
    // and fixtures within one process, do not share a cloud. A folder left under the same name by
    // an earlier process is removed first.
    CloudRestoreFault() {
        static std::atomic<int> counter{0};
        cloud_ = fs::temp_directory_path() /
                 ("grimhold-restore-fault-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(cloud_);
    }
    // The phone is shut down before the folder goes, so the game is not running over a cloud that
    // has vanished. The error_code form reports a failed removal without throwing out of the
    // destructor.
    ~CloudRestoreFault() override {
        phone_.Shutdown();
        std::error_code ec;
        fs::remove_all(cloud_, ec);
    }

    // A new process over the store, launched (start-up done), its cloud the shared folder.
    Link_Script* Boot() {
        phone_.Boot();
        // The store has to be in place before Launch, whose start-up loads the player from it.
        // Each boot wraps the same backend_ in a new PrefStore, so what the store carries from one
        // boot to the next is what was committed.
        phone_.runtime().SetPrefs(std::make_unique<engine::PrefStore>(backend_));
        Link_Script* hub = phone_.Launch();
        GameServices::Current().SetCloudDir(cloud_);
        return hub;
    }

    // Sets the starting state, makes the request, then steps frames until the state moves off
    // start, 100 at most. An answer given inside go costs no frame. A request left unanswered
    // returns start itself, so the caller's comparison fails instead of the test hanging.
    DATA_SAVE_STATE Run(Link_Script* hub, DATA_SAVE_STATE start, const std::function<void()>& go) {
        hub->Data_Save_State = start;
        go();
        for (int i = 0; i < 100 && hub->Data_Save_State == start; ++i) phone_.Step();
        return hub->Data_Save_State;
    }
    DATA_SAVE_STATE Backup(Link_Script* hub) {
        return Run(hub, DATA_SAVE_STATE::SAVE_START, [hub] { hub->GPGS_Game_Data_Save(); });
    }
    DATA_SAVE_STATE Restore(Link_Script* hub) {
        return Run(hub, DATA_SAVE_STATE::LOAD_START, [hub] { hub->GPGS_Game_Data_Load(); });
    }

    // Counts regular files at any depth, not folders. A cloud folder that does not exist yet sets
    // ec, which ends the loop at once and gives 0.
    size_t CloudFiles() const {
        size_t n = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(cloud_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) ++n;
        return n;
    }

    Phone phone_;
    // Owned by the fixture as well as by the PrefStore of the moment, so the saved data outlives a
    // phone that is shut down and can be read or rewound between boots.
    std::shared_ptr<KillableBackend> backend_ = std::make_shared<KillableBackend>();
    fs::path cloud_;
};

}  // namespace

// A first pass measures how many commits a restore makes and what it leaves in the store. The loop
// then repeats the restore from the same start, cut off after k commits. With the expected single
// commit, k is 0 and then 1.
TEST_F(CloudRestoreFault, AKillAtAnyCommitOfARestoreLeavesTheOldPlayerOrTheRestoredOne) {
    QuietLog quiet;
    // Player A is backed up; the player then becomes B.
    Link_Script* hub = Boot();
    hub->User_Gold = 500;
    hub->User_Level = 3;
    hub->Player_Data_Save();
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    hub->Player_Data_Save();
    hub->User_Gold = 900;
    hub->User_Level = 7;
    hub->Player_Data_Save();
    std::array<int, 20> stages{};
    stages.fill(3);
    // Area 2 is opened for B after the backup, so the restore has to take a saved value away as
    // well as change some: the key reads 0 after a restore and 1 without one.
    SAVE_Script::SaveData(Link_Script::Area_Key(2), 1);
    hub->Area_ALL_Data_Save(2, stages);
    SAVE_Script::SaveData_Record();
    const engine::PrefMap start = backend_->saved;

    // The restore without a kill: how many commits it makes, and what it leaves.
    hub = Boot();
    // Read after Boot, so commits made by the start-up are not counted as the restore's.
    const int commitsBefore = backend_->commits;
    ASSERT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_SUCCEED);
    const int restoreCommits = backend_->commits - commitsBefore;
    const engine::PrefMap restored = backend_->saved;
    EXPECT_EQ(restoreCommits, 1) << "the whole restore is one commit";
    EXPECT_EQ(hub->User_Gold, 500);

    for (int k = 0; k <= restoreCommits; ++k) {
        SCOPED_TRACE("killed after " + std::to_string(k) + " commits of the restore");
        backend_->saved = start;
        hub = Boot();
        // Copied after Boot and not taken from start, because the start-up may commit changes of
        // its own. The kill is armed after this copy, so k counts commits of the restore alone.
        const engine::PrefMap before = backend_->saved;
        backend_->commitsLeft = k;
        const DATA_SAVE_STATE outcome = Restore(hub);
        // LOAD_SUCCEED only once the restore is in the store.
        EXPECT_EQ(outcome == DATA_SAVE_STATE::LOAD_SUCCEED, k == restoreCommits);
        if (outcome != DATA_SAVE_STATE::LOAD_SUCCEED) {
            EXPECT_EQ(hub->User_Gold, 900) << "a failed restore leaves the player in memory as before too";
            EXPECT_EQ(hub->User_Level, 7);
        }
        // One restore commit brings commitsLeft from 1 to 0, and for k = 0 it was 0 already, so
        // nothing written at shutdown can reach the store and cover up a half-done restore.
        phone_.Shutdown();

        // The maps are compared whole, so a store with keys from both players equals neither.
        const bool old = backend_->saved == before;
        const bool isRestored = backend_->saved == restored;
        ASSERT_TRUE(old || isRestored) << "a mix of the old player and the restored one";
        EXPECT_EQ(isRestored, k == restoreCommits);

        // A restart keeps it, and so does the one after.
        backend_->commitsLeft = -1;
        // Commits are let through again here. The first restart may write to the store, and the
        // second shows that what it wrote still loads as the same player.
        for (int restart = 0; restart < 2; ++restart) {
            hub = Boot();
            EXPECT_EQ(hub->User_Gold, isRestored ? 500 : 900);
            EXPECT_EQ(hub->User_Level, isRestored ? 3 : 7);
            EXPECT_EQ(SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(2)), isRestored ? 0 : 1);
            phone_.Shutdown();
        }
    }
}

// The state must hold the failing answer as soon as the call returns, which is why these cases do
// not go through Run and its frames.
TEST_F(CloudRestoreFault, BeforeThePlayerIsLoadedBackupAndRestoreFailAndTouchNothing) {
    QuietLog quiet;
    // A player with a backup in the cloud already.
    Link_Script* hub = Boot();
    hub->User_Gold = 700;
    hub->Player_Data_Save();
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    phone_.Shutdown();
    const size_t cloudFiles = CloudFiles();

    // start is the state set before the call and answer the one it must leave. The second and
    // fourth cases enter at a later step of the exchange, which a check at the first step alone
    // would not cover.
    struct Case {
        const char* what;
        DATA_SAVE_STATE start;
        DATA_SAVE_STATE answer;
        std::function<void(Link_Script*)> go;
    } cases[] = {
        {"backup", DATA_SAVE_STATE::SAVE_START, DATA_SAVE_STATE::SAVE_FAIL,
         [](Link_Script* h) { h->GPGS_Game_Data_Save(); }},
        {"the record of a backup whose sign-in answered early", DATA_SAVE_STATE::SAVE_START,
         DATA_SAVE_STATE::SAVE_FAIL, [](Link_Script* h) { h->GPGS_Game_Data_Save_Record(); }},
        {"restore", DATA_SAVE_STATE::LOAD_START, DATA_SAVE_STATE::LOAD_FAIL,
         [](Link_Script* h) { h->GPGS_Game_Data_Load(); }},
        {"the answer of a restore", DATA_SAVE_STATE::LOAD_START, DATA_SAVE_STATE::LOAD_FAIL,
         [](Link_Script* h) { h->GPGS_Game_Data_Load_Result(std::string(R"({"0": []})")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phone_.Boot();
        phone_.runtime().SetPrefs(std::make_unique<engine::PrefStore>(backend_));
        hub = phone_.Create();  // created; its start-up has not run
        GameServices::Current().SetCloudDir(cloud_);
        // Taken after Create, so anything creation itself commits is not blamed on the call.
        const engine::PrefMap before = backend_->saved;
        const int commits = backend_->commits;
        ASSERT_FALSE(hub->Player_Blocks_Loaded());
        hub->Data_Save_State = c.start;
        c.go(hub);
        EXPECT_EQ(hub->Data_Save_State, c.answer) << "answered at once";
        EXPECT_EQ(hub->Last_Backup_Date, 0);
        EXPECT_EQ(backend_->commits, commits);
        EXPECT_TRUE(backend_->saved == before);
        EXPECT_EQ(CloudFiles(), cloudFiles);
        // Once loaded, the player is the one that was saved.
        phone_.Step();
        EXPECT_TRUE(hub->Player_Blocks_Loaded());
        EXPECT_EQ(hub->User_Gold, 700);
        phone_.Shutdown();
    }
}

// The first backup supplies a well-formed record and the count of cloud files. Just the player
// block is then replaced, so the refusal of the second backup comes down to the zeros.
TEST_F(CloudRestoreFault, APlayerBlockOfZerosIsNeverUploaded) {
    QuietLog quiet;
    Link_Script* hub = Boot();
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    const size_t cloudFiles = CloudFiles();
    // Checked at the end to be non-zero, which shows that the 0 read after the restore is a change
    // and not a date that was missing all along.
    const int64_t backupDate = hub->Last_Backup_Date;
    // A record from elsewhere whose player block is all zeros, restored.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(hub->Send_GameCenter_Data);
    record["0"] = nlohmann::ordered_json(std::vector<int>(353, 0));
    ASSERT_TRUE(hub->GameCenter_Data_Receive_Make(record.dump()));
    EXPECT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_FAIL);
    EXPECT_EQ(hub->Last_Backup_Date, 0) << "the restore set it from the record; the refused backup left it";
    EXPECT_EQ(CloudFiles(), cloudFiles);
    EXPECT_NE(backupDate, 0);
}

TEST_F(CloudRestoreFault, TheStoreIsSyncedWhenTheGameGoesToTheBackgroundAndAtSceneMoves) {
    Link_Script* hub = Boot();
    (void)hub;
    // Checks are relative to this count, since the start-up may sync too. The pause adds one,
    // coming back adds none and the scene move adds one, hence the final 2.
    const int atStart = backend_->checkpoints;
    phone_.runtime().world().SendApplicationPause(true);
    EXPECT_EQ(backend_->checkpoints, atStart + 1);
    phone_.runtime().world().SendApplicationPause(false);
    EXPECT_EQ(backend_->checkpoints, atStart + 1) << "coming back costs nothing";
    auto& scenes = engine::SceneManager::Current();
    scenes.SetSceneDirectory(fs::path(GRIMHOLD_TEST_FIXTURES) / "Scenes");
    ASSERT_TRUE(scenes.LoadScene("Controls"));
    EXPECT_EQ(backend_->checkpoints, atStart + 2);
}
