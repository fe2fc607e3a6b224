/*
 * Checks that the quitRequested global from screens/session.h starts at zero.
 */
#include <gtest/gtest.h>

#include "screens/session.h"

TEST(Smoke, GlobalsStartCleared) { EXPECT_EQ(quitRequested, 0); }
