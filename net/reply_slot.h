// Where the listener leaves the answer to the one ping or link test a tool is
// waiting for.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "protocol/types.h"

namespace vantor {

enum class ReplyKind { Ping, LinkTest };

class ReplySlot {
public:
    struct Texts {
        std::string statusText;
        std::string linkReport;
    };

    // Called just before the request leaves: forgets any earlier answer and
    // says which answer will complete the wait.
    void Arm(ReplyKind kind, const MacAddress& device);
    // Stops waiting (a dialog closed); later replies are ignored.
    void Disarm();

    // Listener side. Only a reply of the awaited kind from the asked device
    // completes the wait; anything else leaves the slot alone. Returns whether
    // it was taken. A ping leaves the link report as it was.
    bool StorePing(const MacAddress& from, std::string statusText);
    bool StoreLink(const MacAddress& from, std::string statusText, std::string linkReport);

    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    Texts Read() const;

private:
    bool Accepts(ReplyKind kind, const MacAddress& from) const;

    mutable std::mutex mutex_;
    std::optional<ReplyKind> awaitedKind_;
    MacAddress awaitedDevice_{};
    Texts texts_;
    std::atomic<bool> ready_{false};
};

}  // namespace vantor
