#pragma once
// Assets: files the program loads by a relative path. The directories the application adds are
// searched in the order added, then the kit's own folder "assets", looked for beside the program
// and in each of the four folders above it (the first that exists). A missing asset throws
// AssetLoadError naming the path and every folder searched, as an absolute path, followed by the
// application's hint on a second line when it has set one. No archives, no watching.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kit {

// The bytes of a loaded asset and the file they came from.
struct DataSource {
    std::string filePath; // the file that was read
    std::vector<unsigned char> bytes;
};
using DataSourceRef = std::shared_ptr<DataSource>;

// what(): cannot load asset "<path>": <reason, or not found>; folders searched: "<absolute>", ...
// and, when the application has set a hint (setAssetHint), a line end and the hint.
class AssetLoadError : public std::runtime_error {
public:
    AssetLoadError(const std::string& path, const std::vector<std::string>& searched,
                   const std::string& reason = "");
    std::string path;                  // the relative path asked for
    std::vector<std::string> searched; // the folders looked in, in order, made absolute
};

// One line that asset-load errors add after their own, telling the user where the application
// expects its assets; "" (the start) for none. Process-wide, read when an error is made.
void setAssetHint(const std::string& hint);
// An absolute, lexically normal form of a folder, relative ones taken from the working
// directory ("../" in /a/b/run gives "/a/b/"); the folder as given if there is no working directory.
std::string absoluteFolder(const std::string& folder);

// Appends a directory to the process-wide list searched before the kit's "assets" folder.
void addAssetDirectory(const std::string& directory);
// The directories added so far, in search order.
const std::vector<std::string>& assetDirectories();
// Empties the list (for tests that run several set-ups in one process).
void clearAssetDirectories();

// Loads the first existing file among searchFolders(); throws AssetLoadError when none exists or
// the file cannot be read.
DataSourceRef loadAsset(const std::string& relativePath);

// --- pure parts and their building blocks, callable without a window ---

// The five candidates of the kit's folder: programDir/assets, programDir/../assets, ... four up.
std::vector<std::string> kitAssetsCandidates(const std::string& programDir);
// The first candidate that is a directory, or "" when none is.
std::string findKitAssetsFolder(const std::string& programDir);
// Directory of the running program (from /proc/self/exe), "" when unknown.
std::string programDirectory();
// The search order: the added directories, then the kit's folder when it is not "".
std::vector<std::string> assetSearchList(const std::vector<std::string>& added,
                                         const std::string& kitAssetsFolder);
// Loads relativePath from the first folder of `folders` that holds it (same errors as loadAsset).
DataSourceRef loadAssetFrom(const std::vector<std::string>& folders, const std::string& relativePath);

} // namespace kit
