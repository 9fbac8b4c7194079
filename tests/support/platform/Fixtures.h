#pragma once

#include <QString>
#include <QtGlobal>

// The Jet sample files are third-party, so they live beside the project rather than in it.
inline QString jetFixture(const QString &name) { return QStringLiteral(QUORVANTA_FIXTURES "/jet/") + name; }

// In CI (CI=true) a missing fixture is a failure, not a reason to skip: a skipped test
// there would pass unseen.
inline bool fixturesRequired() { return qEnvironmentVariable("CI") == QLatin1String("true"); }
