#pragma once
// A test's own user storage in a scratch folder of its name, emptied before and after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"

namespace VoidriftTest {

class ScratchStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("voidrift-storage-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::Log log;
  engine::UserStorage storage{folder, log};
};

}  // namespace VoidriftTest
