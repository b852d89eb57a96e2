// The maps blocks put their entities through: which keep circles circles (and so arcs arcs),
// and that maps compose in the order an insert inside an insert needs.
#include "dxf/plane_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.h"

namespace tornel::core {
namespace {

using tornel::testing::caseName;

// One map with what it must do to circles; circleScale is read only when keepsCircles is true, so
// the 0.0 of the other cases is never checked.
struct MapCase {
    std::string name;
    PlaneTransform map;
    bool keepsCircles;
    double circleScale;  // where it keeps them
};

// Googletest calls this to print a failing case, so the report shows the case's name rather than
// its bytes.
void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

class PlaneMapCircles : public ::testing::TestWithParam<MapCase> {};

// The tolerance is relative to the expected scale, so the case scaled by 2.5 may be off by 2.5e-12
// and the unit cases by 1e-12.
TEST_P(PlaneMapCircles, KeepsCirclesOnlyWhenEveryDirectionIsScaledAlike) {
    const MapCase& c = GetParam();
    EXPECT_EQ(c.keepsCircles, c.map.keepsCircles());
    if (c.keepsCircles) EXPECT_NEAR(c.circleScale, c.map.circleScale(), 1e-12 * c.circleScale);
}

// Mirroring keeps circles, whether it comes before or after a turn, and the scale is the absolute
// factor (-3 gives 3). A stretch of one part in a million already counts as not keeping them.
// Scaling by zero collapses every circle to a point, which also counts as not keeping them.
INSTANTIATE_TEST_SUITE_P(
    Maps, PlaneMapCircles,
    ::testing::Values(MapCase{"identity", {}, true, 1.0},
                      MapCase{"moved", PlaneTransform::translation(5, -7), true, 1.0},
                      MapCase{"turned by 37 and scaled by 2.5",
                              PlaneTransform::rotation(37).after(PlaneTransform::scaling(2.5, 2.5)), true, 2.5},
                      MapCase{"mirrored in x", PlaneTransform::scaling(-1, 1), true, 1.0},
                      MapCase{"mirrored and turned by 123",
                              PlaneTransform::rotation(123).after(PlaneTransform::scaling(0.5, -0.5)), true, 0.5},
                      MapCase{"turned by 123 then mirrored",
                              PlaneTransform::scaling(-3, 3).after(PlaneTransform::rotation(123)), true, 3.0},
                      MapCase{"stretched in x", PlaneTransform::scaling(2, 1), false, 0.0},
                      MapCase{"stretched by a millionth", PlaneTransform::scaling(1, 1.000001), false, 0.0},
                      MapCase{"stretched then turned",
                              PlaneTransform::rotation(30).after(PlaneTransform::scaling(1, 3)), false, 0.0},
                      MapCase{"sheared", PlaneTransform{1, 0.5, 0, 0, 1, 0}, false, 0.0},
                      MapCase{"flattened to nothing", PlaneTransform::scaling(0, 0), false, 0.0}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return caseName(info.index, info.param.name); });

// EXPECT_EQ rather than EXPECT_NEAR: turns by any multiple of 90 degrees, including 450 and -270,
// must give exactly 0 and ±1, without the rounding left by a sine of pi.
TEST(PlaneMap, QuarterTurnsAreExact) {
    // A block turned by 90 degrees puts its points exactly where the author drew them.
    for (const auto& [degrees, x, y] : {std::tuple{90.0, 0.0, 1.0},
                                        {180.0, -1.0, 0.0},
                                        {-90.0, 0.0, -1.0},
                                        {450.0, 0.0, 1.0},
                                        {-270.0, 0.0, 1.0},
                                        {0.0, 1.0, 0.0}}) {
        const PlanePoint p = PlaneTransform::rotation(degrees).apply({1, 0});
        EXPECT_EQ(x, p.x) << degrees;
        EXPECT_EQ(y, p.y) << degrees;
    }
    // A turn of 30 degrees is not exact, so it gets a tolerance: cos 30 is about 0.866 and sin 30
    // is 0.5.
    const PlanePoint p = PlaneTransform::rotation(30).apply({1, 0});
    EXPECT_NEAR(0.8660254037844386, p.x, 1e-15);
    EXPECT_NEAR(0.5, p.y, 1e-15);
}

// a.after(b) applies b first and then a. Here (1, 0) is turned to (0, 1), then moved to (10, 1).
TEST(PlaneMap, AfterAppliesTheFirstMapFirst) {
    // An insert at (10, 0) turned by 90 degrees, of a block whose entity sits at (1, 0).
    const PlaneTransform insert = PlaneTransform::translation(10, 0).after(PlaneTransform::rotation(90));
    const PlanePoint p = insert.apply({1, 0});
    EXPECT_EQ(10.0, p.x);
    EXPECT_EQ(1.0, p.y);
    // Scaling runs first: (1, 1) becomes (2, 3), the turn makes it (-3, 2), and the move makes it
    // (7, 2).
    const PlaneTransform nested = insert.after(PlaneTransform::scaling(2, 3));
    const PlanePoint q = nested.apply({1, 1});
    const PlanePoint expected = insert.apply(PlaneTransform::scaling(2, 3).apply({1, 1}));
    EXPECT_EQ(expected.x, q.x);
    EXPECT_EQ(expected.y, q.y);
    // A vector gets the scale and the turn but not the move, so (1, 1) becomes (-3, 2), which is
    // the point's result less 10 in x.
    const PlanePoint v = nested.applyToVector({1, 1});
    EXPECT_EQ(expected.x - 10.0, v.x) << "vectors are not moved";
    EXPECT_EQ(expected.y, v.y);
    // The determinants multiply: 1 for the turn and the move, times 2 × 3 for the scaling, gives
    // 6.
    EXPECT_EQ(6.0, nested.determinant());
    EXPECT_TRUE(PlaneTransform{}.isIdentity());
    EXPECT_FALSE(insert.isIdentity());
}

}  // namespace
}  // namespace tornel::core
