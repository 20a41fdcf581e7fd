#pragma once
// The GIO and GObject functions of the desktop-entry and document starts
// and of the session's D-Bus requests. GIO reads the MIME and application
// databases and may start threads, so the library is opened by the first
// start or request that needs it; GLib itself is always there with Qt.

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace platform {

struct GioApi {
    decltype(&g_object_unref) ObjectUnref;
    decltype(&g_type_check_instance_is_a) TypeCheckInstanceIsA;
    decltype(&g_desktop_app_info_get_type) DesktopAppInfoGetType;
    decltype(&g_desktop_app_info_new_from_filename) DesktopAppInfoNewFromFilename;
    decltype(&g_desktop_app_info_launch_uris_as_manager) DesktopAppInfoLaunchUrisAsManager;
    decltype(&g_app_info_launch_uris) AppInfoLaunchUris;
    decltype(&g_app_launch_context_new) AppLaunchContextNew;
    decltype(&g_app_launch_context_unsetenv) AppLaunchContextUnsetenv;
    decltype(&g_app_info_get_default_for_type) AppInfoGetDefaultForType;
    decltype(&g_file_new_for_path) FileNewForPath;
    decltype(&g_file_new_for_commandline_arg_and_cwd) FileNewForCommandlineArgAndCwd;
    decltype(&g_file_get_uri) FileGetUri;
    decltype(&g_file_query_info) FileQueryInfo;
    decltype(&g_file_info_get_content_type) FileInfoGetContentType;
    decltype(&g_dbus_address_get_for_bus_sync) DbusAddressGetForBusSync;
    decltype(&g_dbus_connection_new_for_address_sync) DbusConnectionNewForAddressSync;
    decltype(&g_dbus_connection_call_sync) DbusConnectionCallSync;
    decltype(&g_dbus_connection_close_sync) DbusConnectionCloseSync;
    decltype(&g_dbus_error_get_remote_error) DbusErrorGetRemoteError;

    bool Bind();
};

} // namespace platform
