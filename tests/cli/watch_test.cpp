// SPDX-License-Identifier: Apache-2.0
// What watch makes of a run of scans: which devices appeared, what changed,
// who is gone; and how each event is written.
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "cli/watch.h"

namespace vantor::cli {
namespace {

// The MAC, firmware and serial are fixed while address and name can be passed in. Two calls with
// different arguments therefore stand for one device that has changed, or, in the clash test, for
// two devices that share a MAC.
DeviceListing Dock(QString ip = "203.0.113.10", QString name = "Dock 4")
{
    return {std::move(ip), std::move(name), "02:00:5E:10:00:01", "2.4.1", "QX-000123"};
}

// Its MAC differs from Dock's, so the tracker must keep separate state and a separate count of
// misses for it.
DeviceListing Yard()
{
    return {"10.0.0.1", "Yard", "02:00:5E:10:00:02", "1.0.0", "QX-100002"};
}

TEST(WatchTracker, AppearsOnceAndChangesOnlyWhenAFieldDiffers)
{
    WatchTracker t;
    auto first = t.Seen(Dock());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, WatchEvent::Kind::Appeared);
    // EndScan returns the events for devices that have now been missing long enough. Dock answered
    // in this scan, so there are none.
    EXPECT_TRUE(t.EndScan().empty());

    EXPECT_FALSE(t.Seen(Dock())) << "the same answer in the next scan is nothing new";
    t.EndScan();

    // Address and name both differ while the MAC stays, so this has to be a change to the known
    // device and not a second appearance.
    const auto changed = t.Seen(Dock("203.0.113.77", "Dock 5"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->kind, WatchEvent::Kind::Changed);
    // One event carries both differences, in the order ip, then name. The checks below index into
    // the list and depend on that order.
    ASSERT_EQ(changed->changes.size(), 2u);
    EXPECT_EQ(changed->changes[0].field, "ip");
    EXPECT_EQ(changed->changes[0].from, "203.0.113.10");
    EXPECT_EQ(changed->changes[0].to, "203.0.113.77");
    EXPECT_EQ(changed->changes[1].field, "name");
    // The event's device is the new listing; the old values are found only in the from fields.
    EXPECT_EQ(changed->device.ip, "203.0.113.77");
}

// Misses are counted per device and only in a row. Take a limit of 3: Yard misses scans 1, 2 and 3
// and is gone at the third. Dock answers in scan 1, so its count starts over and its third miss
// comes one scan later than Yard's.
TEST(WatchTracker, GoneAfterMissingScansInARowAndBackAgain)
{
    WatchTracker t;
    t.Seen(Yard());
    t.Seen(Dock());
    t.EndScan();
    // Dock answers now and then; Yard not at all.
    for (int scan = 1; scan < MissesUntilGone; ++scan) {
        // This one answer sets Dock's count back. Without it both devices would be reported gone
        // by the same EndScan below.
        if (scan == 1) t.Seen(Dock());
        EXPECT_TRUE(t.EndScan().empty()) << "scan " << scan;
    }
    // Yard reaches the limit here. Dock is one miss short, which is why exactly one event is
    // expected.
    const auto gone = t.EndScan();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].kind, WatchEvent::Kind::Gone);
    EXPECT_EQ(gone[0].device.mac, "02:00:5E:10:00:02");
    EXPECT_EQ(gone[0].missed, MissesUntilGone);

    // Being reported gone must also make the tracker forget the device. If the old listing were
    // kept, this identical answer would yield no event at all.
    const auto back = t.Seen(Yard());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, WatchEvent::Kind::Appeared) << "a device that comes back appears again";
    const auto dockGone = t.EndScan();
    ASSERT_EQ(dockGone.size(), 1u) << "Dock's third scan in a row without it";
    EXPECT_EQ(dockGone[0].device.mac, "02:00:5E:10:00:01");
    // This scan saw neither device. Yard has missed just one scan, and Dock, already reported
    // gone, must not be reported a second time.
    EXPECT_TRUE(t.EndScan().empty()) << "Yard answered";
}

// Two devices with one MAC take turns at being its first answer: watch says
// so once, and not "changed" scan after scan.
TEST(WatchTracker, AClashIsOneEventAndHoldsBackChangesUntilItClears)
{
    const DeviceListing a = Dock();
    const DeviceListing b = Dock("203.0.113.11", "Dock clone");
    WatchTracker t;
    ASSERT_EQ(t.Seen(a)->kind, WatchEvent::Kind::Appeared);
    // Clashed gets the full list of answers that came under one MAC in the scan, and the event
    // hands them on in the same order.
    const auto clash = t.Clashed({a, b});
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->kind, WatchEvent::Kind::Clash);
    ASSERT_EQ(clash->answers.size(), 2u);
    EXPECT_EQ(clash->answers[1].ip, "203.0.113.11");
    EXPECT_TRUE(t.EndScan().empty());

    // The next scans: either one may answer first; the clash stands.
    for (const DeviceListing& first : {b, a, b}) {
        EXPECT_FALSE(t.Seen(first)) << "no changed while two devices answer as the MAC";
        // The list is put together so that whichever device answered first leads it; the addresses
        // tell the two apart. A change in order alone must not count as a new clash.
        EXPECT_FALSE(t.Clashed({first, first.ip == a.ip ? b : a})) << "said once";
        EXPECT_TRUE(t.EndScan().empty());
    }

    // The clone is gone: after as many quiet scans as a device takes to be
    // gone, changes count again.
    t.Seen(b);
    // This ends the first scan without a call to Clashed. The loop below adds MissesUntilGone - 1
    // more, so the clash has cleared by the time the loop is done.
    t.EndScan();
    const DeviceListing* last = &b;
    for (int scan = 1; scan < MissesUntilGone; ++scan) {
        // The answer alternates between the two listings, so each scan differs from the one
        // before. Were changes not held back, every round would report one.
        last = last == &a ? &b : &a;
        EXPECT_FALSE(t.Seen(*last)) << "scan " << scan << ": the clash has not cleared yet";
        t.EndScan();
    }
    // The listing that was not sent last is used, so it is sure to differ from the latest answer
    // and a change is there to be found.
    const auto changed = t.Seen(last == &a ? b : a);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->kind, WatchEvent::Kind::Changed);
    t.EndScan();
    EXPECT_EQ(t.Clashed({b, a})->kind, WatchEvent::Kind::Clash) << "a clash that comes back is said again";
}

// The expected texts are spelled out in full because scripts may read them: field order, spacing,
// quoting and the closing newline are all part of what is checked.
TEST(WatchEvents, EachKindInBothFormats)
{
    // A fixed UTC time with milliseconds. 1797500648123 must come out as 2026-12-17T09:44:08.123Z
    // in both formats.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1797500648123, Qt::UTC);
    // The values are given by position: kind, device, changes, missed scans, clashing answers.
    const WatchEvent appeared{WatchEvent::Kind::Appeared, Dock(), {}, 0, {}};
    const WatchEvent changed{
        WatchEvent::Kind::Changed, Dock("203.0.113.77"), {{"ip", "203.0.113.10", "203.0.113.77"}}, 0, {}};
    const WatchEvent gone{WatchEvent::Kind::Gone, Dock(), {}, 3, {}};

    EXPECT_EQ(FormatWatchEvent(appeared, when, Format::JsonLines).toStdString(),
              "{\"time\": \"2026-12-17T09:44:08.123Z\", \"event\": \"appeared\", \"ip\": \"203.0.113.10\", "
              "\"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", \"firmware\": \"2.4.1\", "
              "\"serial\": \"QX-000123\"}\n");
    // The top-level fields show the device as it is now; the old address appears only inside the
    // nested "changed" object.
    EXPECT_EQ(FormatWatchEvent(changed, when, Format::JsonLines).toStdString(),
              "{\"time\": \"2026-12-17T09:44:08.123Z\", \"event\": \"changed\", \"ip\": \"203.0.113.77\", "
              "\"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", \"firmware\": \"2.4.1\", "
              "\"serial\": \"QX-000123\", "
              "\"changed\": {\"ip\": {\"from\": \"203.0.113.10\", \"to\": \"203.0.113.77\"}}}\n");
    EXPECT_EQ(FormatWatchEvent(gone, when, Format::JsonLines).toStdString(),
              "{\"time\": \"2026-12-17T09:44:08.123Z\", \"event\": \"gone\", \"ip\": \"203.0.113.10\", "
              "\"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", \"firmware\": \"2.4.1\", "
              "\"serial\": \"QX-000123\", "
              "\"missed\": 3}\n");

    WatchEvent clash{WatchEvent::Kind::Clash, Dock(), {}, 0, {}};
    clash.answers = {Dock(), Dock("203.0.113.11", "Dock \x1b[2J")};
    EXPECT_EQ(FormatWatchEvent(clash, when, Format::JsonLines).toStdString(),
              "{\"time\": \"2026-12-17T09:44:08.123Z\", \"event\": \"clash\", \"ip\": \"203.0.113.10\", "
              "\"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", \"firmware\": \"2.4.1\", "
              "\"serial\": \"QX-000123\", \"answers\": ["
              "{\"ip\": \"203.0.113.10\", \"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", "
              "\"firmware\": \"2.4.1\", \"serial\": \"QX-000123\"},"
              "{\"ip\": \"203.0.113.11\", \"name\": \"Dock \\u001b[2J\", \"mac\": \"02:00:5E:10:00:01\", "
              "\"firmware\": \"2.4.1\", \"serial\": \"QX-000123\"}]}\n");
    // The event word is padded to the width of "appeared", 8 characters, plus two blanks. "clash"
    // is therefore followed by five blanks, which keeps the MAC column aligned across kinds.
    EXPECT_EQ(FormatWatchEvent(clash, when, Format::Table).toStdString(),
              "2026-12-17T09:44:08.123Z  clash     02:00:5E:10:00:01  2 devices answer as it: 203.0.113.10 \"Dock 4\" "
              "serial \"QX-000123\", 203.0.113.11 \"Dock \\x1B[2J\" serial \"QX-000123\"\n");

    EXPECT_EQ(FormatWatchEvent(appeared, when, Format::Table).toStdString(),
              "2026-12-17T09:44:08.123Z  appeared  02:00:5E:10:00:01  203.0.113.10  \"Dock 4\"  firmware \"2.4.1\"  "
              "serial \"QX-000123\"\n");
    // A change in table form names just the MAC and the fields that differ, so the unchanged name,
    // firmware and serial are absent.
    EXPECT_EQ(FormatWatchEvent(changed, when, Format::Table).toStdString(),
              "2026-12-17T09:44:08.123Z  changed   02:00:5E:10:00:01  ip \"203.0.113.10\" -> \"203.0.113.77\"\n");
    EXPECT_EQ(FormatWatchEvent(gone, when, Format::Table).toStdString(),
              "2026-12-17T09:44:08.123Z  gone      02:00:5E:10:00:01  203.0.113.10  \"Dock 4\"  no answer to 3 scans "
              "in a row\n");
}

}  // namespace
}  // namespace vantor::cli
