/*
 * Runs the linked GoogleTest tests.
 */
#include <gtest/gtest.h>

#include "AtomicFile.h"

int main(int argc, char** argv) {
  // By default SIGXFSZ would kill the whole test process.
  orv::IgnoreFileSizeSignal();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
