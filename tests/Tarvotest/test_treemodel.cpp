// The custom chart's measurement tree: the model contract under Qt's model
// tester, the shape of the tree, the index and parent cases, the roles, and
// its texts in both languages.
#include "MainPage/Translator.h"
#include "SettingPage/Custom/TreeItem.h"
#include "SettingPage/Custom/TreeModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

// The catalogues live in the program's static core library.
static void initTranslations()
{
    // The macro declares an extern function, so it must expand outside any namespace; that is why
    // this helper stands at global scope. The linker can drop resource objects of a static library
    // that nothing refers to, and this call makes the reference.
    Q_INIT_RESOURCE(tarvotest_translations);
}

namespace {

// Builds the tree with the catalogue of LANGUAGE installed.
struct LanguageScope
{
    explicit LanguageScope(const char* language)
    {
        // The resources have to be registered before loadLanguage() can find a catalogue in them.
        // A constructor cannot return a result, so the outcome goes into ok, which the test
        // asserts before it compares texts.
        initTranslations();
        t = Translator::instance();
        QCoreApplication::installTranslator(t);
        ok = t->loadLanguage(QString::fromLatin1(language));
    }
    // Takes the translator out of the application again, so that the next language and later tests
    // start without it. The object comes from instance() and is not deleted here.
    ~LanguageScope() { QCoreApplication::removeTranslator(t); }
    Translator* t = nullptr;
    bool ok = false;
};

// Reaches an index of column 1, which the tree's own index() never makes.
struct ColumnProbe : TreeModel
{
    // createIndex() is protected, hence the derived type. Row and internal pointer are kept, so
    // the result differs from the given index in its column alone.
    QModelIndex column1(const QModelIndex& i) const { return createIndex(i.row(), 1, i.internalPointer()); }
};

QString text(const QAbstractItemModel& m, const QModelIndex& i)
{
    return m.data(i, Qt::DisplayRole).toString();
}

} // namespace

TEST(TreeModel, PassesTheModelTester)
{
    TreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tester walks the whole tree in its constructor; a fault aborts.
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(TreeModel, RowCountsOfEveryLevel)
{
    ColumnProbe model;
    EXPECT_EQ(model.rowCount(QModelIndex()), 4);
    // Children of the top-level rows 0 to 3, in row order.
    const int children[] = {4, 2, 1, 1};
    for (int f = 0; f < 4; ++f) {
        const QModelIndex family = model.index(f, 0);
        // This has to stop the test: an invalid index stands for the root, whose 4 rows would pass
        // for the 4 children expected of family 0.
        ASSERT_TRUE(family.isValid()) << f;
        EXPECT_EQ(model.rowCount(family), children[f]) << f;
        EXPECT_EQ(model.columnCount(family), 1) << f;
        for (int m = 0; m < children[f]; ++m)
            EXPECT_EQ(model.rowCount(model.index(m, 0, family)), 0) << f << "," << m;
    }
    // An index of column 1 has no children.
    EXPECT_EQ(model.rowCount(model.column1(model.index(0, 0))), 0);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(TreeModel, IndexAndParentCases)
{
    TreeModel model;
    struct Bad { int row, column; };
    // Valid top-level positions are rows 0 to 3 in column 0; each pair breaks one of these four
    // bounds.
    for (const Bad& b : {Bad{4, 0}, Bad{-1, 0}, Bad{0, 1}, Bad{0, -1}})
        EXPECT_FALSE(model.index(b.row, b.column).isValid()) << b.row << "," << b.column;
    const QModelIndex distortion = model.index(1, 0);
    // Row 2 exists at the top level but not under this family, which has two children, so the
    // bound must come from the given parent.
    EXPECT_FALSE(model.index(2, 0, distortion).isValid());
    EXPECT_FALSE(model.index(0, 1, distortion).isValid());

    EXPECT_FALSE(model.parent(distortion).isValid());
    EXPECT_FALSE(model.parent(QModelIndex()).isValid());
    const QModelIndex grids = model.index(1, 0, distortion);
    const QModelIndex parent = model.parent(grids);
    // Equality covers row, column, internal pointer and model, so parent() has to rebuild the same
    // index that index() gave.
    EXPECT_EQ(parent, distortion);
    EXPECT_EQ(parent.row(), 1);
    EXPECT_EQ(parent.column(), 0);
}

TEST(TreeModel, RolesAndFlags)
{
    TreeModel model;
    const QModelIndex sfr = model.index(1, 0, model.index(0, 0));
    // This text is the same in both languages, so the test needs no translator.
    EXPECT_EQ(model.data(sfr, TreeModel::TarvoModelRole).toString(), QStringLiteral("SFR"));
    EXPECT_EQ(model.data(sfr, Qt::DisplayRole), model.data(sfr, TreeModel::TarvoModelRole));
    EXPECT_FALSE(model.data(sfr, Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    // The number is written out, so renumbering the role fails here even though code using the
    // enumerator still compiles.
    EXPECT_EQ(model.roleNames().value(100), QByteArray("TarvoModel"));
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_FALSE(model.flags(sfr) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(sfr, QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(model.model(), &model);
}

TEST(TreeModel, TextsInBothLanguages)
{
    // A family of -1 marks a top-level entry, with model as its row; otherwise model is the row
    // under that family.
    struct Row { int family, model; const char* en; const char* zh; };
    const Row rows[] = {
        {-1, 0, "resolution", "分辨率"},       {-1, 1, "distortion", "畸变"},
        {-1, 2, "Gray Step", "灰阶"},          {-1, 3, "Color reduction", "颜色还原"},
        {0, 0, "TvLine", "楔形线Tvline"},      {0, 1, "SFR", "SFR"},
        {0, 2, "Siemens Star", "西门子星"},    {0, 3, "Log-F", "频率线"},
        {1, 0, "checkerboard", "棋盘"},        {1, 1, "Grids", "网格"},
        {2, 0, "36-Step", "36阶"},             {3, 0, "M-N", "M行N列"},
    };
    for (const char* language : {"English", "Chinese"}) {
        // Declared before the model, so the translator is in place while the model is built and is
        // removed only after the model is gone.
        LanguageScope scope(language);
        ASSERT_TRUE(scope.ok) << language;
        // Compares the characters; == on two plain char pointers would compare addresses.
        const bool en = QByteArray(language) == "English";
        TreeModel model;
        for (const Row& r : rows) {
            const QModelIndex i = r.family < 0 ? model.index(r.model, 0)
                                               : model.index(r.model, 0, model.index(r.family, 0));
            EXPECT_EQ(text(model, i), QString::fromUtf8(en ? r.en : r.zh)) << language << " " << r.family << "," << r.model;
        }
    }
}

TEST(TreeItem, ChildrenRowsAndValues)
{
    TreeItem root({QStringLiteral("root")});
    EXPECT_EQ(root.row(), 0);
    TreeItem* a = new TreeItem({QStringLiteral("a")});
    TreeItem* b = new TreeItem({QStringLiteral("b"), 2});
    root.appendChild(a);
    root.appendChild(b);
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.child(1), b);
    EXPECT_EQ(root.child(2), nullptr);
    EXPECT_EQ(root.child(-1), nullptr);
    // Neither constructor call named a parent, so the link comes from appendChild().
    EXPECT_EQ(b->parent(), &root);
    EXPECT_EQ(b->row(), 1);
    // The width is that of the item's own value list: two values here, one in its sibling.
    EXPECT_EQ(b->columnCount(), 2);
    EXPECT_EQ(b->data(1).toInt(), 2);
    EXPECT_FALSE(b->data(2).isValid());
    EXPECT_FALSE(b->data(-1).isValid());
    EXPECT_EQ(root.parent(), nullptr);
}
