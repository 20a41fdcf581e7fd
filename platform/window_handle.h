#pragma once
// An opaque handle of a top-level window, passed to services that place
// their own windows above the dock (message boxes, file choosers, help).
// The class library turns its windows into handles; services that need the
// real window turn them back. A null handle means no owner.

namespace platform {

struct NativeWindow;
using HWND = NativeWindow*;

} // namespace platform
