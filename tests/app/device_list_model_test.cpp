// SPDX-License-Identifier: Apache-2.0
#include "app/device_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "protocol/address_rules.h"

namespace vantor {
namespace {

// Builds scan replies and feeds them in batches to the model, then checks the rows, cells and
// signals that come out. Replies made here share one MAC prefix, so `last` alone decides whether
// two of them are the same device: equal values stay one row even when address or name differ.
// `ip` must be a valid dotted quad, because the parse result is dereferenced at once.
ScanDevice Device(std::uint8_t last, const char* ip = "203.0.113.9", const char* name = "Gate")
{
    ScanDevice d;
    d.mac = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, last};
    d.address = *ParseDottedQuad(ip);
    d.name = name;
    d.password = "never shown";
    return d;
}

DeviceBatch Batch(std::initializer_list<ScanDevice> devices)
{
    DeviceBatch b;
    for (const ScanDevice& d : devices) b.Add(ViewOf(d));
    return b;
}

TEST(DeviceListModel, OneInsertionPerBatchOfNewDevices)
{
    DeviceListModel model;
    // In Fatal mode the tester aborts on the first broken model rule, such as a row count that
    // disagrees with the announced insertion. It has to be attached before the first change to see
    // them all.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Both sends of a scan answered inside one batch: listed once.
    model.AddDevices(Batch({Device(1), Device(2), Device(1)}));
    ASSERT_EQ(inserted.count(), 1);
    // rowsInserted carries parent, first row and last row, so arguments 1 and 2 are the range:
    // three replies with two distinct MACs give rows 0 to 1.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);

    model.AddDevices(Batch({Device(2, "10.0.0.1", "Changed"), Device(3)}));
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 2);

    model.AddDevices(Batch({Device(3)}));  // nothing new: no signal at all
    EXPECT_EQ(inserted.count(), 2);

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "203.0.113.9");  // the first reply's data stays
    EXPECT_EQ(model.index(1, 1).data().toString(), "Gate");
    EXPECT_EQ(model.index(2, 2).data().toString(), "00:0A:1B:2C:3D:03");
}

TEST(DeviceListModel, ColumnsAndClear)
{
    DeviceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "IP Address");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Device name");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Mac Address");
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());

    model.AddDevices(Batch({Device(1), Device(2)}));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.ClearDevices();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.table().Device(0).has_value());
    // Device 2 sat in row 1 before the clear. Its return as row 0 shows that clearing also forgets
    // which MACs were seen; otherwise it would be dropped as a repeat.
    model.AddDevices(Batch({Device(2)}));
    EXPECT_EQ(model.index(0, 2).data().toString(), "00:0A:1B:2C:3D:02");
    // No cell of any row or column carries the password.
    for (int c = 0; c < model.columnCount(); ++c) EXPECT_NE(model.index(0, c).data().toString(), "never shown");
}

}  // namespace
}  // namespace vantor
