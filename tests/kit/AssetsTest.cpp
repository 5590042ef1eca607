/*
 * Exercises the lookup of asset files: the search through an ordered list of folders, the error
 * when none holds the file, and the search for an assets folder near the executable. The lookup
 * tests read fixed data under KIT_TEST_DATA, while the folder tests build their own tree in the
 * temporary directory. The added directories, the hint and the current path belong to the whole
 * process, so a test that changes them has to put them back for those that follow.
 */
#include "kit/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Has to be an absolute path in normal form, because expected messages are built from this string
// and compared with absolute folder names.
const std::string search = std::string(KIT_TEST_DATA) + "/search";

std::string text(const kit::DataSourceRef& data)
{
    return std::string(data->bytes.begin(), data->bytes.end());
}

TEST(Assets, FoldersAreSearchedInOrderAndTheFirstHolderWins)
{
    const std::vector<std::string> folders = {search + "/first", search + "/second"};
    // Both folders hold shared.txt with different contents, so the text tells which one was read.
    EXPECT_EQ(text(kit::loadAssetFrom(folders, "./font/shared.txt")), "first\n");
    EXPECT_EQ(text(kit::loadAssetFrom(folders, "./font/second-only.txt")), "only in second\n");
    const kit::DataSourceRef data = kit::loadAssetFrom(folders, "font/second-only.txt");
    // Path equality goes element by element without normalising. A "." element kept from the name
    // would make the paths differ, so this load leaves out the leading "./".
    EXPECT_EQ(fs::path(data->filePath), fs::path(search + "/second/font/second-only.txt"));
}

TEST(Assets, AMissingAssetNamesThePathAndEveryFolderSearched)
{
    const std::vector<std::string> folders = {search + "/first", search + "/second"};
    try {
        kit::loadAssetFrom(folders, "./font/SourceSansPro-It.otf");
        FAIL() << "no error for a missing asset";
    } catch (const kit::AssetLoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("./font/SourceSansPro-It.otf"), std::string::npos) << what;
        EXPECT_NE(what.find(search + "/first"), std::string::npos) << what;
        EXPECT_NE(what.find(search + "/second"), std::string::npos) << what;
        // The error keeps the path as it was asked for, with its "./".
        EXPECT_EQ(e.path, "./font/SourceSansPro-It.otf");
        EXPECT_EQ(e.searched, folders);
        // Holds only while no hint is set, since a hint adds a second line.
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
    // A directory of that name is not an asset.
    EXPECT_THROW(kit::loadAssetFrom({search}, "first"), kit::AssetLoadError);
    EXPECT_THROW(kit::loadAssetFrom({}, "font/shared.txt"), kit::AssetLoadError);
}

// The message names relative folders by their absolute form, so that a user started from the
// wrong folder sees where the program looked; the application's hint follows on a second line.
TEST(Assets, AMissingAssetNamesRelativeFoldersAbsolutelyAndEndsWithTheHint)
{
    // Results are only stored until the hint and the current path are restored, and compared
    // afterwards, so no check stands between the change and its undoing. If a load did not throw,
    // its string would stay empty and the comparison would fail.
    const fs::path before = fs::current_path();
    fs::current_path(search + "/first");
    std::string plain, hinted;
    std::vector<std::string> searched;
    try {
        kit::loadAssetFrom({"../", "second"}, "./font/SteelFish-Rg.ttf");
    } catch (const kit::AssetLoadError& e) {
        plain = e.what();
        searched = e.searched;
    }
    kit::setAssetHint("Look one level up.");
    try {
        kit::loadAssetFrom({"../"}, "./font/SteelFish-Rg.ttf");
    } catch (const kit::AssetLoadError& e) {
        hinted = e.what();
    }
    kit::setAssetHint("");
    fs::current_path(before);

    // Seen from search/first, "../" becomes the search folder with the trailing slash that
    // normalising keeps, and "second" becomes search/first/second.
    const std::string parent = fs::path(search + "/").lexically_normal().string();
    const std::string sibling = search + "/first/second";
    EXPECT_EQ(plain, "cannot load asset \"./font/SteelFish-Rg.ttf\": not found; folders searched: \"" +
                         parent + "\", \"" + sibling + "\"");
    EXPECT_EQ(searched, (std::vector<std::string>{parent, sibling}));
    EXPECT_EQ(hinted, "cannot load asset \"./font/SteelFish-Rg.ttf\": not found; folders searched: \"" +
                          parent + "\"\nLook one level up.");
}

TEST(Assets, TheAddedDirectoriesComeBeforeTheKitFolder)
{
    kit::clearAssetDirectories();
    kit::addAssetDirectory("../");
    kit::addAssetDirectory("/somewhere");
    // The list keeps the folders as they were added, relative ones included; the absolute form
    // belongs to the error.
    EXPECT_EQ(kit::assetDirectories(), (std::vector<std::string>{"../", "/somewhere"}));
    // The kit folder goes last, so a file in an added directory hides the kit's file of the same
    // name.
    EXPECT_EQ(kit::assetSearchList(kit::assetDirectories(), "/prog/assets"),
              (std::vector<std::string>{"../", "/somewhere", "/prog/assets"}));
    EXPECT_EQ(kit::assetSearchList(kit::assetDirectories(), ""),
              (std::vector<std::string>{"../", "/somewhere"}));
    kit::clearAssetDirectories();
    EXPECT_TRUE(kit::assetDirectories().empty());
}

TEST(Assets, LoadAssetSearchesTheAddedDirectories)
{
    kit::clearAssetDirectories();
    // Added in the reverse of the order used above, so that "second" now wins: the order of adding
    // decides.
    kit::addAssetDirectory(search + "/second");
    kit::addAssetDirectory(search + "/first");
    EXPECT_EQ(text(kit::loadAsset("./font/shared.txt")), "second\n");
    try {
        kit::loadAsset("./font/none.txt");
        FAIL() << "no error for a missing asset";
    } catch (const kit::AssetLoadError& e) {
        // At least two, because a kit folder may follow the added ones. ASSERT leaves the test
        // before the indexing below could run past the end.
        ASSERT_GE(e.searched.size(), 2u);
        EXPECT_EQ(e.searched[0], search + "/second");
        EXPECT_EQ(e.searched[1], search + "/first");
    }
    kit::clearAssetDirectories();
}

class KitAssetsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the folder name keeps the trees of this fixture's tests apart.
        root = fs::temp_directory_path() /
               ("kit-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Folders left by a run that ended before TearDown would make a lookup succeed too early.
        fs::remove_all(root);
        // Five levels below root: the four folders above bin are d, c, b and a, which puts
        // root/assets one step out of reach.
        program = root / "a" / "b" / "c" / "d" / "bin";
        fs::create_directories(program);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, program;
};

TEST_F(KitAssetsFolder, CandidatesAreBesideTheProgramAndInTheFourFoldersAbove)
{
    const std::vector<std::string> c = kit::kitAssetsCandidates("/x/bin");
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(fs::path(c[0]).lexically_normal(), fs::path("/x/bin/assets"));
    EXPECT_EQ(fs::path(c[1]).lexically_normal(), fs::path("/x/assets"));
    // From /x/bin two steps up already reach the root, and ".." at the root normalises away, so
    // the fourth step still gives /assets and the count stays at five.
    EXPECT_EQ(fs::path(c[4]).lexically_normal(), fs::path("/assets"));
}

// The folders are created from far to near and none is removed, so each new result shows the
// nearer one beating those that already exist.
TEST_F(KitAssetsFolder, TheNearestFolderWinsAndFiveUpIsTooFar)
{
    EXPECT_EQ(kit::findKitAssetsFolder(program.string()), "");

    fs::create_directories(root / "assets"); // five folders above: out of reach
    EXPECT_EQ(kit::findKitAssetsFolder(program.string()), "");

    fs::create_directories(root / "a" / "assets"); // four above
    EXPECT_EQ(fs::path(kit::findKitAssetsFolder(program.string())), root / "a" / "assets");

    fs::create_directories(root / "a" / "b" / "c" / "assets"); // two above
    EXPECT_EQ(fs::path(kit::findKitAssetsFolder(program.string())), root / "a" / "b" / "c" / "assets");

    fs::create_directories(program / "assets"); // beside the program
    EXPECT_EQ(fs::path(kit::findKitAssetsFolder(program.string())), program / "assets");
}

TEST(Assets, TheProgramDirectoryIsThatOfTheRunningExecutable)
{
    const std::string dir = kit::programDirectory();
    ASSERT_FALSE(dir.empty());
    // Depends on the test executable being called kit_tests, with no extension; renaming it breaks
    // this check.
    EXPECT_TRUE(fs::exists(fs::path(dir) / "kit_tests"));
}

} // namespace
