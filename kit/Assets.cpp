/*
 * Finds an asset by trying folders in order and reads the whole file into memory. loadAsset builds
 * the folder list afresh on each call, from the added directories and the folder found near the
 * running program, and loadAssetFrom walks it to the first match. The added directories and the
 * hint are process-wide state, so they must be set before the load or error that should see them.
 */
#include "kit/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace kit {

namespace {

// A local static is built on first use, so even another file's static initialiser may call this.
std::vector<std::string>& addedDirectories()
{
    static std::vector<std::string> directories;
    return directories;
}

std::string& assetHint()
{
    static std::string hint;
    return hint;
}

std::vector<std::string> absoluteFolders(const std::vector<std::string>& folders)
{
    std::vector<std::string> result;
    for (const std::string& folder : folders)
        result.push_back(absoluteFolder(folder));
    return result;
}

// Folders /a and /b come out as "/a", "/b" after the colon; an empty list comes out as none.
std::string describe(const std::string& path, const std::vector<std::string>& searched,
                     const std::string& reason)
{
    std::string text = "cannot load asset \"" + path + "\": ";
    text += reason.empty() ? "not found" : reason;
    text += "; folders searched:";
    if (searched.empty())
        text += " none";
    for (size_t i = 0; i < searched.size(); ++i)
        text += (i ? ", \"" : " \"") + searched[i] + "\"";
    if (!assetHint().empty())
        text += "\n" + assetHint();
    return text;
}

} // namespace

// The base class is built before the members, so the folders are made absolute once for the
// message and again for the field.
AssetLoadError::AssetLoadError(const std::string& path_, const std::vector<std::string>& searched_,
                               const std::string& reason)
    : std::runtime_error(describe(path_, absoluteFolders(searched_), reason)), path(path_),
      searched(absoluteFolders(searched_))
{
}

void setAssetHint(const std::string& hint)
{
    assetHint() = hint;
}

std::string absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    // Normalising works on the text alone: the folder need not exist and symbolic links are not
    // resolved.
    return ec ? folder : absolute.lexically_normal().string();
}

void addAssetDirectory(const std::string& directory)
{
    addedDirectories().push_back(directory);
}

const std::vector<std::string>& assetDirectories()
{
    return addedDirectories();
}

void clearAssetDirectories()
{
    addedDirectories().clear();
}

std::vector<std::string> kitAssetsCandidates(const std::string& programDir)
{
    std::vector<std::string> candidates;
    fs::path dir = programDir;
    for (int up = 0; up <= 4; ++up) {
        candidates.push_back((dir / "assets").string());
        dir /= "..";
    }
    return candidates;
}

std::string findKitAssetsFolder(const std::string& programDir)
{
    // Without this test the candidates would be relative, and "assets" would be looked for from
    // the working directory.
    if (programDir.empty())
        return "";
    for (const std::string& candidate : kitAssetsCandidates(programDir)) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec))
            return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

std::string programDirectory()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> assetSearchList(const std::vector<std::string>& added,
                                         const std::string& kitAssetsFolder)
{
    std::vector<std::string> folders = added;
    if (!kitAssetsFolder.empty())
        folders.push_back(kitAssetsFolder);
    return folders;
}

DataSourceRef loadAssetFrom(const std::vector<std::string>& folders, const std::string& relativePath)
{
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / relativePath;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec))
            continue;
        std::ifstream in(candidate, std::ios::binary);
        auto data = std::make_shared<DataSource>();
        data->filePath = candidate.string();
        data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Iterating over the stream buffer leaves the stream's flags alone, so this catches a file
        // that could not be opened. The error ends the search: later folders are not tried.
        if (!in.good() && !in.eof())
            throw AssetLoadError(relativePath, folders, "cannot read " + candidate.string());
        return data;
    }
    throw AssetLoadError(relativePath, folders);
}

DataSourceRef loadAsset(const std::string& relativePath)
{
    return loadAssetFrom(assetSearchList(assetDirectories(), findKitAssetsFolder(programDirectory())),
                         relativePath);
}

} // namespace kit
