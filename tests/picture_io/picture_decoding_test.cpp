// The window's picture reading (the one tornel-cli's module shares): every kind gives the pixels
// of the BMP beside it, and the failures read as the BMP reader's do.
#include "picture_io/picture_decoding.h"

#include <gtest/gtest.h>

#include <string>

#include "base/command_error.h"
#include "support/case_names.h"

namespace tornel::picture_io {
namespace {

std::string fixture(const std::string& name) { return std::string(TORNEL_TEST_DATA) + "/picture/" + name; }

struct KindCase {
    std::string kind;
    std::string bmp;
};

class PictureKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PictureKinds, GiveTheRedsOfTheirBmp) {
    const DecodedPicture kind = readPicture(fixture(GetParam().kind));
    const DecodedPicture bmp = readPicture(fixture(GetParam().bmp));
    ASSERT_EQ(24, kind.reds.width());
    ASSERT_EQ(16, kind.reds.height());
    EXPECT_EQ(bmp.reds.reds(), kind.reds.reds());
    EXPECT_EQ(QSize(24, 16), kind.shown.size()) << "the window shows the picture as read";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureKinds,
                         ::testing::Values(KindCase{"kinds.png", "kinds.bmp"},
                                           KindCase{"kinds_palette.gif", "kinds.bmp"},
                                           KindCase{"kinds_alpha.png", "kinds.bmp"},
                                           KindCase{"kinds_16bit.png", "kinds_grey.bmp"},
                                           KindCase{"kinds.jpg", "kinds_jpg.bmp"}),
                         [](const auto& info) { return testing::caseName(info.index, info.param.kind); });

TEST(PictureFailures, NoPictureAndAHugeHeaderReadAsTheBmpReaderSaysThem) {
    try {
        decodePicture("M48\r\nT1C0.8\r\n%\r\n");
        FAIL() << "no error";
    } catch (const core::CommandError& error) {
        EXPECT_EQ("Bitmap image is not valid", error.message());
    }
    // Refused from the header, before the pixels (there are none) are read.
    try {
        readPicture(fixture("huge_header.png"));
        FAIL() << "no error";
    } catch (const core::CommandError& error) {
        EXPECT_EQ("Bitmap image is too large: 100000 x 100000 pixels (at most 50000000)", error.message());
    }
}

}  // namespace
}  // namespace tornel::picture_io
