/*
 * Switches the three marks of one day tile, looked up by child name; a mark the tile lacks is
 * skipped.
 */
#include "game/Panel/CheckInPanel/CheckIn.h"

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "game/Effects/RewardFx.h"

namespace game {

void CheckIn::Bind(engine::Binder& b) { b("m_Id", m_Id); }

void CheckIn::OnCreate() {
    getGo = GetObject().Find("Get");
    lightGo = GetObject().Find("Light");
    takenGo = GetObject().Find("Taken");
}

void CheckIn::SetNum(int day) {
    if (getGo) getGo->SetActive(m_Id < day);
    if (lightGo) lightGo->SetActive(m_Id == day);
}

void CheckIn::ShowTaken(bool taken) {
    // An unchanged state returns here, so repeating the call does not replay the pop.
    if (!takenGo || takenGo->ActiveSelf() == taken) return;
    takenGo->SetActive(taken);
    if (taken) RewardFx::Pop(*takenGo);
}

}  // namespace game
