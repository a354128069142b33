/*
 * Presents the rows a Recordset has already read as a read-only table for a view. m_rows is the
 * count the view has been told about, and syncRowCount announces any rows fetched beyond it. Rows
 * arrive either through the view's fetchMore, in batches, or after cursor moves that read ahead.
 * When the record source changes, the model resets to zero rows. All methods return empty results
 * once the Data object is gone, because m_data is a QPointer.
 */
#include "database/recordsetmodel.h"

#include "database/data.h"
#include "database/recordset.h"

namespace {
constexpr int kFetchBatch = 256;
}

RecordsetModel::RecordsetModel(Data* data, QObject* parent) : QAbstractTableModel(parent), m_data(data)
{
    // No rows are counted here. After the reset, canFetchMore sees fetched rows beyond m_rows and
    // the view pulls them in.
    connect(data, &Data::recordSourceChanged, this, [this] {
        beginResetModel();
        m_rows = 0;
        endResetModel();
    });
    // The cursor reads ahead as it moves (MoveLast reads everything); rows it
    // has read join the grid.
    connect(data, &Data::currentChanged, this, &RecordsetModel::syncRowCount);
    syncRowCount();
}

void RecordsetModel::syncRowCount()
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    const int fetched = rs ? rs->fetchedCount() : 0;
    // The count only ever grows between resets, because a Recordset never drops fetched rows.
    if (fetched > m_rows) {
        beginInsertRows({}, m_rows, fetched - 1);
        m_rows = fetched;
        endInsertRows();
    }
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    return (parent.isValid() || !rs) ? 0 : int(rs->fieldNames().size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    if (!rs || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return rs->value(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    if (role != Qt::DisplayRole || !rs)
        return {};
    if (orientation == Qt::Horizontal)
        return section < rs->fieldNames().size() ? QVariant(rs->fieldNames()[section]) : QVariant();
    // Row headers number the rows from 1.
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    // This stays true after the statement has finished if rows were read that the grid has not
    // shown, so fetchMore can still add them.
    return !parent.isValid() && rs && (rs->canFetchMore() || rs->fetchedCount() > m_rows);
}

void RecordsetModel::fetchMore(const QModelIndex& parent)
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    if (parent.isValid() || !rs)
        return;
    // This may read nothing once the source is exhausted; the sync still publishes what the cursor
    // already read.
    rs->fetchMore(kFetchBatch);
    syncRowCount();
}

void RecordsetModel::makeCurrent(int row)
{
    if (Recordset* rs = m_data ? m_data->recordset() : nullptr)
        rs->setAbsolutePosition(row);
}

int RecordsetModel::currentRow() const
{
    Recordset* rs = m_data ? m_data->recordset() : nullptr;
    return rs ? rs->AbsolutePosition() : -1;
}
