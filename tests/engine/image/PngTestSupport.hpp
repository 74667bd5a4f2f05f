#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/core/EngineLog.hpp"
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

	[[nodiscard]] std::string TestDataPath(const std::string& relative);

	/// Sorted file names of one folder with an extension.
	[[nodiscard]] std::vector<std::string> FilesIn(const std::filesystem::path& folder, const std::string& extension);

	[[nodiscard]] String Widen(const std::string& utf8);

	/// "" when equal within the tolerance per channel, else a description of the first difference.
	[[nodiscard]] std::string CompareImages(const Image& actual, const Image& expected, int tolerance);
}
