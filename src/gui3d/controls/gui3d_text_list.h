#pragma once

#include <string>
#include <vector>

#include "gui3d/controls/gui3d_pooled_page_slider.h"

namespace vallundo {

class GUI3DText;
class GUI3DTextPage;

/// A tile that shows its item, a text, in its label.
class GUI3DTextTile final : public GUI3DPooledPageSliderItem<std::string, GUI3DTextPage> {
public:
    Ref<GUI3DText> Label;

    void Describe(Fields& fields) override;
    void Refresh() override;
};

class GUI3DTextPage final : public GUI3DPooledPage<std::string, GUI3DTextPage> {};

/// Pages of texts written in the scene's data, for lists that need no code of their own.
class GUI3DTextPageSlider final : public GUI3DPooledPageSlider<std::string, GUI3DTextPage> {
public:
    std::vector<std::string> Items;  ///< Added in order when the screen sets the slider up.

    void Describe(Fields& fields) override;
    void GUI3DInit() override;

private:
    bool filled = false;
};

}  // namespace vallundo
