#pragma once

#include "TestSupport.h"

// Creates DMQ on a TempProgramFolder and runs DataModuleCreate; deletes it on destruction.
class DataModuleFixture {
public:
    DataModuleFixture();
    ~DataModuleFixture();
    TempProgramFolder folder;
};
