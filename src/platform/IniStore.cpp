#include "platform/IniStore.h"

#include "platform/ErrorText.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace platform {

namespace {

// A settings file is a few kilobytes; anything far larger is not one we wrote, and is left alone
// rather than read into memory and replaced.
constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

// One pointer for the whole program, shared by all stores; null means nothing is called.
void (*g_beforeReplace)() = nullptr;

// " Cores " and "CORES" both give "cores". Only the hashes use this form; names keep the spelling
// they were read or written with.
QString foldKey(QStringView s) { return s.trimmed().toString().toCaseFolded(); }

// A value must stay on its line.
QString oneLine(QString s)
{
    // Each character gives its own space, so a CR LF pair becomes two. A break left in would be
    // parsed as a separate line at the next load.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QLocale ptBR()
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    // Thousands separators are neither written nor accepted: "1234,5" is a number, "1.234,5" is
    // not.
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

} // namespace

struct IniStore::Impl {
    // A line of a section: a key with its value, or anything else (comment, blank, unreadable
    // text), kept as it was so that a rewrite changes only what was written.
    struct Line {
        QString key; // empty for a line that is not an entry
        QString value;
        // The text a rewrite puts in the file, spacing included; key and value serve only lookups.
        QString raw;
    };
    struct Section {
        QString name;
        QString header; // the header line as read; empty for a section added by a write
        QList<Line> lines;
        QHash<QString, qsizetype> keys; // folded key -> first line with it
    };

    QString path;
    bool loaded = false;
    bool unsaved = false;  // the copy holds a value the file does not (a failed or held write)
    int held = 0;          // holdWrites() not yet released
    bool keepFile = false; // the file could not be read: never replace it
    QString error;
    QList<Section> sections; // sections[0]: the lines before the first header, never looked up
    // The file's own line ending, kept by a rewrite; a new file gets CR LF, as the earlier
    // Windows program wrote it.
    QString lineEnd = QStringLiteral("\r\n");
    QHash<QString, qsizetype> index; // folded section name -> first section with it

    void clear()
    {
        // The nameless section 0 must exist before parsing, because parseLine() adds lines to
        // sections.last().
        sections = {Section{}};
        index.clear();
        keepFile = false;
        error.clear();
        lineEnd = QStringLiteral("\r\n");
    }

    void ensureLoaded()
    {
        if (loaded)
            return;
        loaded = true;
        clear();
        QFile f(path);
        if (path.isEmpty() || !f.exists())
            return;
        if (f.size() > kMaxFileSize) {
            keepFile = true;
            error = QStringLiteral("O arquivo de configurações \"%1\" é grande demais para ser lido.").arg(path);
            return;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            keepFile = true;
            error = QStringLiteral("Não foi possível ler o arquivo de configurações \"%1\": %2")
                        .arg(path, inPortuguese(f.errorString()));
            return;
        }
        parse(decodeText(f.readAll()));
    }

    void parse(const QString &text)
    {
        // The first line end decides for the whole file, so one with mixed line ends comes out
        // uniform after a rewrite. A text without any keeps the CR LF set by clear().
        if (const qsizetype lf = text.indexOf(QLatin1Char('\n')); lf >= 0)
            lineEnd = lf > 0 && text.at(lf - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
        qsizetype from = 0;
        while (from <= text.size()) {
            qsizetype to = text.indexOf(QLatin1Char('\n'), from);
            if (to < 0)
                to = text.size();
            QStringView line = QStringView(text).mid(from, to - from);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            from = to + 1;
            // With "a\n" the second pass starts at 2, the text's size, and finds nothing. Taking
            // that as a line would add a blank line to the file at each load and rewrite.
            if (to == text.size() && line.isEmpty())
                break;
            parseLine(line);
        }
    }

    void parseLine(QStringView line)
    {
        const QStringView t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype end = t.indexOf(QLatin1Char(']'));
            if (end > 0) {
                Section s;
                s.name = t.mid(1, end - 1).trimmed().toString();
                s.header = line.toString();
                sections.append(std::move(s));
                index.insert(foldKey(sections.last().name), sections.size() - 1);
                return;
            }
        }
        // A "[" line without its "]" also arrives here. The line belongs to the section opened
        // last, or to section 0 before any header.
        Section &s = sections.last();
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // The first "=" splits the line: "a = b = c" gives key "a" and value "b = c". A line
        // starting with "=" would have an empty key, the mark of a line that is no entry, so it is
        // kept as plain text.
        if (eq > 0 && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))) {
            Line l{t.left(eq).trimmed().toString(), t.mid(eq + 1).trimmed().toString(), line.toString()};
            const QString k = foldKey(l.key);
            // Of a repeated key, the first line is the one read and changed; the later ones stay
            // in the list and are written back.
            if (!s.keys.contains(k))
                s.keys.insert(k, s.lines.size());
            s.lines.append(std::move(l));
        } else {
            s.lines.append(Line{QString(), QString(), line.toString()});
        }
    }

    // The result points into the section's list: use it before the next set() or load, which may
    // move or drop the line.
    const Line *find(const QString &section, const QString &key)
    {
        ensureLoaded();
        const auto si = index.constFind(foldKey(section));
        if (si == index.constEnd())
            return nullptr;
        const Section &s = sections[*si];
        const auto ki = s.keys.constFind(foldKey(key));
        return ki == s.keys.constEnd() ? nullptr : &s.lines[*ki];
    }

    // False when the key already held the value.
    bool set(const QString &section, const QString &key, const QString &value)
    {
        ensureLoaded();
        const QString sk = foldKey(section);
        auto si = index.constFind(sk);
        if (si == index.constEnd()) {
            Section s;
            s.name = oneLine(section).trimmed();
            sections.append(std::move(s));
            si = index.insert(sk, sections.size() - 1);
        }
        Section &s = sections[*si];
        const QString k = foldKey(key);
        const QString v = oneLine(value).trimmed();
        if (const auto ki = s.keys.constFind(k); ki != s.keys.constEnd()) {
            Line &l = s.lines[*ki];
            if (l.value == v)
                return false;
            l.value = v;
            l.raw = l.key + QLatin1Char('=') + v;
            return true;
        }
        // A new key goes after the section's last entry, before any blank lines that follow it.
        qsizetype at = s.lines.size();
        while (at > 0 && s.lines[at - 1].key.isEmpty() && s.lines[at - 1].raw.trimmed().isEmpty())
            --at;
        const QString name = oneLine(key).trimmed();
        s.lines.insert(at, Line{name, v, name + QLatin1Char('=') + v});
        for (auto it = s.keys.begin(); it != s.keys.end(); ++it)
            if (*it >= at)
                ++*it;
        s.keys.insert(k, at);
        return true;
    }

    QString serialize() const
    {
        QString out;
        // Starts true so that a file whose first output is a new section does not open with a
        // blank line.
        bool lastBlank = true;
        const auto put = [&](const QString &line) {
            out += line;
            out += lineEnd;
            lastBlank = line.trimmed().isEmpty();
        };
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const Section &s = sections[i];
            if (i > 0) {
                // Only a section added by set() has no header text. Its header is built from the
                // name and set off by a blank line, unless one was just written.
                if (s.header.isEmpty()) {
                    if (!lastBlank)
                        put(QString());
                    put(QLatin1Char('[') + s.name + QLatin1Char(']'));
                } else {
                    put(s.header);
                }
            }
            for (const Line &l : s.lines)
                put(l.raw);
        }
        return out;
    }

    bool save()
    {
        if (keepFile) {
            if (error.isEmpty())
                error = QStringLiteral("O arquivo de configurações \"%1\" não pôde ser lido.").arg(path);
            return false;
        }
        if (path.isEmpty()) {
            error = QStringLiteral("O arquivo de configurações não foi definido.");
            return false;
        }
        // The whole file goes to a temporary file beside it, which then replaces it in one step:
        // a crash or a full disk leaves the old file as it was.
        WholeFile f(path); // the line ends as written, on every system
        const auto failed = [&] {
            error =
                QStringLiteral("Não foi possível gravar o arquivo de configurações \"%1\": %2").arg(path, f.reason());
            return false;
        };
        if (!f.open() || !f.write(serialize().toUtf8()))
            return failed();
        if (g_beforeReplace)
            g_beforeReplace();
        if (!f.commit())
            return failed();
        error.clear();
        return true;
    }
};

IniStore::IniStore() : d(std::make_unique<Impl>()) {}
IniStore::~IniStore() = default;

void IniStore::setFileName(const QString &path)
{
    d->path = path;
    d->loaded = false;
    d->unsaved = false;
}

QString IniStore::fileName() const { return d->path; }

QString IniStore::readString(const QString &section, const QString &key, const QString &def) const
{
    const Impl::Line *l = d->find(section, key);
    return l ? l->value : def;
}

int IniStore::readInteger(const QString &section, const QString &key, int def) const
{
    const Impl::Line *l = d->find(section, key);
    if (!l)
        return def;
    bool ok = false;
    // Text such as "12abc" or "0x1F", an empty value or a number beyond int's range gives the
    // default.
    const int v = l->value.toInt(&ok, 10);
    return ok ? v : def;
}

double IniStore::readFloat(const QString &section, const QString &key, double def) const
{
    const Impl::Line *l = d->find(section, key);
    if (!l)
        return def;
    bool ok = false;
    const double v = ptBR().toDouble(l->value, &ok);
    // The finite test turns away infinities and NaN, which the conversion can accept as numbers.
    return ok && std::isfinite(v) ? v : def;
}

QDateTime IniStore::readDateTime(const QString &section, const QString &key, const QDateTime &def) const
{
    const Impl::Line *l = d->find(section, key);
    if (!l)
        return def;
    const QString v = l->value.simplified();
    // The regional short date, with or without the time (a midnight was often written without it).
    for (const QString &format :
         {QStringLiteral("d/M/yyyy H:mm:ss"), QStringLiteral("d/M/yyyy H:mm"), QStringLiteral("d/M/yyyy")}) {
        QDateTime dt = QDateTime::fromString(v, format);
        if (dt.isValid())
            return dt;
    }
    return def;
}

bool IniStore::writeString(const QString &section, const QString &key, const QString &value)
{
    // A value the file already holds is not written again.
    if (!d->set(section, key, value) && !d->unsaved)
        return true;
    d->unsaved = true;
    return d->held > 0 || saveNow();
}

bool IniStore::saveNow()
{
    if (!d->save())
        return false;
    d->unsaved = false;
    return true;
}

void IniStore::holdWrites() { ++d->held; }

bool IniStore::releaseWrites()
{
    if (d->held == 0 || --d->held > 0 || !d->unsaved)
        return true;
    return saveNow();
}

bool IniStore::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniStore::writeFloat(const QString &section, const QString &key, double value)
{
    // Writes the fewest digits that read back as the same double: 25.4 gives "25,4".
    return writeString(section, key, ptBR().toString(value, 'g', QLocale::FloatingPointShortest));
}

bool IniStore::writeDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    // Milliseconds are lost. An invalid date-time is written as empty text, for which
    // readDateTime() returns its default.
    return writeString(section, key, value.toString(kDateTimeFormat));
}

bool IniStore::sectionExists(const QString &section) const
{
    d->ensureLoaded();
    return d->index.contains(foldKey(section));
}

// True also for a key with an empty value ("Cor=").
bool IniStore::valueExists(const QString &section, const QString &key) const
{
    return d->find(section, key) != nullptr;
}

QStringList IniStore::sections() const
{
    d->ensureLoaded();
    QStringList out;
    // Starts at 1 because section 0 has no header, hence no name to list.
    for (qsizetype i = 1; i < d->sections.size(); ++i)
        if (d->index.value(foldKey(d->sections[i].name)) == i)
            out << d->sections[i].name;
    return out;
}

QStringList IniStore::keys(const QString &section) const
{
    d->ensureLoaded();
    const auto si = d->index.constFind(foldKey(section));
    if (si == d->index.constEnd())
        return {};
    QStringList out;
    for (const Impl::Line &l : d->sections[*si].lines)
        if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive))
            out << l.key;
    return out;
}

// Does not load the file, so a read problem shows only after some other access.
QString IniStore::lastError() const { return d->error; }

void IniStore::reload()
{
    d->loaded = false;
    d->unsaved = false;
}

void IniStore::setBeforeReplaceHook(void (*hook)()) { g_beforeReplace = hook; }

} // namespace platform
