#include "cli/commands.h"

namespace trq::cli {

void registerLinkCommands(CLI::App& /*app*/, int& /*exitCode*/)
{
}

} // namespace trq::cli
