// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/paths.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace trq::config;

namespace {

// Sets or clears an environment variable for one test and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolder, TrqeditHomeWins)
{
    TempFolder dir;
    ScopedEnv home("TRQEDIT_HOME", dir.path().string());
    EXPECT_EQ(programFolder(), dir.path());
    EXPECT_EQ(configFilePath(), dir / "trqedit.ini");
    EXPECT_EQ(resourceFolders().front(), dir.path());
}

// The Lyngsat database and the download library are data: an installed
// program keeps them in the per-user data folder, its settings in the
// configuration folder; TRQEDIT_HOME and a writable program folder keep
// everything together.
TEST(dataFolder, InstalledProgramKeepsDataInTheXdgDataFolder)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "prefix" / "bin");
    std::filesystem::create_directories(dir / "prefix" / "share" / "trqedit");
    const std::filesystem::path bin = dir / "prefix" / "bin";
    ScopedEnv noHome("TRQEDIT_HOME", std::nullopt);
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    {
        ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
        EXPECT_EQ(dataFolderFor(bin), dir / "data" / "trqedit");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "trqedit"));
    }
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(dataFolderFor(bin), dir / "home" / ".local" / "share" / "trqedit");
    }
    // A folder the program may write to, not an installed one: together.
    std::filesystem::create_directories(dir / "portable");
    EXPECT_EQ(dataFolderFor(dir / "portable"), programFolder());
    ScopedEnv together("TRQEDIT_HOME", (dir / "together").string());
    EXPECT_EQ(dataFolderFor(bin), dir / "together");
}

TEST(dataFolder, DataAlreadyInTheConfigurationFolderStayFound)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "prefix" / "bin");
    std::filesystem::create_directories(dir / "prefix" / "share" / "trqedit");
    std::filesystem::create_directories(dir / "config" / "trqedit" / "Lyngsat" / "Database");
    ScopedEnv noHome("TRQEDIT_HOME", std::nullopt);
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
    EXPECT_EQ(dataFolderFor(dir / "prefix" / "bin"), dir / "config" / "trqedit");
    // Once the data folder holds data, it wins.
    std::filesystem::create_directories(dir / "data" / "trqedit" / "Lyngsat");
    EXPECT_EQ(dataFolderFor(dir / "prefix" / "bin"), dir / "data" / "trqedit");
}

TEST(ProgramFolder, EmptyTrqeditHomeIsIgnored)
{
    ScopedEnv home("TRQEDIT_HOME", std::string());
    std::filesystem::path exeFolder = executableFolder();
    ASSERT_FALSE(exeFolder.empty());
    // The test binary lies in the build tree, where we may write.
    EXPECT_EQ(programFolder(), exeFolder);
}

TEST(ProgramFolder, ResourcesAreFoundInTheProgramFolderFirst)
{
    TempFolder dir;
    ScopedEnv home("TRQEDIT_HOME", dir.path().string());
    // Nothing there yet: the shipped languages beside the executable, if
    // the build put them there, else the program's folder.
    const std::filesystem::path shipped = executableFolder() / "Languages";
    EXPECT_EQ(languagesFolder(), std::filesystem::is_directory(shipped) ? shipped : dir / "Languages");
    std::filesystem::create_directory(dir / "Languages");
    writeFile(dir / "load2100.ldr", "x");
    writeFile(dir / "load4200.ldr", "y");
    EXPECT_EQ(languagesFolder(), dir / "Languages");
    EXPECT_EQ(loaderFilePath(0), dir / "load2100.ldr");
    EXPECT_EQ(loaderFilePath(1), dir / "load4200.ldr");
    EXPECT_FALSE(loaderFilePath(2));
    EXPECT_FALSE(loaderFilePath(-1));
}

TEST(ProgramFolder, ResourceFoldersIncludeTheExecutablesFolders)
{
    TempFolder dir;
    ScopedEnv home("TRQEDIT_HOME", dir.path().string());
    auto folders = resourceFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[1], executableFolder());
    EXPECT_EQ(folders[2], (executableFolder().parent_path() / "share" / "trqedit").lexically_normal());
}

// An installed program keeps its settings per user even where it could
// write to its own folder (as root, or in a prefix of the user's own).
TEST(ProgramFolder, InstalledProgramIsKnownByItsDataFolder)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "usr/bin");
    std::filesystem::create_directories(dir / "opt/bin");
    std::filesystem::create_directories(dir / "usr/share/trqedit");
    std::filesystem::create_directories(dir / "build/share/trqedit");
    EXPECT_TRUE(isInstalledProgramFolder(dir / "usr/bin"));
    EXPECT_FALSE(isInstalledProgramFolder(dir / "opt/bin"));   // no data folder beside it
    EXPECT_FALSE(isInstalledProgramFolder(dir / "build"));     // not a bin folder
    EXPECT_FALSE(isInstalledProgramFolder(dir / "usr/share")); // likewise
}

TEST(ProgramFolder, LanguagesFoldersAreEveryExistingOneInOrder)
{
    TempFolder dir;
    ScopedEnv home("TRQEDIT_HOME", dir.path().string());
    const auto folders = languagesFolders();
    EXPECT_EQ(std::find(folders.begin(), folders.end(), dir / "Languages"), folders.end()); // none yet
    std::filesystem::create_directory(dir / "Languages");
    ASSERT_FALSE(languagesFolders().empty());
    EXPECT_EQ(languagesFolders().front(), dir / "Languages");
}

} // namespace
