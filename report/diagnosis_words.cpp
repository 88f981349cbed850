// SPDX-License-Identifier: Apache-2.0
#include "report/diagnosis_words.h"

#include <algorithm>
#include <cstring>

#include "report/text_escape.h"

namespace vantor::report {
namespace {

using diagnosis::FindingKind;
using diagnosis::FirewallManager;

// Turns findings and unread facts into the sentences a person reads and the keys doctor's JSON
// uses. Words switches on the finding's kind and hands the firewall and reverse path cases to
// helpers that choose text by manager, mode and evidence; Hint cuts its result down to the summary
// and the first fix line. Names that come from the system pass through Name, or PathInCommand for
// a program's path, before they enter a sentence. Sentences go through tr(), while commands and
// JSON keys are plain literals that no translation changes.
QString Name(const std::string& name)
{
    return Printable(QString::fromStdString(name));
}

// One answer has a string of its own, so 1 gives "1 answer" while 0 and 2 take the plural.
QString Answers(std::uint64_t n)
{
    return n == 1 ? DiagnosisWords::tr("1 answer") : DiagnosisWords::tr("%1 answers").arg(n);
}

// Everything but 1 reads as loose, 0 included, so the word fits only a filter that is switched on.
QString Mode(int mode)
{
    return mode == 1 ? DiagnosisWords::tr("strict") : DiagnosisWords::tr("loose");
}

// Ufw and firewalld get their own command, since each manages the rules itself. The other managers
// leave the switch and get an nft rule, or a plain sentence when no table is known. With family
// inet, table filter, chain input and port 5000 the command reads "sudo nft insert rule inet
// filter input udp dport 5000 accept".
QStringList FirewallFix(const diagnosis::FirewallFacts& fw, std::uint16_t port)
{
    switch (fw.manager) {
    case FirewallManager::Ufw:
        return {QStringLiteral("sudo ufw allow %1/udp").arg(port)};
    case FirewallManager::Firewalld:
        return {QStringLiteral("sudo firewall-cmd --add-port=%1/udp").arg(port),
                DiagnosisWords::tr("(until firewalld reloads; to keep it: sudo firewall-cmd --permanent "
                               "--add-port=%1/udp)")
                    .arg(port)};
    case FirewallManager::Nftables:
    case FirewallManager::WindowsDefender:
        break;
    }
    // An nft command must name its table and chain, so without them only advice in words can be
    // given.
    if (fw.table.empty()) return {DiagnosisWords::tr("let UDP port %1 in through the firewall").arg(port)};
    // "insert" puts the rule at the head of the chain; "add" would append it, where an earlier
    // drop rule would still win.
    return {QStringLiteral("sudo nft insert rule %1 %2 %3 udp dport %4 accept")
                .arg(Name(fw.family), Name(fw.table), Name(fw.chain))
                .arg(port),
            DiagnosisWords::tr("(until the rules are loaded again; to keep it, add the rule to the file they are "
                           "loaded from, /etc/nftables.conf on Debian)")};
}

// The leading space belongs to the text: callers place it directly after the port, and with no
// table the empty result leaves no gap in the sentence.
QString Where(const diagnosis::FirewallFacts& fw)
{
    if (fw.table.empty()) return {};
    return DiagnosisWords::tr(" (nft table %1 %2, chain %3)").arg(Name(fw.family), Name(fw.table), Name(fw.chain));
}

// A path as typed into a command: as it is, unless a character in it would
// act on the terminal or end the quotes, when it is escaped like any name.
QString PathInCommand(const std::string& path)
{
    const QString text = QString::fromStdString(path);
    // Printable doubles backslashes, and a Windows path is full of them, so a plain path has to be
    // returned untouched to stay usable as typed. Only a quote, a surrogate or a character that
    // acts on the terminal sends it through the escaping.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'"' || c.isSurrogate() || ActsOnTerminal(c.unicode());
    });
    // Windows allows no quote in a file name; one here could only end the
    // command's quotes early, so it is shown as the escaped byte it is.
    return plain ? text : Printable(text).replace(QLatin1Char('"'), QStringLiteral("\\x22"));
}

// The rule the Windows installer adds for the program, by the same name, so
// that a reinstall replaces it and the uninstaller removes it.
QStringList WindowsRuleFix(const diagnosis::FirewallFacts& fw, std::uint16_t port)
{
    // The program's own path is known wherever the firewall answered; the
    // folder stands for it otherwise.
    const QString path = fw.program.empty() ? QStringLiteral("FOLDER\\bin\\vantor.exe") : PathInCommand(fw.program);
    // The end of the path decides which of the two rule names is used, ignoring case as Windows
    // does with file names. The FOLDER path ends in vantor.exe and so takes the window program's
    // name.
    const bool cli = path.endsWith(QStringLiteral("vantor-cli.exe"), Qt::CaseInsensitive);
    const QString rule = cli ? QStringLiteral("Vantor command line (UDP %1)").arg(port)
                             : QStringLiteral("Vantor (UDP %1)").arg(port);
    // The port is made a string so that all three values go in with one arg() call. Windows allows
    // "%" in file names, and with separate calls a path holding "%3" would have the port written
    // into it.
    const QString add = QStringLiteral("netsh advfirewall firewall add rule name=\"%1\" dir=in action=allow "
                                       "program=\"%2\" protocol=UDP localport=%3 remoteip=any profile=any enable=yes")
                            .arg(rule, path, QString::number(port));
    QStringList fix;
    // Under Group Policy the installer and a local command would change nothing, so those steps
    // are left out. The command stays in the list as the exact rule to deploy.
    if (fw.groupPolicy) {
        fix << DiagnosisWords::tr("Group Policy decides this PC's firewall rules, so a rule made on the PC changes "
                                  "nothing: ask IT to deploy this one")
            << add;
        return fix;
    }
    // Hint shows only the first entry, so the step that needs no typing stands at the head. The
    // command comes straight after the line that introduces it, and the two must stay together.
    fix << DiagnosisWords::tr("run the Vantor installer again: it adds the rules that let the answers in")
        << DiagnosisWords::tr("or, for a copy from the zip or for IT, from an administrator's command prompt:") << add
        << DiagnosisWords::tr("(if Windows made block rules when its \"allow access\" question was cancelled, they "
                              "win over every allow rule: remove them first with %1)")
               .arg(QStringLiteral("netsh advfirewall firewall delete rule name=all program=\"%1\"").arg(path));
    return fix;
}

// Words sends both firewall kinds here when the manager is Windows Defender. Blocking of all
// inbound traffic is looked at first, because no allow rule helps while it is on. Every other
// state gets the "probably" wording and the rule to add, even when the finding's kind is
// FirewallDrops.
FindingWords WindowsFirewall(const diagnosis::Finding& f, std::uint16_t port)
{
    const diagnosis::FirewallFacts& fw = f.firewall;
    if (fw.windowsBlock == diagnosis::WindowsBlock::BlockAllInbound) {
        FindingWords w{DiagnosisWords::tr("Windows Defender Firewall blocks all incoming connections, the answers to "
                                          "UDP port %1 among them")
                           .arg(port),
                       DiagnosisWords::tr("\"Block all incoming connections\" is set for a network this PC is on, and "
                                          "it outweighs every rule that lets a program in"),
                       {}};
        // The fix was left empty above and gets exactly one line here: a user cannot untick a
        // setting that Group Policy holds, so that case points to IT instead.
        w.fix << (fw.groupPolicy
                      ? DiagnosisWords::tr("Group Policy sets it on this PC: ask IT to turn it off for the network "
                                           "the devices are on")
                      : DiagnosisWords::tr("in Windows Security, Firewall & network protection, open the network "
                                           "marked (active) and untick \"Blocks all incoming connections\" under "
                                           "Microsoft Defender Firewall"));
        return w;
    }
    return {DiagnosisWords::tr("Windows Defender Firewall probably drops answers to UDP port %1: no rule lets them "
                               "in for this program")
                .arg(port),
            DiagnosisWords::tr("the devices answer by broadcast to that port, which Windows takes for unasked "
                               "traffic and lets in only through a rule for the program"),
            WindowsRuleFix(fw, port)};
}

// The three parts are chosen independently: the summary by what the drop counter showed, the
// reason by the filter's mode, and the fix by which settings have to change.
FindingWords ReversePath(const diagnosis::Finding& f)
{
    const QString adapter = Name(f.adapter);
    const diagnosis::RpFix& rp = f.rp;
    FindingWords w;
    // A count is quoted only when it was observed and is above 0. When it covers several adapters
    // it cannot be pinned on this one, so the number of adapters is named too: count 12 with
    // countShared 3 reads "it dropped 12 answers on 3 adapters together". Without a count the text
    // only says what the filter does.
    w.summary = f.observed && f.count > 0 && f.countShared > 1
                    ? DiagnosisWords::tr("the kernel's reverse path filter (%1) on %2 drops answers: it dropped %3 "
                                     "on %4 adapters together")
                          .arg(Mode(rp.effective), adapter, Answers(f.count))
                          .arg(f.countShared)
                : f.observed && f.count > 0
                    ? DiagnosisWords::tr("the kernel's reverse path filter (%1) on %2 dropped %3")
                          .arg(Mode(rp.effective), adapter, Answers(f.count))
                    : DiagnosisWords::tr("the kernel's reverse path filter (%1) on %2 drops answers from devices in "
                                     "other subnets")
                          .arg(Mode(rp.effective), adapter);
    // Strict mode compares the adapter an answer came in on with the one the route back uses, so
    // the text names the default route's adapter if there is one. Loose mode asks only whether
    // some route exists, so there the missing default route is the whole reason.
    if (rp.effective == 1) {
        w.why = rp.defaultAdapter
                    ? DiagnosisWords::tr("strict mode lets an answer in only when the route back to its sender leaves "
                                     "through %1, and this PC's default route leaves through %2")
                          .arg(adapter, Name(*rp.defaultAdapter))
                    : DiagnosisWords::tr("strict mode lets an answer in only when a route back to its sender leaves "
                                     "through %1, and a device in another subnet has none")
                          .arg(adapter);
    } else {
        w.why = DiagnosisWords::tr("loose mode lets an answer in only when some route leads back to its sender, and "
                               "this PC has no default route for devices in other subnets");
    }
    // Both lists carry the same settings in two notations: `sets` without spaces, as sysctl -w
    // needs each one in a single argument, and `keep` as lines for the configuration file.
    QStringList sets;
    QStringList keep;
    // Sysctl splits its keys at dots, so an adapter name such as eth0.100 cannot stand in a key as
    // it is; the key's form is asked for separately.
    const QString key = Name(diagnosis::SysctlAdapterKey(f.adapter));
    // The kernel applies the larger of the `all` value and the adapter's own, so changing one may
    // not be enough. With both flags set, target 0 and eth0, the command sets
    // net.ipv4.conf.all.rp_filter=0 and net.ipv4.conf.eth0.rp_filter=0 together. At least one flag
    // has to be set, or the command would name no setting.
    if (rp.lowerAll) {
        sets << QStringLiteral("net.ipv4.conf.all.rp_filter=%1").arg(rp.target);
        keep << QStringLiteral("net.ipv4.conf.all.rp_filter = %1").arg(rp.target);
    }
    if (rp.lowerOwn) {
        sets << QStringLiteral("net.ipv4.conf.%1.rp_filter=%2").arg(key).arg(rp.target);
        keep << QStringLiteral("net.ipv4.conf.%1.rp_filter = %2").arg(key).arg(rp.target);
    }
    w.fix << QStringLiteral("sudo sysctl -w %1").arg(sets.join(QLatin1Char(' ')));
    // Target 2 looks like a raise from strict mode's 1, which is why it gets an explanation: a 2
    // in one place outweighs a 1 in the other, and 2 is the loose mode.
    if (rp.target == 2) {
        w.fix << DiagnosisWords::tr("(loose mode is enough here: the default route leads back to every sender; the "
                                "kernel takes the larger of `all` and the adapter's value)");
    }
    w.fix << DiagnosisWords::tr("(lasts until the next boot; to keep it, put %1 in /etc/sysctl.d/90-vantor.conf)")
                 .arg(keep.join(QStringLiteral(" and ")));
    return w;
}

}  // namespace

// The command is appended only when known, so a holder with a bare name gets no stray space before
// its process number.
QString HolderText(const diagnosis::PortHolder& holder)
{
    QString name = Name(holder.name);
    if (!holder.command.empty()) name += QLatin1Char(' ') + Name(holder.command);
    return QStringLiteral("%1 (process %2)").arg(name).arg(holder.pid);
}

// Each case fills FindingWords in member order: summary, why, fix. The switch has no default, so a
// compiler that warns about unhandled enumerators can point out a kind added later.
FindingWords Words(const diagnosis::Finding& f, std::uint16_t port, Front front)
{
    const QString adapter = Name(f.adapter);
    switch (f.kind) {
    case FindingKind::PortHeld:
        // A known holder allows an exact command, with the system deciding between taskkill and
        // kill. Without one, the fix below names the tools that find the holder on either system.
        if (f.holder) {
            return {DiagnosisWords::tr("UDP port %1 is held by %2").arg(port).arg(HolderText(*f.holder)),
                    DiagnosisWords::tr("the devices answer to that port, and only one program can take the answers"),
                    {f.system == diagnosis::System::Windows
                         ? DiagnosisWords::tr("end it and try again (taskkill /PID %1)").arg(f.holder->pid)
                         : DiagnosisWords::tr("end it and try again (kill %1)").arg(f.holder->pid)}};
        }
        return {DiagnosisWords::tr("UDP port %1 is in use by another program").arg(port),
                DiagnosisWords::tr("the devices answer to that port, and only one program can take the answers"),
                {DiagnosisWords::tr("close that program (another Vantor, perhaps) and try again; "
                                "sudo ss -ulpn 'sport = :%1' names it on Linux, netstat -abno -p udp on Windows")
                     .arg(port)}};
    // The system's error number is kept in the summary, as the reserved range is concluded from a
    // failed open and the number can be looked up.
    case FindingKind::PortReserved:
        return {DiagnosisWords::tr("UDP port %1 lies in a range Windows reserved (error %2)").arg(port).arg(f.systemError),
                DiagnosisWords::tr("Hyper-V, WSL or Docker reserve ranges of ports that no program may open"),
                {QStringLiteral("netsh int ipv4 show excludedportrange protocol=udp"),
                 DiagnosisWords::tr("(lists the reserved ranges; an administrator frees one reserved in passing with "
                                "net stop winnat, then net start winnat)")}};
    // No fix is offered here. Hint then returns the summary alone, and DiagnosisText prints no fix
    // label.
    case FindingKind::BindRefused:
        return {DiagnosisWords::tr("UDP port %1 could not be opened (error %2)").arg(port).arg(f.systemError),
                DiagnosisWords::tr("the system refused it for a reason of its own"),
                {}};
    case FindingKind::NoAdapterUp:
        return {DiagnosisWords::tr("no adapter is up"),
                DiagnosisWords::tr("requests leave only through adapters that are up"),
                {DiagnosisWords::tr("bring up the adapter cabled to the devices' switch (Linux: sudo ip link set "
                                "NAME up)")}};
    case FindingKind::NoLink:
        return {DiagnosisWords::tr("%1 has no link").arg(adapter),
                DiagnosisWords::tr("its cable is unplugged, or what is at its other end is off"),
                {DiagnosisWords::tr("plug %1's cable into the devices' switch and check that the switch is on")
                     .arg(adapter)}};
    case FindingKind::FirewallDrops:
        // This has to come before FirewallFix, which has no Windows command and would answer with
        // nft or general advice.
        if (f.firewall.manager == FirewallManager::WindowsDefender) return WindowsFirewall(f, port);
        // Only an observed drop quotes a count; otherwise the sentence states what the rules do.
        return {(f.observed ? DiagnosisWords::tr("the firewall dropped %1 to UDP port %2%3")
                                  .arg(Answers(f.count))
                                  .arg(port)
                                  .arg(Where(f.firewall))
                            : DiagnosisWords::tr("the firewall drops answers to UDP port %1%2").arg(port).arg(
                                  Where(f.firewall))),
                DiagnosisWords::tr("the devices answer by broadcast to that port, and a rule drops it"),
                FirewallFix(f.firewall, port)};
    case FindingKind::FirewallProbablyDrops:
        if (f.firewall.manager == FirewallManager::WindowsDefender) return WindowsFirewall(f, port);
        // This wording claims less than the one for FirewallDrops and quotes no count, but the fix
        // is the same.
        return {DiagnosisWords::tr("the firewall probably drops answers to UDP port %1%2: it drops what no rule "
                               "lets in")
                    .arg(port)
                    .arg(Where(f.firewall)),
                DiagnosisWords::tr("the answers are broadcasts to another port than the request left from, so the "
                               "firewall does not take them for replies (established or related)"),
                FirewallFix(f.firewall, port)};
    case FindingKind::ReversePathFilter:
        return ReversePath(f);
    case FindingKind::AnswersOutsideChoice:
        // Each front end names the choice as its user made it.
        if (front == Front::Window) {
            return {DiagnosisWords::tr("%1 came in through %2, which \"Scan on\" leaves out").arg(Answers(f.count), adapter),
                    DiagnosisWords::tr("only answers that arrive through the adapters chosen count"),
                    {DiagnosisWords::tr("tick %1 under \"Scan on\" in the window menu, or choose \"All adapters\"")
                         .arg(adapter)}};
        }
        // Hint passes no front, so it gets this wording through the default, Front::Cli.
        return {DiagnosisWords::tr("%1 came in through %2, which --interface leaves out").arg(Answers(f.count), adapter),
                DiagnosisWords::tr("only answers that arrive through the adapters named count"),
                {DiagnosisWords::tr("add --interface %1, or leave --interface out").arg(adapter)}};
    }
    // Only a value outside the enumeration gets here; its summary, reason and fix are all empty.
    return {};
}

QString Hint(const diagnosis::Finding& finding, std::uint16_t port)
{
    const FindingWords w = Words(finding, port);
    // The list must hold something before first() is called, and BindRefused comes with no fix.
    if (w.fix.isEmpty()) return w.summary;
    // Only the first fix line is shown, which makes the order of the lines in Words matter: one
    // that makes sense only after another must not stand first.
    return w.summary + QStringLiteral("\nfix: ") + w.fix.first() + QStringLiteral(" (vantor-cli doctor tells more)");
}

// Scripts may compare these keys, so they stay fixed even when an enumerator or a sentence
// changes. They do not always follow the enumerator's name: BindRefused is "port-refused".
QString KindKey(diagnosis::FindingKind kind)
{
    switch (kind) {
    case FindingKind::PortHeld:
        return QStringLiteral("port-held");
    case FindingKind::PortReserved:
        return QStringLiteral("port-reserved");
    case FindingKind::BindRefused:
        return QStringLiteral("port-refused");
    case FindingKind::NoAdapterUp:
        return QStringLiteral("no-adapter-up");
    case FindingKind::NoLink:
        return QStringLiteral("no-link");
    case FindingKind::FirewallDrops:
        return QStringLiteral("firewall-drops");
    case FindingKind::FirewallProbablyDrops:
        return QStringLiteral("firewall-probably-drops");
    case FindingKind::ReversePathFilter:
        return QStringLiteral("reverse-path-filter");
    // The last kind leaves the switch for the shared return, so every path returns a key; a value
    // outside the enumeration would get this key as well.
    case FindingKind::AnswersOutsideChoice:
        break;
    }
    return QStringLiteral("answers-outside-choice");
}

// The port appears only in the two texts about what the firewall does to it, FirewallUnjudged and
// FirewallNoVerdict. PortHolders leaves the switch and takes the final return.
QString UnreadText(diagnosis::Unread unread, std::uint16_t port)
{
    using diagnosis::Unread;
    switch (unread) {
    case Unread::Adapters:
        return DiagnosisWords::tr("the adapter list");
    case Unread::DefaultRoute:
        return DiagnosisWords::tr("the routing table");
    case Unread::ReversePathFilter:
        return DiagnosisWords::tr("the reverse path filter's settings");
    case Unread::FilterCounter:
        return DiagnosisWords::tr("the kernel's count of answers the reverse path filter dropped");
    case Unread::FirewallNotReadable:
        return DiagnosisWords::tr("the firewall's rules (nft -j list ruleset needs root: sudo vantor-cli doctor "
                              "reads them)");
    case Unread::FirewallNoTool:
        return DiagnosisWords::tr("the firewall's rules (nothing here reads them: nft is not installed, or this "
                              "system's firewall is not read yet)");
    case Unread::FirewallUnjudged:
        return DiagnosisWords::tr("what the firewall does to UDP port %1 (its rules hold sets, maps, marks, "
                              "jumps or iptables rules this check does not judge)")
            .arg(port);
    case Unread::FirewallNoVerdict:
        return DiagnosisWords::tr("what Windows Defender Firewall does to UDP port %1 (it did not answer, or lets "
                                  "it in from some senders only)")
            .arg(port);
    case Unread::PortHolders:
        break;
    }
    return DiagnosisWords::tr("other users' programs (who holds a port; root sees them)");
}

// These are the untranslated partners of UnreadText, so a new enumerator needs an entry in both
// functions.
QString UnreadKey(diagnosis::Unread unread)
{
    using diagnosis::Unread;
    switch (unread) {
    case Unread::Adapters:
        return QStringLiteral("adapters");
    case Unread::DefaultRoute:
        return QStringLiteral("route");
    case Unread::ReversePathFilter:
        return QStringLiteral("reverse-path-filter");
    case Unread::FilterCounter:
        return QStringLiteral("reverse-path-filter-count");
    case Unread::FirewallNotReadable:
        return QStringLiteral("firewall-not-readable");
    case Unread::FirewallNoTool:
        return QStringLiteral("firewall-no-tool");
    // Two facts share one key: the JSON says only that the firewall could not be judged, while
    // UnreadText tells the reasons apart.
    case Unread::FirewallUnjudged:
    case Unread::FirewallNoVerdict:
        return QStringLiteral("firewall-unjudged");
    case Unread::PortHolders:
        break;
    }
    return QStringLiteral("port-holders");
}

}  // namespace vantor::report
