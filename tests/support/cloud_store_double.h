#pragma once

#include <deque>
#include <optional>

#include "core/save/cloud_sync.h"

namespace vallundo {

/// A cloud copy in memory. It does what it was asked, and answers, only when the test says so.
class CloudStoreDouble final : public ICloudStore {
public:
    std::optional<std::string> Text;
    bool FailWrites = false;
    int Writes = 0;  ///< Those that succeeded.

    void ReadData(Answer answer) override {
        waiting.push_back([this, answer] { answer(Text.has_value(), Text.value_or("State key not found")); });
    }

    void WriteData(const std::string& text, Answer answer) override {
        waiting.push_back([this, text, answer] {
            if (!FailWrites) {
                Text = text;
                ++Writes;
            }
            answer(!FailWrites, "");
        });
    }

    std::size_t Waiting() const { return waiting.size(); }

    void AnswerNext() {
        const std::function<void()> next = waiting.at(0);
        waiting.pop_front();
        next();
    }

    void AnswerAll() {
        while (!waiting.empty()) {
            AnswerNext();
        }
    }

private:
    std::deque<std::function<void()>> waiting;
};

}  // namespace vallundo
