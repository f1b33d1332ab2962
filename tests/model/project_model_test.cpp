#include "model/project_model.h"

#include <gtest/gtest.h>

#include "model_digest.h"

namespace {

using model::make_project_model;

TEST(ProjectModel, FreshModelsAreIdenticalByteForByte) {
  auto a = make_project_model();
  auto b = make_project_model();
  EXPECT_EQ(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
  a->SOILLAYERTABLE.LAYERTOP[50] = 1.0;
  EXPECT_NE(fundara_test::model_digest(*a), fundara_test::model_digest(*b));
}

}  // namespace
