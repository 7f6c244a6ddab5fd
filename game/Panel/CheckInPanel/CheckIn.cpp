#include "game/Panel/CheckInPanel/CheckIn.h"

#include "engine/core/Binder.h"
#include "engine/core/Object.h"

namespace game {

void CheckIn::Bind(engine::Binder& b) { b("m_Id", m_Id); }

void CheckIn::OnCreate() {
    getGo = GetObject().Find("Get");
    lightGo = GetObject().Find("Light");
}

void CheckIn::SetNum(int day) {
    if (getGo) getGo->SetActive(m_Id < day);
    if (lightGo) lightGo->SetActive(m_Id == day);
}

}  // namespace game
