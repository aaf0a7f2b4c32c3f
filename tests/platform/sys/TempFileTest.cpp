/*
 * Checks the file helpers on real files in a private folder: making temporary names, replacing a
 * file as a whole, saving with a fallback to writing in place, and clearing what ended processes
 * left behind. A test prepares modes, links and folders, makes its calls, then looks at contents,
 * permission bits and the number of names in the folder, so that lost data and leftover
 * temporaries both show. A folder that holds files must get its write permission back before the
 * test ends, because TearDown expects the whole tree to go. Where permission bits decide the
 * result, root is treated apart, since it passes them.
 */
#include "TempFile.h"
#include "ChildProcess.h"
#include "Path.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace
{

class TempFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = sys::MakePrivateFolder(sys::TempFolder(), "vorntemp");
        ASSERT_FALSE(m_dir.empty());
    }
    // The removal is an expectation of its own: for an ordinary user it fails if a test leaves
    // files in a folder without write permission.
    void TearDown() override { EXPECT_TRUE(sys::RemoveFolderTree(m_dir)); }

    // A failed read gives a text that no test writes, so it cannot be mistaken for real contents,
    // not even for those of an empty file.
    static std::string Read(const std::string& path)
    {
        std::vector<unsigned char> bytes;
        if (!sys::ReadWholeFile(path, bytes))
            return "<unreadable>";
        return std::string(bytes.begin(), bytes.end());
    }
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The mask keeps the permission, set-id and sticky bits and drops the file type. stat follows
    // links, so a link gives the mode of its target; a missing file gives 0.
    static mode_t Mode(const std::string& path)
    {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    // The names in the test folder, to see that no temporary is left behind.
    int EntryCount() const
    {
        int count = 0;
        if (DIR* dir = ::opendir(m_dir.c_str()))
        {
            // readdir also reports . and .., which are left out; the comparison adds 0 or 1. A
            // subfolder counts as one name and is not entered.
            while (const dirent* e = ::readdir(dir))
                count += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
            ::closedir(dir);
        }
        return count;
    }
    std::string m_dir;
};

TEST_F(TempFileTest, PrivateFolderAndTempFile)
{
    EXPECT_EQ(Mode(m_dir), 0700u);
    std::string path;
    // The call returns an open descriptor, which the caller has to close, and hands the chosen
    // name back through path. The file itself stays on disk.
    const int fd = sys::MakeTempFile(m_dir, "save", path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the path begins with this text.
    EXPECT_EQ(path.rfind(m_dir + "/save", 0), 0u);
    EXPECT_TRUE(sys::FileExists(path));
    // A missing parent folder is not made: the file call then gives -1 and the folder call an
    // empty string.
    EXPECT_EQ(sys::MakeTempFile(m_dir + "/missing", "save", path), -1);
    EXPECT_TRUE(sys::MakePrivateFolder(m_dir + "/missing", "x").empty());

    // The tree removal does not follow links out of the tree.
    const std::string outside = m_dir + "/outside";
    ::mkdir(outside.c_str(), 0755);
    Write(outside + "/keep.txt", "k");
    const std::string tree = sys::MakePrivateFolder(m_dir, "tree");
    ::mkdir((tree + "/sub").c_str(), 0755);
    Write(tree + "/sub/a.txt", "a");
    ASSERT_EQ(::symlink(outside.c_str(), (tree + "/link").c_str()), 0);
    EXPECT_TRUE(sys::RemoveFolderTree(tree));
    EXPECT_FALSE(sys::FolderExists(tree));
    EXPECT_EQ(Read(outside + "/keep.txt"), "k");
    // The tree is already gone, so a second removal reports false. An empty path, which a failed
    // MakePrivateFolder returns, is refused as well.
    EXPECT_FALSE(sys::RemoveFolderTree(tree));
    EXPECT_FALSE(sys::RemoveFolderTree(""));
}

TEST_F(TempFileTest, AtomicWriteCreatesAndReplaces)
{
    const std::string target = m_dir + "/a.qrz";
    std::string error;
    ASSERT_TRUE(sys::WriteFileAtomically(target, "first", 5, &error)) << error;
    EXPECT_EQ(Read(target), "first");
    // The umask can be read only by setting it, so it is changed and put back at once. A new file
    // is expected to have the mode of a plain create, 0666 less the umask: 0644 for a umask of
    // 022.
    const mode_t umaskNow = ::umask(022);
    ::umask(umaskNow);
    EXPECT_EQ(Mode(target), 0666u & ~umaskNow);

    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(sys::WriteFileAtomically(target, "second!", 7, &error)) << error;
    EXPECT_EQ(Read(target), "second!");
    // A replaced file keeps the mode of the old one and does not get that of a new file.
    EXPECT_EQ(Mode(target), 0640u);

    // Null data is allowed together with a length of 0 and empties the file.
    ASSERT_TRUE(sys::WriteFileAtomically(target, nullptr, 0, &error)) << error;
    EXPECT_EQ(Read(target), "");
    // After three writes a.qrz must be alone in the folder; a second name would be a temporary
    // left behind.
    EXPECT_EQ(EntryCount(), 1);

    // A link is written through, not replaced by a file.
    const std::string link = m_dir + "/link.qrz";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(sys::WriteFileAtomically(link, "via", 3, &error)) << error;
    EXPECT_EQ(Read(target), "via");
    struct stat st
    {
    };
    // lstat describes the link itself, where stat would follow it to a.qrz and could not tell
    // whether the link survived.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TempFileTest, FailedWriteLeavesTargetUntouched)
{
    const std::string folderTarget = m_dir + "/folder";
    ::mkdir(folderTarget.c_str(), 0755);
    const std::string readOnly = m_dir + "/ro.qrz";
    Write(readOnly, "old");
    ::chmod(readOnly.c_str(), 0444);
    // Mode 0555 lets a user enter and list the folder but not make or rename anything in it.
    const std::string lockedDir = m_dir + "/locked";
    ::mkdir(lockedDir.c_str(), 0755);
    Write(lockedDir + "/t.qrz", "old");
    ::chmod(lockedDir.c_str(), 0555);
    const bool root = ::geteuid() == 0; // root writes past permission bits

    struct Case
    {
        std::string target;
        // False skips a case that fails through permission bits alone, which would succeed for
        // root.
        bool applies;
    };
    const Case cases[] = {
        {folderTarget, true}, {m_dir + "/missing/x.qrz", true},
        {readOnly, true},     {lockedDir + "/t.qrz", !root}, // no write bit: refused also for root
        {"", true},
    };
    for (const Case& c : cases)
    {
        if (!c.applies)
            continue;
        std::string error;
        EXPECT_FALSE(sys::WriteFileAtomically(c.target, "new", 3, &error)) << c.target;
        EXPECT_FALSE(error.empty()) << c.target;
    }
    ::chmod(lockedDir.c_str(), 0755);
    // By now the locked folder has its write permission back, which TearDown needs to delete t.qrz
    // from it.
    EXPECT_TRUE(sys::FolderExists(folderTarget));
    EXPECT_EQ(Read(readOnly), "old");
    EXPECT_EQ(Read(lockedDir + "/t.qrz"), "old");
    // The three names are folder, ro.qrz and locked.
    EXPECT_EQ(EntryCount(), 3); // no temporary left behind
}

TEST_F(TempFileTest, ReplaceFileKeepsMode)
{
    const std::string target = m_dir + "/t.qrz";
    const std::string work = m_dir + "/save0.tmp";
    Write(target, "old");
    ::chmod(target.c_str(), 0604);
    Write(work, "new");
    // On success the contents come from the work file and the mode 0604 from the old target, and
    // the name of the work file is gone.
    ASSERT_TRUE(sys::ReplaceFile(work, target));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Mode(target), 0604u);
    EXPECT_FALSE(sys::FileExists(work));

    EXPECT_FALSE(sys::ReplaceFile(work, target)); // the work file is gone
    Write(work, "again");
    EXPECT_FALSE(sys::ReplaceFile(work, m_dir)); // a folder is never replaced
    // After a refusal the work file must still be there, since it may be the one copy of the new
    // contents.
    EXPECT_EQ(Read(work), "again");

    // The vector starts with three bytes to show that a failed read empties it, so old data cannot
    // pass for that of the file.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(sys::ReadWholeFile(m_dir, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(TempFileTest, SafeSaveReplacesWholeAndRefusesFilesWithoutWriteBits)
{
    const std::string target = m_dir + "/a.qrz";
    Write(target, "old");
    ::chmod(target.c_str(), 0640);
    std::string error;
    // Starts as the other mode, so the check below sees whether the call really set it.
    sys::SaveMode mode = sys::SaveMode::InPlace;
    ASSERT_TRUE(sys::SaveFileSafely(target, "new!", 4, true, m_dir, &error, &mode)) << error;
    EXPECT_EQ(mode, sys::SaveMode::Replaced);
    EXPECT_EQ(Read(target), "new!");
    EXPECT_EQ(Mode(target), 0640u);
    // Here m_dir is both the folder of the target and the backup folder, so one name means that
    // neither a temporary nor a copy was left.
    EXPECT_EQ(EntryCount(), 1);

    // No write bit: read-only for everybody, root too.
    ::chmod(target.c_str(), 0444);
    EXPECT_TRUE(sys::IsWriteProtected(target));
    EXPECT_FALSE(sys::SaveFileSafely(target, "x", 1, false, m_dir, &error));
    EXPECT_FALSE(sys::WriteFileAtomically(target, "x", 1, &error));
    EXPECT_EQ(Read(target), "new!");
    // A missing file does not count as write-protected; otherwise a first save under a new name
    // would look like one to a read-only file.
    EXPECT_FALSE(sys::IsWriteProtected(m_dir + "/missing"));
    EXPECT_EQ(EntryCount(), 1);
}

// A writable file in a folder where no file can be made is rewritten in place, after a copy of
// the old file was kept in the backup folder; without room for the copy nothing is written.
TEST_F(TempFileTest, SafeSaveFallsBackToWritingInPlace)
{
    ::chmod(m_dir.c_str(), 0755);
    // The test folder was opened to 0755 so that another user can pass through it. Of the three
    // folders here, backups takes new files, while locked and closed do not.
    const std::string locked = m_dir + "/locked", backups = m_dir + "/backups", closed = m_dir + "/closed";
    ::mkdir(locked.c_str(), 0755);
    ::mkdir(backups.c_str(), 0777);
    ::mkdir(closed.c_str(), 0555);
    ::chmod(backups.c_str(), 0777);
    // mkdir cuts its mode by the umask, so backups got its full 0777 through chmod. locked is
    // closed last, because the target could not be made in it afterwards.
    const std::string target = locked + "/t.qrz";
    Write(target, "the old contents");
    ::chmod(target.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);

    // Root could make files in locked in spite of its mode, and the fallback would not be reached,
    // so the saves run as an ordinary user. The outcome comes back as one number: each failed
    // check sets a bit of its own, and 0 means that they all held.
    const int code = RunAsOrdinaryUser(
        [&]
        {
            std::string error;
            sys::SaveMode mode = sys::SaveMode::Replaced;
            int bad = 0;
            // No copy can be made in closed, so the save has to fail before it touches the target.
            // Bit 1 means that the old contents were lost, bit 2 that the save went through.
            if (!sys::SaveFileSafely(target, "new", 3, true, closed, &error, &mode))
            {
                if (Read(target) != "the old contents")
                    bad |= 1;
            }
            else
                bad |= 2; // no copy can be kept: must refuse
            // The same save now has room for its copy. The mode starts as Replaced and is looked
            // at only after a successful call, so InPlace must come from the call.
            if (!sys::SaveFileSafely(target, "new", 3, true, backups, &error, &mode) ||
                mode != sys::SaveMode::InPlace)
                bad |= 4;
            if (Read(target) != "new")
                bad |= 8;
            // Writing in place needs a file that is already there. The access call first makes
            // sure that it is missing, and the save must then fail although backups could take a
            // copy.
            if (::access((locked + "/missing.qrz").c_str(), F_OK) == 0 ||
                sys::SaveFileSafely(locked + "/missing.qrz", "n", 1, false, backups, &error))
                bad |= 16; // a new file cannot be made there at all
            return bad;
        });
    EXPECT_EQ(code, 0);
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(Read(target), "new");
    int left = 0;
    if (DIR* dir = ::opendir(backups.c_str()))
    {
        while (const dirent* e = ::readdir(dir))
            left += e->d_name[0] != '.';
        ::closedir(dir);
    }
    EXPECT_EQ(left, 0); // the copy goes once the file is written
}

TEST_F(TempFileTest, StaleEntriesOfEndedProcessesAreRemoved)
{
    // No running process may have this number, or its entries would be kept; the last check of the
    // test confirms it.
    const std::string dead = std::to_string(DeadProcessId());
    const std::string own = std::to_string(::getpid());
    const std::vector<std::string> gone = {"tmp-" + dead + "-a1", "tmp-" + dead + "-dir"};
    // Each name misses one condition: process 1 is running, own is this process, x is no number,
    // the fourth has nothing after the number, and the last has another prefix.
    const std::vector<std::string> kept = {"tmp-1-live", "tmp-" + own + "-mine", "tmp-x-1", "tmp-" + dead,
                                           "other-" + dead + "-a1"};
    for (const std::string& n : kept)
        Write(m_dir + "/" + n, "k");
    Write(m_dir + "/" + gone[0], "g");
    ::mkdir((m_dir + "/" + gone[1]).c_str(), 0700);
    // The folder is not empty, so its contents have to go with it; it still counts as one entry in
    // the result of 2.
    Write(m_dir + "/" + gone[1] + "/undo0.tmp", "g");
    EXPECT_EQ(sys::RemoveStaleEntries(m_dir, "tmp-"), 2);
    for (const std::string& n : gone)
        EXPECT_FALSE(sys::FileExists(m_dir + "/" + n) || sys::FolderExists(m_dir + "/" + n)) << n;
    for (const std::string& n : kept)
        EXPECT_EQ(Read(m_dir + "/" + n), "k") << n;
    EXPECT_EQ(sys::OwnedPrefix("tmp-"), "tmp-" + own + "-");
    // An ordinary user may not signal process 1, yet it has to count as alive.
    EXPECT_TRUE(sys::IsProcessAlive(1));
    EXPECT_FALSE(sys::IsProcessAlive(std::stol(dead)));
}

} // namespace
