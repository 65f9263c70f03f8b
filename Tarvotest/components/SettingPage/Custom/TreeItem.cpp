/*
 * Stores a tree through raw pointers in both directions: appendChild sets both links together, and
 * deleting an item deletes its whole subtree.
 */
#include "TreeItem.h"

#include "Logger.h"

TreeItem::TreeItem(const QList<QVariant>& data)
    : m_itemData(data)
{
}

TreeItem::~TreeItem()
{
    qDeleteAll(m_childItems);
}

void TreeItem::appendChild(TreeItem* child)
{
    if (!child)
        return;
    // CHILD must not already sit under another item, or both parents would delete it.
    child->m_parentItem = this;
    m_childItems.append(child);
}

TreeItem* TreeItem::child(int row) const
{
    if (row < 0 || row >= m_childItems.size())
        return nullptr;
    return m_childItems.at(row);
}

int TreeItem::childCount() const
{
    return m_childItems.size();
}

int TreeItem::columnCount() const
{
    return m_itemData.size();
}

QVariant TreeItem::data(int column) const
{
    if (column < 0 || column >= m_itemData.size())
        return QVariant();
    return m_itemData.at(column);
}

TreeItem* TreeItem::parent() const
{
    ASSERT(m_parentItem);
    return m_parentItem;
}

int TreeItem::row() const
{
    if (!m_parentItem)
        return 0;
    // Found by pointer, so siblings with equal texts stay distinct.
    return m_parentItem->m_childItems.indexOf(const_cast<TreeItem*>(this));
}
