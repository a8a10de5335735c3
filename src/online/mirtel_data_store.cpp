#include "online/mirtel_data_store.h"

#include "engine/scene/world.h"

namespace vallundo {
namespace {

constexpr const char* NO_BACKEND = "There is not backend for the current platform";

}  // namespace

REGISTER_COMPONENT(MirtelDataStore);

MirtelDataStore* MirtelDataStore::Instance() {
    return FindComponent<MirtelDataStore>();
}

void MirtelDataStore::ReadData(BackendRes answer) {
    answer(false, NO_BACKEND);
}

void MirtelDataStore::WriteData(const std::string& /*data*/, bool /*force*/, BackendRes answer) {
    answer(false, NO_BACKEND);
}

}  // namespace vallundo
