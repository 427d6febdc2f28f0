#pragma once
// A fixed set of pre-made objects handed out and taken back. The set is made once, when the scene
// is built; taking from an empty pool yields nothing and the pool never grows, so a caller that
// gets nothing simply does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace berrova::engine {

// How a pool switches its objects on and off. Anything with SetActive(bool) works as it is.
template <class T>
struct PoolActivation {
    static void Set(T& object, bool active) { object.SetActive(active); }
};

template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    ObjectPool() = default;
    // Makes `count` objects with `make`; each starts inactive, ready to be taken.
    ObjectPool(int count, const Factory& make) { Fill(count, make); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Adds `count` objects made by `make` (the pool owns them). A factory that yields nothing adds
    // nothing for that copy. Meant for scene building only.
    void Fill(int count, const Factory& make) {
        for (int i = 0; i < count && make; ++i) Add(make());
    }
    // Adds one object the pool owns. Null does nothing.
    T* Add(std::unique_ptr<T> object) {
        if (!object) return nullptr;
        T* raw = object.get();
        owned_.push_back(std::move(object));
        Adopt(*raw);
        return raw;
    }
    // Adds an object owned elsewhere (e.g. by the scene tree); it must outlive the pool's use.
    void Adopt(T& object) {
        members_.push_back(&object);
        PoolActivation<T>::Set(object, false);
        stackPool_.push_back(&object);
    }

    // The last object pushed, activated; nullptr when the pool is empty.
    T* Pop() {
        if (stackPool_.empty()) return nullptr;
        T* object = stackPool_.back();
        stackPool_.pop_back();
        PoolActivation<T>::Set(*object, true);
        return object;
    }

    // Deactivates the object and makes it available again. Objects that are not this pool's, and
    // objects already waiting in it, are refused (logged): taking one twice would put the same
    // object in two places at once.
    void Push(T* tempObj) {
        if (tempObj == nullptr) return;
        if (std::find(members_.begin(), members_.end(), tempObj) == members_.end()) {
            Log().error("ObjectPool: refused an object that does not belong to this pool");
            return;
        }
        if (std::find(stackPool_.begin(), stackPool_.end(), tempObj) != stackPool_.end()) {
            Log().warn("ObjectPool: object pushed back twice; ignored");
            return;
        }
        PoolActivation<T>::Set(*tempObj, false);
        stackPool_.push_back(tempObj);
    }

    // Number of objects the pool was made with.
    int count() const { return static_cast<int>(members_.size()); }
    // Objects waiting to be taken.
    int available() const { return static_cast<int>(stackPool_.size()); }
    bool Contains(const T* object) const {
        return std::find(members_.begin(), members_.end(), object) != members_.end();
    }
    bool IsWaiting(const T* object) const {
        return std::find(stackPool_.begin(), stackPool_.end(), object) != stackPool_.end();
    }
    // Every object of the pool, taken or not, in the order they were made.
    const std::vector<T*>& members() const { return members_; }

private:
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> members_;
    std::vector<T*> stackPool_;
};

// A pool of copies of a template scene object, made under `holder` (which owns them). With
// isResizable every copy's scale is reset to 1.
inline void FillFromTemplate(ObjectPool<SceneObject>& pool, const SceneObject& obj,
                             SceneObject& holder, int count, bool isResizable) {
    for (int i = 0; i < count; ++i) {
        SceneObject* copy = holder.AddChild(obj.Clone());
        if (copy == nullptr) continue;
        if (isResizable) copy->SetLocalScale(1.0f);
        pool.Adopt(*copy);
    }
}

}  // namespace berrova::engine
