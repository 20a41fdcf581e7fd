/* Linked into a copy of profile_writer by a link-time wrap: the writer dies
 * by SIGKILL the moment its new file is swapped in, before it can look at
 * what it swapped out, as a writer killed then would. */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>

int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);

int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    const int result = __real_renameat2(fromDir, from, toDir, to, flags);
    if (result == 0 && (flags & RENAME_EXCHANGE))
        raise(SIGKILL);
    return result;
}
