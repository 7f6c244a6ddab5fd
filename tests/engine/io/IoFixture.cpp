#include "IoFixture.h"

#include <stdlib.h>

#include "engine/io/Database.h"
#include "engine/io/Files.h"

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

IoTest::IoTest() { engine::Files::SetDataPath(data.Path()); }

IoTest::~IoTest() {
    app.reset();
    engine.reset();
    engine::Files::SetDataPath("");
}

std::string IoTest::DatabasePath() const { return engine::Files::Join(data.Path(), engine::Database::kFileName); }
