/*
 * Keeps one shared set of pools from which tree nodes and short number arrays are drawn. Objects
 * are requested singly, but returning and emptying act on all pools together, so a round may end
 * only when nobody still reads from it. Array lengths without a pool get fresh allocations that no
 * return touches.
 */
#include "track/serialization/data_serializer_pool.h"

#include "engine/base/log.h"

namespace vallundo {

void DataObjectPool::ReturnAllAllocatedObjects() {
    for (int i = allocatedIndex - 1; i >= 0; --i) {
        // GetNew hands nodes out as they are, so they are emptied here. With 3 handed out, the
        // nodes at 2, 1 and 0 are cleared and the rest are left alone.
        allocated[static_cast<std::size_t>(i)]->Clear();
    }
    allocatedIndex = 0;
}

struct DataSerializerPool::Pools {
    DataObjectPool dataObjectPool{1024};
    GenericDataSerializerArrayPool<float> float2Pool{256, 2};
    GenericDataSerializerArrayPool<float> float3Pool{2048, 3};
    GenericDataSerializerArrayPool<float> float4Pool{1024, 4};
    GenericDataSerializerArrayPool<int> int4Pool{128, 4};
};

DataSerializerPool::Pools& DataSerializerPool::Get() {
    static Pools pools;
    return pools;
}

DataObject::Node DataSerializerPool::GetDataObject() {
    return Get().dataObjectPool.GetNew();
}

DataObject::Ints DataSerializerPool::GetIntArray(int size) {
    // A pool must be asked for one length only, since GetNew heeds its argument just when it makes
    // an array. A reused array still holds old numbers, so the caller has to fill every place.
    if (size == 4) {
        return Get().int4Pool.GetNew(size);
    }
    return std::make_shared<std::vector<int>>(static_cast<std::size_t>(size));
}

DataObject::Floats DataSerializerPool::GetFloatArray(int size) {
    Pools& pools = Get();
    switch (size) {
        case 2:
            return pools.float2Pool.GetNew(size);
        case 3:
            return pools.float3Pool.GetNew(size);
        case 4:
            return pools.float4Pool.GetNew(size);
        default:
            return std::make_shared<std::vector<float>>(static_cast<std::size_t>(size));
    }
}

DataObject::Texts DataSerializerPool::GetStringArray(int size) {
    return std::make_shared<std::vector<std::string>>(static_cast<std::size_t>(size));
}

DataObject::Nodes DataSerializerPool::GetDataObjectArray(int size) {
    return std::make_shared<std::vector<DataObject::Node>>(static_cast<std::size_t>(size));
}

void DataSerializerPool::ReturnAllAllocatedObjects() {
    Pools& pools = Get();
    pools.dataObjectPool.ReturnAllAllocatedObjects();
    pools.float2Pool.ReturnAllAllocatedObjects();
    pools.float3Pool.ReturnAllAllocatedObjects();
    pools.float4Pool.ReturnAllAllocatedObjects();
    pools.int4Pool.ReturnAllAllocatedObjects();
}

// An object still held elsewhere lives on through its shared pointer. The starting sizes are not
// made again; later requests make objects one at a time.
void DataSerializerPool::EmptyAllPools() {
    Pools& pools = Get();
    pools.dataObjectPool.Clear();
    pools.float2Pool.Clear();
    pools.float3Pool.Clear();
    pools.float4Pool.Clear();
    pools.int4Pool.Clear();
}

void DataSerializerPool::LogStats() {
    const Pools& pools = Get();
    Log::Info("Allocated DataObject: {}", pools.dataObjectPool.AllocatedCount());
    Log::Info("Allocated float[2]: {}", pools.float2Pool.AllocatedCount());
    Log::Info("Allocated float[3]: {}", pools.float3Pool.AllocatedCount());
    Log::Info("Allocated float[4]: {}", pools.float4Pool.AllocatedCount());
    Log::Info("Allocated int[4]: {}", pools.int4Pool.AllocatedCount());
}

}  // namespace vallundo
