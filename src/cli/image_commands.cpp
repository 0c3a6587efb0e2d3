#include "cli/commands.h"

namespace trq::cli {

void registerImageCommands(CLI::App& /*app*/, int& /*exitCode*/)
{
}

} // namespace trq::cli
