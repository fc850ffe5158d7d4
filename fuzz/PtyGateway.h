#pragma once
// A gateway played from a fuzz input on a pseudo-terminal pair, so that the
// transfer sequences run through the real driver. The program's side is
// published as COM7 in a temporary port folder.
//
// The gateway waits for the program's requests (their lengths are given in
// order) and answers request i with reply i as soon as the request is whole.
// When the program has read every byte sent and the line has been quiet for
// a few milliseconds the gateway has nothing more to say: it then ends the
// program's wait as its time-out would (AppState().TimedOut), so that an
// input costs milliseconds, not the sequence's seconds. All of this runs in
// the driver's yields (EventHook), on the program's own thread.
#include <chrono>
#include <string>
#include <vector>

#include "tests/link/PtyPair.h"

namespace zorvex::fuzzing {

class PtyGateway {
public:
    static constexpr int kPort = 7;

    // The one gateway of the process (made at the first call; aborts when
    // no pseudo-terminal can be had).
    static PtyGateway& Shared();
    ~PtyGateway();

    // Starts one exchange on AppState's port, which it sets to kPort: forgets
    // what came before.
    void Script(std::vector<size_t> requestLengths, std::vector<std::string> replies);
    // Everything the program wrote during the exchange (collected once more
    // after the sequence has ended).
    const std::string& Received();

private:
    PtyGateway();
    void Pump();
    void Collect();
    void Send(const std::string& bytes);
    int SlaveWaiting() const;

    testing::PtyPair pty_;
    std::vector<size_t> requestLengths_;
    std::vector<std::string> replies_;
    size_t answered_ = 0;
    size_t requestEnd_ = 0;
    std::string received_;
    int lastWaiting_ = 0;
    std::chrono::steady_clock::time_point lastChange_;
};

}  // namespace zorvex::fuzzing
