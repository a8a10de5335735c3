#include "screens/intro/skip_introduction_button.h"

#include "engine/scene/fields.h"
#include "gui3d/gui3d_interactive_object.h"
#include "run/introduction_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SkipIntroductionButton);

void SkipIntroductionButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    // The film's closing fade is already under way after the first release.
    if (!IntroductionManager::IsAvailable()) {
        return;
    }
    IntroductionManager& introduction = *IntroductionManager::Instance();
    if (introduction.IsIntroductionActive() && !introduction.IsSkipped()) {
        introduction.FinishIntroduction();
    }
}

}  // namespace vallundo
