// Which icons a reread item list extracts again and which handles its items
// take over from the list shown until then.

#include "dock/icon_reuse.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using dock::IconSource;
using dock::kExtractIcon;
using dock::kNoIconNeeded;

struct ReuseCase {
    const char* name;
    std::vector<IconSource> old;
    std::vector<IconSource> now;
    std::vector<int> plan;
};

TEST(IconReuse, ExtractsOnlyIconsWhoseFileOrIndexChanged) {
    const IconSource a{"/icons/a.ico", 0};
    const IconSource b{"/icons/b.ico", 0};
    const IconSource c{"/icons/c.ico", 0};
    const IconSource none{"", -1};
    const ReuseCase cases[] = {
        {"nothing changed", {a, b, c}, {a, b, c}, {0, 1, 2}},
        {"the start: nothing shown yet", {}, {a, b}, {kExtractIcon, kExtractIcon}},
        {"an item appended", {a, b}, {a, b, c}, {0, 1, kExtractIcon}},
        {"an item inserted at the top moves no icon", {a, b}, {c, a, b}, {kExtractIcon, 0, 1}},
        {"an item deleted", {a, b, c}, {a, c}, {0, 2}},
        {"two items swapped", {a, b}, {b, a}, {1, 0}},
        {"another icon file", {a, b}, {a, c}, {0, kExtractIcon}},
        {"another index in the same file", {a}, {{"/icons/a.ico", 1}}, {kExtractIcon}},
        {"file names compare exactly", {a}, {{"/icons/A.ico", 0}}, {kExtractIcon}},
        {"items without icons need none",
         {none, a},
         {none, a, none},
         {kNoIconNeeded, 1, kNoIconNeeded}},
        {"an icon taken away", {a}, {none}, {kNoIconNeeded}},
        // One handle cannot serve two items: the second copy is extracted.
        {"an icon now on two items", {a, b}, {a, a}, {0, kExtractIcon}},
        // Each keeps its own at its place rather than trading with the other.
        {"two equal icons stay", {a, a}, {a, a}, {0, 1}},
        // Equal icons serve alike, in whichever order they are found.
        {"a duplicate after an insert", {a, a}, {b, a, a}, {kExtractIcon, 1, 0}},
        // Moved down by an insert, one icon now on two items: the first
        // found takes the handle, the other is extracted.
        {"one icon on two moved items", {a}, {b, a, a}, {kExtractIcon, 0, kExtractIcon}},
        {"all items gone", {a, b}, {none}, {kNoIconNeeded}},
    };
    for (const ReuseCase& c : cases) {
        const std::vector<int> plan = dock::PlanIconReuse(c.old, c.now);
        EXPECT_EQ(plan, c.plan) << c.name;
        // The dock moves each handle out of its old item: one taken twice
        // would leave the second button blank.
        std::vector<int> takes(c.old.size(), 0);
        for (std::size_t i = 0; i < plan.size() && i < c.now.size(); ++i) {
            if (plan[i] >= 0) {
                ASSERT_LT(plan[i], static_cast<int>(c.old.size())) << c.name;
                EXPECT_EQ(c.old[plan[i]], c.now[i]) << c.name << ": item " << i;
                EXPECT_EQ(++takes[plan[i]], 1)
                    << c.name << ": old icon " << plan[i] << " taken twice";
            } else {
                EXPECT_EQ(plan[i] == kNoIconNeeded, c.now[i].index < 0) << c.name << ": item " << i;
            }
        }
    }
}

} // namespace
