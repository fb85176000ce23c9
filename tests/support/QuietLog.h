#pragma once

#include "engine/log/Log.h"

namespace test_support {

// Keeps expected warnings and errors off the test report while it lives (a
// LogCapture still sees them); stderr goes back to what it was.
class QuietLog {
  public:
    QuietLog() : was_(engine::Log::StderrEnabled()) { engine::Log::SetStderr(false); }
    ~QuietLog() { engine::Log::SetStderr(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    bool was_;
};

}  // namespace test_support
