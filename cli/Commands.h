#pragma once
// zorvex-cli's commands. Results go to standard output, progress and
// messages to standard error. Exit status: 0 success, 1 a difference found,
// 2 a usage error (one line naming it, then where the help is), 3 the
// gateway did not answer or a transfer failed, 4 a file that cannot be read,
// is not a Zorvex configuration, is of another model, or that the wizard
// would refuse, 5 the port cannot be opened (another program holds it, its
// device does not exist, it is not a serial line), said with the driver's
// error text.
namespace zorvex::Cli {

enum Exit { kSuccess = 0, kDifferent = 1, kUsage = 2, kTransferFailed = 3, kBadFile = 4, kPortUnopened = 5 };

// Runs the command line (a QCoreApplication must exist).
int Run(int argc, char** argv);

}  // namespace zorvex::Cli
