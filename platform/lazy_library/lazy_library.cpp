#include "platform/lazy_library/lazy_library.h"

#include <dlfcn.h>

namespace platform {

bool LoadLibrarySymbols(const char* soname, std::initializer_list<LibrarySymbol> symbols) {
    // Local binding: the functions are reached only through the table, so
    // the library's names never take part in the program's own lookups.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    for (const LibrarySymbol& symbol : symbols) {
        *symbol.slot = ::dlsym(library, symbol.name);
        if (!*symbol.slot) {
            ::dlclose(library);
            return false;
        }
    }
    return true;
}

} // namespace platform
