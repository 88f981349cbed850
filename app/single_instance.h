// One running tool per user. The running tool answers on a local socket
// named for the user; a second start finds it there, asks it to come to the
// front, and ends. Only the running tool's own user may connect.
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

    // "vantor-" and the user's id: one name per user on the machine.
    static QString DefaultName();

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
