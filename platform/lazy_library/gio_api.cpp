/*
 * Fills the GioApi table with the addresses of the library's functions. Each Symbol pairs an
 * exported name with a reference to its slot, and LoadLibrarySymbols opens the library and looks
 * the names up in turn. LazyApi runs Bind once, before it hands out the table.
 */
#include "platform/lazy_library/gio_api.h"

#include "platform/lazy_library/lazy_library.h"

namespace platform {

// All or nothing: after false, some slots may hold addresses from a library already closed, so the
// table must not be used. A function added to GioApi needs its entry here too, or its slot stays
// unfilled.
bool GioApi::Bind() {
    // GObject's functions are found through GIO, which depends on it.
    return LoadLibrarySymbols(
        "libgio-2.0.so.0",
        {Symbol("g_object_unref", ObjectUnref),
         Symbol("g_type_check_instance_is_a", TypeCheckInstanceIsA),
         Symbol("g_desktop_app_info_get_type", DesktopAppInfoGetType),
         Symbol("g_desktop_app_info_new_from_filename", DesktopAppInfoNewFromFilename),
         Symbol("g_desktop_app_info_launch_uris_as_manager", DesktopAppInfoLaunchUrisAsManager),
         Symbol("g_app_info_launch_uris", AppInfoLaunchUris),
         Symbol("g_app_launch_context_new", AppLaunchContextNew),
         Symbol("g_app_launch_context_unsetenv", AppLaunchContextUnsetenv),
         Symbol("g_app_info_get_default_for_type", AppInfoGetDefaultForType),
         Symbol("g_file_new_for_path", FileNewForPath),
         Symbol("g_file_new_for_commandline_arg_and_cwd", FileNewForCommandlineArgAndCwd),
         Symbol("g_file_get_uri", FileGetUri), Symbol("g_file_query_info", FileQueryInfo),
         Symbol("g_file_info_get_content_type", FileInfoGetContentType),
         Symbol("g_dbus_address_get_for_bus_sync", DbusAddressGetForBusSync),
         Symbol("g_dbus_connection_new_for_address_sync", DbusConnectionNewForAddressSync),
         Symbol("g_dbus_connection_call_sync", DbusConnectionCallSync),
         Symbol("g_dbus_connection_close_sync", DbusConnectionCloseSync),
         Symbol("g_dbus_error_get_remote_error", DbusErrorGetRemoteError)});
}

} // namespace platform
