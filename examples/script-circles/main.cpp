// A script that draws with the round shapes and line styles through its own frame loop: a ball rolls towards a
// rounded box, the script draws it with a dotted arc, frames the box, marks it with a triangle and reports each
// frame whether the ball touches the box, and the ball's bounding ellipse stretched to the box's height.
#include <angelscript.h>
#include <cstdio>
#include "engine/geometry2d/Circle.hpp"
#include "engine/script/Script.hpp"

namespace
{
	void ReportFrame(const vlk::int32 frame, const vlk::Circle& ball, const bool touches)
	{
		std::printf("frame %d: the ball at x = %g %s the box\n", frame, ball.x, touches ? "touches" : "misses");
	}

	void ReportFrames(const vlk::int32 frames) { std::printf("%d frames drawn\n", frames); }
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction(
		"void Report(int32 frame, const Circle& in ball, bool touches)", asFUNCTION(ReportFrame), asCALL_CDECL);
	engine->RegisterGlobalFunction("void Report(int32 frames)", asFUNCTION(ReportFrames), asCALL_CDECL);

	const Script script = Script::CreateFromCode(
		U"void main()\n"
		U"{\n"
		U"\tconst RoundRect box(100, 20, 60, 40, 8);\n"
		U"\tconst Triangle marker(130, 90, 20);\n"
		U"\tint32 frames = 0;\n"
		U"\twhile (frames < 3 && System::Update())\n"
		U"\t{\n"
		U"\t\t++frames;\n"
		U"\t\tconst Circle ball(40 + 30 * frames, 40, 15);\n"
		U"\t\tball.draw(Palette::Orange).drawArc(LineStyle::RoundDot, 0, Math::Pi, 2, 0);\n"
		U"\t\tbox.drawFrame(2).draw(ColorF(0.2, 0.4, 0.8, 0.5));\n"
		U"\t\tmarker.draw(Palette::Skyblue);\n"
		U"\t\tball.scaled(1, box.h / (2 * ball.r)).drawFrame(1);\n"
		U"\t\tReport(frames, ball, ball.intersects(box));\n"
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
