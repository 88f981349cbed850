// SPDX-License-Identifier: Apache-2.0
// Shell completion scripts for bash, zsh and fish, written from a program's
// own command and option tables so they cannot drift from its --help.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::completion {

struct Option {
    QString name;       // long name, without the dashes
    QString valueName;  // empty for a flag; "FILE" completes file names
    QStringList choices;  // the values it takes, when they are a fixed few
    QString description;  // one line, as its help says it; shown by zsh and fish
};

struct Command {
    QString name;
    QList<Option> options;
    bool takesCommandName = false;  // "help COMMAND"
    QString description;
};

struct Program {
    QString name;
    QList<Option> options;    // before a command, or all there is without commands
    QList<Command> commands;  // empty: the program has no commands
};

QString BashScript(const Program& program);
QString ZshScript(const Program& program);
QString FishScript(const Program& program);

}  // namespace vantor::completion
