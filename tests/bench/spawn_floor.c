/* The floor of the start benchmark: a bare C program that starts the start
 * recorder with posix_spawn N times, one after the other, and prints for
 * each start the nanoseconds from the call to the recorder's first
 * instruction (taken from its record). */
#define _GNU_SOURCE
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static long long Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* The record's first field is "time=<ns>". */
static long long RecordedTime(const char* dir, pid_t pid) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%d.rec", dir, (int)pid);
    FILE* file = fopen(path, "r");
    long long time = -1;
    if (file && fscanf(file, "time=%lld", &time) != 1)
        time = -1;
    if (file)
        fclose(file);
    unlink(path);
    return time;
}

int main(int argc, char** argv) {
    const char* dir = getenv("QUAYLET_RECORD_DIR");
    if (argc != 3 || !dir)
        return 2;
    const int starts = atoi(argv[2]);
    for (int i = 0; i < starts; ++i) {
        char* args[] = {argv[1], NULL};
        pid_t pid;
        const long long before = Now();
        if (posix_spawn(&pid, argv[1], NULL, NULL, args, environ) != 0)
            return 3;
        waitpid(pid, NULL, 0);
        printf("%lld\n", RecordedTime(dir, pid) - before);
    }
    return 0;
}
