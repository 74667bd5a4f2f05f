// The text-file and INI bindings checked byte by byte on the C++ side: what a script writes against what the
// engine's writer writes for the same values, and the bytes of stream lines and saved documents.
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/Format.hpp"

namespace vlk::test
{
	namespace
	{
		class ScriptFilesTest : public ScriptEngineTest
		{};

		[[nodiscard]] std::string Bytes(const std::string& path)
		{
			BinaryReader reader{ U32(path) };
			std::string bytes(static_cast<std::size_t>(reader.size()), '\0');
			if (!bytes.empty())
			{
				bytes.resize(static_cast<std::size_t>(reader.read(bytes.data(), reader.size())));
			}
			return bytes;
		}

		/// Builds `code` and runs `void run()`; the failure text when either fails.
		[[nodiscard]] std::string RunScript(const String& code)
		{
			const Script script = Script::CreateFromCode(code);
			if (!script.isCompiled())
			{
				return "build failed:\n" + Joined(script.messages());
			}
			const ScriptResult<void> result = script.run(U"void run()");
			return result ? std::string{} : result.error().toUTF8();
		}

		TEST_F(ScriptFilesTest, TwoStreamStatementsWriteTwoLinesWithCrLf)
		{
			TempFolder folder;
			const std::string path = folder / "stream.txt";
			ASSERT_EQ(RunScript(U32("void run() { TextWriter writer(\"" + path + "\"); writer << 1 << \"a\"; writer << 2.5; }")),
				"");
			EXPECT_EQ(Bytes(path), "\xEF\xBB\xBF" "1a\r\n2.5\r\n");
		}

		TEST_F(ScriptFilesTest, AScriptAndCppWriteTheSameBytes)
		{
			struct Encoding
			{
				const char* script;
				TextEncoding engine;
			};
			const Encoding encodings[] = {
				{ "UTF8_NO_BOM", TextEncoding::UTF8_NO_BOM },
				{ "UTF8_WITH_BOM", TextEncoding::UTF8_WITH_BOM },
				{ "UTF16LE", TextEncoding::UTF16LE },
				{ "UTF16BE", TextEncoding::UTF16BE },
			};
			const Vec2 vector{ 1.5, -0.6666666667 };
			for (const Encoding& encoding : encodings)
			{
				TempFolder folder;
				const std::string scriptPath = folder / "script.txt";
				const std::string cppPath = folder / "cpp.txt";
				// int, double, a String with characters beyond the BMP and a line feed, bool, Vec2; one value a line,
				// then all of them on one line, then the plain writes.
				const std::string code = "void run() { TextWriter w(\"" + scriptPath + "\", TextEncoding::" +
					encoding.script + ");\n"
					"const String text = \"𝄞 日本\\nzz\"; const Vec2 v = ParseVec2(\"(1.5, -0.6666666667)\");\n"
					"w << -42; w << 0.1 + 0.2; w << text; w << true; w << v;\n"
					"w << 7 << 1.0 / 3.0 << text << false << v << uint64(18446744073709551615);\n"
					"w.write(text); w.writeln(0x1F600); w.write(65); w.writeln(\"end\"); }";
				ASSERT_EQ(RunScript(U32(code)), "") << encoding.script;
				{
					const String text = U"𝄞 日本\nzz";
					TextWriter w{ U32(cppPath), encoding.engine };
					w << -42;
					w << 0.1 + 0.2;
					w << text;
					w << true;
					w << vector;
					w << 7 << 1.0 / 3.0 << text << false << vector << uint64(18446744073709551615ull);
					w.write(text);
					w.writeln(char32(0x1F600));
					w.write(char32(65));
					w.writeln(StringView{ U"end" });
				}
				const std::string expected = Bytes(cppPath);
				EXPECT_GT(expected.size(), 60u) << encoding.script;
				EXPECT_EQ(Bytes(scriptPath), expected) << encoding.script;
			}
		}

		TEST_F(ScriptFilesTest, ASavedDocumentHasAMarkAndCrLfLines)
		{
			TempFolder folder;
			const std::string path = folder / "settings.ini";
			ASSERT_EQ(RunScript(U32("void run() { INI ini; ini.writeGlobal(\"g\", \"0\"); ini.write(\"Window\", \"width\", "
							  "\"640\"); ini.write(\"Window\", \"title\", \"日本\"); ini.save(\"" + path + "\"); }")),
				"");
			const std::string bytes = Bytes(path);
			ASSERT_GE(bytes.size(), 3u);
			EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
			std::size_t lineFeeds = 0;
			for (std::size_t i = 0; i < bytes.size(); ++i)
			{
				if (bytes[i] == '\n')
				{
					++lineFeeds;
					EXPECT_TRUE((i > 0) && (bytes[i - 1] == '\r')) << "a line feed without CR at " << i;
				}
			}
			EXPECT_GE(lineFeeds, 4u);
			EXPECT_NE(bytes.find("640"), std::string::npos);
			EXPECT_NE(bytes.find("\xE6\x97\xA5\xE6\x9C\xAC"), std::string::npos);
		}
	}
}
