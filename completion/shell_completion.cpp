// SPDX-License-Identifier: Apache-2.0
#include "completion/shell_completion.h"

#include <QStringList>

namespace vantor::completion {
namespace {

// Turns a Program's tables into the text of a completion script, one public function for each
// shell, each building one QString from top to bottom. The bash and zsh scripts look for the
// command among the words already typed and branch on it in a case statement, where an option's
// value is dealt with before option words are offered. The fish script has no such flow: it is a
// flat list of "complete" lines, each carrying its own condition. A program without commands gets
// a shorter script in all three. Names and choices are mostly written as they stand, while
// descriptions go through the quoting helpers.
const QString FileValue = QStringLiteral("FILE");

// A shell function name cannot hold every character a program name can.
QString FunctionName(const QString& program)
{
    // The leading underscore also keeps a program name that begins with a digit usable. "my-tool"
    // gives "_my_tool", and so would "my_tool", so two such programs would share one function
    // name.
    QString name = QStringLiteral("_") + program;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber()) c = QLatin1Char('_');
    }
    return name;
}

// Inside '...' in sh and zsh: a quote ends it, so it is closed, escaped and
// opened again.
QString SingleQuoted(QString text)
{
    // "it's" becomes 'it'\''s', which the shell joins back into one word.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// Inside '...' in fish, where a backslash escapes a quote and itself.
QString FishQuoted(QString text)
{
    // Backslashes have to be doubled first. The other way round, the backslash just put before a
    // quote would be doubled too, and the quote would end the string.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString Dashed(const Option& o)
{
    return QStringLiteral("--") + o.name;
}

QStringList Dashed(const QList<Option>& options)
{
    QStringList words;
    for (const auto& o : options) words << Dashed(o);
    return words;
}

// Lists the options whose value is not from a fixed set: those taking a file name when `files` is
// true, those taking anything else when it is false. Flags and options with choices are in neither
// list, so callers that need to know whether any option takes a value ask HasChoices as well.
QStringList ValueOptions(const QList<Option>& options, bool files)
{
    QStringList words;
    for (const auto& o : options) {
        if (o.valueName.isEmpty() || !o.choices.isEmpty()) continue;
        if ((o.valueName == FileValue) == files) words << Dashed(o);
    }
    return words;
}

QStringList CommandNames(const Program& p)
{
    QStringList names;
    for (const auto& c : p.commands) names << c.name;
    return names;
}

bool HasChoices(const QList<Option>& options)
{
    for (const auto& o : options) {
        if (!o.choices.isEmpty()) return true;
    }
    return false;
}

// A word a shell offers, with what it is for.
struct Word {
    QString text;
    QString description;
};

QList<Word> OptionWords(const QList<Option>& options)
{
    QList<Word> words;
    for (const auto& o : options) words.append({Dashed(o), o.description});
    return words;
}

QList<Word> CommandWords(const Program& p)
{
    QList<Word> words;
    for (const auto& c : p.commands) words.append({c.name, c.description});
    return words;
}

// For bash, whose compgen -W takes bare words and has no room for descriptions.
QStringList Texts(const QList<Word>& words)
{
    QStringList texts;
    for (const auto& w : words) texts << w.text;
    return texts;
}

// The words a shell offers where an option of `options` may stand, or a
// command's name after "help".
struct Place {
    QString label;  // a command's name; empty for the program's own options
    QList<Option> options;
    QList<Word> words;
};

// One place for each command, in table order. The program's own options are not among them: the
// script writers handle the state before a command themselves.
QList<Place> Places(const Program& p)
{
    QList<Place> places;
    for (const auto& c : p.commands) {
        QList<Word> words = OptionWords(c.options);
        // Command names come before the command's own options, so "help" offers what it explains
        // first.
        if (c.takesCommandName) words = CommandWords(p) + words;
        places.append({c.name, c.options, words});
    }
    return places;
}

// What bash does with a value: a fixed few offered (after "--format" or in
// "--format=", split or whole), file names (kept whole when they hold
// spaces, directories ending in "/"), or nothing for the user's own.
QString BashValueCases(const QString& files, const QList<Option>& options, const QString& indent)
{
    QString out;
    const QStringList fileOptions = ValueOptions(options, true);
    const QStringList others = ValueOptions(options, false);
    // With nothing but flags there is no value to complete, so no case statement is written at
    // all.
    if (fileOptions.isEmpty() && others.isEmpty() && !HasChoices(options)) return out;
    out += indent + QStringLiteral("case $prev in\n");
    for (const auto& o : options) {
        if (o.choices.isEmpty()) continue;
        // For "format" with choices json and text the arm offers "json text" and returns, so the
        // option words that follow in the script cannot overwrite COMPREPLY. The choices are
        // joined by spaces and split again by compgen, so a choice must not contain a space. The
        // -P puts "--format=" back in front when bash kept the word whole; when it split the word,
        // the prefix is empty.
        out += indent + QStringLiteral("    --%1) COMPREPLY=($(compgen -P \"$prefix\" -W \"%2\" -- \"$cur\")); return ;;\n")
                            .arg(o.name, o.choices.join(' '));
    }
    if (!fileOptions.isEmpty()) {
        // The options share one arm as alternatives, such as "--in|--out", and the helper function
        // fills COMPREPLY itself.
        out += indent + QStringLiteral("    %1) %2 \"$prefix\" \"$cur\"; return ;;\n").arg(fileOptions.join('|'), files);
    }
    // COMPREPLY was emptied at the start of the function, so returning here offers nothing rather
    // than option names in place of the value.
    if (!others.isEmpty()) out += indent + QStringLiteral("    %1) return ;;\n").arg(others.join('|'));
    out += indent + QStringLiteral("esac\n");
    return out;
}

// After "=" of an option that takes no value: nothing.
QString BashNoValue(const QString& indent)
{
    // This has to come after the arms of BashValueCases, which return for the options that do take
    // a value. Placed before them, it would end every completion after "=".
    return indent + QStringLiteral("[[ -z $value ]] || return\n");
}

QString BashFileFunction(const QString& name)
{
    return name + QStringLiteral(
                      "()\n"
                      "{\n"
                      "    # The word as typed, its quote and backslashes taken off, as the\n"
                      "    # names on disk are spelt; bash quotes the names it puts back.\n"
                      "    local prefix=$1 word=$2 IFS=$'\\n'\n"
                      "    case $word in \\'* | \\\"*) word=${word:1} ;; esac\n"
                      "    word=$(printf '%s' \"$word\" | sed 's/\\\\\\(.\\)/\\1/g')\n"
                      "    compopt -o filenames 2>/dev/null\n"
                      "    COMPREPLY=($(compgen -P \"$prefix\" -f -- \"$word\"))\n"
                      "}\n");
}

QString ZshDescribed(const QList<Word>& words, const QString& tag, const QString& indent)
{
    QStringList items;
    for (const auto& w : words) {
        QString item = w.text;
        // _describe splits an item at its first unescaped colon, so only colons in the word need a
        // backslash; later ones in the description are plain text. "scan" with "find devices"
        // gives 'scan:find devices'.
        item.replace(QLatin1Char(':'), QStringLiteral("\\:"));
        if (!w.description.isEmpty()) item += QLatin1Char(':') + w.description;
        items << SingleQuoted(item);
    }
    // The script must have declared the array `items` beforehand; each call fills it anew. The tag
    // is put into a literal of its own, so a "%1" inside a description is never taken for a
    // placeholder.
    return indent + QStringLiteral("items=(%1)\n").arg(items.join(' ')) + indent +
           QStringLiteral("_describe -t %1 %1 items\n").arg(tag);
}

QString ZshValueCases(const QList<Option>& options, const QString& indent)
{
    QString out;
    const QStringList files = ValueOptions(options, true);
    if (files.isEmpty() && ValueOptions(options, false).isEmpty() && !HasChoices(options)) return out;
    // words[CURRENT-1] is the word before the one being completed, so an arm runs when that word
    // is an option that takes a value.
    out += indent + QStringLiteral("case $words[CURRENT-1] in\n");
    if (!files.isEmpty()) out += indent + QStringLiteral("    %1) _files; return ;;\n").arg(files.join('|'));
    for (const auto& o : options) {
        if (!o.choices.isEmpty()) {
            // The "--" ends compadd's own options, so a choice that starts with a dash is still
            // added as a word.
            out += indent + QStringLiteral("    --%1) compadd -- %2; return ;;\n").arg(o.name, o.choices.join(' '));
            continue;
        }
        // Flags need no arm, and the FILE options already share the one written above the loop.
        if (o.valueName.isEmpty() || o.valueName == FileValue) continue;
        // A free value cannot be completed, so zsh shows a hint instead: SECONDS with "how long to
        // wait" reads "SECONDS: how long to wait".
        const QString what = o.description.isEmpty() ? o.valueName : o.valueName + QStringLiteral(": ") + o.description;
        out += indent + QStringLiteral("    --%1) _message %2; return ;;\n").arg(o.name, SingleQuoted(what));
    }
    out += indent + QStringLiteral("esac\n");
    return out;
}

QString FishOption(const QString& program, const QString& condition, const Option& o)
{
    QString line = QStringLiteral("complete -c %1").arg(program);
    // The condition goes between single quotes unescaped, so it must not contain a quote itself.
    // An empty one leaves out -n, and the option is then offered everywhere.
    if (!condition.isEmpty()) line += QStringLiteral(" -n '%1'").arg(condition);
    line += QStringLiteral(" -l ") + o.name;
    // Option has no field for a short name; "help" is the one option that gets one.
    if (o.name == QLatin1String("help")) line += QStringLiteral(" -s h");
    if (!o.choices.isEmpty()) {
        // -x means that a value is required and that file names are not offered for it.
        line += QStringLiteral(" -x -a '%1'").arg(o.choices.join(' '));
    } else if (o.valueName == FileValue) {
        // -F brings file names back for this option, because FishScript turns them off for the
        // whole program.
        line += QStringLiteral(" -r -F");
    } else if (!o.valueName.isEmpty()) {
        line += QStringLiteral(" -x");
    }
    QString description = o.description;
    // The value's name leads the description only when there are no choices; with choices, the
    // offered words already show what is expected.
    if (!o.valueName.isEmpty() && o.choices.isEmpty()) {
        description = description.isEmpty() ? o.valueName : o.valueName + QStringLiteral(": ") + description;
    }
    if (!description.isEmpty()) line += QStringLiteral(" -d ") + FishQuoted(description);
    return line + QLatin1Char('\n');
}

QString FishWords(const QString& program, const QString& condition, const QList<Word>& words)
{
    QString out;
    for (const auto& w : words) {
        out += QStringLiteral("complete -c %1 -n '%2' -a %3").arg(program, condition, FishQuoted(w.text));
        if (!w.description.isEmpty()) out += QStringLiteral(" -d ") + FishQuoted(w.description);
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace

QString BashScript(const Program& p)
{
    const QString function = FunctionName(p.name);
    const QString files = function + QStringLiteral("_files");
    QString out = QStringLiteral("# bash completion for %1, made from its command line tables\n").arg(p.name);
    out += BashFileFunction(files);
    out += function + QStringLiteral("()\n{\n");
    // The first test must come first: right after "--format=" is split, cur is "=" and prev is
    // already the option. One letter later prev is "=", so the option is two words back. Kept
    // whole, "--format=j" gives prev "--format", prefix "--format=" and cur "j".
    out += QStringLiteral(
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} prefix= value=\n"
        "    COMPREPLY=()\n"
        "    # An option's value after \"=\": bash splits \"--format=j\" into \"--format\" \"=\" \"j\"\n"
        "    # (COMP_WORDBREAKS), or keeps it whole, when the value goes after the prefix.\n"
        "    if [[ $cur == = ]]; then\n"
        "        cur= value=1\n"
        "    elif [[ $prev == = ]]; then\n"
        "        prev=${COMP_WORDS[COMP_CWORD-2]} value=1\n"
        "    elif [[ $cur == --*=* ]]; then\n"
        "        prev=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=} value=1\n"
        "    fi\n");
    if (p.commands.isEmpty()) {
        out += BashValueCases(files, p.options, QStringLiteral("    "));
        out += BashNoValue(QStringLiteral("    "));
        out += QStringLiteral("    COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))\n").arg(Dashed(p.options).join(' '));
        out += QStringLiteral("}\ncomplete -F %1 %2\n").arg(function, p.name);
        return out;
    }
    // The command is the first word that is not an option.
    out += QStringLiteral(
        "    local command= i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "            -*) ;;\n"
        "            *) command=${COMP_WORDS[i]}; break ;;\n"
        "        esac\n"
        "    done\n"
        "    case $command in\n");
    // The scan stops before the word under the cursor, so a command name still being typed lands
    // in this arm and can be completed.
    out += QStringLiteral("        \"\")\n            COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n")
               .arg((CommandNames(p) + Dashed(p.options)).join(' '));
    // The order within an arm matters: value cases first, then the stop after "=", and the
    // command's words only when neither has returned.
    for (const auto& place : Places(p)) {
        out += QStringLiteral("        %1)\n").arg(place.label);
        out += BashValueCases(files, place.options, QStringLiteral("            "));
        out += BashNoValue(QStringLiteral("            "));
        out += QStringLiteral("            COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n")
                   .arg(Texts(place.words).join(' '));
    }
    out += QStringLiteral("    esac\n}\ncomplete -F %1 %2\n").arg(function, p.name);
    return out;
}

QString ZshScript(const Program& p)
{
    // The "#compdef" tag has to stay on the first line, because compinit looks there to learn
    // which program the file completes.
    QString out = QStringLiteral("#compdef %1\n# zsh completion for %1, made from its command line tables\n").arg(p.name);
    // zsh autoloads the file as the body of a function, which is why `local` and `return` work
    // here without a function around them.
    out += QStringLiteral("local -a items\n");
    if (p.commands.isEmpty()) {
        out += ZshValueCases(p.options, QString());
        out += ZshDescribed(OptionWords(p.options), QStringLiteral("options"), QString());
        return out;
    }
    // zsh counts words from 1 and the first is the program, so the scan starts at 2, where the
    // bash script starts at 1.
    out += QStringLiteral(
        "local command= i\n"
        "for ((i = 2; i < CURRENT; i++)); do\n"
        "    [[ $words[i] == -* ]] || { command=$words[i]; break; }\n"
        "done\n"
        "case $command in\n");
    out += QStringLiteral("    '')\n");
    out += ZshDescribed(CommandWords(p), QStringLiteral("commands"), QStringLiteral("        "));
    // Commands and options are described in two calls, so zsh keeps them as separate groups; the
    // second call reuses `items` once the first is done with it.
    out += ZshDescribed(OptionWords(p.options), QStringLiteral("options"), QStringLiteral("        "));
    out += QStringLiteral("        ;;\n");
    for (const auto& place : Places(p)) {
        out += QStringLiteral("    %1)\n").arg(place.label);
        out += ZshValueCases(place.options, QStringLiteral("        "));
        out += ZshDescribed(place.words, QStringLiteral("options"), QStringLiteral("        "));
        out += QStringLiteral("        ;;\n");
    }
    out += QStringLiteral("esac\n");
    return out;
}

QString FishScript(const Program& p)
{
    QString out = QStringLiteral("# fish completion for %1, made from its command line tables\n").arg(p.name);
    // Without this line fish would offer file names next to every word.
    out += QStringLiteral("complete -c %1 -f\n").arg(p.name);
    if (p.commands.isEmpty()) {
        for (const auto& o : p.options) out += FishOption(p.name, QString(), o);
        return out;
    }
    // True only until a command has been typed, so command names and the program's own options are
    // no longer offered after it.
    const QString first = QStringLiteral("__fish_use_subcommand");
    out += FishWords(p.name, first, CommandWords(p));
    for (const auto& o : p.options) out += FishOption(p.name, first, o);
    for (const auto& c : p.commands) {
        // Holds once the command's name is on the line, which ties each option to its own command.
        const QString condition = QStringLiteral("__fish_seen_subcommand_from %1").arg(c.name);
        if (c.takesCommandName) out += FishWords(p.name, condition, CommandWords(p));
        for (const auto& o : c.options) out += FishOption(p.name, condition, o);
    }
    return out;
}

}  // namespace vantor::completion
