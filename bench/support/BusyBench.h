#pragma once

// The start most benches share: the busy distributor's file in a fresh program folder, upgraded
// to the current version by a new data module (left in DMQ), with the step tables filled too.
// Header only: the data generator itself does not link the data layer.

#include "BusyDistributor.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"

#include <QFile>

namespace BusyDistributor {

inline void openCurrent(const TempProgramFolder &folder, const Scale &scale = {})
{
    fill(folder.databasePath(), scale);
    DMQ = new TDMQ;
    DMQ->DataModuleCreate();
    fillCurrent(folder.databasePath(), scale);
}

// Writes the folder's INI as after the first start, so that the configuration does not open by
// itself. False when the file cannot be written.
inline bool markStarted(const TempProgramFolder &folder)
{
    QFile ini(folder.file(QStringLiteral("ArqIni.ini")));
    return ini.open(QIODevice::WriteOnly) && ini.write("[Config]\r\nOrdem=1\r\n") >= 0;
}

} // namespace BusyDistributor
