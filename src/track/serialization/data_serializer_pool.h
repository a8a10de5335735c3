#pragma once

#include <memory>
#include <vector>

#include "track/serialization/data_object.h"

namespace vallundo {

/// Hands out objects made once and reused: `ReturnAllAllocatedObjects` takes every one back at a stroke, and
/// whatever was handed out is then handed out again. Objects are made on demand by T's default constructor.
template <class T>
class GenericDataSerializerPool {
public:
    GenericDataSerializerPool() = default;
    explicit GenericDataSerializerPool(int startingSize) {
        for (int i = 0; i < startingSize; ++i) {
            Make();
        }
    }
    virtual ~GenericDataSerializerPool() = default;

    std::shared_ptr<T> GetNew() {
        if (allocatedIndex == allocatedCount) {
            Make();
        }
        return allocated[allocatedIndex++];
    }

    /// Everything handed out becomes free again; its contents stay as they were.
    virtual void ReturnAllAllocatedObjects() { allocatedIndex = 0; }

    /// Forgets every object, so the pool starts again from nothing.
    void Clear() {
        allocated.clear();
        allocatedCount = 0;
        allocatedIndex = 0;
    }

    /// How many have been made.
    int AllocatedCount() const { return allocatedCount; }

protected:
    std::vector<std::shared_ptr<T>> allocated;
    int allocatedCount = 0;  ///< Objects made so far.
    int allocatedIndex = 0;  ///< The next one to hand out.

private:
    void Make() {
        allocated.push_back(std::make_shared<T>());
        ++allocatedCount;
    }
};

/// The pool of tree nodes, which it empties as it takes them back.
class DataObjectPool final : public GenericDataSerializerPool<DataObject> {
public:
    using GenericDataSerializerPool::GenericDataSerializerPool;

    /// Clears each node handed out, from the last back to the first.
    void ReturnAllAllocatedObjects() override;
};

/// Arrays of one length each; the length is the one asked for when an array is made.
template <class T>
class GenericDataSerializerArrayPool {
public:
    GenericDataSerializerArrayPool() = default;
    GenericDataSerializerArrayPool(int startingSize, int arraySize) {
        for (int i = 0; i < startingSize; ++i) {
            Make(arraySize);
        }
    }

    std::shared_ptr<std::vector<T>> GetNew(int n) {
        if (allocatedIndex == allocatedCount) {
            Make(n);
        }
        return allocated[allocatedIndex++];
    }

    /// Everything handed out becomes free again; the numbers stay as they were.
    void ReturnAllAllocatedObjects() { allocatedIndex = 0; }

    void Clear() {
        allocated.clear();
        allocatedCount = 0;
        allocatedIndex = 0;
    }

    int AllocatedCount() const { return allocatedCount; }

private:
    void Make(int n) {
        allocated.push_back(std::make_shared<std::vector<T>>(static_cast<std::size_t>(n)));
        ++allocatedCount;
    }

    std::vector<std::shared_ptr<std::vector<T>>> allocated;
    int allocatedCount = 0;
    int allocatedIndex = 0;
};

/// The pools that the reader of the byte form draws its nodes and its small arrays from: vectors, rotations and
/// colours are read by the thousand as segments load and items are made. Made on first use.
class DataSerializerPool {
public:
    static DataObject::Node GetDataObject();
    /// Pooled when four long (byte colours), else new.
    static DataObject::Ints GetIntArray(int size);
    /// Pooled when two, three or four long (vectors, rotations, colours), else new.
    static DataObject::Floats GetFloatArray(int size);
    static DataObject::Texts GetStringArray(int size);
    static DataObject::Nodes GetDataObjectArray(int size);

    /// Takes back everything that the five pools handed out. A tree read since is no longer valid.
    static void ReturnAllAllocatedObjects();
    /// Drops every pooled node and array.
    static void EmptyAllPools();
    /// Logs how many nodes and arrays each pool has made.
    static void LogStats();

private:
    struct Pools;
    static Pools& Get();
};

}  // namespace vallundo
