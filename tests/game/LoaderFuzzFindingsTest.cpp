// What fuzzing the two loaders and starting the game on broken data turned up, kept as cases
// so that it stays fixed. An input file that makes a loader misbehave goes in tests/data/fuzz.

#include "catalogue/MonsterManager.h"
#include "engine/graphics/ResourceManager.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::ResourceManager;

namespace {

std::string fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A named pipe that already holds the bytes of a good file, and whose writing end stays open
// meanwhile, so a reader neither blocks on opening it nor on the first reads.
class FilledPipe {
public:
    FilledPipe(const fs::path& where, const std::string& bytes) : path(where.string()) {
        if (mkfifo(path.c_str(), 0600) == 0) {
            writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
        }
        if (writer >= 0 && write(writer, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
            close(writer);
            writer = -1;
        }
    }
    ~FilledPipe() {
        if (writer >= 0) {
            close(writer);
        }
    }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

    bool ready() const { return writer >= 0; }

    std::string path;

private:
    int writer = -1;
};

// An empty started catalogue and a folder of the test's own.
class LoaderFuzzFindings : public ::testing::Test {
protected:
    LoaderFuzzFindings() {
        folder = fs::temp_directory_path() /
                 ("loader-findings-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        catalogue.startUp();
        fs::current_path(previous);
        logMark = screen.logText().size();
    }
    ~LoaderFuzzFindings() override {
        catalogue.shutDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::vector<std::string> newLogLines() const {
        return splitLines(screen.logText().substr(logMark));
    }

    TestScreen screen;
    MonsterManager& catalogue = MonsterManager::getInstance();
    fs::path folder;
    size_t logMark = 0;
};

} // namespace

// A stat file that is a pipe or a device (a link to /dev/zero, say) could hold up the start of
// the game for ever: only a regular file is read, anything else counts as a missing file.
TEST_F(LoaderFuzzFindings, StatFileThatIsAPipeIsRefusedLikeAMissingFile) {
    FilledPipe pipe(folder / "stat-piped.txt", contentsOf(fixture("stats/good.txt")));
    ASSERT_TRUE(pipe.ready());

    EXPECT_FALSE(catalogue.loadMonster(pipe.path, fixture("stats/wide-spr.txt"), "piped", 3));

    EXPECT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{"Looking for 'name' found ''",
                                                       "ERROR: Could not load " + pipe.path +
                                                           ". Error at line 0"}));
}

// A stat line is read no further than 1 MiB: a longer one ends the file, so a huge file (a
// gigabyte of zeros took half a minute, with a blank screen that Ctrl-C could not end) is
// refused at once. The good lines after it are not read.
TEST_F(LoaderFuzzFindings, StatLineLongerThanAMebibyteEndsTheFile) {
    const std::string good = contentsOf(fixture("stats/good.txt"));
    const std::string path = (folder / "stat-long.txt").string();
    // The health line runs on with spaces after its number: its start reads as health 42.
    const size_t attack = good.find("\r\nattack");
    std::ofstream(path, std::ios::binary)
        << good.substr(0, attack) << std::string(2 << 20, ' ') << good.substr(attack);

    EXPECT_FALSE(catalogue.loadMonster(path, fixture("stats/wide-spr.txt"), "long", 3));

    EXPECT_EQ(catalogue.getCount(), 0);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{"ERROR: Could not load " + path + ". Error at line 2"}));
}

// The sprite reader already holds to regular files; this keeps it so.
TEST_F(LoaderFuzzFindings, SpriteFileThatIsAPipeIsRefused) {
    FilledPipe pipe(folder / "piped-spr.txt", contentsOf(fixture("sprites/good.txt")));
    ASSERT_TRUE(pipe.ready());

    EXPECT_FALSE(ResourceManager::getInstance().loadSprite(pipe.path, "piped"));

    EXPECT_EQ(newLogLines(), (std::vector<std::string>{"ERROR: Cannot load sprite 'piped': " +
                                                       pipe.path + ":0: not a regular file"}));
}
