#pragma once

namespace vallundo {

/// An asset with no data that logs its lifetime: made (enabled), given up (disabled) and destroyed, to see when the
/// game loads and drops its assets.
class TestDataAsset {
public:
    TestDataAsset();
    ~TestDataAsset();
    TestDataAsset(const TestDataAsset&) = delete;
    TestDataAsset& operator=(const TestDataAsset&) = delete;

    void OnEnable();
    void OnDisable();
    void OnDestroy();
};

}  // namespace vallundo
