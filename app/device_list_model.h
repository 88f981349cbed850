// SPDX-License-Identifier: Apache-2.0
// The main window's device list: the device table seen as an append-only
// table model, fed a batch at a time.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "net/device_batch.h"
#include "net/device_table.h"
#include "protocol/mac_clash.h"

namespace vantor {

class DeviceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DeviceListModel(QObject* parent = nullptr);

    // Lists the devices not listed yet, in the batch's order, with one row
    // insertion for the whole batch. OutOfMemory when one could not be kept.
    DeviceTable::AddResult AddDevices(const DeviceBatch& batch);
    void ClearDevices();
    const DeviceTable& table() const { return table_; }
    // The MACs more than one device answered as since the list was cleared;
    // each is listed once, by its first answer.
    const MacClashes& clashes() const { return clashes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The list's three columns: address, name, MAC, made from the device's values.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DeviceTable table_;
    MacClashes clashes_;
    // The rows views have been told of; the table may run ahead of it only
    // inside AddDevices.
    int shownRows_ = 0;
};

}  // namespace vantor
