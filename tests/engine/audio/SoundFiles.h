#pragma once

#include <filesystem>

// Small sound files written by the tests themselves: a mono tone of the given length.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050);
void WriteOgg(const std::filesystem::path& file, double seconds, int rate = 22050);
