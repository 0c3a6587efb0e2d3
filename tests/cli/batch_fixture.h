// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A `trq batch` session run in-process on a folder of its own.

#include "cli/batch_session.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace trq::cli {

class BatchSessionTest : public ::testing::Test {
protected:
    // Runs the script; "@" in it stands for ScriptFolder(). out_ and err_
    // hold what this run wrote to standard output and error.
    int Run(std::string script)
    {
        const std::string folder = ScriptFolder().string();
        for (std::size_t at = script.find('@'); at != std::string::npos;
             at = script.find('@', at + folder.size()))
            script.replace(at, 1, folder);
        std::istringstream in(script);
        std::ostringstream err;
        outStream_.str({});
        const int rc = session_.Run(in, err);
        out_ = outStream_.str();
        err_ = err.str();
        return rc;
    }

    // The name of the channel in slot `slot` (from 1), empty for a free slot.
    std::string Name(int slot) const
    {
        const TChannel* ch = session_.Doc().ChannelAt(slot - 1);
        return ch ? ch->Name() : std::string();
    }

    // The folder "@" stands for.
    virtual const std::filesystem::path& ScriptFolder() const { return dir_; }

    TempFolder temp_;
    const std::filesystem::path& dir_ = temp_.path();
    std::ostringstream outStream_;
    BatchSession session_{outStream_};
    std::string out_;
    std::string err_;
};

} // namespace trq::cli
