// Any bytes as an icon file, decoded as the dock decodes one: the icon
// source recognises the file, picks images and has Qt decode them. No input
// may crash it, and none may cost more than the bounds of one image allow:
// run.sh's memory limit turns an allocation of gigabytes into a failure.
// Qt runs offscreen; the file is a memfd, so no input touches the disk.
#include "platform/icons/icon_source_qt.h"
#include "platform/screen/screen.h"

#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Harness {
    Harness()
        : app(argc, argv), lookups{{}, platform::IconThemeLookup("hicolor", {}, {})},
          fd(memfd_create("icon", MFD_CLOEXEC)), path("/proc/self/fd/" + std::to_string(fd)) {}
    int argc = 1;
    char name[16] = "fuzz_icon_qt";
    char* argv[2] = {name, nullptr};
    QGuiApplication app;
    platform::IconLookups lookups;
    int fd;
    std::string path;
};

Harness* harness;

void CheckSide(const QImage& image, int side) {
    if (!image.isNull() && image.size() != QSize(side, side))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Desktop entries and themes of the machine play no part.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_DATA_HOME", "/nonexistent", 1);
    setenv("XDG_DATA_DIRS", "/nonexistent", 1);
    harness = new Harness;
    return harness->fd < 0 ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(harness->fd, 0) != 0 ||
        pwrite(harness->fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    platform::IconSource source = platform::IconSource::Open(harness->path, harness->lookups);
    for (int i = 0; i < std::min(source.Count(), 4); ++i) {
        if (auto pictures = source.Load(i)) {
            CheckSide(pictures->normal, platform::kIconSide);
            CheckSide(pictures->large, 2 * platform::kIconSide);
        }
    }
    return 0;
}
