#include "dock/icon_reuse.h"

namespace dock {

std::vector<int> PlanIconReuse(std::span<const IconSource> old, std::span<const IconSource> now) {
    std::vector<int> plan(now.size(), kExtractIcon);
    std::vector<bool> taken(old.size(), false);
    // An item left where it was keeps its own icon, so that an edit that
    // gives two items the same icon moves no handle between them.
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].index < 0)
            plan[i] = kNoIconNeeded;
        else if (i < old.size() && old[i] == now[i]) {
            plan[i] = static_cast<int>(i);
            taken[i] = true;
        }
    }
    // Items inserted, deleted or moved elsewhere find theirs by its source.
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (plan[i] != kExtractIcon)
            continue;
        for (std::size_t j = 0; j < old.size(); ++j) {
            if (!taken[j] && old[j] == now[i]) {
                plan[i] = static_cast<int>(j);
                taken[j] = true;
                break;
            }
        }
    }
    return plan;
}

} // namespace dock
