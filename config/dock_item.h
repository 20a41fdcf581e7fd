#pragma once
// CDockItem: one button below the logo button, what it starts, how, with
// which icon and sound. It owns its texts and its icon handle (released when
// replaced or destroyed); the line format of its key in [Main Dock] belongs
// to the item line codec (item_line.h).

#include "platform/icons/icons.h"
#include "platform/profile/profile.h"

#include <cstdint>
#include <string>

class CDockItem final {
public:
    // The empty item: no texts, icon index -1, no prompt, show command 1.
    CDockItem() = default;

    // Sets the eight stored fields from line N + 1 ("Item #" N + 1) of
    // [Main Dock]; a missing line reads as the empty item. m_hIcon is left
    // as it is.
    void LoadItem(platform::Profile& profile, int n);
    // Writes this item as line N + 1 of [Main Dock].
    void SaveItem(platform::Profile& profile, int n) const;

    platform::IconHandle m_hIcon;
    std::string m_strIconFile;
    std::int16_t m_nIconIndex = -1;
    std::string m_strProgram;
    std::string m_strParams;
    std::string m_strWorkDir;
    std::int16_t m_bPromptParams = 0; // any non-zero value asks for parameters
    std::int16_t m_nShowCmd = 1;      // passed on unchanged: 1 normal, 7 minimized
    std::string m_strSound;
};
