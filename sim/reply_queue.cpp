// SPDX-License-Identifier: Apache-2.0
#include "reply_queue.h"

#include <algorithm>

namespace vantor::sim {

// Keeps waiting replies in a heap ordered by due time, then by order number. AddAll numbers
// entries upwards from 0 and PutBack downwards from -1, so at equal times the put-back ones leave
// first.
void ReplyQueue::Push(qint64 dueMs, qint64 order, Bytes datagram)
{
    heap_.push_back({dueMs, order, std::move(datagram)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void ReplyQueue::AddAll(qint64 baseMs, std::vector<Entry> delayed)
{
    for (Entry& e : delayed) {
        e.dueMs += baseMs;
        e.order = nextOrder_++;
    }
    if (heap_.empty()) {
        heap_ = std::move(delayed);
        std::make_heap(heap_.begin(), heap_.end(), Later{});
        return;
    }
    for (Entry& e : delayed) Push(e.dueMs, e.order, std::move(e.datagram));
}

std::optional<qint64> ReplyQueue::NextDue() const
{
    if (heap_.empty()) return std::nullopt;
    return heap_.front().dueMs;
}

std::vector<Bytes> ReplyQueue::TakeDue(qint64 nowMs)
{
    std::vector<Bytes> due;
    while (!heap_.empty() && heap_.front().dueMs <= nowMs) {
        // pop_heap moves the earliest entry to the back, where its datagram can be moved out
        // before the entry is dropped.
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        due.push_back(std::move(heap_.back().datagram));
        heap_.pop_back();
    }
    return due;
}

// Putting back A and B gives B -1 and A -2, so A leaves first again.
void ReplyQueue::PutBack(std::vector<Bytes> datagrams, qint64 dueMs)
{
    // Walk backwards so the first of them gets the smallest order.
    for (auto it = datagrams.rbegin(); it != datagrams.rend(); ++it) Push(dueMs, frontOrder_--, std::move(*it));
}

}  // namespace vantor::sim
