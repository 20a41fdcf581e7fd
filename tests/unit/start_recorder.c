/* A program for the start tests: records how it was started in
 * $QUAYLET_RECORD_DIR/<pid>.rec as NUL-terminated "key=value" fields: the
 * start time (CLOCK_MONOTONIC, ns), pid, parent, session, working directory,
 * open descriptors, blocked and ignored signals, every argument and every
 * environment entry ("env=NAME=value"). With
 * $QUAYLET_RECORD_WAIT set it first waits for that file to appear, so a test
 * can show that it outlived the process that started it. */
#define _GNU_SOURCE
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static struct timespec startTime;

__attribute__((constructor)) static void TakeStartTime(void) {
    clock_gettime(CLOCK_MONOTONIC, &startTime);
}

static void Field(FILE* out, const char* key, const char* value) {
    fprintf(out, "%s=%s", key, value);
    fputc('\0', out);
}

static void NumberField(FILE* out, const char* key, long long value) {
    char text[32];
    snprintf(text, sizeof text, "%lld", value);
    Field(out, key, text);
}

static void StatusField(FILE* out, const char* name, const char* key) {
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    size_t length = strlen(name);
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, name, length) == 0 && line[length] == ':') {
            char* value = line + length + 1;
            value += strspn(value, " \t");
            value[strcspn(value, "\n")] = '\0';
            Field(out, key, value);
        }
    }
    if (status)
        fclose(status);
}

int main(int argc, char** argv) {
    const char* dir = getenv("QUAYLET_RECORD_DIR");
    if (!dir)
        return 2;
    const char* wait = getenv("QUAYLET_RECORD_WAIT");
    for (int i = 0; wait && i < 2000 && access(wait, F_OK) != 0; ++i)
        usleep(10000);

    char path[4096];
    char temp[4096];
    snprintf(path, sizeof path, "%s/%d.rec", dir, (int)getpid());
    snprintf(temp, sizeof temp, "%s/%d.tmp", dir, (int)getpid());

    /* The descriptors are listed before the record file is opened. */
    char fds[1024] = "";
    DIR* fdDir = opendir("/proc/self/fd");
    for (struct dirent* entry; fdDir && (entry = readdir(fdDir));) {
        if (entry->d_name[0] == '.' || atoi(entry->d_name) == dirfd(fdDir))
            continue;
        strncat(fds, entry->d_name, sizeof fds - strlen(fds) - 2);
        strcat(fds, " ");
    }
    if (fdDir)
        closedir(fdDir);

    FILE* out = fopen(temp, "w");
    if (!out)
        return 3;
    NumberField(out, "time", (long long)startTime.tv_sec * 1000000000LL + startTime.tv_nsec);
    NumberField(out, "pid", getpid());
    NumberField(out, "ppid", getppid());
    NumberField(out, "sid", getsid(0));
    char cwd[4096];
    Field(out, "cwd", getcwd(cwd, sizeof cwd) ? cwd : "");
    Field(out, "fds", fds);
    StatusField(out, "SigBlk", "sigblk");
    StatusField(out, "SigIgn", "sigign");
    for (int i = 0; i < argc; ++i)
        Field(out, "arg", argv[i]);
    for (char** entry = environ; *entry; ++entry)
        Field(out, "env", *entry);
    if (fclose(out) != 0)
        return 4;
    return rename(temp, path) == 0 ? 0 : 5;
}
