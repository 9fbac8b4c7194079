#pragma once

#include "platform/Download.h"

namespace platform {

// The download itself lives in the network module (quorvanta_rede, src/modules), so that Qt
// Network loads at the first download rather than at every start. It gets a valid http(s)
// address and runs with an application; the wait cursor is the caller's.
using DownloadFunction = DownloadResult (*)(const QUrl &url, const QString &path, const DownloadOptions &options);

// The module's one export, an extern "C" function without arguments that returns the above.
inline constexpr char kDownloadEntry[] = "quorvantaDownloadFunction";

} // namespace platform
