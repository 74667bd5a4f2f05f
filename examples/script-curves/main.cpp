// A script that draws a smooth closed curve through four points and moves a star along it in its own frame loop:
// the spline measures its segments, the star comes from the Shape2D builders, and each frame is reported to the
// program.
#include <angelscript.h>
#include <cstdio>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/Script.hpp"

namespace
{
	void ReportRing(const vlk::uint64 segments, const double length)
	{
		// The cast makes the argument match %llu on platforms where uint64 is another type, such
		// as unsigned long.
		std::printf("ring through 4 points: %llu segments, %.1f long\n", static_cast<unsigned long long>(segments),
			length);
	}

	void ReportStar(const vlk::int32 frame, const vlk::Vec2& at)
	{
		std::printf("frame %d: the star is at (%.1f, %.1f)\n", frame, at.x, at.y);
	}

	void ReportFrames(const vlk::int32 frames) { std::printf("%d frames drawn\n", frames); }
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	asIScriptEngine* engine = Script::GetEngine();
	// The three functions share the name Report, and the script picks one by its arguments. Each
	// declaration has to match its C++ signature, because asFUNCTION does not compare them, and
	// has to be registered before the script that calls it is compiled.
	engine->RegisterGlobalFunction("void Report(uint64 segments, double length)", asFUNCTION(ReportRing),
		asCALL_CDECL);
	engine->RegisterGlobalFunction("void Report(int32 frame, const Vec2& in at)", asFUNCTION(ReportStar),
		asCALL_CDECL);
	engine->RegisterGlobalFunction("void Report(int32 frames)", asFUNCTION(ReportFrames), asCALL_CDECL);

	// The star's segment comes from integer division and its place within it from the remainder:
	// frames 1, 2 and 3 ask for (0, 0), (0, 0.5) and (1, 0). The frame count is tested before
	// System::Update, so no further update is made after the third frame, and an earlier end of
	// updates makes the last Report give a smaller number.
	const Script script = Script::CreateFromCode(
		U"void main()\n"
		U"{\n"
		U"\tArray<Vec2> points = { Vec2(40, 40), Vec2(110, 55), Vec2(100, 120), Vec2(30, 100) };\n"
		U"\tconst Spline2D ring(points, true);\n"
		U"\tdouble length = 0;\n"
		U"\tfor (uint i = 0; i < ring.size(); ++i)\n"
		U"\t{\n"
		U"\t\tlength += ring.length(i);\n"
		U"\t}\n"
		U"\tReport(ring.size(), length);\n"
		U"\tint32 frames = 0;\n"
		U"\twhile (frames < 3 && System::Update())\n"
		U"\t{\n"
		U"\t\t++frames;\n"
		U"\t\tring.draw(3, Palette::Skyblue);\n"
		U"\t\t// Half a segment further each frame.\n"
		U"\t\tconst Vec2 at = ring.position((frames - 1) / 2, ((frames - 1) % 2) * 0.5);\n"
		U"\t\tShape2D::Star(12, at).draw(Palette::Orange).drawFrame(1.5, Palette::White);\n"
		U"\t\tReport(frames, at);\n"
		U"\t}\n"
		U"\tReport(frames);\n"
		U"}\n");
	if (!script.isCompiled())
	{
		for (const String& message : script.messages())
		{
			std::printf("%s\n", message.toUTF8().c_str());
		}
		return;
	}
	// The entry point is named by its full declaration, which must match the one in the script
	// text.
	if (const ScriptResult<void> result = script.run(U"void main()"); !result)
	{
		std::printf("The script failed: %s\n", result.error().toUTF8().c_str());
	}
}
