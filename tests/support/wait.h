// SPDX-License-Identifier: Apache-2.0
// Waiting for something to happen while events are handled. Qt Test's
// QTRY_ macros report to Qt Test only: under GoogleTest a timeout would end
// the test silently as passed. These report through GoogleTest.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace vantor::testing {

// True as soon as the condition holds; false when it still does not after
// the timeout. Use as ASSERT_TRUE(WaitUntil([&] { ... })).
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return condition();
        QTest::qWait(5);
    }
    return true;
}

// True when `happened` stays false for the whole period, events handled
// meanwhile; false as soon as it holds. For what must not happen ("nothing
// was sent"), which only the end of a period can confirm: use as
// EXPECT_TRUE(NothingHappensFor(100, [&] { return socket.hasPendingDatagrams(); })).
template <class Condition>
[[nodiscard]] bool NothingHappensFor(int periodMs, Condition&& happened)
{
    const QDeadlineTimer deadline(periodMs);
    while (!deadline.hasExpired()) {
        if (happened()) return false;
        QTest::qWait(5);
    }
    return !happened();
}

}  // namespace vantor::testing
