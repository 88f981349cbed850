// SPDX-License-Identifier: Apache-2.0
// Writes the bash, zsh and fish completions of vantor-cli and vantor-sim into
// a folder, from the same tables their parsers and --help use. Run by the
// build; it reads tables only and opens no socket.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "cli/command_line.h"
#include "completion/shell_completion.h"
#include "sim/sim_manual.h"
#include "sim/sim_options.h"

namespace {

using namespace vantor::completion;

// Builds a Program description for each of the two tools and writes it out as three shell scripts.
// CliProgram takes its texts straight from the option tables, while SimProgram has
// SimOptionSummary cut them out of the manual's text. main creates the folders first, since Write
// only opens files. It returns 2 for a wrong call and 1 when a folder or file cannot be made.
const QString VersionHelp = QStringLiteral("show the version");

Program CliProgram()
{
    namespace cli = vantor::cli;
    // The program's own help option borrows the text of the first command's, so the list of
    // commands must not be empty.
    const QString help = cli::OptionHelp(cli::CommandNames().first(), QStringLiteral("help"));
    Program p{QStringLiteral("vantor-cli"),
              {{QStringLiteral("help"), {}, {}, help}, {QStringLiteral("version"), {}, {}, VersionHelp}},
              {}};
    for (const QString& name : cli::CommandNames()) {
        Command command{name, {}, false, cli::CommandSummary(name)};
        for (const QString& option : cli::OptionNames(name)) {
            command.options.append({option, cli::OptionValueName(name, option), cli::OptionChoices(name, option),
                                    cli::OptionHelp(name, option)});
        }
        p.commands.append(command);
    }
    // Added by hand after the table's commands, the only one with true here.
    p.commands.append({QStringLiteral("help"), {}, true, QStringLiteral("show the help of a command")});
    return p;
}

// The first sentence of an option's entry in the emulator's manual, where
// "    --name VALUE" (or "    -h, --name") is followed by its text, indented
// deeper.
QString SimOptionSummary(const QString& option)
{
    const QStringList lines = vantor::sim::ManualText().split(QLatin1Char('\n'));
    // The name must be followed by a space or the line's end, so looking for "port" does not stop
    // at "--port-range". It is escaped so that it matches literally.
    const QRegularExpression head(QStringLiteral("^    (-[a-z], )?--%1( |$)").arg(QRegularExpression::escape(option)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!head.match(lines[i]).hasMatch()) continue;
        QString text;
        // Text lines have at least eight spaces; the first with fewer, an empty one included, ends
        // the entry.
        for (qsizetype j = i + 1; j < lines.size() && lines[j].startsWith(QStringLiteral("        ")); ++j) {
            text += lines[j].simplified() + QLatin1Char(' ');
        }
        text = text.trimmed();
        // Lines were joined with a space, so a sentence that ends at a line's end is found too.
        // "The port. Default 5." becomes "The port".
        const qsizetype end = text.indexOf(QStringLiteral(". "));
        if (end >= 0) text.truncate(end);
        // A lone sentence has no space after its full stop once trimmed, so the stop is still
        // there.
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        return text;
    }
    // An option without an entry in the manual gets an empty summary.
    return {};
}

Program SimProgram()
{
    Program p{QStringLiteral("vantor-sim"), {}, {}};
    for (const QString& option : vantor::sim::OptionNames()) {
        p.options.append({option, vantor::sim::OptionValueName(option), {}, SimOptionSummary(option)});
    }
    return p;
}

bool Write(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The temporary stream hands its buffer to the file when it is destroyed at the end of this
    // statement, so the flush below covers all the text and can report a failed write.
    QTextStream(&file) << text;
    return file.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: generate_completions FOLDER\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder is already there, so a second run works.
    if (!out.mkpath(QStringLiteral("bash")) || !out.mkpath(QStringLiteral("zsh")) || !out.mkpath(QStringLiteral("fish"))) {
        return 1;
    }
    for (const Program& p : {CliProgram(), SimProgram()}) {
        // The first failed write skips the rest; files written before it stay. The underscore is
        // zsh's custom for completion files.
        const bool ok = Write(out.filePath(QStringLiteral("bash/") + p.name), BashScript(p)) &&
                        Write(out.filePath(QStringLiteral("zsh/_") + p.name), ZshScript(p)) &&
                        Write(out.filePath(QStringLiteral("fish/") + p.name + QStringLiteral(".fish")), FishScript(p));
        if (!ok) {
            std::fprintf(stderr, "cannot write the completions into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
