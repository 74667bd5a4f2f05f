/*
 * Checks the byte readers, writers and buffers against temporary files, embedded resources and
 * memory, by their return values, stream positions, log lines and the bytes that end up on disk.
 * One table-driven test puts the reader kinds through the same calls; the later tests take up what
 * is particular to real files, such as buffering, locking, open modes, files of /proc and devices
 * that fail. The writer tests share a fixture with a temporary folder and a log capture. Many
 * expectations build on the position left by the call before, so statements inside a test cannot
 * be reordered freely.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;

namespace
{
	using vlk::test::S;

	// Each character equals its own offset, so a wrong substring shows at once which position was
	// read.
	const std::string Digits = "0123456789";
}

// Every reader answers the same edge cases alike.
TEST(ByteReaders, EdgeCasesOverEveryReader)
{
	test::TempFolder temp;
	test::WriteFile(temp / "digits.txt", Digits);
	const auto embedded = detail::FindEmbeddedFile(U"/fstest/abc.txt");
	ASSERT_TRUE(embedded);
	struct Case
	{
		const char* name;
		// Called inside the loop, so each reader is opened under its own trace label.
		std::function<std::unique_ptr<IReader>()> make;
		// The full contents. At least four bytes are needed, because a peek of three from position
		// 1 must come back whole; "abc\n" just allows it.
		std::string bytes;
	};
	// The resource path is written in another case than the one looked up above, so this row also
	// checks that resource lookup ignores case.
	const Case cases[] = {
		{ "disk file", [&] { return std::make_unique<BinaryReader>(S(temp / "digits.txt")); }, Digits },
		{ "resource", [] { return std::make_unique<BinaryReader>(U"/FSTEST/abc.TXT"); }, "abc\n" },
		{ "memory view", [] { return std::make_unique<MemoryViewReader>(Digits.data(), int64(Digits.size())); },
			Digits },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const auto reader = c.make();
		ASSERT_TRUE(reader->isOpen());
		EXPECT_TRUE(reader->supportsPeek());
		const int64 size = reader->size();
		ASSERT_EQ(size, int64(c.bytes.size()));
		char buffer[64] = {};

		// Refused moves leave the position at 2. The size itself is a valid position, one past the
		// last byte, where reads give 0.
		EXPECT_TRUE(reader->setPos(2));
		EXPECT_FALSE(reader->setPos(size + 1));
		EXPECT_FALSE(reader->setPos(-1));
		EXPECT_EQ(reader->getPos(), 2);
		EXPECT_TRUE(reader->setPos(size));
		EXPECT_EQ(reader->read(buffer, 4), 0);
		EXPECT_EQ(reader->read(buffer, size, 4), 0);
		EXPECT_EQ(reader->read(buffer, size + 1, 4), 0);
		// skip answers the new position held within 0 to size, not the distance moved: from the
		// end, -1000000 gives 0. The extreme values must not overflow on the way. The last skip
		// leaves position 1 for the peeks below.
		EXPECT_EQ(reader->skip(-1000000), 0);
		EXPECT_EQ(reader->skip(INT64_MAX), size);
		EXPECT_EQ(reader->skip(INT64_MIN), 0);
		EXPECT_EQ(reader->skip(1), 1);

		char first[4] = {};
		char second[4] = {};
		EXPECT_EQ(reader->peek(first, 3), 3);
		EXPECT_EQ(reader->peek(second, 3), 3);
		EXPECT_EQ(std::string(first, 3), c.bytes.substr(1, 3));
		EXPECT_EQ(std::string(second, 3), c.bytes.substr(1, 3));
		EXPECT_EQ(reader->getPos(), 1);
		// With a position given, peek looks there and still leaves the stream at 1.
		EXPECT_EQ(reader->peek(first, 0, 2), 2);
		EXPECT_EQ(std::string(first, 2), c.bytes.substr(0, 2));
		EXPECT_EQ(reader->getPos(), 1);

		// From position 1 the request for 100 bytes is cut to what is left: 9 for the digits, 3
		// for the resource.
		EXPECT_EQ(reader->read(buffer, 100), size - 1);
		EXPECT_EQ(std::string(buffer, std::size_t(size - 1)), c.bytes.substr(1));
		EXPECT_EQ(reader->getPos(), size);
		// Unlike peek, a read with a position moves the stream: 1 + 2 = 3. The refused calls after
		// it must keep it at 3.
		EXPECT_EQ(reader->read(buffer, 1, 2), 2);
		EXPECT_EQ(reader->getPos(), 3);
		EXPECT_EQ(reader->read(nullptr, 2), 0);
		EXPECT_EQ(reader->read(buffer, 0), 0);
		EXPECT_EQ(reader->read(buffer, -1, 2), 0);
		EXPECT_EQ(reader->peek(nullptr, 2), 0);
		EXPECT_EQ(reader->getPos(), 3);
	}
}

TEST(ByteReaders, NullViewAndClosedReader)
{
	// The bounds below come from view.size() and not from the 10 passed in, so they hold whichever
	// size a null view reports.
	MemoryViewReader view{ nullptr, 10 };
	EXPECT_FALSE(view.isOpen());
	EXPECT_TRUE(view.setPos(view.size()));
	EXPECT_FALSE(view.setPos(view.size() + 1));
	char byte;
	EXPECT_EQ(view.read(&byte, 1), 0);

	// A reader without a file refuses even position 0, while the null view accepts its own size.
	BinaryReader closed;
	EXPECT_FALSE(closed.isOpen());
	EXPECT_EQ(closed.size(), 0);
	EXPECT_EQ(closed.read(&byte, 1), 0);
	EXPECT_EQ(closed.skip(5), 0);
	EXPECT_FALSE(closed.setPos(0));
	EXPECT_EQ(closed.path(), U"");
}

TEST(ByteReaders, OpenAndCloseLines)
{
	test::TempFolder temp;
	test::WriteFile(temp / "f.bin", "xyz");
	test::LogCapture log;
	{
		// The end of this scope destroys the readers, which produces the close lines checked after
		// it.
		BinaryReader resource{ U"/fstest/ABC.txt" };
		EXPECT_EQ(resource.path(), U"/fstest/ABC.txt");
		BinaryReader copy = resource;
		BinaryReader file{ S(temp / "f.bin") };
		EXPECT_EQ(file.path(), S(temp / "f.bin"));
		BinaryReader missingResource{ U"/fstest/nothing" };
		BinaryReader missingFile{ S(temp / "nothing") };
		EXPECT_FALSE(missingResource.isOpen());
		EXPECT_FALSE(missingFile.isOpen());
	}
	const String f = S(temp / "f.bin");
	EXPECT_TRUE(log.contains(LogSeverity::Info, U"📤 BinaryReader: Opened resource \"/fstest/ABC.txt\" size: 4"));
	EXPECT_TRUE(log.contains(LogSeverity::Info, U"📥 BinaryReader: Resource `/fstest/ABC.txt` closed"));
	EXPECT_TRUE(log.contains(LogSeverity::Info, U"📤 BinaryReader: File `" + f + U"` opened (size: 3)"));
	EXPECT_TRUE(log.contains(LogSeverity::Info, U"📥 BinaryReader: File `" + f + U"` closed"));
	EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ BinaryReader: Failed to open resource \"/fstest/nothing\""));
	EXPECT_TRUE(
		log.contains(LogSeverity::Fail, U"❌ BinaryReader: Failed to open the file `" + S(temp / "nothing") + U"`"));
	// The copy shares the open resource: one close line.
	int closes = 0;
	// A contains check passes for two lines as well as for one, so the close lines are counted.
	// The missing resource was never opened and must not add one.
	for (const auto& line : log.lines())
	{
		closes += line.text.starts_with(U"📥 BinaryReader: Resource") ? 1 : 0;
	}
	EXPECT_EQ(closes, 1);
}

TEST(ByteReaders, FifoAndDirectoryAreRefusedWithoutBlocking)
{
	test::TempFolder temp;
	// A plain blocking open of a FIFO waits until the other end is opened. Nobody opens it here,
	// so a reader or writer that did so would hang the test instead of failing it.
	ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
	test::LogCapture log;
	BinaryReader fifo{ S(temp / "fifo") };
	BinaryReader directory{ S(temp.path()) };
	EXPECT_FALSE(fifo.isOpen());
	EXPECT_FALSE(directory.isOpen());
	EXPECT_TRUE(
		log.contains(LogSeverity::Fail, U"❌ BinaryReader: Failed to open the file `" + S(temp / "fifo") + U"`"));
	BinaryWriter fifoWriter{ S(temp / "fifo") };
	EXPECT_FALSE(fifoWriter.isOpen());
	EXPECT_TRUE(ByteBuffer{ S(temp / "fifo") }.isEmpty());
}

TEST(ByteReaders, LargeReadsThroughTheBufferMatchTheFile)
{
	test::TempFolder temp;
	// The fixed seed gives the same bytes on each run. Varied data shows a block taken from the
	// wrong offset, which a constant fill would hide.
	std::mt19937 random{ 7 };
	std::string bytes(300000, '\0');
	for (char& ch : bytes)
	{
		ch = char(random());
	}
	test::WriteFile(temp / "big", bytes);
	BinaryReader reader{ S(temp / "big") };
	std::string back;
	char chunk[100000];
	// Small steps between large ones make reads start at uneven offsets. The steps add up to
	// 335552, more than the file holds, so the last one is cut to the remaining 64448 bytes.
	for (int64 step : { 1, 3, 70000, 7, 100000, 65536, 5, 100000 })
	{
		const int64 got = reader.read(chunk, step);
		back.append(chunk, std::size_t(got));
	}
	EXPECT_EQ(back, bytes.substr(0, back.size()));
	EXPECT_EQ(back.size(), bytes.size());
	EXPECT_EQ(ByteBuffer{ S(temp / "big") }, ByteBuffer(bytes.data(), bytes.size()));
}

TEST(ByteReaders, AFileThatShrinksGivesShortReads)
{
	test::TempFolder temp;
	test::WriteFile(temp / "shrinks", std::string(200000, 'a'));
	BinaryReader reader{ S(temp / "shrinks") };
	ASSERT_EQ(reader.size(), 200000);
	// The file is cut under the open reader, after its size was taken. The read must report the
	// 1000 bytes really there, not the 200000 the earlier size promises.
	ASSERT_EQ(::truncate((temp / "shrinks").c_str(), 1000), 0);
	std::string buffer(200000, '\0');
	EXPECT_EQ(reader.read(buffer.data(), 200000), 1000);
	EXPECT_EQ(reader.read(buffer.data(), 100), 0);
}

// Files of /proc report the size 0 however much they hold: they are read to their end at the open.
TEST(ByteReaders, FilesWithoutASizeAreReadToTheEnd)
{
	// The process's own command line stays the same between the two reads, so it can be compared
	// byte for byte.
	const std::string cmdline = test::ReadFile("/proc/self/cmdline");
	ASSERT_FALSE(cmdline.empty());
	BinaryReader reader{ U"/proc/self/cmdline" };
	ASSERT_TRUE(reader.isOpen());
	ASSERT_EQ(reader.size(), int64(cmdline.size()));
	std::string back(cmdline.size(), '\0');
	EXPECT_EQ(reader.read(back.data(), int64(back.size())), int64(back.size()));
	EXPECT_EQ(back, cmdline);
	EXPECT_EQ(reader.read(back.data(), 1), 0);
	// Positions and peeks work on what was read.
	char second[2] = {};
	EXPECT_EQ(reader.peek(second, 1, 1), 1);
	EXPECT_EQ(second[0], cmdline[1]);
	EXPECT_EQ(reader.skip(-1000), 0);
	EXPECT_EQ(ByteBuffer{ U"/proc/self/cmdline" }, ByteBuffer(cmdline.data(), cmdline.size()));

	// Other fields of this file may change from one read to the next, so only its start and the
	// line with this process's id are checked.
	const ByteBuffer status{ U"/proc/self/status" };
	const std::string text(reinterpret_cast<const char*>(status.data()), status.size());
	EXPECT_TRUE(text.starts_with("Name:\t")) << text;
	EXPECT_NE(text.find("\nPid:\t" + std::to_string(::getpid()) + "\n"), std::string::npos);

	// A file that is really empty stays empty.
	test::TempFolder temp;
	test::WriteFile(temp / "empty", "");
	BinaryReader empty{ S(temp / "empty") };
	ASSERT_TRUE(empty.isOpen());
	EXPECT_EQ(empty.size(), 0);
	EXPECT_EQ(empty.read(back.data(), 1), 0);
}

TEST(ByteBuffers, FromPathsReadersAndBytes)
{
	test::LogCapture log;
	const ByteBuffer missing{ U"/fstest/none" };
	EXPECT_TRUE(missing.isEmpty());
	EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ BinaryReader: Failed to open resource \"/fstest/none\""));

	const auto embedded = detail::FindEmbeddedFile(U"/fstest/random.bin");
	const ByteBuffer copied{ U"/fstest/RANDOM.bin" };
	ASSERT_EQ(copied.size(), embedded->size());
	// The buffer owns a copy and does not point into the embedded data.
	EXPECT_NE(copied.data(), embedded->data());
	EXPECT_EQ(std::memcmp(copied.data(), embedded->data(), copied.size()), 0);
	EXPECT_TRUE(ByteBuffer{ U"/fstest/empty.bin" }.isEmpty());

	// The buffer is sized by the whole reader but filled from its current position: from 4 on
	// there are six bytes, and the last four stay zero. The reader is not rewound.
	MemoryViewReader view{ Digits.data(), 10 };
	view.setPos(4);
	const ByteBuffer fromReader{ view };
	ASSERT_EQ(fromReader.size(), 10u);
	EXPECT_EQ(std::string(reinterpret_cast<const char*>(fromReader.data()), 10),
		std::string("456789") + std::string(4, '\0'));

	// Three zero bytes, then two appended make five; growing to six adds a zero at the end.
	ByteBuffer buffer{ 3 };
	buffer.append("xy", 2);
	buffer.resize(6);
	const unsigned char expected[6] = { 0, 0, 0, 'x', 'y', 0 };
	EXPECT_EQ(buffer, ByteBuffer(expected, 6));
}

TEST(MemoryWriters, PositionsBeyondTheEndAndRetrieve)
{
	MemoryWriter writer;
	EXPECT_TRUE(writer.isOpen());
	// A memory writer accepts a position past its end. The gap reads as zeros once something is
	// written there, so the size becomes 10 + 2 = 12.
	EXPECT_TRUE(writer.setPos(10));
	EXPECT_EQ(writer.write("ab", 2), 2);
	ASSERT_EQ(writer.size(), 12);
	EXPECT_EQ(writer.getPos(), 12);
	const unsigned char expected[12] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b' };
	EXPECT_EQ(writer.buffer(), ByteBuffer(expected, 12));
	writer.setPos(1);
	EXPECT_EQ(writer.write("Z", 1), 1);
	EXPECT_EQ(writer.buffer()[1], 'Z');
	EXPECT_EQ(writer.size(), 12);
	// A write after the move to -1 stores nothing, and the 12 bytes are still there for retrieve,
	// which leaves the writer empty.
	writer.setPos(-1);
	EXPECT_EQ(writer.write("Z", 1), 0);
	const ByteBuffer taken = writer.retrieve();
	EXPECT_EQ(taken.size(), 12u);
	EXPECT_EQ(writer.size(), 0);
}

// GoogleTest makes a new fixture object for each test, so each has its own folder and log capture,
// both set up before the test body opens a writer. path() gives a name in the engine's string
// type, temp / name the same place for the test helpers.
class BinaryWriters : public ::testing::Test
{
protected:
	String path(const std::string& name) const { return S(temp / name); }

	test::TempFolder temp;
	test::LogCapture log;
};

TEST_F(BinaryWriters, FullBuffersStayBufferedLargerWritesGoStraight)
{
	// One byte more than the writer holds back: 8192 bytes wait in memory until the close, 8193 go
	// to the file at once.
	const std::string bytes(8193, 'q');
	BinaryWriter buffered{ path("buffered") };
	ASSERT_TRUE(buffered.isOpen());
	EXPECT_EQ(buffered.write(bytes.data(), 8192), 8192);
	EXPECT_EQ(FileSystem::FileSize(path("buffered")), 0);
	EXPECT_TRUE(buffered.close());
	EXPECT_EQ(FileSystem::FileSize(path("buffered")), 8192);

	BinaryWriter direct{ path("direct") };
	EXPECT_EQ(direct.write(bytes.data(), 8193), 8193);
	EXPECT_EQ(FileSystem::FileSize(path("direct")), 8193);
	// Waiting bytes go out before a large write.
	EXPECT_EQ(direct.write("x", 1), 1);
	EXPECT_EQ(direct.write(bytes.data(), 8193), 8193);
	EXPECT_TRUE(direct.close());
	// Had "x" been left waiting until the close, it would stand at the end and not between the two
	// blocks.
	EXPECT_EQ(test::ReadFile(temp / "direct"), bytes + "x" + bytes);
}

TEST_F(BinaryWriters, OpenModesAndParentFolders)
{
	test::WriteFile(temp / "existing", "old contents");
	{
		// Opening alone empties the file; nothing is written here.
		BinaryWriter trunc{ path("existing"), OpenMode::Trunc };
		EXPECT_EQ(trunc.size(), 0);
	}
	EXPECT_EQ(test::ReadFile(temp / "existing"), "");

	{
		BinaryWriter append{ path("created-by-append"), OpenMode::Append };
		EXPECT_TRUE(append.isOpen());
		append.write("12345", 5);
	}
	{
		BinaryWriter append{ path("created-by-append"), OpenMode::Append };
		// Append only sets the starting position to the end. After setPos(0) a write replaces
		// bytes in place, so "12345678" becomes "AB345678". Unlike the memory writer, a file
		// writer refuses a position past its end.
		EXPECT_EQ(append.getPos(), 5);
		append.write("678", 3);
		EXPECT_TRUE(append.setPos(0));
		append.write("AB", 2);
		EXPECT_FALSE(append.setPos(100));
		EXPECT_FALSE(append.setPos(-1));
	}
	EXPECT_EQ(test::ReadFile(temp / "created-by-append"), "AB345678");

	BinaryWriter deep{ path("made/on/the/way/file") };
	EXPECT_TRUE(deep.isOpen());
	EXPECT_EQ(deep.path(), path("made/on/the/way/file"));
	EXPECT_TRUE(
		log.contains(LogSeverity::Info, U"📤 BinaryWriter: File `" + path("made/on/the/way/file") + U"` opened"));
	deep.write("abc", 3);
	// clear drops "abc" and also goes back to the start, so the file ends up holding "z" alone.
	deep.clear();
	deep.write("z", 1);
	EXPECT_TRUE(deep.close());
	EXPECT_EQ(test::ReadFile(temp / "made/on/the/way/file"), "z");
	EXPECT_TRUE(
		log.contains(LogSeverity::Info, U"📥 BinaryWriter: File `" + path("made/on/the/way/file") + U"` closed"));
}

TEST_F(BinaryWriters, RefusedPaths)
{
	test::WriteFile(temp / "plain", "x");
	EXPECT_FALSE(BinaryWriter{ U"" }.isOpen());
	EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ BinaryWriter: path is empty"));
	EXPECT_FALSE(BinaryWriter{ U"/fstest/abc.txt" }.isOpen());
	EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ BinaryWriter: path is a resource path"));
	// "plain" is a regular file, so no folder can be made below it.
	EXPECT_FALSE(BinaryWriter{ path("plain/below/file") }.isOpen());
	EXPECT_TRUE(log.contains(
		LogSeverity::Fail, U"❌ BinaryWriter: Failed to create parent directories \"" + path("plain/below/") + U"\""));
	// An empty name leaves the temporary folder itself, which cannot be opened for writing.
	EXPECT_FALSE(BinaryWriter{ path("") }.isOpen());
	EXPECT_TRUE(log.contains(
		LogSeverity::Fail, U"❌ BinaryWriter: Failed to open the file `" + path("") + U"`. Is a directory"));
	EXPECT_EQ(BinaryWriter{}.write("x", 1), 0);
}

// close() answers whether a file got every byte: false when no file was open.
TEST_F(BinaryWriters, CloseWithoutAnOpenFileIsFalse)
{
	test::WriteFile(temp / "plain", "x");
	BinaryWriter never;
	EXPECT_FALSE(never.close());
	BinaryWriter refused{ path("plain/below") };
	ASSERT_FALSE(refused.isOpen());
	EXPECT_FALSE(refused.close());
	BinaryWriter empty{ U"" };
	EXPECT_FALSE(empty.close());
	TextWriter text{ path("plain/text") };
	ASSERT_FALSE(text.isOpen());
	EXPECT_FALSE(text.close());

	// The failed writer opens and closes as any other; closing twice finds nothing the second time.
	ASSERT_TRUE(refused.open(path("good")));
	refused.write("ok", 2);
	EXPECT_TRUE(refused.close());
	EXPECT_FALSE(refused.close());
	EXPECT_EQ(test::ReadFile(temp / "good"), "ok");
}

TEST_F(BinaryWriters, SecondWriterFailsAndEmptiesNothing)
{
	BinaryWriter first{ path("locked") };
	first.write("kept", 4);
	// So small a write is normally held back. size() is the only call on this writer before the
	// file is read below, so it is what brings the bytes to disk, where an emptying by the second
	// writer would show.
	ASSERT_EQ(first.size(), 4);
	BinaryWriter second{ path("locked") };
	EXPECT_FALSE(second.isOpen());
	// This is the system's text for EAGAIN, the answer of a lock held elsewhere that is not waited
	// for.
	EXPECT_TRUE(log.contains(LogSeverity::Fail,
		U"❌ BinaryWriter: Failed to open the file `" + path("locked") + U"`. Resource temporarily unavailable"));
	EXPECT_EQ(test::ReadFile(temp / "locked"), "kept");
	EXPECT_TRUE(first.close());
	EXPECT_TRUE((BinaryWriter{ path("locked"), OpenMode::Append }.isOpen()));
}

TEST_F(BinaryWriters, FullDeviceFailsOnClose)
{
	BinaryWriter full{ U"/dev/full" };
	ASSERT_TRUE(full.isOpen());
	// Writes to /dev/full fail with "no space left". Ten bytes only reach the buffer, so the write
	// reports all of them and the error appears at the close.
	EXPECT_EQ(full.write("0123456789", 10), 10);
	EXPECT_FALSE(full.close());
	EXPECT_TRUE(log.contains(
		LogSeverity::Fail, U"❌ BinaryWriter: Failed to write the file `/dev/full`. No space left on device"));

	// Straight writes report what landed: nothing.
	ASSERT_TRUE(full.open(U"/dev/full"));
	const std::string large(10000, 'x');
	EXPECT_EQ(full.write(large.data(), int64(large.size())), 0);
	EXPECT_TRUE(full.hasFailed());
	EXPECT_FALSE(full.close());
	// The path must still be the character device: a failed writer may not remove it or put a
	// regular file in its place.
	struct stat status;
	ASSERT_EQ(::stat("/dev/full", &status), 0);
	EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(BinaryWriters, FileSizeLimitMakesCloseFalse)
{
	const std::string file = temp / "limited";
	// The limit applies to a whole process, so a child takes it and the other tests are not
	// affected. The child hands back one bool, and the parent checks the file. The 100 bytes fit
	// in the buffer, so the write succeeds; the close gets 64 of them out and must answer false.
	EXPECT_TRUE(test::InChildWithFileSizeLimit(64, [&] {
		BinaryWriter writer{ S(file) };
		const std::string bytes(100, 'b');
		const bool wrote = writer.isOpen() && writer.write(bytes.data(), 100) == 100;
		return wrote && !writer.close();
	}));
	EXPECT_EQ(test::ReadFile(file), std::string(64, 'b'));
}
