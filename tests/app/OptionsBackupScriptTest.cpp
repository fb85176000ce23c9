// A backup and a restore made from the options screen by a script, as a player
// would: the progress changed in between comes back as it was backed up.

#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "app/ScriptRunner.h"
#include "core/Link_Script.h"
#include "platform/gameservices/GameServices.h"
#include "support/TempDir.h"

namespace {

class OptionsBackupScript : public apptest::InProcessGame {
  protected:
    OptionsBackupScript() {
        // The in-process game keeps its data in memory; the saved-games service needs a folder.
        platform::GameServices::Current().SetCloudDir(cloud_.path());
        Boot_Returning_Player();
    }
    test_support::TempDir cloud_{"grimhold-options-backup"};
};

TEST_F(OptionsBackupScript, ARestoreBringsBackWhatTheBackupHeld) {
    Link_Script* hub = Link_Script::i();
    std::string message;
    ASSERT_EQ(Run_Script("wait until menu MAIN_MENU 10\n", message), ScriptRunner::Outcome::Passed)
        << message;
    hub->User_Gold = 777;
    hub->Player_Data_Save();
    ASSERT_EQ(Run_Script("press Option_Button\nframes 2\n"
                         "expect panel Option_UI_Panel\n"
                         "press Backup_Button\n"
                         "press BUYN_Backup_Button\n"
                         "wait 3\n"
                         "press BUC_Backup_Button\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    EXPECT_NE(hub->Last_Backup_Date, 0);

    hub->User_Gold = 5;  // progress changed after the backup
    hub->Player_Data_Save();
    ASSERT_EQ(Run_Script("press Restore_Button\n"
                         "press RYN_Restore_Button\n"
                         "wait 3\n"
                         "press RYC_Backup_Button\n"
                         "wait until menu MAIN_MENU 10\n"
                         "expect pref User_Gold int:777\n",
                         message),
              ScriptRunner::Outcome::Passed)
        << message;
    EXPECT_EQ(hub->User_Gold, 777);
}

}  // namespace
