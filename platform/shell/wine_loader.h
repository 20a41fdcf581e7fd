#pragma once
// Finding Wine, which starts the Windows programs: the loader Wine's own
// tools use, $WINELOADER when set, else "wine" on PATH, then "wine64".
// The prefix is Wine's business: WINEPREFIX reaches it with the rest of
// the environment.

#include <optional>
#include <string>

namespace platform {

// The loader to start; nothing when Wine is not installed.
std::optional<std::string> FindWineLoader();

} // namespace platform
