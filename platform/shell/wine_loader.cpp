/*
 * The first match wins; $WINELOADER is returned as given, with no lookup, and an empty value
 * counts as unset.
 */
#include "platform/shell/wine_loader.h"

#include "platform/windows_dir/file_resolver.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> FindWineLoader() {
    if (const char* loader = std::getenv("WINELOADER"); loader && *loader)
        return std::string(loader);
    if (auto wine = FindOnPath("wine"))
        return wine;
    return FindOnPath("wine64");
}

} // namespace platform
