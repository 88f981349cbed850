// SPDX-License-Identifier: Apache-2.0
#include "protocol/reply_decoder.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/address_rules.h"
#include "protocol/replies.h"

namespace vantor {
namespace {

using testing::ExactBytes;

// The address that the helpers pass as this PC's own; replies built for another addressee are
// expected to be dropped.
const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// Decoded from a heap copy of exactly these bytes, so AddressSanitizer sees a
// read one past the end. Every case also holds for the listener's decoding in
// place: the same judgement, and a scan reply's view gives the same device.
DecodedReply Decode(ByteView bytes)
{
    // The copy is freed on return, so the reply handed back has to own its texts. The in-place
    // result may point into the copy and is therefore compared before that.
    ExactBytes exact(bytes);
    DecodedReply reply = DecodeReply(exact.view(), Pc);
    const ReplyInPlace inPlace = DecodeReplyInPlace(exact.view(), Pc);
    // Comparing indexes relies on both variants listing their matching alternatives in the same
    // order. For ping and link replies this is the only comparison; contents are compared for
    // drops and scan replies.
    EXPECT_EQ(inPlace.index(), reply.index());
    // The second test keeps std::get from throwing when the two decoders disagree; the index check
    // has already recorded that failure.
    if (const auto* drop = std::get_if<DropReason>(&reply); drop && std::holds_alternative<DropReason>(inPlace)) {
        EXPECT_EQ(std::get<DropReason>(inPlace), *drop);
    }
    if (const auto* d = std::get_if<ScanDevice>(&reply); d && std::holds_alternative<DeviceView>(inPlace)) {
        const DeviceView& v = std::get<DeviceView>(inPlace);
        EXPECT_EQ(v.mac, d->mac);
        EXPECT_EQ(v.address, d->address);
        EXPECT_EQ(v.name, d->name);
        EXPECT_EQ(v.firmwareVersion, d->firmwareVersion);
        EXPECT_EQ(v.serialNumber, d->serialNumber);
        EXPECT_EQ(v.password, d->password);
    }
    return reply;
}

// Runs the full Decode comparison and returns the reason for the drop. EXPECT is used because
// ASSERT needs a function returning void. The value returned when nothing was dropped is only a
// filler: the test has failed by then, even if the caller happens to expect NotAReply.
DropReason Dropped(ByteView bytes)
{
    const auto r = Decode(bytes);
    EXPECT_TRUE(std::holds_alternative<DropReason>(r));
    return std::holds_alternative<DropReason>(r) ? std::get<DropReason>(r) : DropReason::NotAReply;
}

// The counterpart of Dropped for accepted replies. On a wrong kind it records the failure and
// returns an empty T, so the caller's own comparisons may fail as well; the first failure is the
// one to look at.
template <class T>
T Decoded(ByteView bytes)
{
    const auto r = Decode(bytes);
    EXPECT_TRUE(std::holds_alternative<T>(r));
    return std::holds_alternative<T>(r) ? std::get<T>(r) : T{};
}

// value() throws when the text does not parse, so a mistyped address in a test stops that test and
// does not pass as 0.
AddressValue Quad(const char* text)
{
    return ParseDottedQuad(text).value();
}

// Builds a link reply whose counters run from 1 to 12, so a shifted or swapped counter is noticed.
// Callers replace only what their case is about.
LinkReplyFields ReadyLink(std::string first = "inet addr:10.0.0.7", std::string second = "RX bytes:1 TX bytes:2")
{
    LinkReplyFields f{Device, Pc, true, std::move(first), {}, std::move(second)};
    for (std::uint32_t i = 0; i < 12; ++i) f.counters[i] = i + 1;
    return f;
}

TEST(DecodeReply, ScanReplyYieldsTheDeviceValues)
{
    const auto d =
        Decoded<ScanDevice>(BuildScanReply({Device, Pc, {0xC0, 0xA8, 0x01, 0x0A}, "2.4.1", "QX-000123", "Dock 4", "pw1"}));
    EXPECT_EQ(d.mac, Device);
    EXPECT_EQ(d.address, Quad("192.168.1.10"));
    EXPECT_EQ(d.name, "Dock 4");
    EXPECT_EQ(d.firmwareVersion, "2.4.1");
    EXPECT_EQ(d.serialNumber, "QX-000123");
    EXPECT_EQ(d.password, "pw1");
}

TEST(DecodeReply, ScanAddressIsReadFirstOctetFirst)
{
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        AddressValue want;
    } cases[] = {{{0x0A, 0, 0, 1}, Quad("10.0.0.1")},
                 {{0, 0, 0, 0}, 0},
                 {{255, 255, 255, 255}, 0xFFFFFFFFu},
                 {{1, 2, 3, 4}, 0x01020304u}};
    for (const auto& c : cases) {
        EXPECT_EQ(Decoded<ScanDevice>(BuildScanReply({Device, Pc, c.bytes, "f", "s", "n", "p"})).address, c.want);
    }
}

TEST(DecodeReply, ScanAddressElementHeadIsNotRead)
{
    // The type and length bytes before the address are skipped, whatever they say.
    Bytes reply = BuildScanReply({Device, Pc, {10, 0, 0, 1}, "f", "s", "n", "p"});
    // Bytes 15 and 16 stand before the address, which stays at 17 to 20. Even a length of 0
    // neither shortens the address nor moves the texts behind it.
    reply[15] = 0x77;
    reply[16] = 0x00;
    EXPECT_EQ(Decoded<ScanDevice>(reply).address, Quad("10.0.0.1"));
}

TEST(DecodeReply, ScanTextsShiftWithTheLengthsBeforeThem)
{
    // An empty firmware version puts the serial number's length at byte 24.
    const Bytes reply = BuildScanReply({Device, Pc, {10, 0, 0, 1}, "", "SN-77", "Hall 3", "pw"});
    ASSERT_EQ(reply[24], 5);
    const auto d = Decoded<ScanDevice>(reply);
    EXPECT_EQ(d.firmwareVersion, "");
    EXPECT_EQ(d.serialNumber, "SN-77");
    EXPECT_EQ(d.name, "Hall 3");
    EXPECT_EQ(d.password, "pw");

    // Each text's type byte is not read either.
    Bytes oddTypes = reply;
    // With an empty firmware version, byte 21 is that text's type and byte 23 the serial number's.
    // The lengths at 22 and 24 stay as they were, because those do decide the positions.
    oddTypes[21] = 0;
    oddTypes[23] = 0xFF;
    const auto same = Decoded<ScanDevice>(oddTypes);
    EXPECT_EQ(same.serialNumber, "SN-77");
    EXPECT_EQ(same.password, "pw");
}

// The length byte decides where the next field starts, while the kept text may be shorter: it ends
// at the first NUL, and a name also ends after 51 characters. A name of 200 keeps 51, but the
// password is still found at 29 + 2 + 2 + 200 = 233. Stepping on by the kept length would read the
// password from inside the name.
TEST(DecodeReply, ScanTextsAreKeptAsACReaderSeesThem)
{
    // Texts with an inner NUL are built with an explicit length, since a std::string made from a
    // plain literal would stop at the NUL and the case would test nothing.
    struct Case {
        const char* name;
        ScanReplyFields fields;
        std::string wantName, wantFirmware, wantPassword;
    } cases[] = {
        {"empty texts", {Device, Pc, {10, 0, 0, 1}, "", "", "", ""}, "", "", ""},
        {"a name of exactly the room", {Device, Pc, {10, 0, 0, 1}, "fw", "sn", std::string(51, 'N'), "pw"},
         std::string(51, 'N'), "fw", "pw"},
        {"a longer name is cut, the fields behind it still read",
         {Device, Pc, {10, 0, 0, 1}, "fw", "sn", std::string(200, 'L'), "after"}, std::string(51, 'L'), "fw", "after"},
        {"a NUL ends a text", {Device, Pc, {10, 0, 0, 1}, std::string("1.0\0x", 5), "", "n", std::string("pa\0ss", 5)},
         "n", "1.0", "pa"},
        {"a name starting with NUL is empty", {Device, Pc, {10, 0, 0, 1}, "f", "s", std::string("\0abc", 4), "p"}, "",
         "f", "p"},
        {"other texts have no room limit", {Device, Pc, {10, 0, 0, 1}, std::string(255, 'f'), "", "", "p"}, "",
         std::string(255, 'f'), "p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decode also compares the in-place view here, so the cuts at a NUL and at 51 characters
        // are held for both decoders.
        const auto d = Decoded<ScanDevice>(BuildScanReply(c.fields));
        EXPECT_EQ(d.name, c.wantName);
        EXPECT_EQ(d.firmwareVersion, c.wantFirmware);
        EXPECT_EQ(d.password, c.wantPassword);
        EXPECT_EQ(d.mac, Device);
    }
}

// The same four bytes that a link counter would give as 4294967295 are -1 here. The rows sit on
// both sides of the sign change: 0x7FFFFFFF stays positive and 0x80000000 becomes the lowest
// value.
TEST(DecodeReply, PingCountIsFourBytesReadSigned)
{
    struct Case {
        std::uint32_t sent;
        std::int32_t want;
    } cases[] = {{0, 0}, {4, 4}, {0x7FFFFFFFu, 0x7FFFFFFF}, {0xFFFFFFFFu, -1}, {0x80000000u, INT32_MIN}};
    for (const auto& c : cases) {
        const auto p = Decoded<PingReplyResult>(BuildPingCountReply(Device, Pc, c.sent));
        EXPECT_EQ(p.device, Device);
        EXPECT_EQ(p.packetsReceived, c.want) << c.sent;
        // A count leaves the message empty and a message leaves the count unset. A count of 0 is
        // therefore told apart from a message by has_value() and not by its number.
        EXPECT_TRUE(p.message.empty());
    }
    // Any non-zero kind byte means a count.
    Bytes kind7 = BuildPingCountReply(Device, Pc, 9);
    // Byte 15 selects between count and message; zero alone stands for a message.
    kind7[15] = 7;
    EXPECT_EQ(Decoded<PingReplyResult>(kind7).packetsReceived, 9);
}

// At most 49 characters of a message are kept, so 49 pass whole and 60 are cut. A message that is
// too long is shortened and not refused.
TEST(DecodeReply, PingMessage)
{
    struct Case {
        const char* name;
        std::string sent;
        std::string want;
    } cases[] = {
        {"message", "Host unreachable", "Host unreachable"},
        {"empty", "", ""},
        {"cut to the status room", std::string(60, 'm'), std::string(49, 'm')},
        {"exactly the room", std::string(49, 'm'), std::string(49, 'm')},
        {"ends at an inner NUL", std::string("ab\0cd", 5), "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = Decoded<PingReplyResult>(BuildPingMessageReply(Device, Pc, c.sent));
        EXPECT_FALSE(p.packetsReceived.has_value());
        EXPECT_EQ(p.message, c.want);
        EXPECT_EQ(p.device, Device);
    }
}

TEST(DecodeReply, PingTakesOnlyTheBytesItsLengthNames)
{
    Bytes reply = BuildPingMessageReply(Device, Pc, "Request timed out, retry later");
    // Only the length byte changes; the rest of the text stays in the datagram. Twelve characters
    // end inside "timed", which shows that the length byte and not the end of the datagram sets
    // the limit.
    reply[16] = 12;
    EXPECT_EQ(Decoded<PingReplyResult>(reply).message, "Request time");
}

TEST(DecodeReply, PingRefusesAValueOfTheWrongSize)
{
    for (int length : {0, 3, 5}) {
        Bytes reply = BuildPingCountReply(Device, Pc, 7);
        reply[16] = static_cast<std::uint8_t>(length);  // a count is four bytes, whatever follows
        // Makes 22 bytes, so that a claimed length of 5 is really present at bytes 17 to 21. The
        // refusal then comes from the count not being four bytes long and not from a datagram that
        // is too short.
        reply.push_back(0);
        EXPECT_EQ(Dropped(reply), DropReason::Malformed) << length;
    }
    Bytes claimsMore = BuildPingMessageReply(Device, Pc, "abc");
    // The value would run to byte 56, but the datagram ends at byte 19. It is refused as a whole
    // and not shortened to the three bytes present.
    claimsMore[16] = 40;
    EXPECT_EQ(Dropped(claimsMore), DropReason::Malformed);
}

TEST(DecodeReply, ReadyLinkReport)
{
    // The empty first text is the tightest layout: if its NUL were not stepped over, all the
    // counters would be read one byte too early.
    LinkReplyFields f = ReadyLink("", "tail");  // an empty first text: its NUL at 17, counter 1 at 18-21
    const Bytes reply = BuildLinkReply(f);
    ASSERT_EQ(reply[17], 0);
    ASSERT_EQ(reply[21], 1);
    const auto l = Decoded<LinkReplyResult>(reply);
    EXPECT_EQ(l.device, Device);
    EXPECT_TRUE(l.ready);
    EXPECT_EQ(l.firstText, "");
    EXPECT_EQ(l.counters, f.counters);
    EXPECT_EQ(l.secondText, "tail");

    const auto full = Decoded<LinkReplyResult>(BuildLinkReply(ReadyLink()));
    EXPECT_EQ(full.firstText, "inet addr:10.0.0.7");
    EXPECT_EQ(full.secondText, "RX bytes:1 TX bytes:2");
}

// Cutting a text must not move what follows. The first text of 150 characters has its NUL at byte
// 167 and the counters start at 168, although only 99 characters are kept.
TEST(DecodeReply, LinkCountersAreUnsignedAndTextsCutToTheirRoom)
{
    LinkReplyFields f = ReadyLink(std::string(150, 'a'), std::string(120, 'b'));
    f.counters.fill(0xFFFFFFFFu);
    // Four different bytes show the byte order, which the counters filled with 0xFFFFFFFF cannot.
    f.counters[0] = 0x01020304u;
    const auto l = Decoded<LinkReplyResult>(BuildLinkReply(f));
    EXPECT_EQ(l.counters, f.counters);
    EXPECT_EQ(l.firstText, std::string(99, 'a'));
    EXPECT_EQ(l.secondText, std::string(99, 'b'));

    // At exactly 99 characters nothing may be lost, which catches a limit that is off by one.
    f = ReadyLink(std::string(99, 'a'), std::string(99, 'b'));
    const auto exact = Decoded<LinkReplyResult>(BuildLinkReply(f));
    EXPECT_EQ(exact.firstText, f.firstText);
    EXPECT_EQ(exact.secondText, f.secondText);
}

TEST(DecodeReply, LinkByteSixteenIsNotRead)
{
    Bytes reply = BuildLinkReply(ReadyLink());
    // The first text starts at byte 17 whatever byte 16 says; its end is found by its NUL, so byte
    // 16 must not be taken for a length.
    reply[16] = 0xAB;
    EXPECT_EQ(Decoded<LinkReplyResult>(reply).firstText, "inet addr:10.0.0.7");
}

TEST(DecodeReply, FailingLinkReadsNothingMore)
{
    // Byte 15 = 0: whatever follows, even nothing at all, is not read.
    Bytes junk = BuildLinkReply({Device, Pc, false, "", {}, ""});
    // These bytes would make no valid text or counters. They must neither turn the reply into a
    // malformed one nor leave a trace in the result.
    junk.insert(junk.end(), {0xDE, 0xAD});
    Bytes flagOnly = BuildLinkReply({Device, Pc, false, "", {}, ""});
    // Keeps the 15-byte head and the flag at byte 15, the shortest link reply that is still
    // accepted.
    flagOnly.resize(16);
    for (const Bytes& reply : {junk, flagOnly}) {
        const auto l = Decoded<LinkReplyResult>(reply);
        EXPECT_EQ(l.device, Device);
        EXPECT_FALSE(l.ready);
        EXPECT_TRUE(l.firstText.empty());
        EXPECT_TRUE(l.secondText.empty());
        EXPECT_EQ(l.counters, (std::array<std::uint32_t, LinkCounterCount>{}));
    }
    // Any non-zero byte 15 is a ready link.
    Bytes two = BuildLinkReply(ReadyLink());
    // Testing the flag for equality with 1 would drop this reply's texts and counters.
    two[15] = 2;
    EXPECT_TRUE(Decoded<LinkReplyResult>(two).ready);
}

TEST(DecodeReply, LinkTextWithoutItsNulIsMalformed)
{
    // The second text's NUL is the last byte: without it the text never ends.
    Bytes reply = BuildLinkReply(ReadyLink());
    reply.back() = 'x';
    EXPECT_EQ(Dropped(reply), DropReason::Malformed);
}

// Tells the reasons apart: a bad head is NotAReply, a foreign addressee NotForUs, an unknown
// opcode OtherOpcode. Malformed is left for replies that pass these and then lack their fields, as
// the bare 15-byte head does.
TEST(DecodeReply, Filters)
{
    const Bytes good = BuildPingCountReply(Device, Pc, 1);
    struct Case {
        const char* name;
        Bytes bytes;
        DropReason want;
    } cases[] = {
        {"empty", {}, DropReason::NotAReply},
        {"zeroed head of a failed receive", Bytes(20, 0), DropReason::NotAReply},
        {"a head cut short", Bytes(good.begin(), good.begin() + 14), DropReason::NotAReply},
        {"a request", good, DropReason::NotAReply},
        {"wrong marker", good, DropReason::NotAReply},
        {"another PC", BuildPingCountReply(Device, {0x02, 0x11, 0x22, 0x33, 0x44, 0x56}, 1), DropReason::NotForUs},
        {"broadcast addressee", BuildPingCountReply(Device, BroadcastMac, 1), DropReason::NotForUs},
        {"a head alone", Bytes(good.begin(), good.begin() + 15), DropReason::Malformed},
    };
    // These two rows are found by position and were filled with an accepted reply. A row inserted
    // above them would move the change to the wrong one, so the indexes have to follow the table.
    cases[3].bytes[1] = 1;  // 02 01: a request, another PC's scan for instance
    cases[4].bytes[0] = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dropped(c.bytes), c.want);
    }
    for (int op : {0, 2, 16, 32, 48, 50, 255}) {
        Bytes b = good;
        // Byte 2 holds the opcode; everything else stays as in an accepted reply, so the opcode
        // alone causes the drop.
        b[2] = static_cast<std::uint8_t>(op);
        EXPECT_EQ(Dropped(b), DropReason::OtherOpcode) << op;
    }
    // Each byte of the addressee matters.
    for (std::size_t i = 9; i < 15; ++i) {
        Bytes b = good;
        // Flips a single bit in bytes 9 to 14, one at a time, so a comparison that skips a byte
        // would let that reply through.
        b[i] ^= 0x01;
        EXPECT_EQ(Dropped(b), DropReason::NotForUs) << i;
    }
}

TEST(DecodeReply, BroadcastIsNeverThisPc)
{
    // Even a PC whose own MAC were all ones does not take a broadcast-addressed reply.
    ExactBytes reply(BuildPingCountReply(Device, BroadcastMac, 1));
    // Calls DecodeReply directly because the Decode helper always passes Pc as the own address.
    // Comparing the two addresses alone would accept this reply, so the broadcast address has to
    // be refused by a check of its own.
    const auto r = DecodeReply(reply.view(), BroadcastMac);
    ASSERT_TRUE(std::holds_alternative<DropReason>(r));
    EXPECT_EQ(std::get<DropReason>(r), DropReason::NotForUs);
}

// No cut may pass as a shorter valid reply, whatever field it falls in. The rows with empty texts
// matter because there a length byte or a NUL is the last byte, with no text behind it whose loss
// would be noticed.
TEST(DecodeReply, EveryTruncationOfAValidReplyFailsCleanly)
{
    struct Case {
        const char* name;
        Bytes whole;
    } cases[] = {
        {"scan", BuildScanReply({Device, Pc, {10, 0, 0, 1}, "1.0.4", "A1B2", "North", "secret"})},
        {"scan with empty texts", BuildScanReply({Device, Pc, {10, 0, 0, 1}, "", "", "", ""})},
        {"scan with long texts", BuildScanReply({Device, Pc, {10, 0, 0, 1}, std::string(40, 'f'), "s",
                                                 std::string(80, 'n'), std::string(30, 'p')})},
        {"ping count", BuildPingCountReply(Device, Pc, 9)},
        {"ping message", BuildPingMessageReply(Device, Pc, "unreachable")},
        {"ping empty message", BuildPingMessageReply(Device, Pc, "")},
        {"ready link", BuildLinkReply(ReadyLink())},
        {"ready link with empty texts", BuildLinkReply(ReadyLink("", ""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this check a reply that was never valid would meet the Malformed expectations
        // below for the wrong reason.
        ASSERT_FALSE(std::holds_alternative<DropReason>(Decode(c.whole)));
        for (std::size_t n = 0; n < c.whole.size(); ++n) {
            SCOPED_TRACE(n);
            // Below 15 bytes there is no whole head, so it is not known to be a reply at all; from
            // 15 on the head passes and the missing part is a field.
            const DropReason want = n < DatagramHeader::Size ? DropReason::NotAReply : DropReason::Malformed;
            EXPECT_EQ(Dropped(ByteView(c.whole).first(n)), want);
        }
    }
}

TEST(DecodeReply, OversizedDatagramIsReadThroughItsFirst512Bytes)
{
    // Bytes past 512 are never seen, whether the reply is whole before them...
    Bytes ping = BuildPingMessageReply(Device, Pc, "ok");
    ping.resize(600, 0xEE);
    EXPECT_EQ(Decoded<PingReplyResult>(ping).message, "ok");

    ScanReplyFields f{Device, Pc, {10, 0, 0, 1}, std::string(200, 'f'), std::string(200, 's'), "n", "pass"};
    Bytes scan = BuildScanReply(f);
    scan.resize(600, 'x');
    EXPECT_EQ(Decoded<ScanDevice>(scan).password, "pass");

    // ...or a field would only be complete beyond them.
    f.serialNumber = std::string(255, 's');
    // The password now needs bytes 485 to 584. All of them are in the datagram, but those past 511
    // do not count, so the reply is refused and the password is not cut short.
    f.password = std::string(100, 'p');
    scan = BuildScanReply(f);
    ASSERT_GT(scan.size(), ReceiveBufferSize);
    EXPECT_EQ(Dropped(scan), DropReason::Malformed);

    // The last byte that counts is byte 511: a second text whose NUL is there
    // ends the reply; one that needs byte 512 runs past.
    LinkReplyFields link = ReadyLink();
    // The size of a link reply without text is 15 head bytes, the flag, byte 16, two NULs and 48
    // counter bytes, 67 in all. Taking it from the builder keeps the next lines right if the
    // layout changes.
    const std::size_t fixed = BuildLinkReply(ReadyLink("", "")).size();
    link.firstText = std::string(99, 'a');
    // 512 - 67 - 99 = 346 characters, which puts the closing NUL at byte 511.
    link.secondText = std::string(ReceiveBufferSize - fixed - 99, 'b');
    Bytes fits = BuildLinkReply(link);
    ASSERT_EQ(fits.size(), ReceiveBufferSize);
    fits.resize(700, 'z');
    // Only 99 characters are kept, yet the NUL far behind them still has to be found.
    EXPECT_EQ(Decoded<LinkReplyResult>(fits).secondText, std::string(99, 'b'));
    link.secondText += 'b';
    Bytes oneOver = BuildLinkReply(link);
    ASSERT_EQ(oneOver.size(), ReceiveBufferSize + 1);
    // The 99 characters to keep are all present, but the NUL is at byte 512 and out of reach.
    // Stopping the search once enough characters are read would accept this reply by mistake.
    EXPECT_EQ(Dropped(oneOver), DropReason::Malformed);
}

}  // namespace
}  // namespace vantor
