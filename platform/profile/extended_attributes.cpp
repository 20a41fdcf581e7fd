/*
 * Makes the attributes of one open file match those of another, leaving the security namespace out
 * of both passes. Both name lists are taken before anything changes; then surplus names are
 * removed, and last the wanted values are read and set one by one. The first failure ends the
 * work, and what was already removed or set stays so.
 */
#include "platform/profile/extended_attributes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace platform {

namespace {

// Reads errno, so it has to run before any other call that may set it.
std::string Describe(const std::string& what, std::string_view name) {
    return what + " the attribute " + std::string(name) + ": " + std::strerror(errno);
}

// The names of FD's attributes; nothing when they cannot be listed. A file
// system without attributes has none.
std::optional<std::vector<std::string>> Names(int fd) {
    // The size is asked for first and the list fetched second; when the list outgrows the buffer
    // in between, ERANGE starts the round again.
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew in between
        if (got < 0)
            return std::nullopt;
        std::vector<std::string> names;
        // Each name ends in a NUL: "user.a" and "user.b" fill 14 bytes, so pos goes 0, 7, 14 and
        // stops.
        for (std::size_t pos = 0; pos < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', pos);
            names.push_back(list.substr(pos, end - pos));
            pos = end + 1;
        }
        return names;
    }
}

std::optional<std::string> Value(int fd, const std::string& name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        // The value may have shrunk since its size was asked; uncut, it would be copied with
        // trailing NULs.
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

bool IsSystemLabel(std::string_view name) {
    return name.starts_with("security.");
}

} // namespace

bool CopyExtendedAttributes(int from, int to, std::string& error) {
    const std::optional<std::vector<std::string>> wanted = Names(from);
    const std::optional<std::vector<std::string>> present = Names(to);
    if (!wanted || !present) {
        error = std::string("cannot list extended attributes: ") + std::strerror(errno);
        return false;
    }
    for (const std::string& name : *present) {
        if (!IsSystemLabel(name) &&
            std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            error = Describe("cannot remove", name);
            return false;
        }
    }
    for (const std::string& name : *wanted) {
        if (IsSystemLabel(name))
            continue;
        const std::optional<std::string> value = Value(from, name);
        if (!value) {
            error = Describe("cannot read", name);
            return false;
        }
        // Flags of 0 create the attribute or replace it, so names present in both files need no
        // removal first.
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            error = Describe("cannot keep", name);
            return false;
        }
    }
    return true;
}

} // namespace platform
