/*
 * Checks how troubleshooting reports choose their language and build their text and page address.
 * The language check and the address builder are called directly, then whole reports are compared:
 * a warning through an engine that records its log lines, and a fatal error through the output of
 * an exiting process. The report tests set the language through environment variables, which stay
 * changed for later code in the same process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include "EngineDoubles.hpp"
#include "engine/core/engine/Troubleshooting.hpp"

using namespace vlk;

namespace
{
	// The three variables emptied here take precedence over LANG when a message language is looked
	// up, so values inherited from the machine would otherwise decide the result.
	void SetLanguage(const char* lang)
	{
		::setenv("LANGUAGE", "", 1);
		::setenv("LC_ALL", "", 1);
		::setenv("LC_MESSAGES", "", 1);
		::setenv("LANG", lang, 1);
	}
}

TEST(Troubleshooting, JapaneseIsPickedByTheLetters)
{
	// The letters j and a must be adjacent, but case and place do not matter: "xja" matches and
	// "j-a" does not.
	struct Case
	{
		const char32* language;
		bool japanese;
	};
	const Case cases[] = {
		{ U"ja-JP", true },
		{ U"JA", true },
		{ U"xja", true },
		{ U"", false },
		{ U"en-US", false },
		{ U"j-a", false },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(detail::PrefersJapanese(c.language), c.japanese) << TextCodec::EncodeUTF8(c.language);
	}
}

TEST(Troubleshooting, PageAddressNamesLanguageKindAndNumber)
{
	// The first flag selects English and the last one a warning, which changes both the folder and
	// the letter before the number.
	EXPECT_EQ(detail::TroubleshootingAddress(true, 200, false),
		String{ U"https://troubleshooting.velkor.invalid/en-us/errors/e200.md" });
	EXPECT_EQ(detail::TroubleshootingAddress(false, 100, true),
		String{ U"https://troubleshooting.velkor.invalid/ja-jp/warnings/w100.md" });
}

TEST(Troubleshooting, WarningFollowsThePreferredLanguage)
{
	// The record is shared between tests, so older lines would break the exact list below.
	test::Record().clear();
	VelkorEngine engine{ test::RecordingTable() };

	SetLanguage("ja_JP.UTF-8");
	detail::ReportTroubleshootingWarning(100, U"");
	// The engine stays the same between the two reports, so the language has to be looked up for
	// each one; an empty LANG gives English.
	SetLanguage("");
	detail::ReportTroubleshootingWarning(100, U"");

	EXPECT_THAT(test::Record().lines,
		::testing::ElementsAre(
			::testing::Pair(LogSeverity::Warning,
				"Warning (W100) | "
				"アセットが毎フレーム連続して新規作成・破棄されています。これはパフォーマンスの低下を引き起こします。"
				"\nFor more information, see: https://troubleshooting.velkor.invalid/ja-jp/warnings/w100.md"),
			::testing::Pair(LogSeverity::Warning,
				"Warning (W100) | Assets are newly created and discarded in consecutive frames. This may cause "
				"performance "
				"issues.\nFor more information, see: https://troubleshooting.velkor.invalid/en-us/warnings/w100.md")));
}

TEST(TroubleshootingDeathTest, JapaneseError200ShowsTheJapaneseBox)
{
	// The statement runs in a child process, so neither the exit nor the changed environment
	// reaches the other tests.
	EXPECT_EXIT(
		{
			SetLanguage("ja_JP.UTF-8");
			detail::ReportHandleWithoutEngine(U"Font");
		},
		::testing::ExitedWithCode(1), ::testing::Truly([](const std::string& err) {
			return (err.find(
						"[error]   Error (E200) | Font 型の変数はエンジンの起動完了後に初期化される必要があります。") !=
					   std::string::npos) &&
				(err.find("/ja-jp/errors/e200.md\n") != std::string::npos) &&
				(err.find("\n\n[OK] を押して Web ブラウザでトラブルシューティングのページを開きます。\n") !=
					std::string::npos);
		}));
}
