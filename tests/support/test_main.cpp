// The main of every Windows test program: its own desktop first, then the
// tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/own_desktop.h"

int main(int argc, char** argv) {
  const std::string failed = testsupport::UseOwnDesktop();
  if (!failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
