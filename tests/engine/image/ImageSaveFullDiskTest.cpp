// Image::save on a full or nearly full disk: a failed save leaves the old file as it was, in every format it writes.
#include <gtest/gtest.h>
#include <string>
#include "CodecTestSupport.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/SmallDisk.hpp"

namespace vlk::test
{
	namespace
	{
		class ImageSaveOnAFullDisk : public ::testing::TestWithParam<FullDisk>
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

	TEST_P(ImageSaveOnAFullDisk, AFailedSaveLeavesTheOldFileWhole)
	{
		// Noise, so that the new file of every format is larger than the room of the fuller cases.
		const Image older = RandomImage(64, 64, true, 1);
		const Image newer = RandomImage(160, 160, true, 2);
		for (const char* extension : { "png", "bmp", "tga", "jpg", "webp", "gif", "ppm" })
		{
			const std::string name = std::string{ "picture." } + extension;
			const TempFolder roomy;
			ASSERT_TRUE(older.save(TextCodec::DecodeUTF8(roomy / name))) << name;
			const std::string oldBytes = ReadFile(roomy / name);
			const ChildOutcome outcome = SaveOverAnOldFileAtEachFreeSize(
				GetParam(), name, oldBytes,
				[&](const std::string& path) { return newer.save(TextCodec::DecodeUTF8(path)); },
				[&](const std::string& path) { return Image{ TextCodec::DecodeUTF8(path) }.size() == newer.size(); });
			if (outcome.refused)
			{
				GTEST_SKIP() << "This system lets no test mount a tmpfs (" << *outcome.refused
							 << "); the injected budget runs the same cases.";
			}
			EXPECT_EQ(outcome.report, "") << name;
		}
	}

	INSTANTIATE_TEST_SUITE_P(Disks, ImageSaveOnAFullDisk, ::testing::Values(FullDisk::Tmpfs, FullDisk::InjectedBudget),
		[](const ::testing::TestParamInfo<FullDisk>& info) {
			return (info.param == FullDisk::Tmpfs) ? "Tmpfs" : "InjectedBudget";
		});
}
