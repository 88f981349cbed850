// SPDX-License-Identifier: Apache-2.0
// Replies waiting for their moment, ordered by when they are due.
#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "protocol/types.h"

namespace vantor::sim {

// One queue and one timer serve the whole fleet: ten thousand devices answering
// a scan are ten thousand entries here, not ten thousand timers.
class ReplyQueue {
public:
    struct Entry {
        qint64 dueMs;
        qint64 order;
        Bytes datagram;
    };

    // Lines up replies built ahead: each entry's dueMs holds its delay, and
    // each is due that long after `baseMs`; ties leave in the order given.
    // An empty queue takes over their storage, so the moment read for
    // `baseMs` is not spent allocating.
    void AddAll(qint64 baseMs, std::vector<Entry> delayed);

    std::optional<qint64> NextDue() const;
    // Every reply due at or before `nowMs`, in order.
    std::vector<Bytes> TakeDue(qint64 nowMs);
    // Puts replies that could not be sent back at the front, to go first on
    // the next try.
    void PutBack(std::vector<Bytes> datagrams, qint64 dueMs);

    std::size_t size() const { return heap_.size(); }
    bool empty() const { return heap_.empty(); }

private:
    void Push(qint64 dueMs, qint64 order, Bytes datagram);

    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
        }
    };

    // A heap kept with std::push_heap/pop_heap, whose earliest entry is at
    // the front.
    std::vector<Entry> heap_;
    qint64 nextOrder_ = 0;
    // Put-back entries count down from here so they sort before everything
    // added at the same moment.
    qint64 frontOrder_ = -1;
};

}  // namespace vantor::sim
