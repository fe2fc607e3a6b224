#include <gtest/gtest.h>

#include "app/globals.h"

TEST(Smoke, GlobalsStartCleared) { EXPECT_EQ(quitRequested, 0); }
