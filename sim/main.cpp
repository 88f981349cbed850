// SPDX-License-Identifier: Apache-2.0
// vantor-sim: an emulator of QX9400 devices. Everything lives in
// vantor_sim_core; see RunSim.
#include <QCoreApplication>
#include <QTextStream>

#include "net/running_mark.h"
#include "sim_app.h"

int main(int argc, char* argv[])
{
    const vantor::RunningMark running;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vantor-sim");
    QTextStream out(stdout);
    QTextStream err(stderr);
    return vantor::sim::RunSim(QCoreApplication::arguments(), out, err);
}
