/*
 * Checks MemTable, an in-memory table model with typed fields, calculated fields and running
 * totals, both through its own calls and through a grid. Nearly every test builds a fresh table
 * with planner(), fills it by append or from a query, then compares values, shown text, totals and
 * signals. Two rules run through them: a refused value changes nothing, and NULL stays distinct
 * from zero. Money is written as pt_BR text and compared as Currency, so no expected amount passes
 * through a double.
 */
#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/ScriptedDialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using platform::Currency;
using platform::FieldType;
using platform::MemTable;

namespace {

// Dereferences the result of parse unchecked, so the text must be a valid amount with a decimal
// comma, such as "12,3456".
Currency money(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
QVariant cv(const char *text) { return QVariant::fromValue(money(text)); }

// Names and titles are read as UTF-8 because titles carry accents. What is not passed here, such
// as editable and calculated, keeps the default of MemTable::Field until planner() sets it.
MemTable::Field field(const char *name, const char *title, FieldType type, int size = 0)
{
    MemTable::Field f;
    f.name = QString::fromUtf8(name);
    f.title = QString::fromUtf8(title);
    f.type = type;
    f.size = size;
    return f;
}

// A planner's list: a price, the quantity ordered, and the line total computed from them.
void planner(MemTable &t)
{
    MemTable::Field cod = field("Cod", "Código", FieldType::Integer);
    // The one field with a size: ten characters fit, and the eleven of "12345678901" are refused.
    MemTable::Field nome = field("Nome", "Nome", FieldType::Text, 10);
    MemTable::Field data = field("Data", "Data", FieldType::Date);
    data.editable = true;
    MemTable::Field pv = field("Pv", "Preço", FieldType::Currency);
    pv.editable = true;
    MemTable::Field pedindo = field("Pedindo", "Pedindo", FieldType::Integer);
    pedindo.editable = true;
    MemTable::Field peso = field("Peso", "Peso", FieldType::Real);
    MemTable::Field linha = field("Linha", "Total", FieldType::Currency);
    // Works from the row of the table it is handed and captures nothing, so it holds for any row.
    // A missing price or quantity gives null rather than 0, which keeps the line out of the sums.
    linha.calculated = [](const MemTable &m, int row) -> QVariant {
        const QVariant p = m.value(row, QStringLiteral("Pv"));
        const QVariant q = m.value(row, QStringLiteral("Pedindo"));
        if (p.isNull() || q.isNull())
            return {};
        return QVariant::fromValue(p.value<Currency>() * q.toLongLong());
    };
    // Linha comes last, after the fields it is computed from. calculatedFieldFollowsItsRow counts
    // on that when it checks how far the repaint reaches.
    t.setFields({cod, nome, data, pv, pedindo, peso, linha});
    // ComPreco counts only the rows that have a price, while Linhas counts them all. Pedido works
    // out the same product as SomaLinha, but from a function instead of a field, so the two must
    // agree. The function form states its type, as it names no field to take one from.
    t.setTotals({MemTable::countOf(QStringLiteral("Linhas")),
                 MemTable::countOf(QStringLiteral("ComPreco"), QStringLiteral("Pv")),
                 MemTable::sumOf(QStringLiteral("SomaPv"), QStringLiteral("Pv")),
                 MemTable::sumOf(QStringLiteral("SomaPedindo"), QStringLiteral("Pedindo")),
                 MemTable::sumOf(QStringLiteral("SomaLinha"), QStringLiteral("Linha")),
                 MemTable::sumOf(
                     QStringLiteral("Pedido"),
                     [](const MemTable &m, int row) -> QVariant {
                         const QVariant p = m.value(row, QStringLiteral("Pv"));
                         const QVariant q = m.value(row, QStringLiteral("Pedindo"));
                         // An invalid QVariant tells the sum to skip the row.
                         return p.isNull() || q.isNull() ? QVariant()
                                                         : QVariant::fromValue(p.value<Currency>() * q.toLongLong());
                     },
                     FieldType::Currency)});
}

} // namespace

// The tests share no table: each makes its own, so they can run alone or in any order.
class TestMemTable : public QObject {
    Q_OBJECT
private slots:
    void typedValues_data();
    void typedValues();
    void nullIsNotZero();
    void calculatedFieldFollowsItsRow();
    void totals();
    void appendManyRowsAtOnce();
    void loadFromQueryByName();
    void stableSortOnSeveralFields();
    void gridEdit_data();
    void gridEdit();
    void onlyEditableFieldsEdit();
};

void TestMemTable::typedValues_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("integer") << "Cod" << QVariant(42) << true << "42";
    // The lower-case name shows that fields are found without regard to case. The value is above
    // 2147483647, so it would not survive being kept in 32 bits.
    QTest::newRow("integer from 64 bits") << "cod" << QVariant(qlonglong(5000000000)) << true << "5000000000";
    // Nothing is converted on the way in: 1.5 is not cut to 1, and the text "42" in the next row
    // is not parsed.
    QTest::newRow("double for integer") << "Cod" << QVariant(1.5) << false << "";
    QTest::newRow("text for integer") << "Cod" << QVariant(QStringLiteral("42")) << false << "";
    QTest::newRow("text") << "Nome" << QVariant(QStringLiteral("José & Cia")) << true << "José & Cia";
    QTest::newRow("text over its size") << "Nome" << QVariant(QStringLiteral("12345678901")) << false << "";
    QTest::newRow("date") << "Data" << QVariant(QDate(2012, 2, 29)) << true << "29/02/2012";
    QTest::newRow("text for date") << "Data" << QVariant(QStringLiteral("2012-02-29")) << false << "";
    // The type is right but the day does not exist, so it must be refused and not stored as NULL.
    QTest::newRow("invalid date") << "Data" << QVariant(QDate(2012, 2, 31)) << false << "";
    // All four decimals are kept and only the shown text is rounded to two, here from 1.234,5678
    // to 1.234,57.
    QTest::newRow("currency exact") << "Pv" << cv("1234,5678") << true << "1.234,57";
    // A double is refused even for an amount it holds exactly, such as 12.5. Money enters only as
    // Currency.
    QTest::newRow("double for currency") << "Pv" << QVariant(12.5) << false << "";
    QTest::newRow("integer for currency") << "Pv" << QVariant(12) << false << "";
    QTest::newRow("real") << "Peso" << QVariant(2.5) << true << "2,5";
    QTest::newRow("calculated refused") << "Linha" << cv("1") << false << "";
    QTest::newRow("unknown field") << "Nada" << QVariant(1) << false << "";
    // clang-format on
}

void TestMemTable::typedValues()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);

    MemTable t;
    planner(t);
    const int row = t.appendRow();
    QCOMPARE(t.setValue(row, field, value), accepted);
    // Negative for the unknown field "Nada"; the f >= 0 test below then keeps at(f) from being
    // called with it.
    const int f = t.fieldIndex(field);
    if (accepted) {
        const QVariant back = t.value(row, field);
        // Integers are stored in 64 bits, so an int comes back as qlonglong. Every other accepted
        // value keeps the type it was given.
        QCOMPARE(back.metaType(),
                 value.metaType() == QMetaType::fromType<int>() ? QMetaType::fromType<qlonglong>() : value.metaType());
        if (value.metaType() == QMetaType::fromType<Currency>())
            QCOMPARE(back.value<Currency>(), value.value<Currency>());
        else
            QCOMPARE(back, value.typeId() == QMetaType::Int ? QVariant(value.toLongLong()) : value);
        QCOMPARE(t.text(row, f), shown);
    } else if (f >= 0 && !t.fields().at(f).calculated) {
        QVERIFY(t.value(row, field).isNull()); // a refused value changes nothing
    }
    // An append with a refused value appends nothing.
    const int before = t.rowCount();
    // appendRow answers the new row's index, or a negative number when a value is refused.
    QCOMPARE(t.appendRow({{field, value}}) >= 0, accepted);
    QCOMPARE(t.rowCount(), before + (accepted ? 1 : 0));
}

void TestMemTable::nullIsNotZero()
{
    MemTable t;
    planner(t);
    // A price of zero is a value and shows as "0,00". The quantity left out of the same row is
    // null and shows as empty text.
    const int row = t.appendRow({{QStringLiteral("Pv"), cv("0")}});
    QVERIFY(!t.value(row, QStringLiteral("Pv")).isNull());
    QCOMPARE(t.text(row, t.fieldIndex(QStringLiteral("Pv"))), QStringLiteral("0,00"));
    QVERIFY(t.value(row, QStringLiteral("Pedindo")).isNull());
    // Null here is an invalid QVariant, not an integer variant without a value.
    QVERIFY(!t.value(row, QStringLiteral("Pedindo")).isValid());
    QCOMPARE(t.text(row, t.fieldIndex(QStringLiteral("Pedindo"))), QString());
    // Back to NULL.
    QVERIFY(t.setValue(row, QStringLiteral("Pv"), QVariant()));
    QVERIFY(t.value(row, QStringLiteral("Pv")).isNull());
}

void TestMemTable::calculatedFieldFollowsItsRow()
{
    MemTable t;
    planner(t);
    const int row = t.appendRow({{QStringLiteral("Pv"), cv("12,3456")}});
    const int linha = t.fieldIndex(QStringLiteral("Linha"));
    // The price alone is not enough, so the line total is null until a quantity arrives.
    QVERIFY(t.value(row, linha).isNull());
    // Made after the append, so it records only what the edit below sends.
    QSignalSpy changed(&t, &QAbstractItemModel::dataChanged);
    QVERIFY(t.setValue(row, QStringLiteral("Pedindo"), 3));
    // 12,3456 times 3 is 37,0368, with all four decimals kept.
    QCOMPARE(t.value(row, linha).value<Currency>(), money("37,0368"));
    // The grid repaints the calculated column with the row.
    QVERIFY(!changed.isEmpty());
    // Argument 1 of dataChanged is the bottom-right cell. Had the signal covered only the edited
    // Pedindo, a grid would go on showing the old total.
    QVERIFY(changed.last().at(1).toModelIndex().column() >= linha);
}

void TestMemTable::appendManyRowsAtOnce()
{
    MemTable t;
    planner(t);
    QSignalSpy spy(&t, &MemTable::totalsChanged);
    // Two rows go in with one totalsChanged, so listeners see no half-filled state. The second row
    // has neither price nor quantity, so Pedido is just 1,5 times 2.
    QVERIFY(t.appendRows({{{QStringLiteral("Pv"), cv("1,5")}, {QStringLiteral("Pedindo"), 2}},
                          {{QStringLiteral("Nome"), QStringLiteral("Chá")}}}));
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(t.total(QStringLiteral("Pedido")).value<Currency>(), money("3"));
    // One refused value refuses them all.
    QVERIFY(!t.appendRows({{{QStringLiteral("Pedindo"), 4}}, {{QStringLiteral("Pv"), 2.5}}}));
    // The first row of the refused batch was valid by itself, yet it is not kept: the sum stays 2
    // and does not become 6.
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.total(QStringLiteral("SomaPedindo")).toLongLong(), 2);
}

void TestMemTable::totals()
{
    MemTable t;
    planner(t);
    QSignalSpy spy(&t, &MemTable::totalsChanged);

    // No rows: every total is 0 of its type.
    QCOMPARE(t.total(QStringLiteral("Linhas")).toLongLong(), 0);
    QCOMPARE(t.total(QStringLiteral("SomaPv")).value<Currency>(), Currency());
    QCOMPARE(t.total(QStringLiteral("SomaPedindo")).toLongLong(), 0);
    QCOMPARE(t.total(QStringLiteral("Pedido")).value<Currency>(), Currency());
    // An unknown total is null, which tells a wrong name from a sum of 0.
    QVERIFY(t.total(QStringLiteral("Nada")).isNull());

    // Exact: three 0,10 would not add up to 0,30 in doubles.
    t.appendRow({{QStringLiteral("Pv"), cv("0,1")}, {QStringLiteral("Pedindo"), 1}});
    t.appendRow({{QStringLiteral("Pv"), cv("0,1")}, {QStringLiteral("Pedindo"), 2}});
    t.appendRow({{QStringLiteral("Pv"), cv("0,1")}}); // no quantity: skipped by the line sums
    t.appendRow({{QStringLiteral("Pedindo"), 10}});   // no price
    // Four rows, of which three have a price. The quantities 1, 2 and 10 add up to 13, while
    // Pedido takes only the two complete rows: 0,1 + 0,2 = 0,3.
    QCOMPARE(t.total(QStringLiteral("Linhas")).toLongLong(), 4);
    QCOMPARE(t.total(QStringLiteral("ComPreco")).toLongLong(), 3);
    QCOMPARE(t.total(QStringLiteral("SomaPv")).value<Currency>(), money("0,3"));
    QCOMPARE(t.total(QStringLiteral("SomaPedindo")).toLongLong(), 13);
    QCOMPARE(t.total(QStringLiteral("Pedido")).value<Currency>(), money("0,3"));
    QCOMPARE(t.total(QStringLiteral("SomaLinha")).value<Currency>(), money("0,3"));

    // An edit and a removed row move the totals, each with the signal.
    spy.clear();
    // Row 3 had a quantity of 10 and no price, so the new price completes it and adds 25,0 to the
    // 0,3.
    QVERIFY(t.setValue(3, QStringLiteral("Pv"), cv("2,5")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(t.total(QStringLiteral("Pedido")).value<Currency>(), money("25,3"));
    // Takes away the row with 0,1 times 1. SomaPv becomes 0,1 + 0,1 + 2,5 = 2,7, and Pedido falls
    // from 25,3 to 25,2.
    QVERIFY(t.removeRow(0));
    // The spy has not been cleared since the edit, so its count runs on: 1 after the edit, 2 after
    // the removal, and still 2 after the refused value.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(t.total(QStringLiteral("Linhas")).toLongLong(), 3);
    QCOMPARE(t.total(QStringLiteral("SomaPv")).value<Currency>(), money("2,7"));
    QCOMPARE(t.total(QStringLiteral("Pedido")).value<Currency>(), money("25,2"));
    // A refused edit leaves them.
    QVERIFY(!t.setValue(0, QStringLiteral("Pv"), 3.0));
    QCOMPARE(spy.count(), 2);
    // Drops the rows but keeps the totals defined: they answer 0 of their type again, not null.
    t.clear();
    QCOMPARE(t.total(QStringLiteral("SomaPv")).value<Currency>(), Currency());
    QCOMPARE(t.total(QStringLiteral("Linhas")).toLongLong(), 0);
}

void TestMemTable::loadFromQueryByName()
{
    // Declared first so that it is destroyed last, after the query that reads from its database.
    DataModuleFixture fx;
    // The columns differ from the fields in order and case, and extra matches no field, so only
    // matching by name can fill the table correctly.
    platform::exec(QStringLiteral("CREATE TEMP TABLE t (PV INTEGER, nome TEXT, data TEXT, extra TEXT, cod INTEGER)"));
    platform::exec(QStringLiteral("INSERT INTO t VALUES (123456, 'Ana', '2012-02-29', 'x', 7), "
                                  "(NULL, NULL, NULL, NULL, NULL)"));
    MemTable t;
    planner(t);
    // Descending order puts the row of NULLs second; the row numbers checked below depend on it.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT PV, nome, data, extra, cod FROM t ORDER BY cod DESC"));
    QSignalSpy spy(&t, &MemTable::totalsChanged);
    t.load(q);
    // One signal for the whole load, however many rows it brings.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.value(0, QStringLiteral("Cod")).toLongLong(), 7);
    // The database holds money as an integer count of ten-thousandths, so 123456 is read as
    // 12,3456.
    QCOMPARE(t.value(0, QStringLiteral("Pv")).value<Currency>(), money("12,3456"));
    // load() turns ISO text into a date, although setValue() refuses that same text for this
    // field.
    QCOMPARE(t.value(0, QStringLiteral("Data")).toDate(), QDate(2012, 2, 29));
    QCOMPARE(t.value(0, QStringLiteral("Nome")).toString(), QStringLiteral("Ana"));
    QVERIFY(t.value(0, QStringLiteral("Peso")).isNull()); // not in the query
    // NULL columns must arrive as null and not as 0 or empty text. ComPreco depends on this, as it
    // counts one price in the two rows.
    for (const char *f : {"Cod", "Pv", "Data", "Nome"})
        QVERIFY2(t.value(1, QString::fromLatin1(f)).isNull(), f);
    QCOMPARE(t.total(QStringLiteral("SomaPv")).value<Currency>(), money("12,3456"));
    QCOMPARE(t.total(QStringLiteral("ComPreco")).toLongLong(), 1);
}

void TestMemTable::stableSortOnSeveralFields()
{
    MemTable t;
    planner(t);
    const QDate d1(2020, 1, 1), d2(2021, 1, 1);
    // Cod is the original position, so the order among equals shows.
    const QList<std::tuple<int, QDate, QString>> rows{
        {1, d1, QStringLiteral("Bia")}, {2, d2, QStringLiteral("ana")}, {3, d1, QStringLiteral("Álvaro")},
        {4, d2, QStringLiteral("Bia")}, {5, {}, QStringLiteral("Zé")},  {6, d1, QStringLiteral("Bia")}};
    // The row without a date must pass a null variant. An invalid QDate would be refused, and the
    // whole row with it.
    for (const auto &[cod, date, nome] : rows)
        t.appendRow({{QStringLiteral("Cod"), cod},
                     {QStringLiteral("Data"), date.isValid() ? QVariant(date) : QVariant()},
                     {QStringLiteral("Nome"), nome}});
    // Reads the Cod of each row from top to bottom, which gives the present order in terms of the
    // original positions.
    const auto order = [&] {
        QList<int> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, QStringLiteral("Cod")).toInt();
        return out;
    };
    // Newest date first, then names in pt_BR order; the equal "Bia" of d1 keep 1 before 6.
    t.sortBy({{QStringLiteral("Data"), Qt::DescendingOrder}, {QStringLiteral("Nome"), Qt::AscendingOrder}});
    // The later date has 2 (ana) and 4 (Bia). The earlier one has 3 (Álvaro), then 1 and 6, both
    // Bia. Row 5 has no date, and null comes last when descending.
    QCOMPARE(order(), (QList<int>{2, 4, 3, 1, 6, 5}));
    // By name alone: "Álvaro" between none and "ana" as the pt_BR order has it; equals keep the
    // order they had.
    t.sortBy({{QStringLiteral("Nome"), Qt::AscendingOrder}});
    // The three named Bia stand as 4, 1, 6, the order the previous sort left, not the order of
    // appending. By plain character codes "Bia" would come before "ana" and "Álvaro" would be
    // last.
    QCOMPARE(order(), (QList<int>{3, 2, 4, 1, 6, 5}));
    // NULL first ascending.
    t.sortBy({{QStringLiteral("Data"), Qt::AscendingOrder}});
    QCOMPARE(order().first(), 5);
}

// For a refused entry, shown is the value gridEdit() puts in the cell at the start: 9,99, 3 or
// 01/01/2020.
void TestMemTable::gridEdit_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("money pt_BR") << "Pv" << "1.234,5" << true << "1.234,50";
    QTest::newRow("money four decimals") << "Pv" << "0,1235" << true << "0,12";
    QTest::newRow("money letters") << "Pv" << "abc" << false << "9,99";
    // Emptying a cell is accepted and makes it null, so it shows nothing rather than 0,00.
    QTest::newRow("money emptied") << "Pv" << "" << true << "";
    QTest::newRow("integer") << "Pedindo" << "12" << true << "12";
    QTest::newRow("integer with comma") << "Pedindo" << "1,5" << false << "3";
    QTest::newRow("date") << "Data" << "29/02/2012" << true << "29/02/2012";
    QTest::newRow("impossible date") << "Data" << "31/02/2012" << false << "01/01/2020";
    // clang-format on
}

void TestMemTable::gridEdit()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);

    // Has to exist before the edit, so that the message for a refused entry is recorded and does
    // not wait for a person.
    platform::ScriptedDialogs dialogs;
    MemTable t;
    planner(t);
    t.appendRow({{QStringLiteral("Pv"), cv("9,99")},
                 {QStringLiteral("Pedindo"), 3},
                 {QStringLiteral("Data"), QDate(2020, 1, 1)}});
    QTableView view;
    t.setUpView(&view);
    view.show();
    view.activateWindow();
    // Keys are sent only once the window is active, since the editor needs the focus to work as it
    // does for a user.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    const QModelIndex cell = t.index(0, t.fieldIndex(field));
    view.setCurrentIndex(cell);
    view.edit(cell);
    // indexWidget also returns the editor open on a cell. The cast fails if that is anything but a
    // line edit.
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    QVERIFY(editor);
    // Selected so that the typed text replaces the old value and is not added to it.
    editor->selectAll();
    // Typing an empty text would send no key at all, so the selection is deleted instead.
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        typeText(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits from a queued call.
    QTRY_VERIFY(!view.indexWidget(cell));
    QCOMPARE(t.data(cell).toString(), shown);
    // A refused entry brings up this message exactly once, and an accepted one brings up none.
    QCOMPARE(dialogs.texts(), accepted ? QStringList() : QStringList{QStringLiteral("O valor digitado não é válido.")});
}

void TestMemTable::onlyEditableFieldsEdit()
{
    MemTable t;
    planner(t);
    t.appendRow({{QStringLiteral("Cod"), 1}, {QStringLiteral("Pv"), cv("1")}, {QStringLiteral("Pedindo"), 1}});
    // Neither a plain field left non-editable nor a calculated one may open an editor; the grid
    // learns this from the flags.
    QVERIFY(!(t.flags(t.index(0, t.fieldIndex(QStringLiteral("Cod")))) & Qt::ItemIsEditable));
    QVERIFY(!(t.flags(t.index(0, t.fieldIndex(QStringLiteral("Linha")))) & Qt::ItemIsEditable));
    QVERIFY(t.flags(t.index(0, t.fieldIndex(QStringLiteral("Pv")))) & Qt::ItemIsEditable);
    // setData is the path the grid takes, and it obeys editable. Program code may still write Cod
    // through setValue, as typedValues shows.
    QVERIFY(!t.setData(t.index(0, t.fieldIndex(QStringLiteral("Cod"))), QStringLiteral("5")));
    QCOMPARE(t.value(0, QStringLiteral("Cod")).toLongLong(), 1);
    // The header shows the field's title, not the name used to look it up.
    QCOMPARE(t.headerData(t.fieldIndex(QStringLiteral("Pv")), Qt::Horizontal).toString(), QStringLiteral("Preço"));
}

// Starts a full GUI application, which gridEdit needs for its QTableView.
QTEST_MAIN(TestMemTable)
#include "tst_memtable.moc"
