#pragma once

#include <algorithm>
#include <vector>

namespace vallundo {

/// The components that one of the engine's systems updates, in the order in which they joined. They may join and
/// leave while the list is being walked; one that joins meanwhile waits for the next walk.
template <class T>
class ActiveList {
public:
    void Add(T& member) { members.push_back(&member); }
    void Remove(T& member) { std::ranges::replace(members, &member, nullptr); }

    template <class Visit>
    void ForEach(Visit visit) {
        std::erase(members, nullptr);
        const std::size_t count = members.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (members[i] != nullptr) {
                visit(*members[i]);
            }
        }
    }

private:
    std::vector<T*> members;
};

}  // namespace vallundo
