#pragma once
// A temporary working directory with a ../kb layout beside it, for worlds built in tests.
// The constructor changes into <tmp>/run (so "../kb/" is <tmp>/kb); the destructor changes
// back and removes the tree.

#include <string>

#include <boost/filesystem.hpp>

#ifndef WORLD_TEST_DATA
#error "WORLD_TEST_DATA must name the folder of the world fixtures"
#endif

class KbLayout {
public:
    KbLayout()
    {
        previous_ = boost::filesystem::current_path();
        root_ = boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("brindle-world-%%%%-%%%%-%%%%");
        boost::filesystem::create_directories(root_ / "run");
        boost::filesystem::create_directories(root_ / "kb");
        boost::filesystem::current_path(root_ / "run");
    }
    ~KbLayout()
    {
        boost::filesystem::current_path(previous_);
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root_, ignored);
    }
    KbLayout(const KbLayout&) = delete;
    KbLayout& operator=(const KbLayout&) = delete;

    static std::string fixture(const std::string& name) { return std::string(WORLD_TEST_DATA) + "/" + name; }

    // Copies a fixture to kb/<relative>, creating its folders.
    void add(const std::string& fixtureName, const std::string& relative) const
    {
        const boost::filesystem::path target = root_ / "kb" / relative;
        boost::filesystem::create_directories(target.parent_path());
        boost::filesystem::copy_file(fixture(fixtureName), target,
                                     boost::filesystem::copy_options::overwrite_existing);
    }

    // Copies a fixture as e_<k>.kb of the prey folder of an iteration, for k in [first, last].
    void addPrey(const std::string& fixtureName, int iteration, int first, int last) const
    {
        for (int k = first; k <= last; ++k)
            add(fixtureName, preyPath(iteration, k));
    }

    static std::string preyPath(int iteration, int k)
    {
        return "generated/prey/EVO/" + std::to_string(iteration) + "/e_" + std::to_string(k) + ".kb";
    }

    // The path a prey of the world sees for file k.
    static std::string worldPreyPath(int iteration, int k) { return "../kb/" + preyPath(iteration, k); }

private:
    boost::filesystem::path previous_;
    boost::filesystem::path root_;
};
