// SPDX-License-Identifier: Apache-2.0
#include "completion/shell_completion.h"

#include <QStringList>

namespace vantor::completion {
namespace {

const QString FileValue = QStringLiteral("FILE");

// A shell function name cannot hold every character a program name can.
QString FunctionName(const QString& program)
{
    QString name = QStringLiteral("_") + program;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber()) c = QLatin1Char('_');
    }
    return name;
}

QStringList Dashed(const QList<Option>& options)
{
    QStringList words;
    for (const auto& o : options) words << QStringLiteral("--") + o.name;
    return words;
}

QStringList ValueOptions(const QList<Option>& options, bool files)
{
    QStringList words;
    for (const auto& o : options) {
        if (o.valueName.isEmpty() || !o.choices.isEmpty()) continue;
        if ((o.valueName == FileValue) == files) words << QStringLiteral("--") + o.name;
    }
    return words;
}

QStringList CommandNames(const Program& p)
{
    QStringList names;
    for (const auto& c : p.commands) names << c.name;
    return names;
}

// The words a shell offers where an option of `options` may stand, or a
// command's name after "help".
struct Place {
    QString label;  // a command's name; empty for the program's own options
    QList<Option> options;
    QStringList words;
};

QList<Place> Places(const Program& p)
{
    QList<Place> places;
    for (const auto& c : p.commands) {
        QStringList words = Dashed(c.options);
        if (c.takesCommandName) words = CommandNames(p) + words;
        places.append({c.name, c.options, words});
    }
    return places;
}

bool HasChoices(const QList<Option>& options)
{
    for (const auto& o : options) {
        if (!o.choices.isEmpty()) return true;
    }
    return false;
}

QString BashValueCases(const QList<Option>& options, const QString& indent)
{
    QString out;
    const QStringList files = ValueOptions(options, true);
    const QStringList others = ValueOptions(options, false);
    if (files.isEmpty() && others.isEmpty() && !HasChoices(options)) return out;
    out += indent + QStringLiteral("case $prev in\n");
    for (const auto& o : options) {
        if (o.choices.isEmpty()) continue;
        out += indent + QStringLiteral("    --%1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")); return ;;\n")
                            .arg(o.name, o.choices.join(' '));
    }
    if (!files.isEmpty()) {
        out += indent + QStringLiteral("    %1) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n").arg(files.join('|'));
    }
    if (!others.isEmpty()) out += indent + QStringLiteral("    %1) return ;;\n").arg(others.join('|'));
    out += indent + QStringLiteral("esac\n");
    return out;
}

QString ZshValueCases(const QList<Option>& options, const QString& indent)
{
    QString out;
    const QStringList files = ValueOptions(options, true);
    if (files.isEmpty() && ValueOptions(options, false).isEmpty() && !HasChoices(options)) return out;
    out += indent + QStringLiteral("case $words[CURRENT-1] in\n");
    if (!files.isEmpty()) out += indent + QStringLiteral("    %1) _files; return ;;\n").arg(files.join('|'));
    for (const auto& o : options) {
        if (!o.choices.isEmpty()) {
            out += indent + QStringLiteral("    --%1) compadd -- %2; return ;;\n").arg(o.name, o.choices.join(' '));
            continue;
        }
        if (o.valueName.isEmpty() || o.valueName == FileValue) continue;
        out += indent + QStringLiteral("    --%1) _message '%2'; return ;;\n").arg(o.name, o.valueName);
    }
    out += indent + QStringLiteral("esac\n");
    return out;
}

QString FishOption(const QString& program, const QString& condition, const Option& o)
{
    QString line = QStringLiteral("complete -c %1").arg(program);
    if (!condition.isEmpty()) line += QStringLiteral(" -n '%1'").arg(condition);
    line += QStringLiteral(" -l ") + o.name;
    if (o.name == QLatin1String("help")) line += QStringLiteral(" -s h");
    if (!o.choices.isEmpty()) {
        line += QStringLiteral(" -x -a '%1' -d '%2'").arg(o.choices.join(' '), o.valueName);
    } else if (o.valueName == FileValue) {
        line += QStringLiteral(" -r -F");
    } else if (!o.valueName.isEmpty()) {
        line += QStringLiteral(" -x -d '%1'").arg(o.valueName);
    }
    return line + QLatin1Char('\n');
}

}  // namespace

QString BashScript(const Program& p)
{
    const QString function = FunctionName(p.name);
    QString out = QStringLiteral("# bash completion for %1, made from its command line tables\n").arg(p.name);
    out += function + QStringLiteral("()\n{\n");
    out += QStringLiteral("    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n");
    out += QStringLiteral("    COMPREPLY=()\n");
    if (p.commands.isEmpty()) {
        out += BashValueCases(p.options, QStringLiteral("    "));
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
    out += QStringLiteral("        \"\")\n            COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n")
               .arg((CommandNames(p) + Dashed(p.options)).join(' '));
    for (const auto& place : Places(p)) {
        out += QStringLiteral("        %1)\n").arg(place.label);
        out += BashValueCases(place.options, QStringLiteral("            "));
        out += QStringLiteral("            COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n").arg(place.words.join(' '));
    }
    out += QStringLiteral("    esac\n}\ncomplete -F %1 %2\n").arg(function, p.name);
    return out;
}

QString ZshScript(const Program& p)
{
    QString out = QStringLiteral("#compdef %1\n# zsh completion for %1, made from its command line tables\n").arg(p.name);
    if (p.commands.isEmpty()) {
        out += ZshValueCases(p.options, QString());
        out += QStringLiteral("compadd -- %1\n").arg(Dashed(p.options).join(' '));
        return out;
    }
    out += QStringLiteral(
        "local command= i\n"
        "for ((i = 2; i < CURRENT; i++)); do\n"
        "    [[ $words[i] == -* ]] || { command=$words[i]; break; }\n"
        "done\n"
        "case $command in\n");
    out += QStringLiteral("    '') compadd -- %1 ;;\n").arg((CommandNames(p) + Dashed(p.options)).join(' '));
    for (const auto& place : Places(p)) {
        out += QStringLiteral("    %1)\n").arg(place.label);
        out += ZshValueCases(place.options, QStringLiteral("        "));
        out += QStringLiteral("        compadd -- %1 ;;\n").arg(place.words.join(' '));
    }
    out += QStringLiteral("esac\n");
    return out;
}

QString FishScript(const Program& p)
{
    QString out = QStringLiteral("# fish completion for %1, made from its command line tables\n").arg(p.name);
    out += QStringLiteral("complete -c %1 -f\n").arg(p.name);
    if (p.commands.isEmpty()) {
        for (const auto& o : p.options) out += FishOption(p.name, QString(), o);
        return out;
    }
    const QString names = CommandNames(p).join(' ');
    out += QStringLiteral("complete -c %1 -n '__fish_use_subcommand' -a '%2'\n").arg(p.name, names);
    for (const auto& o : p.options) out += FishOption(p.name, QStringLiteral("__fish_use_subcommand"), o);
    for (const auto& c : p.commands) {
        const QString condition = QStringLiteral("__fish_seen_subcommand_from %1").arg(c.name);
        if (c.takesCommandName) {
            out += QStringLiteral("complete -c %1 -n '%2' -a '%3'\n").arg(p.name, condition, names);
        }
        for (const auto& o : c.options) out += FishOption(p.name, condition, o);
    }
    return out;
}

}  // namespace vantor::completion
