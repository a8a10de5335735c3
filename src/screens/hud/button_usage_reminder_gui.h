#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(screens): the HUD's reminders.
class ButtonUsageReminderGUI final : public ComponentSingletonGUI3D<ButtonUsageReminderGUI> {
public:
    void ShowSprintReminder() {}
    void Hide() {}  // TODO(screens): the reminders hide at a death.
};

}  // namespace vallundo
