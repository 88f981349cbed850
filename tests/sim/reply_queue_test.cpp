// SPDX-License-Identifier: Apache-2.0
#include "sim/reply_queue.h"

#include <gtest/gtest.h>

namespace vantor::sim {
namespace {

Bytes Tag(std::uint8_t n)
{
    return Bytes{n};
}

std::vector<int> Tags(const std::vector<Bytes>& due)
{
    std::vector<int> tags;
    for (const auto& b : due) tags.push_back(b.at(0));
    return tags;
}

// Replies built ahead, as the engine lines them up: {delay, tag}.
std::vector<ReplyQueue::Entry> Delayed(std::initializer_list<std::pair<qint64, std::uint8_t>> replies)
{
    std::vector<ReplyQueue::Entry> lined;
    for (const auto& [delay, tag] : replies) lined.push_back({delay, 0, Tag(tag)});
    return lined;
}

TEST(ReplyQueue, LeavesInOrderOfDueTimeAndTiesInOrderOfArrival)
{
    ReplyQueue q;
    q.AddAll(0, Delayed({{30, 1}, {10, 2}, {20, 3}, {10, 4}, {10, 5}}));
    EXPECT_EQ(q.NextDue(), 10);

    EXPECT_TRUE(q.TakeDue(9).empty());
    EXPECT_EQ(Tags(q.TakeDue(10)), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(q.NextDue(), 20);
    EXPECT_EQ(Tags(q.TakeDue(100)), (std::vector<int>{3, 1}));
    EXPECT_TRUE(q.empty());
    EXPECT_FALSE(q.NextDue());
}

TEST(ReplyQueue, DelaysCountFromTheBaseAndLaterBatchesQueueBehindEarlierOnes)
{
    ReplyQueue q;
    q.AddAll(100, Delayed({{5, 1}, {0, 2}}));
    // A second request while the first's replies still wait: same due
    // moments leave in the order the batches came.
    q.AddAll(103, Delayed({{2, 3}, {0, 4}}));
    EXPECT_EQ(q.NextDue(), 100);
    EXPECT_EQ(Tags(q.TakeDue(104)), (std::vector<int>{2, 4}));
    EXPECT_EQ(Tags(q.TakeDue(105)), (std::vector<int>{1, 3}));
    EXPECT_TRUE(q.empty());
}

TEST(ReplyQueue, AThousandRepliesDueAtOnceLeaveInOneDrain)
{
    ReplyQueue q;
    std::vector<ReplyQueue::Entry> lined;
    for (int i = 0; i < 1000; ++i) lined.push_back({5, 0, Tag(static_cast<std::uint8_t>(i))});
    lined.push_back({6, 0, Tag(0xFF)});
    q.AddAll(0, std::move(lined));
    const auto due = q.TakeDue(5);
    ASSERT_EQ(due.size(), 1000u);
    for (std::size_t i = 0; i < due.size(); ++i) EXPECT_EQ(due[i].at(0), static_cast<std::uint8_t>(i));
    EXPECT_EQ(q.size(), 1u);
}

TEST(ReplyQueue, PutBackGoesFirstOnTheNextTry)
{
    ReplyQueue q;
    q.AddAll(0, Delayed({{5, 1}, {5, 2}, {5, 3}}));
    auto due = q.TakeDue(5);
    // Only the first could be sent; the rest waits, ahead of what comes later.
    q.AddAll(0, Delayed({{6, 4}}));
    q.PutBack({due.begin() + 1, due.end()}, 6);
    EXPECT_EQ(Tags(q.TakeDue(6)), (std::vector<int>{2, 3, 4}));
}

}  // namespace
}  // namespace vantor::sim
