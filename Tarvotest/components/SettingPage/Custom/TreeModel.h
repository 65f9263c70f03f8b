#pragma once
// The read-only tree of the measurements a custom chart's ROI can carry:
// families (resolution, distortion, grey steps, colour reproduction) with
// their models below them. The (family row, model row) pair of a clicked
// model is what the custom chart page maps to a setting and a measurement.
// The texts are translated once, when the model is built.
#include <QAbstractItemModel>

class TreeItem;

class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Role that carries an item's text to QML ("TarvoModel").
    enum { TarvoModelRole = 100 };

    explicit TreeModel(QObject* parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    QAbstractItemModel* model();

private:
    TreeItem* itemOf(const QModelIndex& index) const;

    TreeItem* m_rootItem = nullptr;
};
