#pragma once
// The rows of a data control's record source for a read-only grid. Rows are
// read as the view asks for them (fetchMore), so a broad query shows at once.
#include <QAbstractTableModel>
#include <QPointer>

class Data;

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(Data* data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Makes `row` the cursor's current record (a click in the grid).
    void makeCurrent(int row);
    // The grid row of the cursor's current record, -1 at BOF/EOF.
    int currentRow() const;

private:
    void syncRowCount();

    QPointer<Data> m_data;
    int m_rows = 0;
};
