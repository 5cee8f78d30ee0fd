/*
 * Runs each fuzz target on its built-in seeds and then on the files stored under its name, and
 * runs the random user with a seed and length that the environment can override.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/fuzz/random_use.h"
#include "tests/host/fuzz/targets.h"

namespace {

using HostileInput = testing::TestWithParam<const FUZZ_TARGET*>;

// The sanitizers are the judges.
TEST_P(HostileInput, SeedsAndFormerFaultsRunClean) {
  std::vector<rig::Bytes> Inputs = GetParam()->Seeds();
  // Takes the error for a target without stored inputs, which then runs its seeds alone instead of
  // throwing.
  std::error_code NoFolder;
  for (const auto& File :
       std::filesystem::directory_iterator(std::string(QIRO_FUZZ_INPUTS "/") + GetParam()->Name, NoFolder))
    Inputs.push_back(rig::ReadHostFile(File.path()));
  for (const rig::Bytes& Input : Inputs)
    GetParam()->Run(Input);
}

INSTANTIATE_TEST_SUITE_P(, HostileInput, testing::ValuesIn(kFuzzTargets));

unsigned Setting(const char* Name, unsigned Default) {
  const char* Value = std::getenv(Name);
  return Value ? std::atoi(Value) : Default;
}

TEST(RandomUse, EndsWithoutFaultOrHang) {
  UseSetupAtRandom(Setting("QIRO_RANDOM_SEED", 1), Setting("QIRO_RANDOM_ACTIONS", 500));
}

}  // namespace
