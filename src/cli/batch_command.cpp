#include "cli/commands.h"

namespace trq::cli {

void registerBatchCommand(CLI::App& /*app*/, int& /*exitCode*/)
{
}

} // namespace trq::cli
