/* Preloaded into quaylet-icon by its test: counts how often a PNG decode
 * starts (every PNG reader of Qt first asks libpng for a read structure)
 * and writes the count to the file $PNG_DECODE_COUNT when the program
 * ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef void* (*CreateReadStruct)(const char*, void*, void*, void*);

static int decodes;

void* png_create_read_struct(const char* version, void* errorData, void* onError, void* onWarning) {
    static CreateReadStruct real;
    if (!real)
        real = (CreateReadStruct)dlsym(RTLD_NEXT, "png_create_read_struct");
    ++decodes;
    return real(version, errorData, onError, onWarning);
}

__attribute__((destructor)) static void WriteCount(void) {
    const char* path = getenv("PNG_DECODE_COUNT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%d\n", decodes);
        fclose(out);
    }
}
