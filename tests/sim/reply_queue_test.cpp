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

TEST(ReplyQueue, LeavesInOrderOfDueTimeAndTiesInOrderOfArrival)
{
    ReplyQueue q;
    q.Add(30, Tag(1));
    q.Add(10, Tag(2));
    q.Add(20, Tag(3));
    q.Add(10, Tag(4));
    q.Add(10, Tag(5));
    EXPECT_EQ(q.NextDue(), 10);

    EXPECT_TRUE(q.TakeDue(9).empty());
    EXPECT_EQ(Tags(q.TakeDue(10)), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(q.NextDue(), 20);
    EXPECT_EQ(Tags(q.TakeDue(100)), (std::vector<int>{3, 1}));
    EXPECT_TRUE(q.empty());
    EXPECT_FALSE(q.NextDue());
}

TEST(ReplyQueue, AThousandRepliesDueAtOnceLeaveInOneDrain)
{
    ReplyQueue q;
    for (int i = 0; i < 1000; ++i) q.Add(5, Tag(static_cast<std::uint8_t>(i)));
    q.Add(6, Tag(0xFF));
    const auto due = q.TakeDue(5);
    ASSERT_EQ(due.size(), 1000u);
    for (std::size_t i = 0; i < due.size(); ++i) EXPECT_EQ(due[i].at(0), static_cast<std::uint8_t>(i));
    EXPECT_EQ(q.size(), 1u);
}

TEST(ReplyQueue, PutBackGoesFirstOnTheNextTry)
{
    ReplyQueue q;
    q.Add(5, Tag(1));
    q.Add(5, Tag(2));
    q.Add(5, Tag(3));
    auto due = q.TakeDue(5);
    // Only the first could be sent; the rest waits, ahead of what comes later.
    q.Add(6, Tag(4));
    q.PutBack({due.begin() + 1, due.end()}, 6);
    EXPECT_EQ(Tags(q.TakeDue(6)), (std::vector<int>{2, 3, 4}));
}

}  // namespace
}  // namespace vantor::sim
