#pragma once
// Libraries the program maps only when a feature first needs them (audio,
// GIO's starts, the session bus), so that nothing of theirs loads, starts
// threads or reads configuration before the dock's first frame. Each user
// declares a table of the functions it calls, typed from the library's own
// headers, and asks LazyApi for it; a missing library gives no table.

#include <initializer_list>

namespace platform {

// One function of a table: its exported name and the slot it goes into.
struct LibrarySymbol {
    const char* name;
    void** slot;
};

template <typename Function> LibrarySymbol Symbol(const char* name, Function*& slot) {
    return {name, reinterpret_cast<void**>(&slot)};
}

// Opens SONAME and fills every slot of SYMBOLS. False when the library or
// one of the functions is missing; the library is then closed again.
bool LoadLibrarySymbols(const char* soname, std::initializer_list<LibrarySymbol> symbols);

// The table Api, loaded by the first call (from any thread) and kept for the
// life of the program; null when its library could not be loaded, and then
// not tried again. Api::Bind() fills the table with LoadLibrarySymbols.
template <typename Api> const Api* LazyApi() {
    static Api table;
    static const bool loaded = table.Bind();
    return loaded ? &table : nullptr;
}

} // namespace platform
