#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The settings file: read once into memory at the first access after its path is set; every
// write changes the copy and rewrites the whole file atomically (temporary file, then rename).
// Sections and keys are found without regard to case. Values are text; integers in decimal,
// real numbers and date-times in pt_BR ("25,4", "15/08/2012 10:35:12"). A missing key or a value
// that cannot be read gives the caller's default. A file that is not valid UTF-8 is read as
// Windows-1252; the store writes UTF-8. Lines it does not understand (comments, stray text) are
// kept as they are. A file that cannot be read (no permission, far too large) gives the defaults
// and is never replaced.
class IniStore {
public:
    IniStore();
    ~IniStore();
    IniStore(const IniStore &) = delete;
    IniStore &operator=(const IniStore &) = delete;

    void setFileName(const QString &path);
    QString fileName() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    double readFloat(const QString &section, const QString &key, double def) const;
    QDateTime readDateTime(const QString &section, const QString &key, const QDateTime &def) const;

    // Each write that changes a value rewrites the file (one that does not change it writes
    // nothing); false (with lastError()) when the file could not be written, in which case the
    // file on disk is left as it was and the in-memory copy keeps the value (the next write then
    // saves it).
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeFloat(const QString &section, const QString &key, double value);
    bool writeDateTime(const QString &section, const QString &key, const QDateTime &value);

    // Between holdWrites() and its releaseWrites() writes change only the copy; the release
    // writes the file once if anything changed (false, with lastError(), when it could not).
    // Holds nest; a release without a hold does nothing.
    void holdWrites();
    bool releaseWrites();

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const; // in file order
    QStringList keys(const QString &section) const;
    QString lastError() const;

    // Drops the in-memory copy so that the next access reads the file again.
    void reload();

    // For tests: called when the new file is written in full, just before it replaces the old one.
    static void setBeforeReplaceHook(void (*hook)());

private:
    bool saveNow();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
