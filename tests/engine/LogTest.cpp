/*
 * Checks that a log capture records lines of each level while it is alive, and that nested
 * captures both receive them.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesLinesByLevelWhileAlive) {
    Log::SetStderr(false);
    Log::Debug("before");
    {
        LogCapture outer;
        {
            LogCapture inner;
            Log::Warning("table missing: Weapon");
            Log::Error("bad row");
            EXPECT_EQ(inner.Count(LogLevel::Warning), 1u);
            EXPECT_TRUE(inner.Contains(LogLevel::Error, "bad"));
        }
        Log::Debug("after inner");
        // Two lines from the inner scope and one after it; "before" came too early.
        EXPECT_EQ(outer.Lines().size(), 3u);
        EXPECT_FALSE(outer.Contains("before"));
        EXPECT_FALSE(outer.Contains(LogLevel::Debug, "table"));
    }
    Log::SetStderr(true);
}
