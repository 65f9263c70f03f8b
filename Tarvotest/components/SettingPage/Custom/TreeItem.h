#pragma once
// One node of the custom chart's measurement tree: its values (one per
// column), its parent (not owned) and its children (owned).
#include <QList>
#include <QVariant>

class TreeItem
{
public:
    explicit TreeItem(const QList<QVariant>& data);
    ~TreeItem();

    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    // Becomes CHILD's parent and owner; CHILD goes last in the child list.
    void appendChild(TreeItem* child);

    // The child at ROW, or null for a row outside the child list.
    TreeItem* child(int row) const;
    int childCount() const;
    int columnCount() const;
    // The value at COLUMN, or an invalid QVariant outside the values.
    QVariant data(int column) const;
    // The parent item; null (with an assertion line) for an item without one.
    TreeItem* parent() const;
    // This item's position among its parent's children; 0 without a parent.
    int row() const;

private:
    TreeItem* m_parentItem = nullptr;
    QList<TreeItem*> m_childItems;
    QList<QVariant> m_itemData;
};
