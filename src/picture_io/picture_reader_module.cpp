// The picture reader module: readWithQt behind a C entry point that tornel-cli finds by name.
#include "picture_io/picture_reader_module.h"

#include "picture_io/qt_picture_reading.h"

extern "C" __attribute__((visibility("default"))) void tornel_read_picture_reds(const char* bytes, std::size_t size,
                                                                                long long maxPixels,
                                                                                tornel::picture_io::ModuleReds* out) {
    using namespace tornel::picture_io;
    const QtPicture picture = readWithQt({bytes, size}, maxPixels);
    out->status = picture.status;
    out->width = picture.width;
    out->height = picture.height;
    if (picture.status != PictureReadStatus::Read) return;
    out->reds = redComponents(picture.image);
}
