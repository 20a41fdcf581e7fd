#pragma once
// How the program's byte strings read as characters, without Qt: each valid
// UTF-8 sequence is one character, every other byte one of its own. text.h
// turns bytes into Qt's strings by this rule; the command line measures a
// Run line by it before any widget holds the line.

#include <cstddef>
#include <string_view>

namespace platform {

// The length of the valid UTF-8 sequence at the start of BYTES (not empty),
// whose code point goes to CODEPOINT; 0 when BYTES starts with none.
std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& codePoint);

// The length of BYTES as a widget holds them (ToQString's): one for each
// byte that is no valid UTF-8 and each sequence, two for a code point past
// U+FFFF, which Qt keeps as a surrogate pair.
std::size_t TextLength(std::string_view bytes);

} // namespace platform
