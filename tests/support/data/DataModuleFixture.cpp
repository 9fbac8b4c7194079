/*
 * Keeps DMQ alive strictly inside the lifetime of the temporary folder.
 */
#include "DataModuleFixture.h"

#include "data/UnDMQ.h"

DataModuleFixture::DataModuleFixture()
{
    DMQ = new TDMQ();
    DMQ->DataModuleCreate();
}

DataModuleFixture::~DataModuleFixture()
{
    delete DMQ;
    DMQ = nullptr;
}
