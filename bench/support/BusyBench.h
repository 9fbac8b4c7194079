#pragma once

// The start most benches share: the busy distributor's file in a fresh program folder, upgraded
// to the current version by a new data module (left in DMQ), with the step tables filled too.
// Header only: the data generator itself does not link the data layer.

#include "BusyDistributor.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"

namespace BusyDistributor {

inline void openCurrent(const TempProgramFolder &folder)
{
    fill(folder.databasePath());
    DMQ = new TDMQ;
    DMQ->DataModuleCreate();
    fillCurrent(folder.databasePath());
}

} // namespace BusyDistributor
