/*
 * Fills a paged list from texts in the scene's data: the slider adds each string as an item, and a
 * tile writes its string into its label.
 */
#include "gui3d/controls/gui3d_text_list.h"

#include "engine/scene/fields.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DTextTile);
REGISTER_COMPONENT(GUI3DTextPage);
REGISTER_COMPONENT(GUI3DTextPageSlider);

void GUI3DTextTile::Describe(Fields& fields) {
    GUI3DPooledPageSliderItem::Describe(fields);
    fields.Add("Label", Label);
}

void GUI3DTextTile::Refresh() {
    if (Label) {
        Label->SetText(Item);
    }
}

void GUI3DTextPageSlider::Describe(Fields& fields) {
    GUI3DPooledPageSlider::Describe(fields);
    fields.Add("Items", Items);
}

void GUI3DTextPageSlider::GUI3DInit() {
    GUI3DPooledPageSlider::GUI3DInit();
    // A repeated setup must not add the items again, or two texts would show as four.
    if (filled) {
        return;
    }
    filled = true;
    for (const std::string& item : Items) {
        AddItem(item, std::vector<std::any>());
    }
}

}  // namespace vallundo
