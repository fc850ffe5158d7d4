#pragma once
// The pointer during an exchange: while a transfer waits on the gateway
// (Busy::TransferInProgress) the application's pointer is the busy cursor,
// so that a 17 s upload on a slow line does not look hung; a message box or
// question shown meanwhile (a failure, the firmware screen's cancel
// question) has the ordinary pointer while it is up.
namespace zorvex::BusyCursor {

// Follows Busy from now on (once; later calls do nothing).
void Install();

// A box is up / has gone: the ordinary pointer while any box is up.
void BoxShown();
void BoxClosed();

// Shows a box for its lifetime.
class BoxScope {
public:
    BoxScope() { BoxShown(); }
    ~BoxScope() { BoxClosed(); }
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
};

}  // namespace zorvex::BusyCursor
