#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log from memory; stderr stays quiet unless asked for.
  ve::Log::setEcho(std::getenv("VELMORA_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
