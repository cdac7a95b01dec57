#pragma once
// Test fixture: a fresh empty working folder for each test, so the save files
// of one test (and of the player) never meet another's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/game_state.h"

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "talus-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::current_path(folder_);
        game = GameState{};
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }

    static bool Exists(const char* name) { return std::filesystem::exists(name); }

    // The names in a folder, sorted: what a test left behind.
    static std::vector<std::string> Names(const char* folder = ".")
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string ReadBytes(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void WriteBytes(const char* name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // The settings file as the game writes it.
    static std::string SettingsBytes(int volume, int showBrokenBlocks, int allCleared, const char* name)
    {
        return std::to_string(volume) + '$' + std::to_string(showBrokenBlocks) + '$' + std::to_string(allCleared) + '$'
               + name + '$' + '\0';
    }

    std::filesystem::path folder_;

private:
    std::filesystem::path previous_;
};
