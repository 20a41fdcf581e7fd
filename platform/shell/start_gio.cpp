/*
 * Both public starts obtain a GIO application object, one from the entry file and the other from
 * the document's content type, then pass it to Launch with a list of URIs. Launch prepares the
 * environment, picks the GIO call and turns a GError into a start error code. For desktop entries
 * the pid comes back through OnLaunched, which records it and sets a child watch on it. That watch
 * fires from the GLib main loop, so children are reaped only while the loop runs.
 */
#include "platform/shell/start_gio.h"

#include "platform/lazy_library/gio_api.h"
#include "platform/lazy_library/lazy_library.h"
#include "platform/shell/child_environment.h"
#include "platform/shell/shell.h"

#include <csignal>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

// Objects exist only once GIO has been loaded.
template <typename T> struct GObjectDeleter {
    void operator()(T* object) const { LazyApi<GioApi>()->ObjectUnref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// Read by ChildSetup in the child and used by OnLaunched in the parent. It can live on Launch's
// stack because both have run by the time the launch call returns.
struct LaunchData {
    std::string dir;
    std::vector<pid_t>* pids;
};

// Runs in the child between fork and exec: only async-signal-safe calls.
void ChildSetup(gpointer data) {
    const auto* launch = static_cast<const LaunchData*>(data);
    ::setsid();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    // An ignored signal stays ignored across exec, so each one is reset. The kernel refuses this
    // for SIGKILL and SIGSTOP, which does no harm as the result is not looked at.
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &action, nullptr);
    // The signal mask survives exec too: a signal blocked in the dock would stay blocked in the
    // program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The entry's own Path= was entered already; an item's directory wins.
    if (!launch->dir.empty() && ::chdir(launch->dir.c_str()) != 0)
        ::_exit(127);
}

void OnLaunched(GDesktopAppInfo*, GPid pid, gpointer data) {
    static_cast<LaunchData*>(data)->pids->push_back(pid);
    ReapChild(pid);
}

void OnChildExit(GPid pid, gint, gpointer) {
    g_spawn_close_pid(pid);
}

unsigned ErrorFromGError(const GError* error) {
    // Error codes are numbered separately in each domain, so the same number from another domain
    // would be misread by the switch.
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

unsigned Launch(const GioApi& gio, GAppInfo* app, GList* uris, std::string_view dir,
                std::vector<pid_t>& pids) {
    // The program gets the environment a program file gets.
    GObjectPtr<GAppLaunchContext> context(gio.AppLaunchContextNew());
    for (const std::string& name : NamesWithheldFromChildren())
        gio.AppLaunchContextUnsetenv(context.get(), name.c_str());
    GError* error = nullptr;
    LaunchData data{std::string(dir), &pids};
    gboolean launched;
    auto* instance = reinterpret_cast<GTypeInstance*>(app);
    // Only the desktop kind has a launch call that takes a child setup and a pid callback, and the
    // cast below is valid only after this check.
    if (gio.TypeCheckInstanceIsA(instance, gio.DesktopAppInfoGetType())) {
        // Not reaping by GLib's own double fork keeps the real pid, which
        // the minimized start looks for on the program's windows.
        launched = gio.DesktopAppInfoLaunchUrisAsManager(
            reinterpret_cast<GDesktopAppInfo*>(app), uris, context.get(),
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), ChildSetup,
            &data, OnLaunched, &data, &error);
    } else {
        launched = gio.AppInfoLaunchUris(app, uris, context.get(), &error);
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
    GKeyFile* keys = g_key_file_new();
    // A file that cannot be loaded, or one without an Exec key in its desktop group, such as a
    // plain link entry, counts as no entry.
    const bool isEntry =
        g_key_file_load_from_file(keys, path.c_str(), G_KEY_FILE_NONE, nullptr) &&
        g_key_file_has_key(keys, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
    g_key_file_free(keys);
    return isEntry ? kErrorFileNotFound : kErrorBadFormat;
}

// Frees the URI strings along with the list nodes, since FileGetUri hands each string over to the
// caller.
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

// PID must be a child of this process that nothing else waits for, or the watch loses its exit
// status.
void ReapChild(pid_t pid) {
    g_child_watch_add(pid, OnChildExit, nullptr);
}

unsigned LaunchDesktopEntry(const std::string& path, const std::vector<std::string>& words,
                            std::string_view dir, std::vector<pid_t>& pids) {
    const GioApi* gio = LazyApi<GioApi>();
    if (!gio)
        return kErrorUnknown;
    GObjectPtr<GDesktopAppInfo> app(gio->DesktopAppInfoNewFromFilename(path.c_str()));
    if (!app)
        return RefusedEntryError(path);
    const std::string base = dir.empty() ? CurrentDirectory() : std::string(dir);
    GList* uris = nullptr;
    for (const std::string& word : words) {
        GObjectPtr<GFile> file(gio->FileNewForCommandlineArgAndCwd(word.c_str(), base.c_str()));
        uris = g_list_append(uris, gio->FileGetUri(file.get()));
    }
    // Launch gets dir rather than base: when dir is empty, the entry's own Path= must stay in
    // force.
    const unsigned result = Launch(*gio, reinterpret_cast<GAppInfo*>(app.get()), uris, dir, pids);
    FreeUris(uris);
    return result;
}

unsigned OpenWithDefaultApplication(const std::string& path, std::string_view dir,
                                    std::vector<pid_t>& pids) {
    // Without GIO no application is known for any document.
    const GioApi* gio = LazyApi<GioApi>();
    if (!gio)
        return kErrorNoAssociation;
    GObjectPtr<GFile> file(gio->FileNewForPath(path.c_str()));
    GObjectPtr<GFileInfo> info(gio->FileQueryInfo(file.get(),
                                                  G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // The string belongs to info, which has to stay alive until the lookup below is done.
    const char* type = info ? gio->FileInfoGetContentType(info.get()) : nullptr;
    if (!type)
        return kErrorFileNotFound;
    // FALSE also admits applications that accept only local paths and not URIs.
    GObjectPtr<GAppInfo> app(gio->AppInfoGetDefaultForType(type, FALSE));
    if (!app)
        return kErrorNoAssociation;
    GList* uris = g_list_append(nullptr, gio->FileGetUri(file.get()));
    const unsigned result = Launch(*gio, app.get(), uris, dir, pids);
    FreeUris(uris);
    return result;
}

} // namespace platform
