#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/text/String.hpp"

namespace vlk::test
{
	struct LogLine
	{
		LogSeverity severity;
		std::string text;
	};

	/// Collects every engine log line while it lives.
	class LogCapture
	{
	public:
		LogCapture();

		~LogCapture();

		LogCapture(const LogCapture&) = delete;

		LogCapture& operator=(const LogCapture&) = delete;

		[[nodiscard]] const std::vector<LogLine>& lines() const;

		[[nodiscard]] std::vector<std::string> failLines() const;

		void clear();

	private:
		detail::EngineLogObserver m_previous = nullptr;
	};

	/// An encoder named "JPEG" that lists "jpg" and "jpeg" and writes the four bytes "JPEG".
	class FakeJPEGEncoder : public IImageEncoder
	{
	public:
		using IImageEncoder::save;

		StringView name() const override { return U"JPEG"; }
		ImageFormat imageFormat() const noexcept override { return ImageFormat::JPEG; }
		const Array<String>& fileExtensions() const override
		{
			static const Array<String> extensions{ String{ U"jpg" }, String{ U"jpeg" } };
			return extensions;
		}
		ByteBuffer encode(const Image&) const override { return ByteBuffer{ "JPEG", 4 }; }
		bool save(const Image&, IWriter& writer) const override { return (writer.write("JPEG", 4) == 4); }
	};

	[[nodiscard]] std::string TestDataPath(const std::string& relative);

	/// Sorted file names of one folder with an extension.
	[[nodiscard]] std::vector<std::string> FilesIn(const std::filesystem::path& folder, const std::string& extension);

	[[nodiscard]] String Widen(const std::string& utf8);

	/// "" when equal within the tolerance per channel, else a description of the first difference.
	[[nodiscard]] std::string CompareImages(const Image& actual, const Image& expected, int tolerance);
}
