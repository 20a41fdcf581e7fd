#pragma once
// Dropped files: a window that accepts them receives a drop handle with the
// drop point and the dropped names, and frees it with DragFinish. Only
// local files count; each name is the file's path as bytes, exactly as the
// file system has it (not necessarily UTF-8).

#include "platform/window_handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DropData;
using HDROP = DropData*;

// DragQueryFile's index asking for the number of files.
inline constexpr unsigned kDragQueryCount = 0xFFFF;

struct DropPoint {
    int x = 0;
    int y = 0;
};

// Lets WINDOW receive drops of local files (ACCEPT true) or stops it.
void DragAcceptFiles(HWND window, bool accept);

// The drop point in the window's client coordinates; true when it lies in
// the client area.
bool DragQueryPoint(HDROP drop, DropPoint& point);

// INDEX kDragQueryCount: the number of files. Otherwise stores name INDEX in
// NAME (when not null) and returns its length, or 0 for an index beyond the
// last file.
unsigned DragQueryFile(HDROP drop, unsigned index, std::string* name);

// Frees the handle; every received drop is finished exactly once.
void DragFinish(HDROP drop);

// The local file paths of a text/uri-list, in order: file URLs whose host is
// empty or "localhost", percent-decoded byte for byte; comments, other
// schemes, other hosts and malformed escapes are left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view uriList);

// A drop handle for FILES dropped at POINT; for the windowing side, which
// hands it to the window's WM_DROPFILES.
HDROP MakeDrop(std::vector<std::string> files, DropPoint point, bool inClientArea);

} // namespace platform
