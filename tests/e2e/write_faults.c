/* Preloaded into the dock by the fault tests: makes writing files in one
 * directory fail as a full disk or a read-only directory would. It owns the
 * set of descriptors opened for writing in that directory.
 *
 *   QUAYLET_FAULT_DIR  the directory (absolute, without a trailing slash)
 *   QUAYLET_FAULT      OPERATION:ERRNO, OPERATION one of open (opening for
 *                      writing or creating), write, fsync, rename; ERRNO one
 *                      of ENOSPC, EDQUOT, EROFS, EACCES, EIO
 *   QUAYLET_FAULT_LOG  a file outside the directory that gets one line per
 *                      failure injected
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>

/* Descriptors numbered 4096 or higher are left untracked, so writes through them go straight to
   libc. */
enum { kMaxFd = 4096 };
/* One flag per descriptor number: OpenAt sets it after a watched open succeeds, and close clears
   it so that a reused number does not inherit the mark. */
static unsigned char g_tracked[kMaxFd];

/* Copies the part before the colon, so "write:ENOSPC" gives "write". The result may point to a
   static buffer that the next call overwrites. */
static const char* FaultOperation(void) {
    static char operation[16];
    const char* fault = getenv("QUAYLET_FAULT");
    const char* colon = fault ? strchr(fault, ':') : NULL;
    /* The 16 bytes include the terminator, so an operation of 16 or more characters is refused
       instead of overrunning the buffer. */
    if (!colon || (size_t)(colon - fault) >= sizeof operation)
        return "";
    memcpy(operation, fault, (size_t)(colon - fault));
    operation[colon - fault] = '\0';
    return operation;
}

static int FaultErrno(void) {
    static const struct {
        const char* name;
        int value;
    } kErrnos[] = {
        {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EROFS", EROFS}, {"EACCES", EACCES}, {"EIO", EIO},
    };
    const char* fault = getenv("QUAYLET_FAULT");
    const char* colon = fault ? strchr(fault, ':') : NULL;
    for (size_t i = 0; colon && i < sizeof kErrnos / sizeof kErrnos[0]; ++i) {
        if (strcmp(colon + 1, kErrnos[i].name) == 0)
            return kErrnos[i].value;
    }
    /* A missing colon or a name outside the table ends up as EIO. */
    return EIO;
}

/* The absolute form of path, taken relative to dirfd. */
static int AbsolutePath(int dirfd, const char* path, char* out) {
    /* snprintf returns the length it wanted to write, so a path that would be cut short gives 0
       and counts as outside the directory. */
    if (path[0] == '/')
        return snprintf(out, PATH_MAX, "%s", path) < PATH_MAX;
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
    } else {
        /* The /proc link of a directory descriptor leads to that directory's path. */
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        /* readlink adds no terminator; one byte is kept free for the one written below. */
        ssize_t length = readlink(link, base, sizeof base - 1);
        if (length < 0)
            return 0;
        base[length] = '\0';
    }
    return snprintf(out, PATH_MAX, "%s/%s", base, path) < PATH_MAX;
}

static int InFaultDir(int dirfd, const char* path) {
    const char* dir = getenv("QUAYLET_FAULT_DIR");
    char full[PATH_MAX];
    if (!dir || !path || !AbsolutePath(dirfd, path, full))
        return 0;
    size_t length = strlen(dir);
    /* The slash after the prefix keeps siblings out: with /tmp/q as the directory, /tmp/q/a and
       /tmp/q/sub/a match, but /tmp/qq/a and /tmp/q itself do not. */
    return strncmp(full, dir, length) == 0 && full[length] == '/';
}

/* Fails the call with the chosen errno when operation is the one to fail. */
static int Inject(const char* operation, const char* what) {
    if (strcmp(FaultOperation(), operation) != 0)
        return 0;
    const char* log = getenv("QUAYLET_FAULT_LOG");
    /* libc's own open is used for the log, bypassing the wrapper below, so the log's descriptor is
       neither failed nor tracked. */
    static int (*realOpen)(const char*, int, ...);
    if (!realOpen)
        realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    int fd = log ? realOpen(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        dprintf(fd, "%s %s %s\n", operation, strchr(getenv("QUAYLET_FAULT"), ':') + 1, what);
        close(fd);
    }
    /* Set last, because the logging calls above may change errno themselves. */
    errno = FaultErrno();
    return 1;
}

/* The range test comes first, so a negative or large descriptor never indexes the table. */
static int Tracked(int fd) {
    return fd >= 0 && fd < kMaxFd && g_tracked[fd];
}

/* The next definition of name, that is libc's. */
#define REAL(name)                                                                                 \
    static __typeof__(&name) real_##name;                                                          \
    if (!real_##name)                                                                              \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

static int OpenAt(int dirfd, const char* path, int flags, mode_t mode,
                  int (*real)(int, const char*, int, ...)) {
    /* O_RDONLY has no bit of its own, so a plain read matches none of these flags and is passed
       on. */
    const int writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    const int watched = writing && InFaultDir(dirfd, path);
    if (watched && Inject("open", path))
        return -1;
    int fd = real(dirfd, path, flags, mode);
    /* Marked only once the real open has given a number, so that later writes and syncs on it can
       be failed. */
    if (watched && fd >= 0 && fd < kMaxFd)
        g_tracked[fd] = 1;
    return fd;
}

/* With no bit of O_CREAT or O_TMPFILE set, no variadic argument is read and the mode is 0. */
static mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(arguments, int) : 0;
}

int openat(int dirfd, const char* path, int flags, ...) {
    REAL(openat);
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(dirfd, path, flags, mode, real_openat);
}

/* Code built for large files may call the 64-suffixed names, so these are wrapped too and share
   OpenAt. */
int openat64(int dirfd, const char* path, int flags, ...) {
    REAL(openat64);
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(dirfd, path, flags, mode, real_openat64);
}

/* AT_FDCWD makes openat resolve a relative path as open does, so both share one check. */
int open(const char* path, int flags, ...) {
    REAL(openat);
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(AT_FDCWD, path, flags, mode, real_openat);
}

int open64(const char* path, int flags, ...) {
    REAL(openat64);
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(AT_FDCWD, path, flags, mode, real_openat64);
}

int creat(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

int close(int fd) {
    REAL(close);
    /* Cleared before the real close: afterwards another thread could be given the same number, and
       its new mark would be wiped. */
    if (fd >= 0 && fd < kMaxFd)
        g_tracked[fd] = 0;
    return real_close(fd);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    REAL(write);
    /* Tracked is asked first, so writes to other files are not logged. An injected failure returns
       before libc is called, so no byte reaches the file. */
    if (Tracked(fd) && Inject("write", "write"))
        return -1;
    return real_write(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    REAL(pwrite);
    if (Tracked(fd) && Inject("write", "pwrite"))
        return -1;
    return real_pwrite(fd, bytes, count, offset);
}

ssize_t writev(int fd, const struct iovec* vector, int count) {
    REAL(writev);
    /* All three write calls answer to the operation "write"; the last word of the log line tells
       them apart, as in "write ENOSPC writev". */
    if (Tracked(fd) && Inject("write", "writev"))
        return -1;
    return real_writev(fd, vector, count);
}

int fsync(int fd) {
    REAL(fsync);
    if (Tracked(fd) && Inject("fsync", "fsync"))
        return -1;
    return real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    /* Fails under the operation "fsync" as well, so a test covers either way of syncing. */
    if (Tracked(fd) && Inject("fsync", "fdatasync"))
        return -1;
    return real_fdatasync(fd);
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
              unsigned int flags) {
    REAL(renameat2);
    /* Either end inside the directory is enough, so moving a file out of it fails too. The log
       names the new path in both cases. */
    if ((InFaultDir(olddirfd, oldpath) || InFaultDir(newdirfd, newpath)) &&
        Inject("rename", newpath))
        return -1;
    return real_renameat2(olddirfd, oldpath, newdirfd, newpath, flags);
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    return renameat2(olddirfd, oldpath, newdirfd, newpath, 0);
}

/* Both older rename calls go through renameat2 with no flags, which keeps the check in one place. */
int rename(const char* oldpath, const char* newpath) {
    return renameat2(AT_FDCWD, oldpath, AT_FDCWD, newpath, 0);
}
