// SPDX-License-Identifier: Apache-2.0
#include "dialogs/dialog_words.h"

#include <QCoreApplication>
#include <QStringList>

#include "report/device_text.h"
#include "report/text_escape.h"

namespace vantor::dialogs {

namespace {

// Turns the outcomes of the dialogs' checks and tests into text ready to show. Fixed sentences are
// looked up by their English source through Qt's translator and then filled with numbers and
// names. Text that came from a device skips that lookup and only passes through DeviceText, in
// SameMacWords through Printable as well. Nothing is stored, so each call answers in the language
// installed at that moment.
constexpr char Context[] = "DialogWords";

// Qt's extraction tool cannot see a string passed in a variable, so callers mark theirs with
// QT_TRANSLATE_NOOP. The context named there must equal Context, or the lookup misses and the
// English is shown.
QString Words(const char* text)
{
    return QCoreApplication::translate(Context, text);
}

}  // namespace

QString SameMacWords(const MacAddress& mac, const std::vector<Answerer>& answerers)
{
    const auto shown = [](const std::string& text) { return report::Printable(DeviceText(text)); };
    QStringList each;
    for (const Answerer& a : answerers) {
        // All three texts go in with one arg call, so a device name that contains "%2" is shown as
        // it is and not filled in.
        each << Words(QT_TRANSLATE_NOOP("DialogWords", "%1 at %2 (serial number %3)"))
                    .arg(shown(a.name), AddressText(a.address), shown(a.serial));
    }
    // '\r' stands between the lines, with none after the last. The count is the size of the list,
    // so the heading and the lines below it agree.
    return Words(QT_TRANSLATE_NOOP("DialogWords", "%1 devices answer as %2:"))
               .arg(QString::number(answerers.size()), MacText(mac)) +
           QLatin1Char('\r') + each.join(QLatin1Char('\r'));
}

QString EntryErrorWords(EntryError error)
{
    switch (error) {
    case EntryError::NotAPositiveInteger:
        return Words(QT_TRANSLATE_NOOP("DialogWords", "Please enter a positive integer."));
    case EntryError::AddressFormat:
        return Words(QT_TRANSLATE_NOOP("DialogWords", "IP address must be dotted quad format: 123.123.123.123"));
    case EntryError::MaskFormat:
        return Words(QT_TRANSLATE_NOOP("DialogWords", "Subnet mask must be dotted quad format: 255.255.255.0"));
    case EntryError::IncorrectPingTarget:
        return Words(QT_TRANSLATE_NOOP("DialogWords", "Incorrect IP Address"));
    case EntryError::PingSizeRange:
        return Words(QT_TRANSLATE_NOOP("DialogWords", "The ping size must be between 1 to 200"));
    case EntryError::PingCountRange:
        // Leaves the switch for the last return, which therefore also answers for a value outside
        // the enumeration.
        break;
    }
    return Words(QT_TRANSLATE_NOOP("DialogWords", "The ping number must be between 1 to 100"));
}

QString PingStatusWords(const PingReplyResult& result)
{
    // Without a count there is no sentence to build, so the device's message stands in for it.
    if (!result.packetsReceived) return DeviceText(result.message);
    const std::int32_t count = *result.packetsReceived;
    // The count picks the plural form; "%1" shows it whole, whatever a
    // device claims.
    return QCoreApplication::translate("DialogWords", "%1 packets received", nullptr, count).arg(count);
}

QString LinkStatusWords(const LinkReplyResult& result)
{
    return result.ready ? Words(QT_TRANSLATE_NOOP("DialogWords", "wireless connection is ready"))
                        : Words(QT_TRANSLATE_NOOP("DialogWords", "wireless connection fails"));
}

QString PleaseWaitWords()
{
    return Words(QT_TRANSLATE_NOOP("DialogWords", "please wait"));
}

QString TestStillRunningWords()
{
    return Words(QT_TRANSLATE_NOOP("DialogWords", "The last test has not completed."));
}

QString WarningCaption()
{
    return Words(QT_TRANSLATE_NOOP("DialogWords", "Warning"));
}

QString ErrorCaption()
{
    return Words(QT_TRANSLATE_NOOP("DialogWords", "error"));
}

}  // namespace vantor::dialogs
