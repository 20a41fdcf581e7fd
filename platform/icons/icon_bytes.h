#pragma once
// Bounded reads for the icon container parsers and the sound player: a
// source of bytes that answers only reads lying wholly inside it, over a
// regular file (pread, never the whole file) or over memory (fuzzers, tests).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills DATA with SIZE bytes from OFFSET; false when they do not all lie
    // inside the source or the read fails.
    virtual bool Read(std::uint64_t offset, void* data, std::size_t size) const = 0;
};

// A regular file opened for reading. Anything else (FIFO, device, socket,
// directory) is refused before a byte is read, so nothing can block.
class FileByteSource final : public ByteSource {
public:
    static std::optional<FileByteSource> Open(const std::string& path);
    FileByteSource(FileByteSource&& other) noexcept;
    FileByteSource& operator=(FileByteSource&&) = delete;
    FileByteSource(const FileByteSource&) = delete;
    ~FileByteSource() override;

    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, void* data, std::size_t size) const override;
    bool IsExecutable() const { return m_executable; }

private:
    FileByteSource(int fd, std::uint64_t size, bool executable)
        : m_fd(fd), m_size(size), m_executable(executable) {}
    int m_fd;
    std::uint64_t m_size;
    bool m_executable;
};

// Bytes held elsewhere (a fuzzer's input, a test's copy); the caller keeps
// them alive while the source is used.
class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint64_t Size() const override { return m_bytes.size(); }
    bool Read(std::uint64_t offset, void* data, std::size_t size) const override;

private:
    std::span<const std::uint8_t> m_bytes;
};

// Serves the small reads of a directory walk from a few cached blocks of
// another source, so that walking entry by entry costs a handful of system
// calls. Large reads go straight through.
class CachedByteSource final : public ByteSource {
public:
    explicit CachedByteSource(const ByteSource& inner) : m_inner(inner) {}
    std::uint64_t Size() const override { return m_inner.Size(); }
    bool Read(std::uint64_t offset, void* data, std::size_t size) const override;

private:
    static constexpr std::size_t kBlockSize = 4096;
    static constexpr std::size_t kBlocks = 8;
    struct Block {
        std::uint64_t start = 0;
        std::size_t length = 0;
        std::uint64_t lastUse = 0; // 0: empty
        std::uint8_t bytes[kBlockSize];
    };
    const Block* Load(std::uint64_t start) const;

    const ByteSource& m_inner;
    // Made without zeroing 32 KB for each icon read: a block's bytes are
    // read only after Load filled them.
    mutable std::unique_ptr<std::array<Block, kBlocks>> m_blocks{new std::array<Block, kBlocks>};
    mutable std::uint64_t m_clock = 0;
};

// All of SOURCE, when it holds at most MAXSIZE bytes and they can be read.
std::optional<std::string> ReadWhole(const ByteSource& source, std::uint64_t maxSize);

// True when [offset, offset + size) lies inside a source of TOTAL bytes,
// without overflow.
inline bool FitsIn(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    return offset <= total && size <= total - offset;
}

inline std::uint16_t LoadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint32_t LoadU32BigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

} // namespace platform
