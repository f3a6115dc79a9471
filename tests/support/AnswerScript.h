#pragma once
// The script behind a replaceable dialog service in tests: it records every
// call and answers from a queue, with a default-made answer once the queue
// is empty.
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

template <class Call, class Answer> class AnswerScript {
  public:
    Answer Next(const Call& call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        if (answers_.empty())
            return Answer{};
        Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void Push(Answer answer) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<Call> calls_;
};

} // namespace platform
