/* Preloaded into the dock by the kill tests: the process dies by SIGKILL
 * right after its Nth rename onto a file of a given name, as if killed
 * between two writes of a command. Every such rename is counted.
 *
 *   QUAYLET_KILL_NAME   the file name renamed onto, without a directory
 *   QUAYLET_KILL_AFTER  N, the rename after which to die (0: never)
 *   QUAYLET_KILL_LOG    a file that gets one line per rename counted
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int g_renames;

static int Watched(const char* path) {
    const char* name = getenv("QUAYLET_KILL_NAME");
    const char* slash = strrchr(path, '/');
    return name && strcmp(slash ? slash + 1 : path, name) == 0;
}

static void Counted(void) {
    ++g_renames;
    const char* log = getenv("QUAYLET_KILL_LOG");
    int fd = log ? open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        dprintf(fd, "rename %d\n", g_renames);
        close(fd);
    }
    const char* after = getenv("QUAYLET_KILL_AFTER");
    if (after && atoi(after) == g_renames)
        raise(SIGKILL);
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
              unsigned int flags) {
    static __typeof__(&renameat2) real;
    if (!real)
        real = (__typeof__(&renameat2))dlsym(RTLD_NEXT, "renameat2");
    int result = real(olddirfd, oldpath, newdirfd, newpath, flags);
    if (result == 0 && Watched(newpath))
        Counted();
    return result;
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    return renameat2(olddirfd, oldpath, newdirfd, newpath, 0);
}

int rename(const char* oldpath, const char* newpath) {
    return renameat2(AT_FDCWD, oldpath, AT_FDCWD, newpath, 0);
}
