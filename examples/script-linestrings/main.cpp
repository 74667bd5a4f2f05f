// A script that flies a course of line strings through its own frame loop: it builds the course from whole-pixel
// waypoints, measures it open and closed, smooths it into a curve, moves a marker along it frame by frame, draws the
// course, the curve and a gate, and reports where the marker is and whether it passes the gate. An index past the
// last waypoint is refused with a script exception instead of reading past the points.
#include <angelscript.h>
#include <cstdio>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/Script.hpp"

namespace
{
	void ReportCourse(const vlk::uint64 points, const vlk::uint64 legs, const double length, const double closed)
	{
		std::printf("course: %llu waypoints, %llu legs, %g long (closed: %.1f)\n",
			static_cast<unsigned long long>(points), static_cast<unsigned long long>(legs), length, closed);
	}

	void ReportCurve(const vlk::uint64 points)
	{
		std::printf("smoothed: %llu points\n", static_cast<unsigned long long>(points));
	}

	void ReportFrame(const vlk::int32 frame, const vlk::Vec2& at, const bool gate)
	{
		std::printf("frame %d: the drone at (%g, %g)%s\n", frame, at.x, at.y, gate ? " passes the gate" : "");
	}

	void ReportRefused(const vlk::uint64 index)
	{
		std::printf("waypoint %llu is past the end: refused\n", static_cast<unsigned long long>(index));
	}

	void ReportFrames(const vlk::int32 frames)
	{
		std::printf("%d frames flown\n", frames);
	}
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	asIScriptEngine* engine = Script::GetEngine();
	engine->RegisterGlobalFunction(
		"void ReportCourse(uint64, uint64, double, double)", asFUNCTION(ReportCourse), asCALL_CDECL);
	engine->RegisterGlobalFunction("void ReportCurve(uint64)", asFUNCTION(ReportCurve), asCALL_CDECL);
	engine->RegisterGlobalFunction(
		"void ReportFrame(int32, const Vec2& in, bool)", asFUNCTION(ReportFrame), asCALL_CDECL);
	engine->RegisterGlobalFunction("void ReportRefused(uint64)", asFUNCTION(ReportRefused), asCALL_CDECL);
	engine->RegisterGlobalFunction("void ReportFrames(int32)", asFUNCTION(ReportFrames), asCALL_CDECL);

	const Script script = Script::CreateFromCode(
		U"void main()\n"
		U"{\n"
		U"\tconst Array<Point> waypoints = { Point(0, 0), Point(100, 0), Point(100, 100), Point(200, 100) };\n"
		U"\tLineString course;\n"
		U"\tcourse = waypoints;\n"
		U"\tReportCourse(course.size(), course.num_lines(), course.calculateLength(),\n"
		U"\t\tcourse.calculateLength(CloseRing::Yes));\n"
		U"\tconst LineString curve = course.catmullRom(8);\n"
		U"\tReportCurve(curve.size());\n"
		U"\tconst Circle gate(100, 50, 10);\n"
		U"\tint32 frames = 0;\n"
		U"\twhile (frames < 6 && System::Update())\n"
		U"\t{\n"
		U"\t\t++frames;\n"
		U"\t\tconst Vec2 at = course.calculatePointFromOrigin(50 * frames);\n"
		U"\t\tcourse.draw(LineStyle::RoundCap, 4, Palette::Gray);\n"
		U"\t\tcurve.movedBy(0, 200).draw(2, Palette::Skyblue);\n"
		U"\t\tgate.drawFrame(2, Palette::Orange);\n"
		U"\t\tconst LineString marker = { at.movedBy(-5, 0), at.movedBy(5, 0) };\n"
		U"\t\tmarker.draw(3, Palette::Red);\n"
		U"\t\tReportFrame(frames, at, marker.intersects(gate));\n"
		U"\t}\n"
		U"\ttry { course[course.size()] = Vec2(0, 0); } catch { ReportRefused(course.size()); }\n"
		U"\tReportFrames(frames);\n"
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
