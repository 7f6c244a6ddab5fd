/*
 * The constructor sets the clock to a fixed day before a menu opens, and the helpers let a test
 * compare the live record with the saved one, read labels and script the advertisements.
 */
#include "MenuFixture.h"

#include "engine/io/SaveStore.h"
#include "engine/platform/MessageRouter.h"
#include "engine/ui/Text.h"
#include "game/Panel/Main_UISystem.h"

using Record = engine::RecordingActivity::Record;

MenuTest::MenuTest() {
    checkInTaken = false;
    engine->GetClock().Set(engine::DateTime::FromCivil(2027, 1, 5, 9, 0));
}

game::JigsawData MenuTest::Stored() const {
    auto stored = engine::SaveStore::Load<game::JigsawData>(game::JigsawData::kSaveKey);
    // An ASSERT cannot return from a non-void function, so a missing record is noted as a failure
    // and a default one handed back.
    EXPECT_TRUE(stored.Loaded()) << "no record in the store";
    return stored.Loaded() ? *stored.value : game::JigsawData{};
}

engine::DateTime MenuTest::Today() const { return engine->GetClock().Today(); }

engine::DateTime MenuTest::Yesterday() const {
    return engine::DateTime::FromTicks(Today().Ticks() - engine::DateTime::kTicksPerDay);
}

std::string MenuTest::TextOf(const std::string& path) const {
    engine::Object* o = engine->FindByPath(path);
    return o ? o->GetComponent<engine::Text>()->text : "<no " + path + ">";
}

void MenuTest::AnswerAds(const char* answer) {
    // The lambda keeps only the pointer, so the text must outlive the reply, as a literal does.
    activity->SetReply([answer](const Record& r) {
        if (r.method == "OpenRewardAd") engine::SendMessage("JigsawAdMgr", "Callback", answer);
    });
}

game::Main_UISystem& MenuTest::Hub() const { return *game::Main_UISystem::Ins; }
