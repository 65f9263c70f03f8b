/*
 * Builds a fixed two-level tree of names and serves it to Qt views. The indexes made here carry a
 * TreeItem pointer, so the other methods reach an item without searching from the root. The root
 * itself never gets an index; an invalid index stands for it.
 */
#include "TreeModel.h"

#include "TreeItem.h"

#include <QMap>
#include <QStringList>

TreeModel::TreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    const QStringList families = {tr("resolution"), tr("distortion"), tr("Gray Step"), tr("Color reduction")};
    QMap<QString, QStringList> models;
    models.insert(families[0], {tr("TvLine"), tr("SFR"), tr("西门子星"), tr("log-F")});
    models.insert(families[1], {tr("checkerboard"), tr("Grids")});
    models.insert(families[2], {tr("36-Step")});
    models.insert(families[3], {tr("M-N")});

    m_rootItem = new TreeItem({tr("model list")});
    // Walks the list, not the map, because QMap sorts its keys and the row numbers must follow the
    // list order.
    for (const QString& family : families) {
        TreeItem* familyItem = new TreeItem({family});
        for (const QString& model : models.value(family))
            familyItem->appendChild(new TreeItem({model}));
        m_rootItem->appendChild(familyItem);
    }
}

TreeModel::~TreeModel()
{
    delete m_rootItem;
}

TreeItem* TreeModel::itemOf(const QModelIndex& index) const
{
    if (index.isValid())
        return static_cast<TreeItem*>(index.internalPointer());
    return m_rootItem;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks ROW and COLUMN against rowCount and columnCount of PARENT.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TreeItem* child = itemOf(parent)->child(row);
    if (!child)
        return QModelIndex();
    return createIndex(row, column, child);
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TreeItem* parentItem = static_cast<TreeItem*>(index.internalPointer())->parent();
    // A family's parent is the root, which views know only as the invalid index.
    if (!parentItem || parentItem == m_rootItem)
        return QModelIndex();
    // Column 0, because rowCount reports children for that column only.
    return createIndex(parentItem->row(), 0, parentItem);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemOf(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex& parent) const
{
    // Each item is built with one text, so the answer is 1 at both levels.
    return itemOf(parent)->columnCount();
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TreeItem* item = static_cast<TreeItem*>(index.internalPointer());
    if (role == Qt::DisplayRole)
        return item->data(index.column());
    if (role == TarvoModelRole)
        return item->data(0);
    return QVariant();
}

QHash<int, QByteArray> TreeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(TarvoModelRole, "TarvoModel");
    return names;
}

QAbstractItemModel* TreeModel::model()
{
    return this;
}
