// SPDX-License-Identifier: Apache-2.0
// GoogleTest entry for tests that need a Qt event loop (signals, sockets).
#include <QCoreApplication>
#include <QNetworkProxy>

#include <gtest/gtest.h>

#include "support/selected_tests.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Datagrams never go through a proxy; asking the system for one only
    // starts a lookup thread.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ::testing::InitGoogleTest(&argc, argv);
    return vantor::testing::RunSelectedTests();
}
