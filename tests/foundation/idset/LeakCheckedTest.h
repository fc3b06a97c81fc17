// Fixture that fails a test whose sets leave memra blocks behind. Sets declared in
// the test body are gone by TearDown, so their destructors are covered too.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "memra/memra.h"

namespace drafel::test {

class LeakCheckedTest : public ::testing::Test {
  protected:
    void SetUp() override { blocksAtStart_ = memra::liveBlocks(); }
    void TearDown() override {
        memra::failAllocationAfter(0);
        EXPECT_EQ(memra::liveBlocks(), blocksAtStart_) << "nodes leaked or freed twice";
    }
    std::size_t blocksSinceStart() const { return memra::liveBlocks() - blocksAtStart_; }

  private:
    std::size_t blocksAtStart_ = 0;
};

}  // namespace drafel::test
