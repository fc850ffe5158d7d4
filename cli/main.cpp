// zorvex-cli: uploads, downloads, shows and compares gateway configurations
// from a script, on the plain libraries and Qt Core only (no display).
#include <QCoreApplication>

#include "cli/Commands.h"
#include "models/registry/RegisterModels.h"

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    QCoreApplication app(argc, argv);
    return zorvex::Cli::Run(argc, argv);
}
