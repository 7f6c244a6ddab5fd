/*
 * Checks how a command line becomes a Command: defaults, overrides, rejected input and help. The
 * tests go through the Parse helper, which fixes the version argument, and look only at the
 * returned fields or the thrown UsageError, so no command is run.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace jigsaw::content;

namespace {
// The argument list starts at the command, without a program name. The odd version makes it plain
// in build.version that the default came from here.
Command Parse(const std::vector<std::string>& arguments) { return CommandLine::Parse(arguments, "9.9.9"); }
}  // namespace

TEST(CommandLine, BuildTakesDefaultsAndOverrides) {
    const Command plain = Parse({"build", "--out", "pack"});
    EXPECT_EQ(plain.kind, Command::Kind::Build);
    EXPECT_EQ(plain.build.outDir, "pack");
    EXPECT_EQ(plain.build.size, 1024);
    EXPECT_EQ(plain.build.version, "9.9.9");
    EXPECT_FALSE(plain.build.fromDir.has_value());
    EXPECT_FALSE(plain.build.force);

    const Command full = Parse({"build", "--out", "o", "--from", "mine", "--size", "64", "--version", "2.0", "--force", "--jobs", "3"});
    EXPECT_EQ(full.build.fromDir.value(), "mine");
    EXPECT_EQ(full.build.size, 64);
    EXPECT_EQ(full.build.version, "2.0");
    EXPECT_TRUE(full.build.force);
    EXPECT_EQ(full.build.jobs, 3);
}

TEST(CommandLine, ServeCollectsFaultSwitches) {
    // A repeated --stall adds to the list in the order given, while the other options here hold
    // one value.
    const Command c = Parse({"serve", "--dir", "d", "--port", "8080", "--bind", "::1", "--delay", "250", "--fail-every", "4",
                             "--stall", "/a.jpg", "--stall", "/b.jpg"});
    EXPECT_EQ(c.kind, Command::Kind::Serve);
    EXPECT_EQ(c.serve.dir, "d");
    EXPECT_EQ(c.serve.port, 8080);
    EXPECT_EQ(c.serve.bind, "::1");
    EXPECT_EQ(c.serve.delayMs, 250);
    EXPECT_EQ(c.serve.failEvery, 4);
    EXPECT_EQ(c.serve.stalls, (std::vector<std::string>{"/a.jpg", "/b.jpg"}));
    EXPECT_EQ(Parse({"serve", "--dir", "d"}).serve.port, 0);
    EXPECT_EQ(Parse({"serve", "--dir", "d"}).serve.site, "");
    EXPECT_EQ(Parse({"serve", "--site", "s", "--dir", "d"}).serve.site, "s");
}

TEST(CommandLine, RejectsNonsense) {
    // Most rows are a usable command with one thing spoiled, so a row fails for the reason beside
    // it. "64px" needs a check that the whole text was consumed, as a plain std::stoi would accept
    // it as 64; 70000 is above the highest port, 65535.
    const std::vector<std::vector<std::string>> bad = {
        {"paint"},
        {"build"},                                   // no --out
        {"build", "--out"},                          // missing value
        {"build", "--out", "o", "--size", "big"},    // not a number
        {"build", "--out", "o", "--size", "8"},      // too small
        {"build", "--out", "o", "--size", "64px"},   // trailing junk
        {"build", "--out", "o", "--port", "80"},     // serve option on build
        {"serve"},                                   // no --dir
        {"serve", "--site", "s"},                    // a site alone has no pack
        {"serve", "--dir", "d", "--port", "70000"},  // out of range
        {"serve", "--dir", "d", "--fail-every", "0"},
        {"serve", "--dir", "d", "--stall", "photos/1.jpg"},  // not a request path
    };
    for (const auto& arguments : bad) {
        // Names the failing row in the output, since the loop carries on after a failure.
        std::string joined;
        for (const auto& a : arguments) {
            joined += a + " ";
        }
        EXPECT_THROW(Parse(arguments), UsageError) << joined;
    }
}

TEST(CommandLine, HelpIsNotAnError) {
    EXPECT_EQ(Parse({}).kind, Command::Kind::Help);
    EXPECT_EQ(Parse({"--help"}).kind, Command::Kind::Help);
    // Help wins over the missing --dir, which would otherwise be a UsageError.
    EXPECT_EQ(Parse({"serve", "--help"}).kind, Command::Kind::Help);
}
