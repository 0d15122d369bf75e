/*
 * Tests the saving and reading helpers from SafeFile and BoundedRead: whole and chunked saves,
 * failures under a lowered file size limit, in-place rewrites, the appending line file, FIFOs,
 * folders, ownership and bounded reads. Each test function works in a fresh temporary directory
 * made by init. Failure cases lower the size limit inside a braced scope and expect the reported
 * error to equal the system text for EFBIG. After a failure, the old bytes must still be in place
 * and no extra file may be left in the directory.
 */
#include "common/FileSizeLimit.h"
#include "fileio/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "fileio/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A failing QVERIFY here returns only from Put; the calling test then goes on to its own
    // checks.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

// Distinct bytes, so a cut or a repeated chunk shows.
QByteArray Pattern(qsizetype size)
{
    // The i / 251 term shifts the 26-letter cycle every 251 bytes, so chunks of equal length
    // seldom match. For example, i = 0 gives 'a', i = 1 gives 'h', and i = 251 gives (1757 + 1) %
    // 26 = 16, which is 'q'.
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char('a' + (i * 7 + i / 251) % 26);
    return b;
}

// The locale's text for EFBIG, which the code under test is expected to report when the size limit
// stops a write.
const QString TooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row; replacing the pointer destroys the
    // previous QTemporaryDir, which removes its files.
    void init() { FDir = std::make_unique<QTemporaryDir>(); }
    void writesWholeContents_data();
    void writesWholeContents();
    void failureKeepsOldFileAndNamesReason_data();
    void failureKeepsOldFileAndNamesReason();
    void openFailureNamesReason();
    void inPlaceRewritePutsOldBytesBack();
    void lineFileKeepsCompleteLinesOnly();
    void fifoIsWrittenIntoNotReplaced();
    void lineFileLeavesTheOldFileUntilItsFirstLine();
    void replacedFilesKeepTheirOwner();
    void fifoWithoutReaderDoesNotHang();
    void folderIsRefused();
    void boundedReadOfEndlessInput();

private:
    QString Path() const { return FDir->filePath("target.txt"); }
    // Hidden files are listed too, so a leftover dot-named temporary file would show up; FIFOs and
    // folders are not listed without QDir::System or QDir::Dirs.
    QStringList DirEntries() const { return QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden); }
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestSafeFile::writesWholeContents_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("at once, empty") << false << qsizetype(0);
    // 3 << 20 is 3 MiB.
    QTest::newRow("at once") << false << qsizetype(3 << 20);
    QTest::newRow("chunked, header only") << true << qsizetype(0);
    // Several full chunks plus a remainder, so at least one chunk boundary is crossed.
    QTest::newRow("chunked, several chunks") << true << qsizetype(3 * TSafeFile::ChunkSize + 12345);
}

void TestSafeFile::writesWholeContents()
{
    QFETCH(bool, chunked);
    QFETCH(qsizetype, size);
    Put(Path(), "old contents");
    const QByteArray body = Pattern(size);
    QString error;
    if (chunked) {
        constexpr qsizetype item = 1000;
        // Rounds up to whole items, so the last item may be short: a size of 2500 gives 3 items,
        // the last holding 500 bytes. A size of 0 gives 0 items, so only the header is written.
        const qsizetype count = (size + item - 1) / item;
        QVERIFY(SaveFileInChunks(
            Path(), "head\n", count,
            [&](QByteArray& out, qsizetype i) { out.append(body.mid(i * item, item)); }, &error));
        QCOMPARE(ReadAll(Path()), "head\n" + body);
    } else {
        QVERIFY(SaveFile(Path(), body, &error));
        QCOMPARE(ReadAll(Path()), body);
    }
    QCOMPARE(DirEntries(), QStringList { "target.txt" }); // no temporary file left
}

void TestSafeFile::failureKeepsOldFileAndNamesReason_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("limit");
    // A failing write smaller than Qt's write buffer is the one a buffered
    // QSaveFile loses inside commit().
    QTest::newRow("at once, small write over the limit") << false << qsizetype(5000) << qsizetype(4096);
    // The limit lets the first full chunk through and stops the 3000-byte remainder.
    QTest::newRow("chunked, the small last piece fails")
        << true << TSafeFile::ChunkSize + 3000 << TSafeFile::ChunkSize + 1000;
    // The limit falls 100 bytes into the second chunk, so the failure comes before the last chunk.
    QTest::newRow("chunked, a middle chunk fails") << true << 3 * TSafeFile::ChunkSize << TSafeFile::ChunkSize + 100;
}

void TestSafeFile::failureKeepsOldFileAndNamesReason()
{
    QFETCH(bool, chunked);
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, limit);
    const QByteArray old = "IsInfinite=0\n[Window]\nLeft=10\n";
    Put(Path(), old);
    const QByteArray body = Pattern(size);
    QString error;
    bool ok = true;
    {
        // The limit holds only inside these braces, so the checks below read the file without it.
        TFileSizeLimit sizeLimit { rlim_t(limit) };
        QVERIFY(sizeLimit.Active());
        if (chunked)
            ok = SaveFileInChunks(
                Path(), {}, size / 500, [&](QByteArray& out, qsizetype i) { out.append(body.mid(i * 500, 500)); },
                &error);
        else
            ok = SaveFile(Path(), body, &error);
    }
    QVERIFY(!ok);
    QCOMPARE(error, TooLarge);
    QCOMPARE(ReadAll(Path()), old);
    QCOMPARE(DirEntries(), QStringList { "target.txt" });
}

void TestSafeFile::openFailureNamesReason()
{
    // A folder that does not exist: nothing is made, the reason is given.
    QString error;
    QVERIFY(!SaveFile(FDir->filePath("missing/target.txt"), "x", &error));
    // The error must be a real reason, neither empty nor the generic unknown-error text.
    QVERIFY2(!error.isEmpty() && error != "Unknown error", qPrintable(error));
    // Used directly, the file refuses Write and Commit once Open has failed.
    TSafeFile f(FDir->filePath("missing/target.txt"));
    QVERIFY(!f.Open());
    QVERIFY(!f.Write("x"));
    QVERIFY(!f.Commit());
}

void TestSafeFile::inPlaceRewritePutsOldBytesBack()
{
    const QByteArray old = Pattern(5000);
    Put(Path(), old);
    QString error;
    // Shorter contents must also shorten the file: the 5000 bytes become exactly "short".
    QVERIFY(RewriteFileInPlace(Path(), "short", &error));
    QCOMPARE(ReadAll(Path()), "short");

    Put(Path(), old);
    {
        // A 100 KiB rewrite under a 64 KiB limit fails partway through; the old 5000 bytes must be
        // written back.
        TFileSizeLimit limit(64 * 1024);
        QVERIFY(!RewriteFileInPlace(Path(), Pattern(100 * 1024), &error));
    }
    QCOMPARE(error, TooLarge);
    QCOMPARE(ReadAll(Path()), old);
}

void TestSafeFile::lineFileKeepsCompleteLinesOnly()
{
    TLineFile log;
    QVERIFY(log.Open(Path()));
    const QByteArray line = "0.125 < AB CD 17 00 02 00 01 11 31\n"; // 36 bytes
    {
        TFileSizeLimit limit(100);
        QVERIFY(log.Append(line));
        QVERIFY(log.Append(line));
        QVERIFY(!log.Append(line)); // 8 of its bytes would fit
        // A failed Append closes the log, so every later Append fails without writing anything.
        QVERIFY(!log.IsOpen());
        QVERIFY(!log.Append(line));
    }
    QCOMPARE(log.ErrorString(), TooLarge);
    // Only the two whole lines remain; no part of the third reaches the file.
    QCOMPARE(ReadAll(Path()), line + line);

    // Opening in a missing folder fails and leaves a reason in ErrorString.
    QVERIFY(!log.Open(FDir->filePath("missing/log.csv")));
    QVERIFY(!log.ErrorString().isEmpty());
}

// A FIFO (another program reading the saved bytes) gets the bytes and stays
// a FIFO; a temporary file renamed over it would cut the reader off.
void TestSafeFile::fifoIsWrittenIntoNotReplaced()
{
    const QString fifo = FDir->filePath("pipe");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // The reader is opened first, and non-blocking, so its open returns at once and the save's
    // open finds a reader.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QString error;
    const bool saved = SaveFile(fifo, "saved bytes\n", &error);
    char buf[64] = {};
    // The bytes wait in the pipe until this read, which must happen before the reader is closed.
    const ssize_t n = ::read(reader, buf, sizeof buf);
    ::close(reader);
    QVERIFY2(saved, qPrintable(error));
    // qMax turns a failed read's -1 into an empty array instead of a negative length.
    QCOMPARE(QByteArray(buf, int(qMax<ssize_t>(n, 0))), QByteArray("saved bytes\n"));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    // The FIFO itself is not listed as a file, so any entry here would be a leftover.
    QCOMPARE(DirEntries(), QStringList {}); // no temporary file left
}

void TestSafeFile::folderIsRefused()
{
    const QString folder = FDir->filePath("folder");
    QVERIFY(QDir().mkdir(folder));
    QString error;
    QVERIFY(!SaveFile(folder, "x", &error));
    // The exact wording is checked, and the folder must still exist afterwards.
    QCOMPARE(error, QString("It is not a regular file"));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(DirEntries(), QStringList {});
}

// /dev/zero claims no size and never ends: the read stops one byte past the
// bound; a file within the bound comes whole.
void TestSafeFile::boundedReadOfEndlessInput()
{
    QFile zero("/dev/zero");
    QVERIFY(zero.open(QIODevice::ReadOnly));
    QByteArray bytes;
    // The bound is 1 MiB; endless input yields TooLarge and leaves the output empty.
    QCOMPARE(ReadAtMost(zero, 1 << 20, bytes), TBoundedRead::TooLarge);
    QVERIFY(bytes.isEmpty());

    Put(Path(), Pattern(200000));
    QFile f(Path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A file of exactly the bound's size is still Ok, so the bound is inclusive.
    QCOMPARE(ReadAtMost(f, 200000, bytes), TBoundedRead::Ok);
    QCOMPARE(bytes, Pattern(200000));
}

// Test functions defined below this point are still registered, because moc reads the class
// declaration.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"

// An old log stays as it was while nothing is written, and when the first
// line cannot be written; once it is, the new file takes its place with the
// old permissions.
void TestSafeFile::lineFileLeavesTheOldFileUntilItsFirstLine()
{
    const QByteArray old = "old log\n";
    Put(Path(), old);
    // Sets 0640, which the replacing file must keep (checked at the end).
    QVERIFY(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
        TLineFile log;
        QVERIFY(log.Open(Path()));
        QVERIFY(log.IsOpen());
        // Opening alone must not replace or empty the old file.
        QCOMPARE(ReadAll(Path()), old); // opened, nothing written
    }
    QCOMPARE(ReadAll(Path()), old);
    TLineFile log;
    QVERIFY(log.Open(Path()));
    {
        // A limit of 0 makes the very first line fail, so the old file must stay and no temporary
        // file beside it.
        TFileSizeLimit limit(0);
        QVERIFY(!log.Append("first line\n"));
    }
    QCOMPARE(log.ErrorString(), TooLarge);
    QCOMPARE(ReadAll(Path()), old);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftover beside it

    QVERIFY(log.Open(Path()));
    QVERIFY(log.Append("first line\n"));
    QVERIFY(log.Append("second line\n"));
    QCOMPARE(ReadAll(Path()), QByteArray("first line\nsecond line\n"));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(Path()).constData(), &st) == 0);
    // The new file carries over the old file's 0640 mode rather than getting a default one.
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
}

// Root replacing a user's file leaves it the user's (both ways of writing).
void TestSafeFile::replacedFilesKeepTheirOwner()
{
    // Changing a file's owner to another user needs root, so the test is skipped for anyone else.
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const uid_t nobody = 65534;
    const auto owned = [&](const QString& path) {
        Put(path, "old\n");
        return ::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0
            && ::chmod(QFile::encodeName(path).constData(), 0640) == 0;
    };
    const auto check = [](const QString& path) {
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_uid, nobody);
        QCOMPARE(st.st_gid, gid_t(nobody));
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
    };
    QVERIFY(owned(Path()));
    // SaveFile is called here without an error argument.
    QVERIFY(SaveFile(Path(), "new\n"));
    check(Path());
    const QString log = FDir->filePath("log.csv");
    QVERIFY(owned(log));
    TLineFile lines;
    QVERIFY(lines.Open(log));
    QVERIFY(lines.Append("line\n"));
    check(log);
}

// Nobody reads the FIFO: the writer is asked whether to wait on, and gives
// up when told, instead of hanging in open().
void TestSafeFile::fifoWithoutReaderDoesNotHang()
{
    const QString fifo = FDir->filePath("pipe");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    int asked = 0;
    TLineFile log;
    // The callback is consulted each time the open would wait for a reader; its third call returns
    // false, so Open gives up with asked at 3.
    QVERIFY(!log.Open(fifo, [&] { return ++asked < 3; }));
    QCOMPARE(asked, 3);
    QVERIFY(!log.ErrorString().isEmpty());

    // A reader that comes while it waits gets the lines.
    int reader = -1;
    // The first consultation opens a reader, so the next open attempt finds one and succeeds.
    QVERIFY(log.Open(fifo, [&] {
        reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return true;
    }));
    QVERIFY(reader >= 0);
    QVERIFY(log.Append("line\n"));
    char buf[16] = {};
    // Exactly the 5 bytes of "line\n" arrive through the pipe.
    QCOMPARE(::read(reader, buf, sizeof buf), ssize_t(5));
    ::close(reader);
}
