// SPDX-License-Identifier: Apache-2.0
// One running tool per user. The running tool answers on a local socket in
// the user's runtime folder (a pipe named for the user where there is no such
// folder); a second start finds it there, asks it to come to the front, and
// ends. Only the running tool's own user may connect. A session of its own,
// such as a test with its own runtime folder or name, has a tool of its own.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace vantor {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's name within the runtime folder; where there is none, one
    // name per user on the machine.
    static QString DefaultName();
    // Where a socket of that name lives: in the user's runtime folder
    // (XDG_RUNTIME_DIR on Linux), which only the user may enter.
    static QString ServerName(const QString& name);

    // True when a running tool was found and asked to come to the front.
    bool HandOverToRunning(int timeoutMs = 2000);
    // From now on later starts are answered. A socket left behind by a tool
    // that crashed is taken over. False when that fails; the tool then
    // simply runs without being found.
    bool Listen();
    void Close();

signals:
    void raiseRequested();

private:
    void OnConnection();

    QString name_;
    QLocalServer server_;
};

}  // namespace vantor
