/*
 * Exports a list to an .xlsx workbook through libxlsxwriter, whose functions are looked up at run
 * time and called through one shared table. writeExcel() checks the target, reserves a temporary
 * file beside it, builds the sheet in a scoped Workbook and closes it, then renames the file over
 * the target. The table must be found usable before a Workbook is made or a library error is put
 * into words. Cell writes report to one error variable that keeps the first failure, and a value
 * that doesn't fit its column's kind is written as text.
 */
#include "platform/ExcelWriter.h"

#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/DateText.h"
#include "platform/ErrorText.h"
#include "platform/LazyLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// libxlsxwriter (and the libcrypto and minizip it brings), loaded at the first export rather
// than at every start.
struct Xlsx {
    // decltype takes just the type of the library function, so the pointers follow the header's
    // signatures without the program linking to the library. They stay null until xl() resolves
    // them.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_font_name) format_set_font_name = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_border) format_set_border = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_set_margins) worksheet_set_margins = nullptr;
    decltype(&::worksheet_set_header) worksheet_set_header = nullptr;
    decltype(&::worksheet_set_footer) worksheet_set_footer = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_protect) worksheet_protect = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    // True when every function above was found. While it is false some pointers may be null, so
    // none may be called.
    bool usable = false;
};

const Xlsx &xl()
{
    // The static runs this lookup once and keeps its outcome, so a library missing at the first
    // export is not searched for again until the program restarts.
    static const Xlsx x = [] {
        LazyLibrary lib{{"xlsxwriter", "4"}, {"xlsxwriter", ""}, {"libxlsxwriter", ""}};
        Xlsx x;
        // The chain stops at the first name not found, which leaves the later pointers null.
        x.usable = lib.resolve(x.workbook_new, "workbook_new") && lib.resolve(x.workbook_close, "workbook_close")
                   && lib.resolve(x.workbook_add_worksheet, "workbook_add_worksheet")
                   && lib.resolve(x.workbook_add_format, "workbook_add_format")
                   && lib.resolve(x.format_set_font_name, "format_set_font_name")
                   && lib.resolve(x.format_set_font_size, "format_set_font_size")
                   && lib.resolve(x.format_set_bold, "format_set_bold")
                   && lib.resolve(x.format_set_border, "format_set_border")
                   && lib.resolve(x.format_set_num_format, "format_set_num_format")
                   && lib.resolve(x.worksheet_set_margins, "worksheet_set_margins")
                   && lib.resolve(x.worksheet_set_header, "worksheet_set_header")
                   && lib.resolve(x.worksheet_set_footer, "worksheet_set_footer")
                   && lib.resolve(x.worksheet_set_column, "worksheet_set_column")
                   && lib.resolve(x.worksheet_protect, "worksheet_protect")
                   && lib.resolve(x.worksheet_write_string, "worksheet_write_string")
                   && lib.resolve(x.worksheet_write_datetime, "worksheet_write_datetime")
                   && lib.resolve(x.worksheet_write_blank, "worksheet_write_blank")
                   && lib.resolve(x.worksheet_write_number, "worksheet_write_number")
                   && lib.resolve(x.lxw_strerror, "lxw_strerror");
        return x;
    }();
    return x;
}

// The longest text a cell holds and the last row of a sheet.
constexpr qsizetype MaxCellText = 32767;
// The limit includes the two heading rows: 1048574 data rows plus 2 just fit, and one more is
// refused.
constexpr qsizetype MaxRows = 1048576;

QByteArray nativeName(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8(); // the library opens UTF-8 names on Windows
#else
    return QFile::encodeName(path);
#endif
}

lxw_datetime lxwDateTime(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds become the fraction of the seconds: 5 s and 250 ms give 5.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// A value read as a date-time for a date cell; invalid when it is none or falls before the
// spreadsheet's calendar (1900).
QDateTime cellDateTime(const QVariant &v)
{
    QDateTime dt;
    switch (v.typeId()) {
    case QMetaType::QDate:
        dt = QDateTime(v.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        break;
    default: {
        const QString s = v.toString();
        // Ten characters are taken as a plain date at midnight. Other text is cut to 19
        // characters, which drops fractions and a zone: "2026-03-21T14:30:05.123" is read as
        // "2026-03-21 14:30:05". Text that doesn't parse leaves dt invalid.
        if (s.size() == 10)
            dt = QDateTime(dateFromIso(s), QTime(0, 0));
        else
            dt = QDateTime::fromString(s.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    }
    // An invalid result is no error: writeExcel() then writes the value as text, so a date in 1899
    // still reaches the sheet in readable form.
    if (!dt.isValid() || dt.date().year() < 1900 || dt.date().year() > 9999)
        return {};
    return dt;
}

std::optional<double> cellNumber(const QVariant &v)
{
    // Tested first because Currency is no built-in type and would fall to the default below. The
    // division is done in double to keep the decimals: raw 12345678 at a scale of 10000 gives
    // 1234.5678. A plain integer isn't scaled, so money must arrive as Currency.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return static_cast<double>(v.value<Currency>().raw()) / Currency::Scale;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        // Text that looks like a number is not converted: "12" stays a text cell.
        return std::nullopt;
    }
}

QString failure(const QString &path, const QString &reason)
{
    // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder. Reasons carry no final period because the pattern adds it.
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason);
}

QString libraryReason(lxw_error e)
{
    QString why;
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        why = QStringLiteral("a pasta não existe ou não pode ser gravada");
        break;
    case LXW_ERROR_CREATING_TMPFILE:
        why = QStringLiteral("não foi possível criar os arquivos temporários");
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        why = QStringLiteral("um texto passa do tamanho que a planilha aceita numa célula");
        break;
    default:
        why = QStringLiteral("a gravação da planilha falhou");
    }
    // The library's own wording follows in brackets. It is fetched through the function table, so
    // xl().usable must already have been checked.
    return QStringLiteral("%1 (%2)").arg(why, QString::fromUtf8(xl().lxw_strerror(e)));
}

class Workbook {
public:
    explicit Workbook(const QByteArray &file) : m_wb(xl().workbook_new(file.constData())) {}
    ~Workbook()
    {
        // A workbook not closed on purpose is still freed; its file is thrown away by the caller.
        if (m_wb)
            xl().workbook_close(m_wb);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    lxw_workbook *get() const { return m_wb; }
    lxw_error close()
    {
        lxw_workbook *wb = m_wb;
        // Cleared before the call so that the destructor can't close the workbook a second time;
        // workbook_close() frees it even when it reports an error.
        m_wb = nullptr;
        return xl().workbook_close(wb);
    }

private:
    lxw_workbook *m_wb;
};

} // namespace

QString withXlsxSuffix(const QString &fileName)
{
    // An empty name stays empty instead of becoming a bare ".xlsx". "Lista.XLSX" is kept as it is,
    // and "dados.v2" becomes "dados.v2.xlsx".
    if (fileName.isEmpty() || fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".xlsx");
}

ExcelResult writeExcel(const QString &path, const QList<ExcelColumn> &columns, const QList<QVariantList> &rows,
                       const ExcelOptions &options)
{
    // The temporary name is built from this absolute path, so both files share a folder and the
    // final rename never has to cross to another one.
    const QString target = QFileInfo(path).absoluteFilePath();
    if (rows.size() + 2 > MaxRows)
        return {false, failure(target, QStringLiteral("a lista tem mais linhas do que uma planilha aceita"))};
    // Caught before any work is done, since the rename at the end could not put a file in a
    // folder's place.
    if (QFileInfo(target).isDir())
        return {false, failure(target, QStringLiteral("o nome é de uma pasta"))};

    // The name is taken now so that no other file can appear under it; the library writes it.
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX.tmp"));
    if (!temp.open())
        return {false, failure(target, QStringLiteral("a pasta não existe ou não pode ser gravada (%1)")
                                           .arg(inPortuguese(temp.errorString())))};
    temp.close();
    const QString tempName = temp.fileName();

    // This call loads the library if no earlier export has. Nothing below may go through the table
    // unless the check passes.
    if (!xl().usable)
        return {false, failure(target, QStringLiteral("a biblioteca de planilhas (libxlsxwriter) não foi encontrada"))};
    lxw_error error = LXW_NO_ERROR;
    {
        // The workbook lives in its own block, inside the lifetime of temp. On an early return it
        // is closed first and temp removes the file afterwards; the other way round, closing could
        // write the file again after its removal.
        Workbook wb(nativeName(tempName));
        if (!wb.get())
            return {false, failure(target, libraryReason(LXW_ERROR_CREATING_XLSX_FILE))};
        const QByteArray sheetName = options.sheetName.toUtf8();
        // A null name asks the library for its default one. A name it rejects, such as one of more
        // than 31 characters, gives a null sheet.
        lxw_worksheet *ws = xl().workbook_add_worksheet(wb.get(),
                                                        sheetName.isEmpty() ? nullptr : sheetName.constData());
        if (!ws)
            return {false, failure(target, QStringLiteral("o nome da folha não é válido"))};

        const QByteArray font = options.fontName.toUtf8();
        // Font, border and number format all sit in one format object, so each kind of cell needs
        // its own. The workbook owns the formats and frees them when it closes. An empty
        // numberFormat leaves the library's general display.
        const auto makeFormat = [&](const QString &numberFormat, bool bold) {
            lxw_format *f = xl().workbook_add_format(wb.get());
            xl().format_set_font_name(f, font.constData());
            xl().format_set_font_size(f, options.fontSize);
            if (bold)
                xl().format_set_bold(f);
            if (options.borders)
                xl().format_set_border(f, LXW_BORDER_THIN);
            if (!numberFormat.isEmpty())
                xl().format_set_num_format(f, numberFormat.toUtf8().constData());
            return f;
        };
        lxw_format *titleFormat = makeFormat({}, options.boldTitles);
        lxw_format *textFormat = makeFormat({}, false);
        lxw_format *integerFormat = makeFormat(QStringLiteral("0"), false);
        lxw_format *numberFormat = makeFormat({}, false);
        lxw_format *moneyFormat = makeFormat(QStringLiteral("#,##0.00"), false);
        lxw_format *dateFormat = makeFormat(options.dateFormat, false);
        lxw_format *timeFormat = makeFormat(options.timeFormat, false);
        lxw_format *dateTimeFormat = makeFormat(options.dateTimeFormat, false);

        xl().worksheet_set_margins(ws, options.margin, options.margin, options.margin, options.margin);
        if (!options.pageHeader.isEmpty())
            xl().worksheet_set_header(ws, options.pageHeader.toUtf8().constData());
        if (!options.pageFooter.isEmpty())
            xl().worksheet_set_footer(ws, options.pageFooter.toUtf8().constData());
        // Without columns, size() - 1 would be -1, which the unsigned column type turns into a
        // very large index.
        if (!columns.isEmpty())
            xl().worksheet_set_column(ws, 0, static_cast<lxw_col_t>(columns.size() - 1), options.columnWidth, nullptr);
        // The first null means no password, the second the library's default permissions.
        if (options.protect)
            xl().worksheet_protect(ws, nullptr, nullptr);

        // Keeps the first failure; later ones don't overwrite it, so the message names the
        // original cause.
        const auto check = [&](lxw_error e) {
            if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
                error = e;
        };
        const auto writeText = [&](lxw_row_t r, lxw_col_t c, const QString &s, lxw_format *f) {
            // The length counts UTF-16 units: 32767 passes, while 32768 fails the whole export
            // instead of losing the text unnoticed.
            if (s.size() > MaxCellText) // the library would leave the cell empty
                check(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
            else
                check(xl().worksheet_write_string(ws, r, c, s.toUtf8().constData(), f));
        };

        // Read once for both cells, as two readings around midnight could pair one day's date with
        // the next day's time.
        const QDateTime at = options.exportedAt.isValid() ? options.exportedAt : Clock::now();
        lxw_datetime when = lxwDateTime(at);
        check(xl().worksheet_write_datetime(ws, 0, 0, &when, dateFormat));
        check(xl().worksheet_write_datetime(ws, 0, 1, &when, timeFormat));

        for (int c = 0; c < columns.size(); ++c)
            writeText(1, static_cast<lxw_col_t>(c), columns.at(c).title, titleFormat);

        // A failure in the heading rows skips the data altogether; one inside a row ends the loop
        // after that row's remaining cells.
        for (int r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r) {
            const QVariantList &row = rows.at(r);
            // Sheet rows count from 0 and the first two are taken, so rows.at(0) goes to index 2,
            // which the spreadsheet shows as row 3.
            const auto cr = static_cast<lxw_row_t>(r + 2);
            for (int c = 0; c < columns.size(); ++c) {
                const auto cc = static_cast<lxw_col_t>(c);
                // value() gives an invalid QVariant past the end of the list, so a short row
                // yields empty cells. Values beyond the last column are ignored.
                const QVariant v = row.value(c);
                if (v.isNull() || !v.isValid()) {
                    // An empty cell is written just to carry its border; without borders it is
                    // left out.
                    if (options.borders)
                        check(xl().worksheet_write_blank(ws, cr, cc, textFormat));
                    continue;
                }
                const ExcelKind kind = columns.at(c).kind;
                if (kind == ExcelKind::Date || kind == ExcelKind::DateTime) {
                    const QDateTime dt = cellDateTime(v);
                    // There is no error branch: what can't be read as a date falls through to the
                    // text write at the end of the loop.
                    if (dt.isValid()) {
                        lxw_datetime d = lxwDateTime(dt);
                        check(xl().worksheet_write_datetime(ws, cr, cc, &d,
                                                            kind == ExcelKind::Date ? dateFormat : dateTimeFormat));
                        continue;
                    }
                } else if (kind != ExcelKind::Text) {
                    if (const std::optional<double> n = cellNumber(v)) {
                        lxw_format *f = kind == ExcelKind::Money     ? moneyFormat
                                        : kind == ExcelKind::Integer ? integerFormat
                                                                     : numberFormat;
                        check(xl().worksheet_write_number(ws, cr, cc, *n, f));
                        continue;
                    }
                }
                // Text, and what a number or date column holds that is none: kept as its text.
                const QString s = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString(2)
                                                                                  : v.toString();
                writeText(cr, cc, s, textFormat);
            }
        }
        if (error != LXW_NO_ERROR)
            return {false, failure(target, libraryReason(error))};
        // The library assembles the .xlsx file on closing, so a full disk may show up only here.
        // The result must be checked before the rename, or a broken file could replace a good one.
        error = wb.close();
    }
    if (error != LXW_NO_ERROR)
        return {false, failure(target, libraryReason(error))};

    // One rename replaces the old file whole (on Windows too, where QFile::rename would refuse).
    std::error_code ec;
    // The overload with ec reports a failure without throwing. Passing UTF-16 text lets the path
    // class convert accented names to the platform's own form.
    std::filesystem::rename(std::filesystem::path(tempName.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec)
        return {false, failure(target, QStringLiteral(
                                           "o arquivo está aberto em outro programa ou não pode ser substituído (%1)")
                                           .arg(QString::fromStdString(ec.message())))};
    temp.setAutoRemove(false); // it is the target now
    return {true, {}};
}

} // namespace platform
