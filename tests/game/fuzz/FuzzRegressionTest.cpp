#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRegressions = fs::path(VELMORA_SOURCE_DIR) / "tests" / "fuzz" / "regressions";

// Every input kept in tests/fuzz/regressions/<target>/ (what a fuzz run or a fault report found) runs
// through its target's body here, in the normal build and under the sanitizers: a body aborts on a
// broken promise and the sanitizers stop on a memory fault.
TEST(FuzzRegressions, EveryKeptInputRunsCleanThroughItsTarget) {
    ASSERT_TRUE(fs::is_directory(kRegressions));
    int inputs = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(kRegressions)) {
        const FuzzTarget* target = findFuzzTarget(folder.path().filename().string());
        ASSERT_NE(target, nullptr) << "no target for " << folder.path();
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
            std::ifstream in(file.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(file.path().string());
            EXPECT_EQ(target->run(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
