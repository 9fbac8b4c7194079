// The grid export's writer on the e-mail list's size: 20,000 rows of a name and an address, and
// the same with a date and a money column, written to a workbook beside the benchmark's folder.

#include "platform/Currency.h"
#include "platform/ExcelWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int rows = 20000;
    // Both lists are built before any timing, so only the writing is measured.
    QList<QVariantList> twoColumns, fourColumns;
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("Conceição da Silva Araújo %1").arg(i);
        const QString mail = QStringLiteral("cliente%1@exemplo.com.br").arg(i);
        twoColumns << QVariantList{name, mail};
        // There are 3650 different dates, which start again at row 3650; the amount is different
        // on every row.
        fourColumns << QVariantList{name, mail, QDate(2016, 1, 1).addDays(i % 3650),
                                    QVariant::fromValue(platform::Currency::fromRaw(1234567 + i))};
    }
    // Times five writes of the same data and keeps the fastest. Each run writes to the same path,
    // so from the second on a workbook is already there.
    const auto time = [&](const char *what, const QList<platform::ExcelColumn> &columns,
                          const QList<QVariantList> &data) {
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            const platform::ExcelResult r = platform::writeExcel(dir.filePath(QStringLiteral("Lista.xlsx")), columns,
                                                                 data);
            // A failed write would leave a time that means nothing, so the program stops with exit
            // code 1.
            if (!r.ok) {
                std::printf("%s\n", qPrintable(r.error));
                std::exit(1);
            }
            best = std::min(best, t.nsecsElapsed() / 1e6);
        }
        std::printf("%-44s %6d rows %9.1f ms\n", what, int(data.size()), best);
    };
    using platform::ExcelKind;
    std::printf("best of 5 runs\n");
    // Columns and values are matched by position: each row needs its values in the order of this
    // list.
    time("writeExcel, name and e-mail",
         {{QStringLiteral("Nome "), ExcelKind::Text}, {QStringLiteral("E-mail"), ExcelKind::Text}}, twoColumns);
    // The same rows with two more columns: the difference from the line above is the cost of the
    // date and money cells.
    time("writeExcel, name, e-mail, date, money",
         {{QStringLiteral("Nome "), ExcelKind::Text},
          {QStringLiteral("E-mail"), ExcelKind::Text},
          {QStringLiteral("Data"), ExcelKind::Date},
          {QStringLiteral("Lucro"), ExcelKind::Money}},
         fourColumns);
    return 0;
}
