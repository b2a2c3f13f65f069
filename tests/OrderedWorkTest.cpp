#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/OrderedWork.h"

namespace vt {
namespace {

// The earlier pieces take longest, so the later ones end first: they are
// still taken in order, each once, with its own result.
TEST(OrderedWork, TakesEachResultOnceInOrder) {
  for (const size_t threads : {size_t{1}, size_t{2}, size_t{4}}) {
    std::vector<size_t> taken;
    WorkInOrder(
        20, threads,
        [](size_t i) {
          if (i < 4) std::this_thread::sleep_for(std::chrono::milliseconds(4 - i));
          return i * i;
        },
        [&](size_t i, size_t result) {
          EXPECT_EQ(result, i * i);
          taken.push_back(i);
        });
    std::vector<size_t> expected(20);
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    EXPECT_EQ(taken, expected) << threads << " threads";
  }
  WorkInOrder(
      0, 2, [](size_t) { return 0; }, [](size_t, int) { ADD_FAILURE() << "nothing to take"; });
}

// What a piece of work or a take throws ends the run and is thrown on: the
// results before it are taken, none after it.
TEST(OrderedWork, AFailureEndsTheRunAfterTheResultsBeforeIt) {
  struct Case {
    const char* name;
    size_t failsInWork;  // or count: none
    size_t failsInTake;
  };
  constexpr size_t kCount = 50;
  const Case cases[] = {{"work", 7, kCount}, {"take", kCount, 7}, {"first work", 0, kCount}};
  for (const Case& c : cases) {
    std::vector<size_t> taken;
    const auto run = [&] {
      WorkInOrder(
          kCount, 2,
          [&](size_t i) {
            if (i == c.failsInWork) throw std::runtime_error("work");
            return i;
          },
          [&](size_t i, size_t) {
            if (i == c.failsInTake) throw std::runtime_error("take");
            taken.push_back(i);
          });
    };
    EXPECT_THROW(run(), std::runtime_error) << c.name;
    EXPECT_EQ(taken.size(), 7u - (c.failsInWork == 0 ? 7 : 0)) << c.name;
  }
}

}  // namespace
}  // namespace vt
