#pragma once
// A temporary tree laid out as the program expects it one level above its working directory:
// <tmp>/kb with the fixture knowledge bases (one prey controller per iteration folder, which every
// prey falls back to) and <tmp>/font with the display fonts of the repository's font/ (or all but
// one of them). The constructor changes into <tmp>/run and empties the kit's asset directories;
// the destructor changes back and removes the tree.

#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "kit/Assets.h"

#ifndef APP_TEST_DATA
#error "APP_TEST_DATA must name the folder of the application fixtures"
#endif
#ifndef BRINDLE_FONT_DIR
#error "BRINDLE_FONT_DIR must name the repository's font folder"
#endif

class AppLayout {
public:
    static const std::vector<std::string>& fontFiles()
    {
        static const std::vector<std::string> files = {"SteelFish-Rg.ttf", "SourceSansPro-Regular.otf",
                                                       "SourceSansPro-It.otf", "SourceSansPro-Black.otf"};
        return files;
    }

    // The first font file missing from the repository's font/, or "" when all are there.
    static std::string missingRepositoryFont()
    {
        for (const std::string& f : fontFiles())
            if (!boost::filesystem::exists(boost::filesystem::path(BRINDLE_FONT_DIR) / f))
                return std::string(BRINDLE_FONT_DIR) + "/" + f;
        return "";
    }

    explicit AppLayout(const std::string& leaveOutFont = "")
    {
        namespace fs = boost::filesystem;
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / fs::unique_path("brindle-app-%%%%-%%%%-%%%%");
        fs::create_directories(root_ / "run");
        fs::create_directories(root_ / "font");
        const fs::path data(APP_TEST_DATA);
        fs::create_directories(root_ / "kb");
        fs::copy_file(data / "kb/settings.kb", root_ / "kb/settings.kb");
        fs::copy_file(data / "kb/predator.kb", root_ / "kb/predator.kb");
        for (int i = 1; i <= 20; ++i) {
            const fs::path folder = root_ / "kb/generated/prey/EVO" / std::to_string(i);
            fs::create_directories(folder);
            fs::copy_file(data / "kb/prey.kb", folder / "e_1.kb");
        }
        for (const std::string& f : fontFiles())
            if (f != leaveOutFont && fs::exists(fs::path(BRINDLE_FONT_DIR) / f))
                fs::create_symlink(fs::path(BRINDLE_FONT_DIR) / f, root_ / "font" / f);
        fs::current_path(root_ / "run");
        kit::clearAssetDirectories();
    }
    ~AppLayout()
    {
        kit::clearAssetDirectories();
        boost::filesystem::current_path(previous_);
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root_, ignored);
    }
    AppLayout(const AppLayout&) = delete;
    AppLayout& operator=(const AppLayout&) = delete;

private:
    boost::filesystem::path previous_;
    boost::filesystem::path root_;
};
