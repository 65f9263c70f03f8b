.pragma library
// Item-tree search shared by the MaterialUI tests.

// The first item named NAME in the visual tree below ITEM (ITEM itself
// included), depth first; null when there is none.
function child(item, name) {
    if (!item)
        return null
    if (item.objectName === name)
        return item
    var kids = item.children
    for (var i = 0; i < kids.length; ++i) {
        var found = child(kids[i], name)
        if (found)
            return found
    }
    return null
}
