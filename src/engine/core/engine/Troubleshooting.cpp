/*
 * Turns a report number and one argument into a log line, a message box and a web page to open.
 * The number picks a text pair, the preferred UI language picks one text of it, and the same
 * language choice goes into the page address. Errors are written straight to standard error and
 * warnings go through the engine log; after that both take the same path. A handle built without
 * an engine ends the process with status 1 once its report returns.
 */
#include "engine/core/engine/Troubleshooting.hpp"
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/Time.hpp"

#ifndef VELKOR_TROUBLESHOOTING_BASE_URL
// The base must end in a slash, because the language folder is appended to it directly.
#define VELKOR_TROUBLESHOOTING_BASE_URL "https://troubleshooting.velkor.invalid/"
#endif

namespace vlk::detail
{
	namespace
	{
		struct TroubleshootingEntry
		{
			const char32* english;

			const char32* japanese;
		};

		// A warning's number is its index plus 100, so the order is fixed and new entries go at
		// the end.
		constexpr TroubleshootingEntry Warnings[] = {
			{ U"Assets are newly created and discarded in consecutive frames. This may cause performance issues.",
				U"アセットが毎フレーム連続して新規作成・破棄されています。これはパフォーマンスの低下を引き起こします"
				U"。" },
		};

		constexpr TroubleshootingEntry Error200{
			U"Variables of type {} must be initialized after the engine has started. If declared as a global variable "
			U"or a static member variable, initialization occurs before the engine starts, causing an error.",
			U"{} "
			U"型の変数はエンジンの起動完了後に初期化される必要があります。グローバル変数や静的メンバ変数として宣言する"
			U"と、"
			U"エンジン起動前に初期化が実行され、エラーを発生させます。"
		};

		constexpr const char32* ClosingEnglish = U"Press [OK] to open the troubleshooting page in your web browser.";

		constexpr const char32* ClosingJapanese =
			U"[OK] を押して Web ブラウザでトラブルシューティングのページを開きます。";

		[[nodiscard]] const TroubleshootingEntry* FindEntry(const bool isError, const uint32 number) noexcept
		{
			if (isError)
			{
				return (number == 200) ? &Error200 : nullptr;
			}
			// With one entry, 100 gives index 0 and is accepted, while 101 gives index 1 and is
			// refused.
			if ((number >= 100) && ((number - 100) < std::size(Warnings)))
			{
				return &Warnings[number - 100];
			}
			return nullptr;
		}

		/// Every "{}" becomes the argument (no formatting: the argument may hold braces itself).
		[[nodiscard]] String FillArgument(const StringView pattern, const StringView argument)
		{
			String result;
			std::size_t pos = 0;
			for (;;)
			{
				const std::size_t found = pattern.indexOf(U"{}", pos);
				if (found == StringView::npos)
				{
					result.append(pattern.substr(pos));
					return result;
				}
				result.append(pattern.substr(pos, found - pos));
				result.append(argument);
				// The search goes on in the pattern, past the two placeholder characters, and
				// never in the result, so inserted text is not expanded again. With "a {} b" and
				// "X", found is 2, "a " and "X" are appended, pos becomes 4 and " b" ends it.
				pos = found + 2;
			}
		}

		[[nodiscard]] String Number(const uint32 number)
		{
			String text;
			for (const char c : std::to_string(number))
			{
				text.push_back(static_cast<char32>(c));
			}
			return text;
		}
	}

	bool PrefersJapanese(const StringView language)
	{
		String lower{ language };
		lower.lowercase();
		return StringView{ lower }.includes(U"ja");
	}

	String TroubleshootingAddress(const bool isError, const uint32 number, const bool japanese)
	{
		String address;
		for (const char c : std::string_view{ VELKOR_TROUBLESHOOTING_BASE_URL })
		{
			// Going through unsigned char keeps a byte above 0x7F from being sign-extended into a
			// huge code point where char is signed.
			address.push_back(static_cast<char32>(static_cast<unsigned char>(c)));
		}
		address.append(japanese ? U"ja-jp" : U"en-us");
		address.append(isError ? U"/errors/e" : U"/warnings/w");
		address.append(Number(number));
		address.append(U".md");
		return address;
	}

	void ShowTroubleshooting(const bool isError, const uint32 number, const StringView argument)
	{
		const TroubleshootingEntry* entry = FindEntry(isError, number);
		if (!entry)
		{
			// An unknown number is dropped silently: nothing is logged, shown or opened.
			return;
		}

		const bool japanese = PrefersJapanese(System::PreferredUILanguage());
		const String message = FillArgument(japanese ? entry->japanese : entry->english, argument);
		const String address = TroubleshootingAddress(isError, number, japanese);

		// Only the message follows the UI language; the words around it in the log stay English.
		String report{ isError ? U"Error (E" : U"Warning (W" };
		report.append(Number(number));
		report.append(U") | ");
		report.append(message);
		report.append(U"\nFor more information, see: ");
		report.append(address);

		if (isError)
		{
			// Error reports come when no engine (so no logger) exists: the line goes out in the logger's form.
			const std::string line = FormatLogLine(Time::GetMillisec(), LogSeverity::Error, report);
			WriteAll(STDERR_FILENO, line.data(), line.size());
		}
		else
		{
			WriteEngineLog(LogSeverity::Warning, report);
		}

		String box{ isError ? U"Error | E" : U"Warning | W" };
		box.append(Number(number));
		box.append(U"\n\n");
		box.append(message);
		box.append(U"\n\n");
		box.append(japanese ? ClosingJapanese : ClosingEnglish);
		FailureMessageBox(box);

		// Nothing returned by the box is looked at, so the page is opened as soon as that call
		// comes back.
		System::LaunchBrowser(address);
	}

	void ReportTroubleshooting(const uint32 number, const StringView argument)
	{
		ShowTroubleshooting(true, number, argument);
	}

	void ReportTroubleshootingWarning(const uint32 number, const StringView argument)
	{
		ShowTroubleshooting(false, number, argument);
	}

	void ReportHandleWithoutEngine(const StringView kindName)
	{
		ReportTroubleshooting(200, kindName);
		// std::exit runs the atexit hooks and destroys static objects, unlike the _exit used by
		// the signal watchdog.
		std::exit(1);
	}
}
