#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the members of a zip file (an .xlsx workbook) for tests that check what was written.
// Stored and deflated members; an unreadable file or a missing member gives an empty array.
QByteArray zipMember(const QString &zipPath, const QString &member);
QStringList zipMembers(const QString &zipPath);
