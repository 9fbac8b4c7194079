/*
 * Runs the action once, on the caller's thread, turning a thrown DbError into an error box and
 * false.
 */
#include "platform/ShowError.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"

namespace platform {

bool runOrShowError(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const DbError &e) {
        showErrorBox(e.message());
    }
    return false;
}

} // namespace platform
