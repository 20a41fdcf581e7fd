/*
 * Starts programs through GIO, either from a desktop entry or as the default application for a
 * file's content type. Both ways build a list of URIs and meet in Launch, which turns a GError
 * into a shell error code and, for desktop entries, adds the pids of the started children to the
 * caller's vector. Nothing here waits for a child to end: a child watch reaps it, which needs the
 * default GLib main context to run.
 */
#include "platform/gio_start.h"

#include "platform/shell.h"
#include "platform/spawn.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

// Gives up one reference. unique_ptr does not call it for null, so the result of a failed GIO call
// can be wrapped directly.
template <typename T>
struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// Lives on Launch's stack and is used only while the GIO call runs; pids points at the caller's
// vector.
struct LaunchData {
    std::string dir;
    std::vector<pid_t>* pids;
};

// Runs in the child between fork and exec: only async-signal-safe calls.
void ChildSetup(gpointer data) {
    const auto* launch = static_cast<const LaunchData*>(data);
    ::setsid();
    // Ignored signals and the blocked mask survive exec, so without this reset the program would
    // inherit ours. SIGKILL and SIGSTOP cannot be set, and those failures do not matter.
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The entry's own Path= was entered already; an item's directory wins.
    if (!launch->dir.empty() && ::chdir(launch->dir.c_str()) != 0)
        ::_exit(127);
}

// Can run several times for one launch, since GIO starts an entry that takes a single file once
// for each URI. Under G_SPAWN_DO_NOT_REAP_CHILD an unwatched child would stay a zombie.
void OnLaunched(GDesktopAppInfo*, GPid pid, gpointer data) {
    static_cast<LaunchData*>(data)->pids->push_back(pid);
    ReapChild(pid);
}

void OnChildExit(GPid pid, gint, gpointer) {
    g_spawn_close_pid(pid);
}

unsigned ErrorFromGError(const GError* error) {
    // Error codes are numbered anew in each domain, so the switch holds for G_SPAWN_ERROR alone.
    if (error->domain != G_SPAWN_ERROR)
        return kErrorUnknown;
    switch (error->code) {
    case G_SPAWN_ERROR_NOENT:
        return kErrorFileNotFound;
    case G_SPAWN_ERROR_CHDIR:
    case G_SPAWN_ERROR_NOTDIR:
        return kErrorPathNotFound;
    case G_SPAWN_ERROR_ACCES:
    case G_SPAWN_ERROR_PERM:
        return kErrorAccessDenied;
    case G_SPAWN_ERROR_NOMEM:
    case G_SPAWN_ERROR_FORK:
        return kErrorOutOfMemory;
    case G_SPAWN_ERROR_NOEXEC:
    case G_SPAWN_ERROR_LIBBAD:
        return kErrorBadFormat;
    default:
        return kErrorUnknown;
    }
}

// Borrows app and uris; the caller still frees both.
unsigned Launch(GAppInfo* app, GList* uris, std::string_view dir, std::vector<pid_t>& pids) {
    GError* error = nullptr;
    LaunchData data{std::string(dir), &pids};
    gboolean launched;
    if (G_IS_DESKTOP_APP_INFO(app)) {
        // Not reaping by GLib's own double fork keeps the real pid, which
        // the minimized start looks for on the program's windows.
        launched = g_desktop_app_info_launch_uris_as_manager(
            G_DESKTOP_APP_INFO(app), uris, nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), ChildSetup,
            &data, OnLaunched, &data, &error);
    } else {
        // Neither dir nor the child set-up reaches this kind of application, and pids gains
        // nothing.
        launched = g_app_info_launch_uris(app, uris, nullptr, &error);
    }
    if (launched)
        return kStarted;
    const unsigned code = error ? ErrorFromGError(error) : kErrorUnknown;
    if (error)
        g_error_free(error);
    return code;
}

// GIO refuses an entry whose program is missing as it refuses one that is
// no entry at all; the first is "File was not found.".
unsigned RefusedEntryError(const std::string& path) {
    // The file is read again as a plain key file, and an Exec key is what makes it count as an
    // entry.
    GKeyFile* keys = g_key_file_new();
    const bool isEntry =
        g_key_file_load_from_file(keys, path.c_str(), G_KEY_FILE_NONE, nullptr) &&
        g_key_file_has_key(keys, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
    g_key_file_free(keys);
    return isEntry ? kErrorFileNotFound : kErrorBadFormat;
}

// g_file_get_uri returns strings the caller owns, so they are freed together with the list nodes.
void FreeUris(GList* uris) {
    g_list_free_full(uris, g_free);
}

std::string CurrentDirectory() {
    char* cwd = g_get_current_dir();
    std::string result(cwd);
    g_free(cwd);
    return result;
}

} // namespace

void ReapChild(pid_t pid) {
    g_child_watch_add(pid, OnChildExit, nullptr);
}

unsigned LaunchDesktopEntry(const std::string& path, const std::vector<std::string>& words,
                            std::string_view dir, std::vector<pid_t>& pids) {
    GObjectPtr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(path.c_str()));
    if (!app)
        return RefusedEntryError(path);
    const std::string base = dir.empty() ? CurrentDirectory() : std::string(dir);
    GList* uris = nullptr;
    for (const std::string& word : words) {
        // A relative word is taken from base: "notes.txt" under "/tmp" becomes the URI of
        // "/tmp/notes.txt". An absolute path or a URI ignores base.
        GObjectPtr<GFile> file(g_file_new_for_commandline_arg_and_cwd(word.c_str(), base.c_str()));
        uris = g_list_append(uris, g_file_get_uri(file.get()));
    }
    // Passes dir, not base: when it is empty, the entry's own Path= stays in force.
    const unsigned result = Launch(G_APP_INFO(app.get()), uris, dir, pids);
    FreeUris(uris);
    return result;
}

unsigned OpenWithDefaultApplication(const std::string& path, std::string_view dir,
                                    std::vector<pid_t>& pids) {
    GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
    GObjectPtr<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                 G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // The string belongs to info, which must live until the lookup below. A file that cannot be
    // queried has no info and ends as kErrorFileNotFound.
    const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    if (!type)
        return kErrorFileNotFound;
    // FALSE also accepts applications that take only local paths.
    GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(type, FALSE));
    if (!app)
        return kErrorNoAssociation;
    GList* uris = g_list_append(nullptr, g_file_get_uri(file.get()));
    const unsigned result = Launch(app.get(), uris, dir, pids);
    FreeUris(uris);
    return result;
}

} // namespace platform
