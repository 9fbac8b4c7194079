#include "ZipRead.h"

#include "TestSupport.h"

#include <QtEndian>

#include <zlib.h>

namespace {

struct Entry {
    QString name;
    quint16 method = 0;
    quint32 compressed = 0;
    quint32 size = 0;
    quint32 localOffset = 0;
};

quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// The central directory, found from the end-of-directory record.
QList<Entry> entries(const QByteArray &zip)
{
    QList<Entry> out;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return out;
    const int count = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    for (int i = 0; i < count && at + 46 <= zip.size() && u32(zip, at) == 0x02014b50; ++i) {
        Entry e;
        e.method = u16(zip, at + 10);
        e.compressed = u32(zip, at + 20);
        e.size = u32(zip, at + 24);
        const int nameLength = u16(zip, at + 28);
        const int extra = u16(zip, at + 30);
        const int comment = u16(zip, at + 32);
        e.localOffset = u32(zip, at + 42);
        e.name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        out << e;
        at += 46 + nameLength + extra + comment;
    }
    return out;
}

} // namespace

QStringList zipMembers(const QString &zipPath)
{
    QStringList names;
    for (const Entry &e : entries(readFileBytes(zipPath)))
        names << e.name;
    return names;
}

QByteArray zipMember(const QString &zipPath, const QString &member)
{
    const QByteArray zip = readFileBytes(zipPath);
    for (const Entry &e : entries(zip)) {
        if (e.name != member)
            continue;
        const qsizetype local = e.localOffset;
        if (local + 30 > zip.size() || u32(zip, local) != 0x04034b50)
            return {};
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray packed = zip.mid(data, e.compressed);
        if (e.method == 0)
            return packed;
        if (e.method != 8)
            return {};
        QByteArray out(static_cast<qsizetype>(e.size), Qt::Uninitialized);
        z_stream s{};
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return {};
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
        s.avail_in = static_cast<uInt>(packed.size());
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = static_cast<uInt>(out.size());
        const int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}
