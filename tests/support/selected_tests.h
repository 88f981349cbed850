// SPDX-License-Identifier: Apache-2.0
// What every test main ends with: the cases the command line selects, run.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vantor::testing {

// RUN_ALL_TESTS, where selecting no case at all is a failure: a filter that
// matches nothing, as a renamed test leaves behind in a ctest entry, would
// otherwise pass having tested nothing. A skipped case was selected and
// counts as run. Listing the cases, and a shard that happens to get none,
// are not runs.
inline int RunSelectedTests()
{
    const int result = RUN_ALL_TESTS();
    if (result != 0 || GTEST_FLAG_GET(list_tests) || std::getenv("GTEST_TOTAL_SHARDS") != nullptr) return result;
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 0) return result;
    std::fprintf(stderr, "No test case matches the selection (--gtest_filter=%s): nothing was tested.\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
}

}  // namespace vantor::testing
