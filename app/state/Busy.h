#pragma once
// Whether a transfer sequence is waiting on the gateway. While it is, the
// screens ignore every control that would start another transfer, change
// the COM port, close or leave a screen, or exit, and refuse window close
// requests. Screens may subscribe to grey those controls meanwhile.
#include <functional>

namespace zorvex::Busy {

bool TransferInProgress();

// Marks a transfer for its lifetime (nests).
class TransferScope {
public:
    TransferScope();
    ~TransferScope();
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;
};

// Called with true when the first scope starts and false when the last ends.
// Returns an id for Unsubscribe.
int Subscribe(std::function<void(bool busy)> listener);
void Unsubscribe(int id);

}  // namespace zorvex::Busy
