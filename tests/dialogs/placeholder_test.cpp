/*
 * Expects zero entries in the shared dialog table, with no reset beforehand.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_table.h"

TEST(DialogTable, StartsEmpty) { EXPECT_EQ(dialogs::dialog_state().table.count, 0); }
