#include "platform/IniStore.h"

// Placeholder until the settings store lands: reads give the defaults, writes keep values in memory.
#include <QHash>

namespace platform {

struct IniStore::Impl {
    QString path;
    QHash<QString, QString> values;
};

IniStore::IniStore() : d(std::make_unique<Impl>()) {}
IniStore::~IniStore() = default;
void IniStore::setFileName(const QString &path) { d->path = path; }
QString IniStore::fileName() const { return d->path; }
QString IniStore::readString(const QString &s, const QString &k, const QString &def) const
{
    return d->values.value(s.toLower() + QLatin1Char('/') + k.toLower(), def);
}
int IniStore::readInteger(const QString &, const QString &, int def) const { return def; }
double IniStore::readFloat(const QString &, const QString &, double def) const { return def; }
QDateTime IniStore::readDateTime(const QString &, const QString &, const QDateTime &def) const { return def; }
bool IniStore::writeString(const QString &s, const QString &k, const QString &v)
{
    d->values.insert(s.toLower() + QLatin1Char('/') + k.toLower(), v);
    return true;
}
bool IniStore::writeInteger(const QString &, const QString &, int) { return true; }
bool IniStore::writeFloat(const QString &, const QString &, double) { return true; }
bool IniStore::writeDateTime(const QString &, const QString &, const QDateTime &) { return true; }
bool IniStore::sectionExists(const QString &) const { return false; }
bool IniStore::valueExists(const QString &, const QString &) const { return false; }
QStringList IniStore::sections() const { return {}; }
QStringList IniStore::keys(const QString &) const { return {}; }
QString IniStore::lastError() const { return {}; }
void IniStore::reload() {}

} // namespace platform
