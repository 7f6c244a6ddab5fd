#pragma once

#include <filesystem>
#include <string>

#include "EngineFixture.h"

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A fresh engine whose data folder is a temporary one, so no test touches the real home.
class IoTest : public EngineTest {
protected:
    IoTest();
    ~IoTest() override;

    std::string DatabasePath() const;

    TempFolder data;
};
