/*
 * Decides from the screen's shape or the platform whether a scene object shows. The square-screen
 * component sets its object's active state once, at creation, while the platform component decides
 * on each activation and only ever hides.
 */
#include "screens/menu/platform_visibility.h"

#include <algorithm>

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(DisableOnSquareAspectRatio);
REGISTER_COMPONENT(ShowOnlyOnPlatforms);

void DisableOnSquareAspectRatio::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Enable", Enable);
}

void DisableOnSquareAspectRatio::OnCreated() {
    // Without Enable, 1024 by 768 compares false with false and shows, while 1024 by 1024 hides;
    // Enable swaps the two.
    Object().SetActive((Screen::Width() == Screen::Height()) == Enable);
}

void ShowOnlyOnPlatforms::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("platforms", platforms);
    fields.Add("Disable", Disable);
    fields.Add("DisableOnOuya", DisableOnOuya);
    fields.Add("DisableIfNotOuya", DisableIfNotOuya);
    fields.Add("showOnAmazonKindle", showOnAmazonKindle);
}

bool ShowOnlyOnPlatforms::IsVisibleOn(Platform platform) const {
    if (platforms.empty()) {
        return !Disable;
    }
    if (std::find(platforms.begin(), platforms.end(), platform) == platforms.end()) {
        return Disable;
    }
    // With the default flags a listed platform hides here and an unlisted one hides above, so only
    // an empty list shows.
    return !Disable && !DisableIfNotOuya && !showOnAmazonKindle;
}

void ShowOnlyOnPlatforms::OnActivated() {
    if (!guiObject) {
        guiObject = GetComponent<GUI3DObject>();
    }
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    if (IsVisibleOn(Application::CurrentPlatform())) {
        return;
    }
    if (text) {
        text->SetVisible(false);
    } else if (guiObject) {
        guiObject->SetVisible(false);
    } else {
        Object().SetActive(false);
    }
}

}  // namespace vallundo
