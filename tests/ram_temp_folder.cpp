// Every test program puts its temporary folders on a RAM disk when there is one with room to
// spare, unless TMPDIR already names a folder: the tests write many small project databases,
// each commit synced to disk, and on a RAM disk the syncs cost nothing. So plain ctest and an
// IDE run the tests as fast as scripts/run-tests.sh does. The program itself always syncs.
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class RamTempFolder {
  public:
    RamTempFolder() {
        if (std::getenv("TMPDIR")) return;
        struct statvfs disk {};
        if (::access("/dev/shm", W_OK) != 0 || ::statvfs("/dev/shm", &disk) != 0) return;
        if (static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < (1ULL << 30)) return;
        char name[] = "/dev/shm/dorvek-tests.XXXXXX";
        if (!::mkdtemp(name)) return;
        folder_ = name;
        ::setenv("TMPDIR", name, 1);
    }
    ~RamTempFolder() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    RamTempFolder(const RamTempFolder&) = delete;
    RamTempFolder& operator=(const RamTempFolder&) = delete;

  private:
    std::string folder_;
};

const RamTempFolder ramTempFolder;

}  // namespace
