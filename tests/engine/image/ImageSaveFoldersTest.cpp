// Image::save in the user's folders: a writable file in a folder the user cannot write still saves (in place), and a
// file named like a temporary beside the saved one is the user's and stays.
#include <gtest/gtest.h>
#include <ctime>
#include <iostream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include "CodecTestSupport.hpp"
#include "PngTestSupport.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/ClosedFolders.hpp"
#include "support/SmallDisk.hpp"

namespace vlk::test
{
	namespace
	{
		// The engine is a member, so it is built before SetUp runs, and each test gets its own.
		// SetUp then initialises the decoder and encoder that loading and saving go through.
		class ImageSaveFolders : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				VELKOR_ENGINE(ImageDecoder)->init();
				VELKOR_ENGINE(ImageEncoder)->init();
			}

			VelkorEngine m_engine{ detail::MakeFactoryTable(1) };
		};
	}

	TEST_F(ImageSaveFolders, AWritableFileInAFolderTheUserCannotWriteSaves)
	{
		const Image older = RandomImage(16, 16, true, 1);
		// The two sizes differ, so the size of the reloaded file shows which picture it holds,
		// even for JPEG, where pixels need not survive exactly.
		const Image newer = RandomImage(48, 32, true, 2);
		for (const char* extension : { "png", "jpg" })
		{
			const std::string name = std::string{ "picture." } + extension;
			const TempFolder scratch;
			ASSERT_TRUE(older.save(TextCodec::DecodeUTF8(scratch / name)));
			SaveInEachClosedFolder(
				name, ReadFile(scratch / name),
				[&](const std::string& path) {
					// The capture has to exist before the save, or lines logged by it would be
					// missed.
					const LogCapture log;
					// The lambda returns an empty string only if the save succeeded and logged
					// nothing above or below Info; otherwise it collects each problem as text.
					std::string found = newer.save(TextCodec::DecodeUTF8(path)) ? "" : "the save answered false; ";
					for (const auto& line : log.lines())
					{
						found += (line.severity == LogSeverity::Info) ? "" : "it logged " + line.text + "; ";
					}
					return found;
				},
				[&](const std::string& path) { EXPECT_EQ(Image{ TextCodec::DecodeUTF8(path) }.size(), newer.size()); });
		}
	}

	TEST_F(ImageSaveFolders, OnAFullDiskASaveInPlaceIsRefusedAndTheOldFileStaysWhole)
	{
		// Noise of about 4 KB, then a picture some pages longer and one shorter.
		const Image older = RandomImage(36, 36, true, 1);
		const TempFolder scratch;
		ASSERT_TRUE(older.save(TextCodec::DecodeUTF8(scratch / "old.png")));
		const std::string oldBytes = ReadFile(scratch / "old.png");
		// Both directions matter: a longer file needs more disk space than the old one holds,
		// while a shorter one could leave old bytes at its end.
		for (const int side : { 64, 20 })
		{
			const Image newer = RandomImage(side, side, true, 2);
			ASSERT_TRUE(newer.save(TextCodec::DecodeUTF8(scratch / "new.png")));
			// Saving to the scratch folder first yields the exact bytes that a completed save
			// would produce, for comparison with what is left on the full disk.
			const std::string newBytes = ReadFile(scratch / "new.png");
			SCOPED_TRACE(std::to_string(newBytes.size()) + " bytes over " + std::to_string(oldBytes.size()));
			const ChildOutcome outcome = SaveInEachClosedFolderOfAFullDisk("picture.png", oldBytes, newBytes,
				[&](const std::string& path) { return newer.save(TextCodec::DecodeUTF8(path)); });
			// A refusal means the surroundings could not be set up, so the test is skipped and not
			// counted as a failed save.
			if (outcome.refused)
			{
				GTEST_SKIP() << "The test cannot lay out a full disk with folders of another user: "
							 << *outcome.refused;
			}
			EXPECT_EQ(outcome.report, "");
		}
	}

	TEST_F(ImageSaveFolders, ASaveLeavesAUsersOldTemporaryBesideIt)
	{
		const TempFolder folder;
		const std::string theirs = folder / "6b0c8a52-2f4e-4c1d-9a7b-3e5f6d7c8b9a.tmp";
		WriteFile(theirs, "the user's own");
		// The file is dated an hour back, in access and modification time, so that a clean-up
		// going by age or by the .tmp name would pick it up.
		const timespec old{ std::time(nullptr) - 3600, 0 };
		const timespec times[2] = { old, old };
		ASSERT_EQ(::utimensat(AT_FDCWD, theirs.c_str(), times, 0), 0);
		for (const char* name : { "picture.png", "picture.bmp" })
		{
			ASSERT_TRUE(RandomImage(8, 8, true, 3).save(TextCodec::DecodeUTF8(folder / name))) << name;
		}
		// The content is compared as well, since a save that reused this name could leave a file
		// with other bytes.
		EXPECT_EQ(ReadFile(theirs), "the user's own");
	}
}
