#pragma once

#include "DataModuleFixture.h"

#include "platform/ScriptedDialogs.h"

#include <QObject>

#include <memory>

// Base of the test cases whose every function starts on a fresh data module, on its own program
// folder, with scripted dialogs: init() calls openData(), cleanup() calls closeData() after
// deleting the test's windows (a window may still read the database as it goes).
class DataModuleTest : public QObject {
protected:
    void openData()
    {
        m_fixture = std::make_unique<DataModuleFixture>();
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    }

    void closeData()
    {
        m_dialogs.reset();
        m_fixture.reset();
    }

    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};
