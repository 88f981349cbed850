// SPDX-License-Identifier: Apache-2.0
// Which network interface the replies leave by.
#pragma once

#include <QList>
#include <QString>
#include <variant>

namespace vantor::sim {

struct InterfaceInfo {
    QString name;
    int index = 0;
    bool up = false;
    bool broadcast = false;
    bool loopback = false;
};

// By name when one is given (loopback allowed, for a try inside an empty
// namespace); otherwise the first interface that is up, can broadcast and is
// not loopback. Fails with the reason and the interfaces there are.
std::variant<InterfaceInfo, QString> ChooseInterface(const QList<InterfaceInfo>& interfaces, const QString& wanted);

QList<InterfaceInfo> SystemInterfaces();

}  // namespace vantor::sim
