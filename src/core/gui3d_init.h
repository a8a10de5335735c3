#pragma once

namespace vallundo {

/// A component that its screen sets up and tears down, also while its object is inactive.
class IGUI3DInit {
public:
    virtual void GUI3DInit() = 0;
    virtual void GUI3DDestroy() = 0;

protected:
    ~IGUI3DInit() = default;
};

}  // namespace vallundo
