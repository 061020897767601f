// The configuration and services files share the JSON reader's nesting limit: a file nested
// far deeper than any real one is refused with one error naming it, where the recursive parser
// used to overflow the stack at start-up.

#include <gtest/gtest.h>

#include <string>

#include "content/GameConfig.h"
#include "content/ServicesSetup.h"

namespace {

TEST(DeepJson, ConfigurationAndServicesFilesAreRefusedNotOverflowed) {
    const std::string deep =
        "{\"ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    content::GameConfig config;
    EXPECT_FALSE(content::GameConfig::FromJson(deep, "config.json", &config, &error));
    EXPECT_EQ(error.rfind("config.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("nested deeper than the limit of 64 levels"), std::string::npos) << error;

    error.clear();
    content::ServicesSetup::Options services;
    EXPECT_FALSE(
        content::ServicesSetup::Options::FromJson(deep, "services.json", &services, &error));
    EXPECT_EQ(error.rfind("services.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("nested deeper than the limit of 64 levels"), std::string::npos) << error;
}

}  // namespace
