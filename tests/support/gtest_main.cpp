// SPDX-License-Identifier: Apache-2.0
// GoogleTest entry for tests that need neither Qt's event loop nor widgets.
#include <gtest/gtest.h>

#include "support/selected_tests.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return vantor::testing::RunSelectedTests();
}
