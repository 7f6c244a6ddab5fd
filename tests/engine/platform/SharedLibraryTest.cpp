/*
 * Checks that a library wrapper tries a list of names in order, and that binding a function either
 * fills a typed pointer or nulls it and gives the reason in Error(). The first test needs a system
 * where libc.so.6 can be loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace shared_library_test {

constexpr const char* kNoSuchLibrary = "libjigsaw-no-such-library.so.9";

TEST(SharedLibraryTest, TheFirstNameThatLoadsIsOpenedAndItsFunctionsCalled) {
    engine::SharedLibrary libc({kNoSuchLibrary, "libc.so.6"});
    ASSERT_TRUE(libc.Loaded()) << libc.Error();
    EXPECT_EQ(libc.Error(), "") << "a later name loaded, so nothing went wrong";
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.Bind(length, "strlen")) << libc.Error();
    EXPECT_EQ(length("jigsaw"), 6u);

    // Starts out non-null, so the null check below proves that a failed Bind clears the pointer.
    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(libc.Bind(missing, "jigsaw_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(libc.Error().find("jigsaw_no_such_function"), std::string::npos) << libc.Error();
}

TEST(SharedLibraryTest, ALibraryNoNameOpensSaysWhyForEachAndBindsNothing) {
    engine::SharedLibrary none({kNoSuchLibrary, "libjigsaw-other-missing.so"});
    EXPECT_FALSE(none.Loaded());
    EXPECT_NE(none.Error().find(kNoSuchLibrary), std::string::npos) << none.Error();
    EXPECT_NE(none.Error().find("libjigsaw-other-missing.so"), std::string::npos) << none.Error();
    // Bind must clear a valid pointer even when no library is open.
    decltype(&std::strlen) length = &std::strlen;
    EXPECT_FALSE(none.Bind(length, "strlen"));
    EXPECT_EQ(length, nullptr);
}

}  // namespace shared_library_test
