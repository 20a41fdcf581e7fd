/*
 * Answers bounded reads from a file, from memory or through a small block cache. Each Read first
 * tests its range with FitsIn, so one that crosses the end is refused rather than shortened. The
 * cache sits in front of another source and asks it for what it does not hold.
 */
#include "platform/icons/icon_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileByteSource> FileByteSource::Open(const std::string& path) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for
    // one. The type is checked on the open descriptor, so a file swapped
    // after a stat cannot slip through.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    bool executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    return FileByteSource(fd, static_cast<std::uint64_t>(st.st_size), executable);
}

FileByteSource::FileByteSource(FileByteSource&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_executable(other.m_executable) {
    // The moved-from source must not close the descriptor its successor now owns.
    other.m_fd = -1;
}

FileByteSource::~FileByteSource() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileByteSource::Read(std::uint64_t offset, void* data, std::size_t size) const {
    if (!FitsIn(offset, size, m_size))
        return false;
    auto* out = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t got = ::pread(m_fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false; // an error, or the file shrank under us
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> ReadWhole(const ByteSource& source, std::uint64_t maxSize) {
    // Tested before the string is made, so that a huge source costs no memory.
    if (source.Size() > maxSize)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(source.Size()), '\0');
    if (!source.Read(0, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

// Finds the block at START or fills the least recently used one. Empty blocks have lastUse 0,
// below every clock value given out, so they go first.
const CachedByteSource::Block* CachedByteSource::Load(std::uint64_t start) const {
    Block* victim = &m_blocks->front();
    for (Block& block : *m_blocks) {
        if (block.lastUse != 0 && block.start == start) {
            block.lastUse = ++m_clock;
            return &block;
        }
        if (block.lastUse < victim->lastUse)
            victim = &block;
    }
    std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, Size() - start));
    if (!m_inner.Read(start, victim->bytes, length)) {
        // A failed read may have overwritten part of the bytes, so the block must not be found
        // under its old start again.
        victim->lastUse = 0;
        return nullptr;
    }
    victim->start = start;
    victim->length = length;
    victim->lastUse = ++m_clock;
    return victim;
}

bool CachedByteSource::Read(std::uint64_t offset, void* data, std::size_t size) const {
    if (!FitsIn(offset, size, Size()))
        return false;
    if (size > kBlockSize)
        return m_inner.Read(offset, data, size);
    auto* out = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        // Blocks begin at multiples of 4096: 10 bytes from 4090 take 6 from the block at 0 and 4
        // from the one at 4096.
        const Block* block = Load(offset - offset % kBlockSize);
        if (!block)
            return false;
        std::size_t at = static_cast<std::size_t>(offset - block->start);
        std::size_t take = std::min(size, block->length - at);
        std::memcpy(out, block->bytes + at, take);
        out += take;
        offset += take;
        size -= take;
    }
    return true;
}

bool MemoryByteSource::Read(std::uint64_t offset, void* data, std::size_t size) const {
    if (!FitsIn(offset, size, m_bytes.size()))
        return false;
    // An empty span may have a null pointer, which memcpy must not be given even for no bytes.
    if (size > 0)
        std::memcpy(data, m_bytes.data() + offset, size);
    return true;
}

} // namespace platform
