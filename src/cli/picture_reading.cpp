/*
 * Reads a picture file for the CLI. A file that looks like BMP is decoded by the core. Any other
 * kind goes to a function loaded, when first needed, from a shared module. loadReader tries up to
 * three places and caches the resolved entry in a static, so later pictures skip the search. The
 * module's status and size are checked by requireRead before its red values become a RedPlane.
 */
#include "cli/picture_reading.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "base/command_error.h"
#include "picture_io/picture_reader_module.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"

namespace tornel::cli {
namespace {

// The module beside the program first (the build folder, an unpacked archive), then in the
// library folder of an installed program, then wherever the system's loader looks.
picture_io::ReadPictureReds loadReader() {
    // Cached between calls. A failed load or lookup throws with this still null, so the next
    // picture tries again.
    static picture_io::ReadPictureReds reader = nullptr;
    if (reader) return reader;
    std::error_code error;
    // /proc/self/exe names the running program. If it cannot be read, the program-relative tries
    // are skipped and only the loader's own search remains.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    void* module = nullptr;
    if (!error) module = ::dlopen((program.parent_path() / picture_io::kPictureReaderModule).c_str(), RTLD_NOW);
#ifdef TORNEL_MODULES_FROM_BIN
    if (!module && !error)
        module = ::dlopen((program.parent_path() / TORNEL_MODULES_FROM_BIN / picture_io::kPictureReaderModule).c_str(),
                          RTLD_NOW);
#endif
    // A bare module name lets dlopen search the system's usual library paths.
    if (!module) module = ::dlopen(picture_io::kPictureReaderModule, RTLD_NOW);
    if (!module) {
        const char* why = ::dlerror();
        throw core::CommandError(std::string("Pictures other than BMP need ") + picture_io::kPictureReaderModule +
                                 ", which cannot be loaded: " + (why ? why : "not found"));
    }
    reader = reinterpret_cast<picture_io::ReadPictureReds>(::dlsym(module, picture_io::kPictureReaderEntry));
    if (!reader)
        throw core::CommandError(std::string(picture_io::kPictureReaderModule) + " has no entry " +
                                 picture_io::kPictureReaderEntry);
    return reader;
}

}  // namespace

core::RedPlane readPictureReds(const std::string& path) {
    const std::string bytes = core::readPictureFile(path);
    if (core::looksLikeBmp(bytes)) return core::readBmpPicture(bytes);
    picture_io::ModuleReds read;
    // The pixel limit is passed to the module so an oversized picture is refused there; the status
    // and size are checked on the next line.
    loadReader()(bytes.data(), bytes.size(), core::kMaxPicturePixels, &read);
    picture_io::requireRead(read.status, read.width, read.height);
    return core::RedPlane(read.width, read.height, std::move(read.reds));
}

}  // namespace tornel::cli
