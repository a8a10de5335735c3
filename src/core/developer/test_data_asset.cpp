/*
 * Writes a log line at each step of an object's life: the constructor logs the enabling, the
 * destructor the disabling and then the destruction.
 */
#include "core/developer/test_data_asset.h"

#include "engine/base/log.h"

namespace vallundo {

TestDataAsset::TestDataAsset() {
    OnEnable();
}

TestDataAsset::~TestDataAsset() {
    OnDisable();
    OnDestroy();
}

void TestDataAsset::OnEnable() {
    Log::Info("TestDataAsset OnEnable");
}

void TestDataAsset::OnDisable() {
    Log::Info("TestDataAsset OnDisable");
}

void TestDataAsset::OnDestroy() {
    Log::Info("TestDataAsset OnDestroy");
}

}  // namespace vallundo
