/* Preloaded by the test of starts without a home folder: the password
 * database has no entry for the user, as for a user id no entry names. */
#include <pwd.h>
#include <stddef.h>

int getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, size_t size, struct passwd** found) {
    (void)uid;
    (void)entry;
    (void)buffer;
    (void)size;
    *found = NULL;
    return 0;
}
