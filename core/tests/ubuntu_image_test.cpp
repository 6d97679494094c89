#include "tarnelsetup/ubuntu_image.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

TEST(UbuntuImageTest, LookupIsExact) {
    const auto& catalog = UbuntuImage::catalog();
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(findImage(catalog, "ubuntu-24.04.3-amd64")->architecture, "amd64");
    EXPECT_EQ(findImage(catalog, "ubuntu-24.04.3-arm64")->architecture, "arm64");
    for (const char* id : {"Ubuntu-24.04.3-amd64", "ubuntu-24.04.3-amd64 ", ""}) {
        EXPECT_FALSE(findImage(catalog, id).has_value()) << '"' << id << '"';
    }
}

TEST(UbuntuImageTest, CatalogRoundTripsThroughJSON) {
    const auto& catalog = UbuntuImage::catalog();
    const std::string text = writeJSON(catalogToJSON(catalog));
    EXPECT_EQ(catalogFromJSON(parseJSON(text)), catalog);
    const re2::RE2 digest("[0-9a-f]{64}");
    for (const auto& row : catalog) {
        EXPECT_TRUE(fullMatch(row.sha256, digest)) << row.id;
        EXPECT_EQ(row.url.rfind("https://", 0), 0u) << row.id;
        EXPECT_FALSE(row.fixture);
    }
}

TEST(UbuntuImageTest, EveryKeyIsRequired) {
    for (const char* key : {"id", "version", "architecture", "url", "sha256", "fixture"}) {
        nlohmann::json object = UbuntuImage::catalog().front().toJSON();
        object.erase(key);
        EXPECT_THROW(UbuntuImage::fromJSON(object), JSONDecodingError) << key;
    }
    nlohmann::json wrongType = UbuntuImage::catalog().front().toJSON();
    wrongType["fixture"] = "false";
    EXPECT_THROW(UbuntuImage::fromJSON(wrongType), JSONDecodingError);
    nlohmann::json extra = UbuntuImage::catalog().front().toJSON();
    extra["mirror"] = "x";
    EXPECT_EQ(UbuntuImage::fromJSON(extra), UbuntuImage::catalog().front());
}

}  // namespace
}  // namespace tarnelsetup
