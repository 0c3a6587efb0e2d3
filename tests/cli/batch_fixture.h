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
    // Runs the script; "@" in it stands for scriptFolder(). out_ and err_
    // hold what this run wrote to standard output and error.
    int run(std::string script)
    {
        const std::string folder = scriptFolder().string();
        for (std::size_t at = script.find('@'); at != std::string::npos;
             at = script.find('@', at + folder.size()))
            script.replace(at, 1, folder);
        std::istringstream in(script);
        std::ostringstream err;
        outStream_.str({});
        const int rc = session_.run(in, err);
        out_ = outStream_.str();
        err_ = err.str();
        return rc;
    }

    // The name of the channel in slot `slot` (from 1), empty for a free slot.
    std::string name(int slot) const
    {
        const Channel* ch = session_.doc().channelAt(slot - 1);
        return ch ? ch->name() : std::string();
    }

    // The folder "@" stands for.
    virtual const std::filesystem::path& scriptFolder() const { return dir_; }

    TempFolder temp_;
    const std::filesystem::path& dir_ = temp_.path();
    std::ostringstream outStream_;
    BatchSession session_{outStream_};
    std::string out_;
    std::string err_;
};

} // namespace trq::cli
