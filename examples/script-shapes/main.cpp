// A script that draws with the rectangle and segment types through its own frame loop: a bar grows across a
// target box, the script measures their overlap with getOverlap, frames them and joins their centres with an
// arrow, and reports each frame to the program.
#include <angelscript.h>
#include <cstdio>
#include "engine/geometry2d/Rect.hpp"
#include "engine/script/Script.hpp"

namespace
{
	void ReportFrame(const vlk::int32 frame, const vlk::Rect& bar, const vlk::Rect& overlap)
	{
		std::printf("frame %d: the bar reaches x = %d, overlap (%d, %d, %d, %d)\n", frame, bar.rightX(), overlap.x,
			overlap.y, overlap.w, overlap.h);
	}

	void ReportFrames(const vlk::int32 frames) { std::printf("%d frames drawn\n", frames); }
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction(
		"void Report(int32 frame, const Rect& in bar, const Rect& in overlap)", asFUNCTION(ReportFrame), asCALL_CDECL);
	engine->RegisterGlobalFunction("void Report(int32 frames)", asFUNCTION(ReportFrames), asCALL_CDECL);

	const Script script = Script::CreateFromCode(
		U"void main()\n"
		U"{\n"
		U"\tconst Rect target(100, 20, 60, 40);\n"
		U"\tint32 frames = 0;\n"
		U"\twhile (frames < 3 && System::Update())\n"
		U"\t{\n"
		U"\t\t++frames;\n"
		U"\t\tconst Rect bar(0, 20, 50 * frames, 40);\n"
		U"\t\tbar.draw(Palette::Orange);\n"
		U"\t\ttarget.drawFrame(2.0, Palette::White);\n"
		U"\t\tconst Rect overlap = bar.getOverlap(target);\n"
		U"\t\tif (overlap.hasArea())\n"
		U"\t\t{\n"
		U"\t\t\toverlap.draw(Palette::Red);\n"
		U"\t\t}\n"
		U"\t\t// An arrow between the centres, its head 8 by 8 (the size of an 8 by 8 RectF).\n"
		U"\t\tLine(bar.center(), target.center()).drawArrow(2.0, RectF(8).size, Palette::Skyblue);\n"
		U"\t\tReport(frames, bar, overlap);\n"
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
	if (const ScriptResult<void> result = script.run(U"void main()"); !result)
	{
		std::printf("The script failed: %s\n", result.error().toUTF8().c_str());
	}
}
