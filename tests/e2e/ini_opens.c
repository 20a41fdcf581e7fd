/* Reports how a program uses one file of a directory, as inotify sees it:
 * a line "open" for every open of NAME and "moved" for every file that
 * arrives under NAME by a rename, until killed. "ready" comes first, once
 * the watch stands: ini_opens DIRECTORY NAME
 * The closes are watched too, though not reported: inotify merges an event
 * with the one before it when they are alike, and an open that follows a
 * close is not alike. */
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: ini_opens DIRECTORY NAME\n");
        return 2;
    }
    int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, argv[1], IN_OPEN | IN_CLOSE_NOWRITE | IN_MOVED_TO) < 0) {
        perror("ini_opens");
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    puts("ready");
    char buffer[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
    for (;;) {
        ssize_t length = read(fd, buffer, sizeof buffer);
        if (length <= 0)
            return 1;
        for (char* at = buffer; at < buffer + length;) {
            const struct inotify_event* event = (const struct inotify_event*)at;
            if (event->len && strcmp(event->name, argv[2]) == 0 &&
                (event->mask & (IN_OPEN | IN_MOVED_TO)))
                puts(event->mask & IN_OPEN ? "open" : "moved");
            at += sizeof(struct inotify_event) + event->len;
        }
    }
}
