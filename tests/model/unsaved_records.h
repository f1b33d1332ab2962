#pragma once
// Records the model holds beside the project without saving them: with or without results, a
// save writes the same bytes whatever they hold.

#include <gtest/gtest.h>

#include "model/new_project.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "services/lifecycle.h"

namespace fundara_test {

// `fill` writes the unsaved records of a new project.
template <typename Fill>
void expect_unsaved(Fill fill) {
  services::reset_services_state(true);
  for (const int results : {0, 1}) {
    auto plain = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*plain);
    plain->RESULTSFLAG = results;
    auto filled = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*filled);
    filled->RESULTSFLAG = results;
    fill(*filled);

    const auto a = model::project_file_bytes(*plain);
    const auto b = model::project_file_bytes(*filled);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.bytes, b.bytes) << "results flag " << results;
  }
}

}  // namespace fundara_test
