#pragma once

#include <functional>

namespace platform {

// Runs a window's database work: a database error (DbError) is shown in the error box, in the
// Portuguese of the error table, and gives false; success gives true. Any other exception goes
// on to the caller. The one way a window reports a failed read or write it cannot mend itself.
bool runOrShowError(const std::function<void()> &action);

} // namespace platform
