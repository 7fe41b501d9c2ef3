// Every committed fuzz input (the seeds and every input that once failed) runs through its target on
// every test run: no mutation, so the replay is quick and gives the same outcome each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "support/scratch_folder.h"

namespace virdal::fuzz {
namespace corpus_replay_test {

const std::filesystem::path kCorpusFolder = std::filesystem::path(VIRDAL_SOURCE_DIR) / "tests/fuzz/corpus";

std::vector<std::filesystem::path> CorpusFiles(std::string_view target) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpusFolder / target))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The failure an input caused, "" when it ran cleanly.
std::string Replay(const FuzzTarget& target, const std::string& bytes) {
  try {
    target.run({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception that is no std::exception";
  }
  return "";
}

class CorpusReplayTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplayTest, EveryInputRunsCleanly) {
  const std::vector<std::filesystem::path> files = CorpusFiles(GetParam().name);
  EXPECT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    // A sanitizer report ends the process; this line names the input that caused it.
    std::fprintf(stderr, "replaying %s\n", file.c_str());
    const std::string bytes = test_support::FileBytes(file);
    const std::string outcome = Replay(GetParam(), bytes);
    EXPECT_EQ(outcome, "") << file;
    // Nothing of one run may carry over into the next (what the process keeps between inputs, such
    // as parsed definitions): the input alone gives the same outcome again.
    EXPECT_EQ(Replay(GetParam(), bytes), outcome) << file << " gave another outcome when run again";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

TEST(CorpusFoldersTest, EachBelongsToATarget) {
  for (const auto& entry : std::filesystem::directory_iterator(kCorpusFolder))
    EXPECT_NE(FindFuzzTarget(entry.path().filename().string()), nullptr) << entry.path();
}

}  // namespace corpus_replay_test
}  // namespace virdal::fuzz
